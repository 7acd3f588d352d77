/*
 * Sets up a whole assistant screen whose outside world the test controls. The constructor
 * registers the server's routes, starts it, and then builds the clients, the turn and the account
 * store on its address and on the fakes. A test adjusts the answer fields, calls `signIn` if it
 * needs an account, opens the view with `show`, and looks up widgets with `control`. What the view
 * reports back is collected in `events_`.
 */
#pragma once
// The fixture of the assistant's screen tests: the real store on real storage with the program's picture
// conversions, the maker's server as a TLS stand-in (under a base with a path of its own), the real assistant
// turn and the account store on fake identity clients.

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QSettings>
#include <QTemporaryDir>

#include <mutex>
#include <thread>

#include "AIChatView.hpp"
#include "AccountFakes.hpp"
#include "AccountStore.hpp"
#include "AnalyticsEvents.hpp"
#include "AssistantTurn.hpp"
#include "EventLoop.hpp"
#include "SharedPlanClient.hpp"
#include "TlsStandIn.hpp"
#include "export/ExportPictureConverter.hpp"
#include "store/testing/StorageFixture.hpp"

namespace tavrelo::testing {

class AssistantScreenTest : public StorageTest {
protected:
    AssistantScreenTest() {
        for (const char* path : {"/v1/api/chat", "/v1/api/intent"}) {
            standIn.routes().Post(path, [this](const httplib::Request& request, httplib::Response& response) {
                std::string body;
                int status;
                int delay;
                {
                    // The answer is copied under the lock and the wait comes after it, so a
                    // delayed chat answer does not block other requests or a test that changes the
                    // fields.
                    std::lock_guard lock(mutex);
                    const bool chat = request.path == "/v1/api/chat";
                    body = chat ? chatAnswer : intentAnswer;
                    // Only the chat route can fail or be slow; the intent route answers 200 at
                    // once.
                    status = chat ? chatStatus : 200;
                    delay = chat ? chatDelayMs : 0;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(delay));
                response.status = status;
                response.set_content(body, "application/json");
            });
        }
        standIn.routes().Get("/v1/format", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("Le format du plan.", "text/plain");
        });
        standIn.routes().Get(R"(/v1/api/plans/([0-9a-f]+))",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 std::lock_guard lock(mutex);
                                 // Any code other than `sharedCode` gets a 404, which lets a test
                                 // ask for a plan that does not exist.
                                 if (request.matches[1] == sharedCode)
                                     response.set_content(sharedPlan, "application/json");
                                 else
                                     response.status = 404;
                             });
        standIn.start();
        start();
        store().setPictureConverter(&pictures);
        // The routes above carry the same v1 prefix. The server is started first, since its
        // address is read here.
        base = standIn.address().resolved(QUrl("v1"));
        plans = std::make_unique<SharedPlanClient>(base);
        store().connectSharedPlans(*plans);
        turn = std::make_unique<AssistantTurn>(store(), Backend{network, BackendConfig{base, base}, {}},
                                               &events);
        account =
            std::make_unique<AccountStore>(identity, google, events, userDefaults, AccountStoreOptions{});
        account->startListening();
    }
    // The view goes first because it uses the turn. Both must go before the members are destroyed:
    // `events_` is declared after `view` and would otherwise be gone while the view, whose
    // callbacks write to it, still existed.
    ~AssistantScreenTest() override {
        view.reset();
        turn.reset();
    }

    void signIn() {
        identity.token = QStringLiteral("jeton");
        identity.report(IdentityUser{.id = "u1", .email = QStringLiteral("a@b.fr")});
        // A failed assertion here leaves `signIn` only, and the calling test carries on.
        ASSERT_TRUE(runUntil([&] { return account->user().has_value(); }));
    }
    // The sheet, shown (which runs its appearance); `dismissed` counts its closings.
    AIChatView& show(std::optional<ChatSession> resumed, std::vector<std::string> arguments = {}) {
        // The program's name takes the first place, as in a real argument list, so callers pass
        // just the options.
        arguments.insert(arguments.begin(), "tavrelo3d");
        // The new view is built before an earlier one is destroyed, and references returned by
        // earlier calls then no longer hold.
        view = std::make_unique<AIChatView>(
            store(), *account, *turn, std::move(resumed), [this] { events_.push_back("compte"); },
            AIChatView::standardSuggestions(), LaunchArgs(std::move(arguments)),
            [this] { events_.push_back("fermer"); });
        view->resize(700, 760);
        view->show();
        // Lets the events queued by showing the view run before the test looks at it.
        QCoreApplication::processEvents();
        return *view;
    }
    // Finds a widget by its object name. The result is null if none has that name and type, and
    // `show` must have been called before.
    template <class T = QWidget> T* control(const QString& identifier) const {
        return view->findChild<T*>(identifier);
    }
    int closings() const { return static_cast<int>(std::count(events_.begin(), events_.end(), "fermer")); }

    // The server's handlers read the fields below under this mutex. They are declared before
    // `standIn` and so outlive it.
    std::mutex mutex;
    std::string chatAnswer = R"({"message":"Bonjour"})";
    int chatStatus = 200;
    int chatDelayMs = 0;
    std::string intentAnswer = R"({"intent":"question"})";
    std::string sharedCode = "0123456789abcdef";
    std::string sharedPlan;

    TlsStandIn standIn;
    QUrl base;
    QNetworkAccessManager network;
    RecordingLogger logger;
    AnalyticsEvents events{logger, true};
    ExportPictureConverter pictures;
    std::unique_ptr<SharedPlanClient> plans;
    FakeIdentityClient identity;
    FakeGoogleSignIn google;
    // Declared before the settings, which need its path and are destroyed before the folder is
    // removed.
    QTemporaryDir settingsFolder;
    QSettings userDefaults{settingsFolder.filePath("defaults.ini"), QSettings::IniFormat};
    std::unique_ptr<AccountStore> account;
    std::unique_ptr<AssistantTurn> turn;
    std::unique_ptr<AIChatView> view;
    // Holds the callbacks of the view, "compte" and "fermer"; the analytics are in `events`.
    std::vector<std::string> events_;
};

} // namespace tavrelo::testing
