// The assistant's sheet on a long conversation, off screen: showing it on 300 messages (build, appearance,
// first paint), and one more message arriving while it is open (the new bubble laid out and painted).

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "AIChatView.hpp"
#include "AccountStore.hpp"
#include "AnalyticsEvents.hpp"
#include "AssistantTurn.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "ScreenBench.hpp"

namespace {

using namespace tavrelo;

// Nobody signed in, nothing ever answered: the sheet only needs an account store to observe.
class NoIdentity final : public IdentityClient {
public:
    int addStateListener(Listener) override { return 1; }
    // signOut and idToken answer at once, inside the call; the sign-in requests drop their
    // callback, so code waiting on one of them would wait for good.
    void signOut(IdentityDone done) override { done(std::nullopt); }
    bool isSignInWithEmailLink(const QString&) const override { return false; }
    void sendSignInLink(const QString&, const EmailLinkSettings&, IdentityDone) override {}
    void signInWithEmailLink(const QString&, const QString&, IdentityDone) override {}
    void signInWithGoogle(const QString&, const QString&, IdentityDone) override {}
    void setLanguageCode(const std::optional<QString>&) override {}
    std::optional<IdentityUser> currentUser() const override { return std::nullopt; }
    void idToken(bool, IdentityTokenAnswer answer) override { answer(std::nullopt); }
};

class NoGoogle final : public GoogleSignIn {
public:
    void configure(const QString&) override {}
    void signIn(Done) override {}
    bool handle(const QUrl&) override { return false; }
};

class NoLogger final : public AnalyticsLogger {
public:
    void logEvent(const QString&, const std::optional<AnalyticsParameters>&) override {}
    void setCollectionEnabled(bool) override {}
};

ChatSession conversation(int messages) {
    ChatSession session;
    for (int i = 0; i < messages; ++i) {
        ChatMessage message{
            .role = i % 2 ? "assistant" : "user",
            .text = "Une pièce de plus au nord, avec une fenêtre sur le jardin et une porte vers le séjour."};
        // Roles alternate from a user message at 0. Summaries fall on 1, 7, 13 and so on, odd
        // numbers and so the assistant's: 50 in 300 messages.
        if (i % 6 == 1) message.summary = "Surface totale 108,0 m² · 6 pièces";
        session.messages.push_back(std::move(message));
    }
    return session;
}

// The order of the members matters: later ones are built on earlier ones, as account is on
// identity, google, events and defaults, and they are destroyed in reverse. A view from open()
// works on store, account and turn, so it must go before its Sheet; the benchmarks declare it
// after.
struct Sheet {
    TestEnvironment environment;
    EditorStore store{environment.environment(), Project::initWithOneLevel("Banc", "Rez-de-chaussée")};
    QNetworkAccessManager network;
    NoLogger logger;
    AnalyticsEvents events{logger, false};
    NoIdentity identity;
    NoGoogle google;
    QTemporaryDir folder;
    // Settings go to a file in a temporary folder, so a run leaves the user's own alone.
    QSettings defaults{folder.filePath("d.ini"), QSettings::IniFormat};
    AccountStore account{identity, google, events, defaults, AccountStoreOptions{}};
    AssistantTurn turn{store, Backend{network, BackendConfig{}, {}}, &events};

    std::unique_ptr<AIChatView> open(const ChatSession& session) {
        auto view = std::make_unique<AIChatView>(
            store, account, turn, session, [] {}, AIChatView::standardSuggestions(),
            LaunchArgs({"tavrelo3d", "-demoChat"}), [] {});
        // The same size as the image in paint(); a larger view would be cut off there.
        view->resize(700, 760);
        view->show();
        return view;
    }
};

void paint(QWidget& view) {
    // Kept between calls, so that the image is allocated once and not in each timed paint.
    static QImage frame(700, 760, QImage::Format_ARGB32_Premultiplied);
    view.render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
}

void BM_ShowSheetOn300Messages(benchmark::State& state) {
    Sheet sheet;
    const ChatSession session = conversation(300);
    for (auto _ : state) {
        auto view = sheet.open(session);
        paint(*view);
        // Destroying the sheet is left out of the measured time.
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowSheetOn300Messages)->Unit(benchmark::kMillisecond);

void BM_OneMoreMessageOnTheOpenSheet(benchmark::State& state) {
    Sheet sheet;
    ChatSession session = conversation(300);
    // Set before the sheet opens, so that the store and the view start from the same 300 messages.
    // The first paint also comes before the loop, which then times only what a new message costs.
    sheet.store.setAiSession(session);
    auto view = sheet.open(session);
    paint(*view);
    for (auto _ : state) {
        // The conversation grows by one at each iteration, so the nth shows 300 + n messages and
        // the mean time depends on how many iterations run.
        session.messages.push_back({.role = "assistant", .text = "D'accord, je l'ajoute."});
        sheet.store.setAiSession(session);
        paint(*view);
    }
    // A view that missed the new messages would pass for a fast one; comparing the counts turns
    // that into an error.
    if (view->session().messages.size() != session.messages.size())
        state.SkipWithError("the message did not show");
}
BENCHMARK(BM_OneMoreMessageOnTheOpenSheet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv, {}); }
