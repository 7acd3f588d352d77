#include "Tavrelo3DApp.hpp"

#include <QObject>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "AccountServices.hpp"
#include "AccountState.hpp"
#include "AccountStore.hpp"
#include "AnalyticsEvents.hpp"
#include "AppGate.hpp"
#include "AutomationExports.hpp"
#include "CloudServices.hpp"
#include "CredentialVault.hpp"
#include "EnvironmentTrust.hpp"
#include "export/ExportPictureConverter.hpp"
#include "FileAnalyticsLogger.hpp"
#include "LaunchExports.hpp"
#include "LinkRouter.hpp"
#include "ProgramExports.hpp"
#include "ProgramParts.hpp"
#include "RootView.hpp"
#include "SingleInstance.hpp"
#include "WelcomeView.hpp"
#include "store/EditorStore.hpp"
#include "store/LocaleSource.hpp"
#include "store/ProjectFiles.hpp"
#include "store/Settings.hpp"
#include "store/SettingsDefaults.hpp"
#include "store/StorageLayout.hpp"
#include "store/SystemClock.hpp"

namespace tavrelo {
Tavrelo3DApp::Tavrelo3DApp(LaunchArgs arguments) : Tavrelo3DApp(std::move(arguments), Settings::program()) {}

Tavrelo3DApp::Tavrelo3DApp(LaunchArgs arguments, const Settings& settings, std::unique_ptr<CredentialVault> vault)
    : arguments_(std::move(arguments)), settings_(settings),
      root_(chooseStorageRoot(StorageFolders::fromSystem(), arguments_.has("-reset"))) {
    trustEnvironmentAuthorities();
    clock_ = std::make_unique<SystemClock>();
    defaults_ = std::make_unique<SettingsDefaults>();
    locale_ = std::make_unique<SystemLocale>();
    files_ = std::make_unique<ProjectFiles>(root_, *defaults_);
    // One collection flag, read once (the analytics' own rule, a whole "-reset"): a trial run logs nothing.
    const bool collects = !arguments_.has("-reset");
    logger_ = std::make_unique<FileAnalyticsLogger>(FileAnalyticsLogger::programPath());
    logger_->setCollectionEnabled(collects);
    analytics_ = std::make_unique<AnalyticsEvents>(*logger_, collects);
    pictures_ = std::make_unique<ExportPictureConverter>();

    // The editor store, then the account store.
    store_ = EditorStore::start({*clock_, *defaults_, *locale_, *files_, root_}, arguments_, *analytics_);
    store_->setPictureConverter(pictures_.get());
    accounts_ = std::make_unique<AccountServices>(settings_, arguments_, *analytics_, std::move(vault));
    cloud_ = std::make_unique<CloudServices>(settings_, accounts_->store(), *store_);
    exports_ = std::make_unique<ProgramExports>(*store_, *analytics_);
    links_ = std::make_unique<LinkRouter>(accounts_->state(),
                                          [this](const std::string& link) { store_->openSharedPlan(link); });
    makeWindow();
}

Tavrelo3DApp::~Tavrelo3DApp() {
    // The window's views go before the stores they watch, the editor store before the clients it calls.
    window_.reset();
    links_.reset();
    store_.reset();
    cloud_.reset();
    accounts_.reset();
}

AccountStore& Tavrelo3DApp::accountStore() {
    return accounts_->store();
}

AccountState& Tavrelo3DApp::account() {
    return accounts_->state();
}

void Tavrelo3DApp::makeWindow() {
    window_ = std::make_unique<QWidget>();
    window_->setWindowTitle(QStringLiteral("Fidrel3D"));
    window_->resize(windowWidth, windowHeight);
    AppGate::Screens screens;
    screens.root = [this](QWidget* parent) -> QWidget* {
        const ProgramServices services{accounts_->store(), accounts_->identity(), accounts_->browser(), settings_};
        return new RootView(*store_, accounts_->state(), *analytics_, arguments_, programParts(*store_, services),
                            parent);
    };
    screens.welcome = [this](QWidget* parent) -> QWidget* {
        return new WelcomeView({accounts_->store(), *store_, accounts_->identity(), accounts_->browser(),
                                AccountServices::webSiteRoot(settings_)},
                               arguments_, parent);
    };
    auto* gate = new AppGate(*store_, accounts_->state(), arguments_, std::move(screens), window_.get());
    gate->setObjectName(QStringLiteral("portail"));
    auto* fill = new QVBoxLayout(window_.get());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(gate);
    QObject::connect(&accounts_->state(), &AccountState::userChanged, window_.get(),
                     [this] { followSignedInUser(); });
}

void Tavrelo3DApp::show() {
    window_->show();
    // The launch tasks run once the window is on screen, on the main thread, none waiting for another.
    QTimer::singleShot(0, window_.get(), [this] {
        accounts_->state().startListening();
        runPermitExport(arguments_, *store_, *exports_);
        runVideoExport(arguments_, *store_, *exports_);
        started_ = true;
        switchedUser_ = accounts_->state().userId();
        store_->switchAccount(switchedUser_);
    });
}

void Tavrelo3DApp::followSignedInUser() {
    if (!started_) return; // the first switch runs with the launch tasks, with the id of that moment
    auto user = accounts_->state().userId();
    if (user == switchedUser_) return;
    switchedUser_ = user;
    // A newer switch leaves the one still running, which the store ends by itself.
    store_->switchAccount(std::move(user));
}

void Tavrelo3DApp::openLink(const std::string& raw) {
    // A link holding a control character is no link: from the command line or from a later launch alike.
    if (isHandableLink(raw)) links_->route(raw);
}

} // namespace tavrelo
