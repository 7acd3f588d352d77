// One frame of the welcome screen at 1200 × 800, off screen: the background with its two ambient circles and
// the floating, swaying picture, as the frame loop redraws them at the display's rate.

#include <QApplication>
#include <QImage>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "AccountStore.hpp"
#include "AnalyticsEvents.hpp"
#include "CredentialVault.hpp"
#include "IdentityServiceClient.hpp"
#include "LoopbackGoogleSignIn.hpp"
#include "WelcomeView.hpp"
#include "core/Uuid.hpp"
#include "geometry/SampleHouse.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "ui/TextStyle.hpp"
#include "ScreenBench.hpp"

namespace {

using namespace tavrelo;

// Drops what AnalyticsEvents passes on, so the benchmark records no events.
class SilentLogger final : public AnalyticsLogger {
public:
    void logEvent(const QString&, const std::optional<AnalyticsParameters>&) override {}
    void setCollectionEnabled(bool) override {}
};

// Opens nothing, so neither the sign-in nor the view can launch a real browser during a run.
class NoBrowser final : public BrowserOpener {
public:
    void open(const QUrl&) override {}
};

// Locals are destroyed in reverse order: the view goes first, then the account, the store and the
// services it was built on, so keep this order of declaration.
void BM_WelcomeFrame(benchmark::State& state) {
    QTemporaryDir folder;
    TestEnvironment environment;
    EditorStore store(environment.environment(), sampleHouse());
    QNetworkAccessManager network;
    MemoryVault vault;
    IdentityServiceClient identity({}, vault, network);
    NoBrowser browser;
    LoopbackGoogleSignIn google({}, browser, network);
    SilentLogger logger;
    AnalyticsEvents analytics(logger, false);
    // An INI file in the temporary folder keeps the run from reading or changing the user's own
    // settings.
    QSettings defaults(folder.filePath("tavrelo3d.conf"), QSettings::IniFormat);
    AccountStore account(identity, google, analytics, defaults, {});
    WelcomeView view({account, store, identity, browser, QUrl("https://exemple.fr/")}, LaunchArgs({"tavrelo3d"}));
    view.resize(1200, 800);
    view.show();
    // Handles the events that show() queued before timing starts, so they don't count in the first
    // frame.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    environment.clock.advance(1); // past the entrance
    // Made once outside the loop so that its allocation isn't timed; premultiplied ARGB is a
    // format QPainter draws to quickly.
    QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Each pass moves the test clock by 1/60 s whatever the real drawing time, so 60
        // iterations cover one second of animation.
        environment.clock.setNow(Date{environment.clock.now().seconds + 1.0 / 60});
        QPainter painter(&frame);
        view.paintFrame(painter);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_WelcomeFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv, {.french = false, .fonts = true}); }
