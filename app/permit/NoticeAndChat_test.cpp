/*
 * Drives the notice editor and the local-plan chat through their controls, found by object name,
 * and checks inlineMarkdownMarkup by itself. Both fixtures build their screen on first use, so a
 * test can first prepare the store, the account or the replies set in notice and chat. A click may
 * start a request that ends later, so writeNotice and ask run the event loop until the screen is
 * idle. The tests then compare what the controls show, what the store holds and which requests the
 * server received.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <nlohmann/json.hpp>

#include "EventLoop.hpp"
#include "InlineMarkdown.hpp"
#include "NoticeEditor.hpp"
#include "PLUChatView.hpp"
#include "PermitTesting.hpp"
#include "testing/ScreenTest.hpp"
#include "ui/ShareButton.hpp"

namespace tavrelo {
namespace {

using testing::findControl;

class NoticeEditorTest : public ::testing::Test, public testing::PermitScreenTest {
protected:
    NoticeEditorTest() : permitServices(services()) {}
    // Built on the first call and again after editor_.reset(), so a test decides what the store
    // holds when the screen opens. control() comes through here too and may be the call that
    // builds it.
    NoticeEditor& editor() {
        if (!editor_) {
            editor_ = std::make_unique<NoticeEditor>(store, account, "PCMI4", permitServices);
            editor_->resize(600, 900);
            editor_->show();
        }
        return *editor_;
    }
    template <class T = QWidget> T* control(const char* name) { return findControl<T>(name, &editor()); }
    // Waits for the end of writing, not for success: a refused or failed attempt ends it as well,
    // so the tests check the outcome themselves.
    bool writeNotice() {
        control<QPushButton>("notice-rediger")->click();
        return testing::runUntil([&] { return !editor().isWriting(); });
    }

    PermitServices permitServices;
    // Declared last, so it is destroyed first. Destroying the editor stores what was typed, which
    // needs the store still alive in the base class.
    std::unique_ptr<NoticeEditor> editor_;
};

TEST_F(NoticeEditorTest, theWriteButtonStoresTheDetailsSendsTheFactsAndShowsTheNotice) {
    EXPECT_EQ(control<QPushButton>("notice-rediger")->text(), "Rédiger avec l'assistant");
    // isVisibleTo asks whether the field would show if the editor did, so the result does not
    // depend on the window itself.
    EXPECT_FALSE(control<QWidget>("notice-texte")->isVisibleTo(&editor()));
    QTest::keyClicks(control<QPlainTextEdit>("notice-precisions"), "Enduit blanc");
    ASSERT_TRUE(writeNotice());
    // The permit file comes into being with this first write; the lines below dereference it,
    // hence the assertion that stops the test.
    ASSERT_TRUE(store.project().permit);
    EXPECT_EQ(store.project().permit->details, "Enduit blanc");
    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/api/notice");
    const std::string facts = nlohmann::json::parse(received[0].body)["facts"];
    EXPECT_NE(facts.find("Maison de plain-pied"), std::string::npos);
    // The words typed just before the click are in the request, so the facts must be gathered with
    // the new details.
    EXPECT_NE(facts.find("Enduit blanc"), std::string::npos);
    EXPECT_EQ(control<QPlainTextEdit>("notice-texte")->toPlainText(), "Le projet consiste en une maison.");
    // The reply goes to both places: the field above and the stored permit file.
    EXPECT_EQ(store.project().permit->notice, "Le projet consiste en une maison.");
    EXPECT_EQ(control<QPushButton>("notice-rediger")->text(), "Rédiger de nouveau");
    testing::writeGrab(editor(), "permit-notice");

    // The PDF, titled with the project's name.
    control<QPushButton>("notice-pdf")->click();
    auto* share = control<ShareButton>("notice-partager");
    ASSERT_TRUE(share);
    // Only the file name is compared, not the folder the PDF lands in.
    EXPECT_EQ(std::filesystem::path(share->file().toStdString()).filename(), "PCMI4 - Notice descriptive.pdf");

    // Emptying the text hides the notice and the next save removes it.
    control<QPlainTextEdit>("notice-texte")->clear();
    EXPECT_FALSE(control<QWidget>("notice-pdf")->isVisibleTo(&editor()));
    editor().save();
    // Emptying the field ends in no notice at all, not in an empty string; the details beside it
    // are untouched.
    EXPECT_FALSE(store.project().permit->notice);
    EXPECT_EQ(store.project().permit->details, "Enduit blanc");
}

// Three attempts fail for different reasons: no account, an account without a token, and an error
// from the server. Each has its own message, and the notice stored beforehand must survive them
// all.
TEST_F(NoticeEditorTest, withoutATokenOrWithAFailingServerTheTextStays) {
    // The editor does not exist yet, so it opens with this notice already in its field.
    store.updatePermit([] {
        PermitFile file = PermitFile::init(WorkKind::house);
        file.notice = "Ma notice";
        return file;
    }());
    account.token.reset();
    ASSERT_TRUE(writeNotice()); // a guest: nobody was ever signed in
    EXPECT_EQ(findControl<QLabel>("notice-text", &editor())->text(),
              "Connectez-vous à votre compte pour rédiger la notice.");
    store.setUserID(std::string("u1")); // signed in, but the session could not be renewed
    ASSERT_TRUE(writeNotice());
    EXPECT_EQ(findControl<QLabel>("notice-text", &editor())->text(), "Session expirée : reconnectez-vous à votre compte.");
    // Still none after two attempts: without a token the editor stops before sending anything.
    EXPECT_EQ(server.receivedCount(), 0u);
    account.token = "jeton";
    // The message expected below is the error text of this body, passed on to the user as it is.
    notice = {500, R"({"error":"Quota atteint."})"};
    ASSERT_TRUE(writeNotice());
    EXPECT_EQ(findControl<QLabel>("notice-text", &editor())->text(), "Quota atteint.");
    EXPECT_EQ(control<QPlainTextEdit>("notice-texte")->toPlainText(), "Ma notice");
    EXPECT_EQ(store.project().permit->notice, "Ma notice");
}

TEST_F(NoticeEditorTest, leavingTheScreenStoresWhatWasTyped) {
    editor();
    QTest::keyClicks(control<QPlainTextEdit>("notice-precisions"), "Tuiles");
    EXPECT_FALSE(store.project().permit); // typing alone writes nothing
    // Destroying the editor stands for leaving the screen, with no hide() or save() before it.
    editor_.reset();
    ASSERT_TRUE(store.project().permit);
    EXPECT_EQ(store.project().permit->details, "Tuiles");
    // Only the details were typed, so the new permit file has no notice.
    EXPECT_FALSE(store.project().permit->notice);
}

TEST_F(NoticeEditorTest, showingAndLeavingWritesOnlyWhatWasTyped) {
    // Taken before the editor is built, so building, hiding, showing and destroying it must
    // together add no undo step.
    const auto depth = store.undoDepth();
    editor().hide();
    editor().show();
    editor_.reset();
    EXPECT_FALSE(store.project().permit); // nothing typed: no permit file made
    EXPECT_EQ(store.undoDepth(), depth);

    PermitFile file = PermitFile::init(WorkKind::pool);
    file.notice = "Notice";
    file.details = "Précisions";
    store.updatePermit(file);
    auto* details = control<QPlainTextEdit>("notice-precisions");
    // The field already holds the stored details and keys go in at the cursor; the expected text
    // has the new words at the end.
    details->moveCursor(QTextCursor::End);
    QTest::keyClicks(details, " et tuiles");
    // Meanwhile the notice changes in the file (a reply asked for from an earlier screen): it is kept.
    file.notice = "Notice reçue";
    // This copy still has the old details, so the update must not wipe the words being typed
    // either.
    store.updatePermit(file);
    // Hiding alone has to store the text; the editor is not destroyed before the checks.
    editor().hide();
    ASSERT_TRUE(store.project().permit);
    EXPECT_EQ(store.project().permit->notice, "Notice reçue");
    EXPECT_EQ(store.project().permit->details, "Précisions et tuiles");
    // A pool, as set above: saving changes the existing permit file and does not start a new one.
    EXPECT_EQ(store.project().permit->kind, WorkKind::pool);
}

// With the screen shown over project A, another project opens by another way (a plan link handed over, an
// assistant reply, an account change): A's texts reach neither it nor the server, whether it has a notice of
// its own or no permit file at all.
TEST_F(NoticeEditorTest, aProjectOpenedMeanwhileReceivesNothingFromTheScreen) {
    PermitFile ofA = PermitFile::init(WorkKind::house);
    ofA.notice = "Notice du projet A";
    ofA.details = "Nom du demandeur de A";
    store.updatePermit(ofA);
    // A copy, because the store's project is replaced in each turn of the loop, which starts by
    // opening A again.
    const Project a = store.project();
    Project withNotice = Project::initWithOneLevel("B", "Rez-de-chaussée");
    withNotice.permit = PermitFile::init(WorkKind::annex);
    withNotice.permit->notice = "Notice de B";
    const Project withoutPermit = Project::initWithOneLevel("C", "Rez-de-chaussée");
    for (const Project& other : {withNotice, withoutPermit}) {
        SCOPED_TRACE(other.name);
        store.openProject(a);
        // The previous turn destroyed its editor, so this call builds a new one over A. The typed
        // words leave it with unsaved text when the other project opens.
        QTest::keyClicks(control<QPlainTextEdit>("notice-precisions"), ", revu");
        // Created after A is opened again, so the one signal expected is that of opening the other
        // project.
        QSignalSpy left(&editor(), &NoticeEditor::projectLeft);
        store.openProject(other);
        EXPECT_EQ(left.count(), 1);
        // From here each action that might store or send A's texts is tried in turn: the write
        // button, the PDF, hiding and destruction.
        control<QPushButton>("notice-rediger")->click();
        editor().exportPDF();
        editor().hide();
        editor_.reset();
        EXPECT_EQ(store.project().id, other.id);
        // For C both sides are empty, which shows that no permit file was made for it.
        EXPECT_EQ(store.project().permit, other.permit);
        EXPECT_EQ(server.receivedCount(), 0u);
    }
}

class PLUChatTest : public ::testing::Test, public testing::PermitScreenTest {
protected:
    // The site has to be complete before chatView() first runs, since the view receives it at
    // construction.
    PLUChatTest() {
        site.latitude = 48.87;
        site.longitude = 2.35;
        site.zone = "UG";
        site.commune = "Paris";
        site.document = "PLU de Paris";
    }
    PLUChatView& chatView() {
        if (!chat_) {
            chat_ = std::make_unique<PLUChatView>(store, account, site, backend());
            chat_->resize(500, 700);
            chat_->show();
        }
        return *chat_;
    }
    template <class T = QWidget> T* control(const char* name) { return findControl<T>(name, &chatView()); }
    // Goes through the button, so a blank question, which leaves it disabled, would send nothing.
    // The wait also ends when the answer fails.
    bool ask(const QString& question) {
        auto* field = control<QPlainTextEdit>("plu-question");
        field->setPlainText(question);
        control<QPushButton>("plu-envoyer")->click();
        return testing::runUntil([&] { return !chatView().isSending(); });
    }

    PermitSite site;
    std::unique_ptr<PLUChatView> chat_;
};

TEST_F(PLUChatTest, everyQuestionGoesWithThePlotTheWholeConversationAndTheFacts) {
    EXPECT_EQ(control<QLabel>("plu-titre")->text(), "Zone UG");
    EXPECT_EQ(control<QLabel>("plu-lieu")->text(), "Paris · PLU de Paris");
    // Suggestions are numbered from 0, so there are at least four.
    EXPECT_TRUE(control<QWidget>("plu-suggestion-3"));
    EXPECT_FALSE(control<QPushButton>("plu-envoyer")->isEnabled());
    // Spaces and line breaks alone do not count as a question.
    control<QPlainTextEdit>("plu-question")->setPlainText("  \n ");
    EXPECT_FALSE(control<QPushButton>("plu-envoyer")->isEnabled());

    // The blanks around the question are trimmed before it is sent, as the first message below
    // shows.
    ASSERT_TRUE(ask("  Quelle hauteur ?  "));
    EXPECT_FALSE(control<QWidget>("plu-suggestion-0"));
    ASSERT_TRUE(ask("Et les clôtures ?"));
    const auto received = server.received();
    ASSERT_EQ(received.size(), 2u);
    const nlohmann::json body = nlohmann::json::parse(received[1].body);
    EXPECT_DOUBLE_EQ(body["lat"].get<double>(), 48.87);
    EXPECT_DOUBLE_EQ(body["lon"].get<double>(), 2.35);
    // The second request carries the first question, its answer and the new question. The second
    // answer then makes four messages in the view.
    ASSERT_EQ(body["messages"].size(), 3u);
    EXPECT_EQ(body["messages"][0], (nlohmann::json{{"role", "user"}, {"content", "Quelle hauteur ?"}}));
    EXPECT_EQ(body["messages"][1]["role"], "assistant");
    EXPECT_EQ(body["messages"][2]["content"], "Et les clôtures ?");
    EXPECT_NE(body["facts"].get<std::string>().find("Maison de plain-pied"), std::string::npos);
    ASSERT_EQ(chatView().messages().size(), 4u);
    // The answer's strong text is shown as such.
    const auto answers = chatView().findChildren<QLabel*>("plu-bulle-reponse");
    ASSERT_EQ(answers.size(), 2);
    // The label's text is the markup itself, so the tag can be looked for directly.
    EXPECT_TRUE(answers[0]->text().contains("<b>9 m</b>"));
    testing::writeGrab(chatView(), "permit-plu-chat");
}

TEST_F(PLUChatTest, aSuggestionSendsItselfAndEmptiesTheField) {
    chatView();
    control<QPlainTextEdit>("plu-question")->setPlainText("brouillon");
    // Without a token the question cannot be answered, yet the draft is cleared and the suggestion
    // stays in the conversation as its only message.
    account.token.reset();
    control<QPushButton>("plu-suggestion-2")->click();
    ASSERT_TRUE(testing::runUntil([&] { return !chatView().isSending(); }));
    EXPECT_EQ(control<QPlainTextEdit>("plu-question")->toPlainText(), "");
    ASSERT_EQ(chatView().messages().size(), 1u);
    EXPECT_EQ(chatView().messages()[0].text, "Mon projet respecte-t-il le PLU ?");
    EXPECT_EQ(chatView().failure(), "Connectez-vous à votre compte pour poser une question.");
    EXPECT_FALSE(control<QWidget>("plu-suggestion-0")); // they do not come back after a failure
    EXPECT_EQ(server.receivedCount(), 0u);
}

TEST_F(PLUChatTest, aFailedAnswerKeepsTheQuestionForTheNextOne) {
    chat = {500, R"({"error":"Règlement introuvable."})"};
    ASSERT_TRUE(ask("Question 1"));
    EXPECT_EQ(chatView().failure(), "Règlement introuvable.");
    chat = {200, R"({"message":"Réponse"})"};
    ASSERT_TRUE(ask("Question 2"));
    EXPECT_FALSE(chatView().failure());
    const nlohmann::json body = nlohmann::json::parse(server.received().back().body);
    // Both are the user's: the failed answer leaves no message, and the first question goes again
    // with the second.
    ASSERT_EQ(body["messages"].size(), 2u);
    EXPECT_EQ(body["messages"][0]["content"], "Question 1");
}

// The conversation is about the project open when it started: an answer that arrives after another project
// opened shows nowhere, and no question goes with the other project's facts and this plot.
TEST_F(PLUChatTest, anotherProjectOpeningEndsTheConversation) {
    // A successful reply, so that what is tested is dropping a good answer and not handling an
    // error.
    chat = {200, R"({"message":"Réponse pour A"})"};
    QSignalSpy left(&chatView(), &PLUChatView::projectLeft);
    server.holdRequests();
    control<QPlainTextEdit>("plu-question")->setPlainText("Question de A");
    control<QPushButton>("plu-envoyer")->click();
    // The request must have reached the server before the project changes; otherwise no answer
    // would be under way.
    ASSERT_TRUE(testing::runUntil([&] { return server.heldCount() == 1; }));
    store.openProject(Project::initWithOneLevel("B", "Rez-de-chaussée"));
    EXPECT_EQ(left.count(), 1);
    server.release();
    ASSERT_TRUE(testing::runUntil([&] { return !chatView().isSending(); }));
    ASSERT_EQ(chatView().messages().size(), 1u);
    EXPECT_FALSE(chatView().findChild<QLabel*>("plu-bulle-reponse"));

    // Called directly, since the button is disabled; send() has to refuse by itself too.
    chatView().send("Question pour B");
    control<QPlainTextEdit>("plu-question")->setPlainText("Question pour B");
    EXPECT_FALSE(control<QPushButton>("plu-envoyer")->isEnabled());
    EXPECT_EQ(chatView().messages().size(), 1u);
    // This one is the request held earlier; neither attempt for B added another.
    EXPECT_EQ(server.receivedCount(), 1u);
    EXPECT_EQ(left.count(), 1);
}

TEST(InlineMarkdown, readsInlineSyntaxOnlyAndEscapesEverythingElse) {
    const auto inner = [](const char* text) {
        QString markup = inlineMarkdownMarkup(QString::fromUtf8(text));
        const QString open = "<span style=\"white-space:pre-wrap\">";
        // The closing span tag has 7 characters; cutting it and the opening one leaves the markup
        // of the text alone.
        return markup.mid(open.size(), markup.size() - open.size() - 7);
    };
    struct Case {
        const char* text;
        const char* markup;
    };
    // Among the cases, the javascript address has a parenthesis of its own, so the label alone
    // must remain with no stray one after it. The stars in the sum stay because a blank follows
    // each.
    for (const Case& c : {Case{"**gras** et *penché*", "<b>gras</b> et <i>penché</i>"},
                          Case{"__gras__ _penché_", "<b>gras</b> <i>penché</i>"},
                          Case{"`code <b>`", "<code>code &lt;b&gt;</code>"},
                          Case{"[PLU](https://example.org/a?b=1&c=2)", "<a href=\"https://example.org/a?b=1&amp;c=2\">PLU</a>"},
                          Case{"[lien](javascript:alert(1))", "lien"},
                          Case{"<script>x</script>", "&lt;script&gt;x&lt;/script&gt;"},
                          Case{"# Titre\n- point", "# Titre<br>- point"},
                          Case{"5 * 3 = 15 * 1", "5 * 3 = 15 * 1"},
                          Case{"\\*pas penché\\*", "*pas penché*"},
                          Case{"**non fermé", "**non fermé"},
                          Case{"\"guillemets\"", "&quot;guillemets&quot;"}}) {
        EXPECT_EQ(inner(c.text), QString::fromUtf8(c.markup)) << c.text;
    }
}

// Answers of a mebibyte whose delimiters never close: once read in seconds per hundred kilobytes (each opening
// looked for its closing to the end), now read at once, every character shown as typed.
TEST(InlineMarkdown, readsALongAnswerOfUnclosedDelimitersWhole) {
    const QString open = "<span style=\"white-space:pre-wrap\">";
    for (const char* unit : {"**a ", "*a ", "_a ", "[a](", "[a "}) {
        QString text;
        while (text.size() < 1024 * 1024) text += QString::fromLatin1(unit);
        // The text is at least 1048576 characters long and ends on a whole unit: the
        // three-character ones repeat 349526 times, giving 1048578.
        const QString markup = inlineMarkdownMarkup(text);
        // No unit contains a character that needs escaping, so the markup must equal the text
        // between the span tags.
        EXPECT_EQ(markup, open + text + "</span>") << unit;
    }
}

} // namespace
} // namespace tavrelo
