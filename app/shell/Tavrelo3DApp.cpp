#include "Tavrelo3DApp.hpp"

#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "AccountState.hpp"
#include "AppGate.hpp"
#include "AutomationExports.hpp"
#include "LaunchExports.hpp"
#include "LinkRouter.hpp"
#include "RootView.hpp"
#include "store/Analytics.hpp"
#include "store/EditorStore.hpp"
#include "store/LocaleSource.hpp"
#include "store/ProjectFiles.hpp"
#include "store/SettingsDefaults.hpp"
#include "store/StorageLayout.hpp"
#include "store/SystemClock.hpp"

namespace tavrelo {

Tavrelo3DApp::Tavrelo3DApp(LaunchArgs arguments)
    : arguments_(std::move(arguments)),
      root_(chooseStorageRoot(StorageFolders::fromSystem(), arguments_.has("-reset"))),
      clock_(std::make_unique<SystemClock>()), defaults_(std::make_unique<SettingsDefaults>()),
      locale_(std::make_unique<SystemLocale>()), files_(std::make_unique<ProjectFiles>(root_, *defaults_)),
      // Collection stays off until the analytics services are wired in.
      analytics_(std::make_unique<NoAnalytics>()),
      store_(EditorStore::start({*clock_, *defaults_, *locale_, *files_, root_}, arguments_, *analytics_)),
      account_(std::make_unique<GuestAccount>()), exports_(std::make_unique<NoAutomationExports>()) {
    window_ = std::make_unique<QWidget>();
    window_->setWindowTitle(QStringLiteral("Fidrel3D"));
    window_->resize(windowWidth, windowHeight);
    AppGate::Screens screens;
    screens.root = [this](QWidget* parent) -> QWidget* {
        return new RootView(*store_, *account_, *analytics_, arguments_, RootViewParts::placeholders(),
                            parent);
    };
    auto* gate = new AppGate(*store_, *account_, arguments_, std::move(screens), window_.get());
    gate->setObjectName(QStringLiteral("portail"));
    auto* fill = new QVBoxLayout(window_.get());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(gate);
    // Shared plans open through the cloud store's plan codes, which the editor store does not reach yet.
    links_ = std::make_unique<LinkRouter>(*account_, [](const std::string& link) {
        qInfo("Les plans partagés ne s'ouvrent pas encore : %s", link.c_str());
    });
    account_->startListening();
}

Tavrelo3DApp::~Tavrelo3DApp() {
    // The window's views go before the stores they watch.
    window_.reset();
}

void Tavrelo3DApp::show() {
    window_->show();
    // The exports run once the window is on screen, on the main thread, each independent of the other.
    QTimer::singleShot(0, window_.get(), [this] {
        runPermitExport(arguments_, *store_, *exports_);
        runVideoExport(arguments_, *store_, *exports_);
    });
}

void Tavrelo3DApp::openLink(const std::string& raw) {
    links_->route(raw);
}

} // namespace tavrelo
