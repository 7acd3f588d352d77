/*
 * Runs whole assistant turns through the real store against a local TLS server, then checks what
 * the turn left in the store's fields, the saved conversation, the analytics events and the bodies
 * the server received. A test sets the server's answers first, then either calls run, which waits
 * for the end, or calls sendAssistantRequest and pumps the event loop itself to look at a turn
 * halfway. The answers and delays are shared with the server's handlers under one mutex. The
 * summary test at the end needs no server.
 */
#include "AssistantTurn.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>

#include <atomic>
#include <mutex>
#include <thread>

#include "AccountFakes.hpp"
#include "AnalyticsEvents.hpp"
#include "ConversationStore.hpp"
#include "EventLoop.hpp"
#include "TlsStandIn.hpp"
#include "export/ExportPictureConverter.hpp"
#include "geometry/SampleHouse.hpp"
#include "plandesc/PlanSpec.hpp"
#include "store/ChatSessionJson.hpp"
#include "store/IdTokenSource.hpp"
#include "store/testing/StorageFixture.hpp"

namespace tavrelo {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// The failure texts are compared whole, so rewording one of them in the turn fails the test that
// expects it.
const std::string kSignedOut = "Session expirée : reconnectez-vous à votre compte.";
const std::string kUnbuildable = "Le plan reçu n'a pas pu être construit. Reformulez votre demande.";

// The account's token, or none for a signed-out account; counts the requests.
class FakeTokens final : public IdTokenSource {
public:
    // Answers inside the call. Since run() expects the store to be busy right after sending, even
    // with no token, the turn must not end before sendAssistantRequest has returned.
    void idToken(Answer answer) override {
        ++asked;
        answer(token);
    }
    // Reset by a test to play the signed-out account; otherwise it must turn up in the
    // Authorization header as "Bearer jeton-1".
    std::optional<QString> token = QStringLiteral("jeton-1");
    int asked = 0;
};

// The buffer must be open before save() writes to it. At the 400 × 200 used here the height is
// half the width.
QByteArray pngOf(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The plan is derived from the sample house, so a rebuild from it has a known summary: 108,0 m²
// and 6 rooms. value() throws if the house cannot be described, which fails the test at once.
std::string samplePlan() {
    return PlanSpec::describe(sampleHouse()).value().encode();
}

// The real store on real storage, the real plan build and the maker's server as a TLS stand-in.
class AssistantTurnTest : public testing::StorageTest {
protected:
    // Order matters: the routes are registered before the server starts, and the turn is built
    // last because it takes both the store and the address of the running server.
    AssistantTurnTest() {
        standIn.routes().Post("/api/chat", [this](const httplib::Request&, httplib::Response& response) {
            std::string body;
            int status;
            int delay;
            {
                // Copies the answer under the lock and sleeps without it. A test can therefore set
                // the next answer while a delayed one waits, and the waiting one keeps the values
                // from its arrival.
                std::lock_guard lock(mutex);
                body = chatAnswer;
                status = chatStatus;
                delay = chatDelayMs;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            response.status = status;
            response.set_content(body, "application/json");
        });
        standIn.routes().Post("/api/intent", [this](const httplib::Request&, httplib::Response& response) {
            std::string body;
            int delay;
            {
                std::lock_guard lock(mutex);
                body = intentAnswer;
                delay = intentDelayMs;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            response.set_content(body, "application/json");
        });
        // Two different starts: standIn.start() brings up the server, the inherited start() comes
        // before the first use of store().
        standIn.start();
        start();
        store().setPictureConverter(&pictures);
        turn = std::make_unique<AssistantTurn>(
            store(), Backend{network, BackendConfig{std::nullopt, standIn.address()}, {}}, &events);
    }
    // The turn keeps a reference to the store and a pointer to the events, so it goes before them.
    ~AssistantTurnTest() override { turn.reset(); }

    // The answer stays in force for later requests until it is set again, and leaving out the
    // status puts it back to 200.
    void answerChat(const json& answer, int status = 200) {
        std::lock_guard lock(mutex);
        chatAnswer = answer.dump();
        chatStatus = status;
    }
    void answerIntent(const json& answer) {
        std::lock_guard lock(mutex);
        intentAnswer = answer.dump();
    }

    // Sends the request and waits for the turn to end.
    void run(const std::string& text, const ChatSession& session) {
        // A failed ASSERT_TRUE leaves only this helper, so the calling test goes on to its own
        // checks after a timeout of 10 seconds.
        turn->sendAssistantRequest(text, session, tokens);
        EXPECT_TRUE(store().aiBusy());
        ASSERT_TRUE(testing::runUntil([&] { return !store().aiBusy(); }, 10s));
    }
    // Body of the first chat request, even when later turns sent more; a null value when none
    // came.
    json chatBody() const {
        for (const auto& request : standIn.received())
            if (request.path == "/api/chat") return json::parse(request.body);
        return {};
    }
    // Reads the conversation back from storage, so a check sees what was saved rather than what
    // the store currently shows.
    std::optional<ChatSession> stored(const Uuid& project) const { return loadChatSession(*store_, project); }
    std::vector<QString> eventNames() const {
        std::vector<QString> names;
        for (const auto& event : logger.events) names.push_back(event.name);
        return names;
    }
    // Outcome named by the first answer event; empty when the turn logged none, as after a
    // failure.
    QString resultat() const {
        for (const auto& event : logger.events)
            if (event.name == "assistant_reponse") return std::get<QString>(event.parameters->at("resultat"));
        return {};
    }
    // A picture stored as an attachment of the guest space.
    ChatAttachment attachPicture() { return store().storeChatAttachment(pngOf(400, 200), false).value(); }

    // Guards the answers, the status and the delays below, which tests write and the server's
    // handlers read.
    std::mutex mutex;
    std::string chatAnswer = R"({"message":"Bonjour"})";
    int chatStatus = 200;
    // The two delays decide which answer lands first; with both at 0 the order is open and a test
    // must not depend on it.
    int chatDelayMs = 0;
    int intentDelayMs = 0;
    std::string intentAnswer = R"({"intent":"question"})";

    // Declared after the fields its handlers read, so it is destroyed before them.
    testing::TlsStandIn standIn;
    QNetworkAccessManager network;
    testing::RecordingLogger logger;
    AnalyticsEvents events{logger, true};
    ExportPictureConverter pictures;
    FakeTokens tokens;
    // Held by pointer so that a test can swap in a turn with another server address.
    std::unique_ptr<AssistantTurn> turn;
};

TEST_F(AssistantTurnTest, APlanAnswerRebuildsTheOpenProject) {
    // Starts in the plan mode so that the switch to the model after the build can be seen.
    store().setMode(ViewMode::plan);
    const Project previous = store().project();
    const ChatSession session = chatSessionForOpenProject(store());
    answerChat({{"message", "Voici votre maison."}, {"plan", json::parse(samplePlan())}});
    answerIntent({{"intent", "build"}});
    {
        std::lock_guard lock(mutex);
        chatDelayMs = 400; // the intent answers first and closes the sheet early
    }
    // The exact comparisons of dates in this test need a store clock that stands still between the
    // readings.
    const Date started = store().clock().now();
    turn->sendAssistantRequest("Une maison", session, tokens);
    // The user's message is shown at once, before any answer has come.
    EXPECT_EQ(store().aiSession()->messages.size(), 1u);
    EXPECT_EQ(store().aiStarted(), started);
    ASSERT_TRUE(testing::runUntil([&] { return store().aiChatCloses() == 1; }));
    EXPECT_TRUE(store().aiBusy());
    ASSERT_TRUE(testing::runUntil([&] { return !store().aiBusy(); }));

    // One close came from the build intent while the turn ran, the second from the plan itself.
    EXPECT_EQ(store().aiChatCloses(), 2);
    EXPECT_EQ(store().aiNotice(), "Voici votre maison.");
    EXPECT_FALSE(store().aiFailure());
    EXPECT_FALSE(store().aiNeedsChat());
    EXPECT_EQ(store().mode(), ViewMode::model);
    // The rebuilt project keeps its id, which is also the key the conversation is saved under.
    EXPECT_EQ(store().project().id, previous.id);
    // The replaced project is kept whole beside the new one, and the entire rebuild counts as a
    // single undo step.
    ASSERT_TRUE(store().buildPrevious());
    EXPECT_EQ(*store().buildPrevious(), previous);
    EXPECT_TRUE(store().buildAnimation());
    EXPECT_EQ(store().buildAnimationDate(), store().clock().now());
    EXPECT_EQ(store().undoDepth(), 1u);

    const ChatSession& shown = *store().aiSession();
    ASSERT_EQ(shown.messages.size(), 2u);
    EXPECT_EQ(shown.messages[0].role, "user");
    EXPECT_FALSE(shown.messages[0].hasFile);
    EXPECT_EQ(shown.messages[1].role, "assistant");
    EXPECT_EQ(shown.messages[1].summary, "Surface totale 108,0 m² · 6 pièces");
    // The fingerprint must be taken after the rebuild; the one the session started with describes
    // the replaced project.
    EXPECT_EQ(shown.fingerprint, projectFingerprint(store().project()));
    const auto saved = stored(previous.id);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->messages, shown.messages);

    EXPECT_EQ(eventNames(), (std::vector<QString>{"assistant_demande", "assistant_reponse"}));
    // Counts the attached plan as 0 or 1; the first event is the request, logged ahead of the
    // answer.
    EXPECT_EQ(std::get<qint64>(logger.events[0].parameters->at("plan_joint")), 0);
    EXPECT_EQ(resultat(), "plan");
    const json body = chatBody();
    EXPECT_EQ(body["project"], true);
    EXPECT_TRUE(body["plan"].is_object());
    EXPECT_FALSE(body.contains("attachment"));
    // Chat and intent requests race, so whichever arrived first must carry the token.
    EXPECT_EQ(standIn.received().front().header("authorization"), "Bearer jeton-1");
}

TEST_F(AssistantTurnTest, ALibraryConversationOpensItsPlanAsANewProject) {
    store().setShowsLibrary(true);
    const Uuid before = store().project().id;
    answerChat({{"message", "C'est construit."}, {"plan", json::parse(samplePlan())}});
    // An empty session belongs to no project, so the plan has nothing to replace: a new project
    // opens and there is no previous one to compare with.
    run("Une maison", ChatSession{});
    EXPECT_NE(store().project().id, before);
    EXPECT_FALSE(store().showsLibrary());
    EXPECT_FALSE(store().buildPrevious());
    EXPECT_TRUE(store().buildAnimation());
    EXPECT_EQ(store().aiSession()->projectID, store().project().id);
    EXPECT_TRUE(stored(store().project().id));
    EXPECT_EQ(chatBody()["project"], false);
    // The creation of the project is recorded in the fixture's analytics_, apart from the logger
    // the turn writes to.
    EXPECT_EQ(analytics_.events.back(),
              (RecordingAnalytics::Event{"projet_cree", {{"depart", "assistant"}}}));
}

TEST_F(AssistantTurnTest, ATextAnswerBringsTheSheetBack) {
    const Project before = store().project();
    const ChatSession session = chatSessionForOpenProject(store());
    answerChat(
        {{"message", "Combien de chambres ?"}, {"reference", {{"level", 0}}}}); // no attachment: not laid
    run("Une maison", session);
    // A plain answer has to be read in the sheet, so it is asked for again and no notice is shown
    // over the editor.
    EXPECT_TRUE(store().aiNeedsChat());
    EXPECT_FALSE(store().aiNotice());
    EXPECT_EQ(store().aiChatCloses(), 0);
    EXPECT_EQ(store().project(), before);
    EXPECT_EQ(resultat(), "reponse");
    const auto saved = stored(before.id).value();
    ASSERT_EQ(saved.messages.size(), 2u);
    EXPECT_EQ(saved.messages[1].text, "Combien de chambres ?");
    EXPECT_FALSE(saved.messages[1].summary);
}

TEST_F(AssistantTurnTest, AnUnbuildablePlanStoresTheAnswerWithoutSummary) {
    const Project before = store().project();
    ChatSession session = chatSessionForOpenProject(store());
    session.attachment = attachPicture();
    // A plan without levels cannot be built. The reference beside it would be usable with this
    // attachment, which shows that a failed plan stops the picture from being laid too.
    answerChat({{"message", "Voilà."}, {"plan", {{"levels", json::array()}}}, {"reference", {{"level", 0}}}});
    run("Une maison", session);
    EXPECT_EQ(store().aiFailure(), kUnbuildable);
    EXPECT_TRUE(store().aiNeedsChat());
    EXPECT_EQ(store().project(), before); // nor a picture laid
    EXPECT_EQ(resultat(), "plan_illisible");
    // Although the turn shows a failure, both messages are saved; only the summary is missing, as
    // there is no plan to sum up.
    const auto saved = stored(before.id).value();
    ASSERT_EQ(saved.messages.size(), 2u);
    EXPECT_FALSE(saved.messages[1].summary);
    EXPECT_EQ(saved.messages[0].hasFile, true);
}

TEST_F(AssistantTurnTest, AReferenceLaysTheAttachedPicture) {
    store().setMode(ViewMode::model);
    // Makes a second level but selects the first, so the turn has to change to the level the
    // answer names, counted from 0.
    store().addLevel();
    store().selectLevel(0);
    ChatSession session = chatSessionForOpenProject(store());
    session.attachment = attachPicture();
    // Set by hand to check that the paper width travels to the server unchanged.
    session.attachment->paperWidth = 0.2099;
    answerChat(
        {{"message", "Le plan est posé."}, {"reference", {{"level", 1}, {"width", 12}, {"originX", 0.5}}}});
    run("Pose mon plan", session);

    EXPECT_EQ(resultat(), "plan_pose");
    EXPECT_EQ(std::get<qint64>(logger.events[0].parameters->at("plan_joint")), 1);
    EXPECT_EQ(store().levelIndex(), 1);
    EXPECT_EQ(store().mode(), ViewMode::plan);
    EXPECT_EQ(store().aiNotice(), "Le plan est posé.");
    EXPECT_EQ(store().aiChatCloses(), 1);
    const auto& laid = store().project().levels[1].reference;
    ASSERT_TRUE(laid);
    EXPECT_EQ(laid->imageID, session.attachment->imageID);
    EXPECT_EQ(laid->width, 12);
    // originX is a share of the width: 0.5 × 12 puts the left edge at -6. No originY came, so y
    // stays 0.
    EXPECT_EQ(laid->origin, (Vec2{-6, 0}));
    EXPECT_EQ(store().aiSession()->fingerprint, projectFingerprint(store().project()));

    const json attachment = chatBody()["attachment"];
    EXPECT_EQ(attachment["media_type"], "image/jpeg");
    EXPECT_EQ(attachment["paperWidth"], 0.2099);
    // No level showed the picture when this request left, so there was no placed width to send.
    EXPECT_FALSE(attachment.contains("placedWidth"));
    // The picture was stored from a PNG but goes out as a JPEG, whose data begins with the bytes
    // FF D8.
    const QByteArray jpeg =
        QByteArray::fromBase64(QByteArray::fromStdString(attachment["data"].get<std::string>()));
    EXPECT_TRUE(jpeg.startsWith("\xff\xd8"));

    // The next request tells the server where the picture already lies.
    answerChat({{"message", "D'accord."}});
    // Continues from the store's session, which still carries the attachment after the first turn.
    run("Merci", *store().aiSession());
    std::optional<double> placed;
    // chatBody() would return the first request, so the loop looks for the later one, the only one
    // with a placed width.
    for (const auto& request : standIn.received()) {
        const json body = json::parse(request.body);
        if (request.path == "/api/chat" && body["attachment"].contains("placedWidth"))
            placed = body["attachment"]["placedWidth"].get<double>();
    }
    EXPECT_EQ(placed, 12);
}

TEST_F(AssistantTurnTest, APictureThatCannotBeReadIsLeftOut) {
    // The first id is well formed but has no file, the second is a path and no id. Either way the
    // request goes out without the picture instead of failing.
    for (const std::string& id : {Uuid::random().toString(), std::string("../../etc/passwd")}) {
        ChatSession session = chatSessionForOpenProject(store());
        session.attachment = ChatAttachment{.imageID = id, .aspect = 1};
        const std::size_t before = standIn.receivedCount();
        run("Avec mon plan", session);
        EXPECT_FALSE(store().aiFailure()) << id;
        const auto received = standIn.received();
        // The server keeps its requests across the loop, so only those after the count taken above
        // are looked at.
        for (std::size_t i = before; i < received.size(); ++i) {
            if (received[i].path == "/api/chat") {
                EXPECT_FALSE(json::parse(received[i].body).contains("attachment"));
            } else {
                // hasFile follows the session's attachment, even though the picture could not be
                // read.
                EXPECT_EQ(json::parse(received[i].body)["hasFile"], true);
            }
        }
    }
}

TEST_F(AssistantTurnTest, AFailureLeavesTheProjectAndTheStoredConversationAlone) {
    struct Case {
        std::string name;
        std::function<void()> arrange;
        std::string failure;
        bool logged;
    };
    // What a case arranges stays in force for the next ones, so the order counts: the missing
    // token comes last because without it no case would reach the network.
    const std::vector<Case> cases = {
        {"server error",
         [&] {
             // An error text in the server's JSON is shown to the user as it stands.
             answerChat({{"error", "Quota dépassé."}}, 500);
         },
         "Quota dépassé.", true},
        {"html error",
         [&] {
             // Set directly because answerChat only writes valid JSON. With no error text to read,
             // the turn falls back to its general sentence.
             std::lock_guard lock(mutex);
             chatAnswer = "<html>";
             chatStatus = 502;
         },
         "L'assistant n'a pas pu répondre. Réessayez.", true},
        {"no connection",
         [&] {
             turn = std::make_unique<AssistantTurn>(
                 store(), Backend{network, BackendConfig{std::nullopt, QUrl("https://127.0.0.1:1/")}, {}},
                 &events);
         },
         "Pas de réponse de l'assistant. Vérifiez votre connexion et réessayez.", true},
        {"signed out", [&] { tokens.token.reset(); }, kSignedOut, false},
    };
    for (const Case& c : cases) {
        logger.events.clear();
        c.arrange();
        const Project before = store().project();
        const std::size_t received = standIn.receivedCount();
        const ChatSession session = chatSessionForOpenProject(store());
        run("Une maison", session);
        EXPECT_EQ(store().aiFailure(), c.failure) << c.name;
        EXPECT_TRUE(store().aiNeedsChat()) << c.name;
        EXPECT_EQ(store().project(), before) << c.name;
        // The unanswered message lives only in the store's session; nothing reaches storage, so a
        // failed turn leaves no half conversation behind.
        EXPECT_FALSE(stored(before.id)) << c.name;
        ASSERT_EQ(store().aiSession()->messages.size(), 1u) << c.name;
        EXPECT_EQ(store().aiSession()->messages[0].text, "Une maison");
        const auto names = eventNames();
        const bool logged = std::find(names.begin(), names.end(), "assistant_erreur") != names.end();
        EXPECT_EQ(logged, c.logged) << c.name;
        if (c.name == "signed out") {
            EXPECT_EQ(standIn.receivedCount(), received);
        }
        // Cleared so that the next case has to raise it again by itself.
        store().setAiNeedsChat(false);
    }
}

TEST_F(AssistantTurnTest, ASecondRequestWhileBusyChangesNothing) {
    {
        std::lock_guard lock(mutex);
        // Keeps the first turn running while the second request is made.
        chatDelayMs = 300;
    }
    const ChatSession session = chatSessionForOpenProject(store());
    turn->sendAssistantRequest("Première", session, tokens);
    const Uuid request = store().aiRequest();
    turn->sendAssistantRequest("Seconde", session, tokens);
    EXPECT_EQ(store().aiRequest(), request);
    EXPECT_EQ(store().aiSession()->messages.size(), 1u);
    EXPECT_EQ(store().aiSession()->messages[0].text, "Première");
    ASSERT_TRUE(testing::runUntil([&] { return !store().aiBusy(); }));
    // The refused request must stop before it asks for a token or logs anything, not merely before
    // the network.
    EXPECT_EQ(tokens.asked, 1);
    const auto names = eventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "assistant_demande"), 1);
}

TEST_F(AssistantTurnTest, ALateBuildIntentDoesNothing) {
    answerIntent({{"intent", "build"}});
    {
        std::lock_guard lock(mutex);
        intentDelayMs = 400; // the chat answers first; the intent only after the turn ended
    }
    run("Une maison", chatSessionForOpenProject(store()));
    ASSERT_TRUE(testing::runUntil([&] { return standIn.receivedCount() == 2; }));
    // A late network answer is handled only while the event loop runs, so the loop goes on after
    // the turn has ended.
    testing::runFor(300ms);
    // The same intent closes the sheet when it arrives during a turn; here only its timing
    // differs.
    EXPECT_EQ(store().aiChatCloses(), 0);
}

TEST(PlanSummary, CountsEveryStoreyAndHasASingular) {
    Project house = sampleHouse();
    EXPECT_EQ(planSummary(house), "Surface totale 108,0 m² · 6 pièces");
    Project one = Project::initWithOneLevel("Studio", "Rez-de-chaussée");
    PlanSpec::LevelSpec level;
    // One room of 5 × 4 gives the 20,0 m² expected below.
    level.rooms.push_back({.id = "a", .x = 0, .y = 0, .width = 5, .depth = 4});
    PlanSpec spec;
    spec.levels = {level};
    one = spec.build("Rez-de-chaussée", {}).project;
    EXPECT_EQ(planSummary(one), "Surface totale 20,0 m² · 1 pièce");
    // A project without rooms still gets a summary, and zero takes the plural form.
    EXPECT_EQ(planSummary(Project::initWithOneLevel("Vide", "Rez-de-chaussée")),
              "Surface totale 0,0 m² · 0 pièces");
}

} // namespace
} // namespace tavrelo
