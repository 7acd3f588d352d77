#pragma once
// The running program: its environment (clock, user defaults, locale, project files on disk), the analytics
// switched once from the launch arguments, the editor store and the account store, made once in that order,
// the online clients the settings name, and its one window of 1200 × 800 titled "Fidrel3D", whose content is
// the account gate.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "store/LaunchArgs.hpp"

class QWidget;

namespace tavrelo {

class AccountServices;
class AccountState;
class AccountStore;
class AnalyticsEvents;
class AutomationExports;
class CloudServices;
class CredentialVault;
class EditorStore;
class ExportPictureConverter;
class FileAnalyticsLogger;
class LinkRouter;
class ProjectFiles;
class Settings;
class SettingsDefaults;
class SystemClock;
class SystemLocale;

class Tavrelo3DApp {
public:
    static constexpr int windowWidth = 1200;
    static constexpr int windowHeight = 800;

    // Chooses the storage root ("-reset": a new temporary one), makes the stores and the window (not shown).
    explicit Tavrelo3DApp(LaunchArgs arguments);
    // The same with given service settings and, for tests, the place the sign-in is kept (none: the keyring).
    Tavrelo3DApp(LaunchArgs arguments, const Settings& settings, std::unique_ptr<CredentialVault> vault = nullptr);
    ~Tavrelo3DApp();

    // Shows the window, then starts the launch tasks: the identity listener, the two launch exports and the
    // move to the signed-in user's projects, which follows every change of that user.
    void show();
    // Routes a link opened with the program (at launch or handed over by a later launch).
    void openLink(const std::string& raw);

    EditorStore& store() { return *store_; }
    AccountStore& accountStore();
    AccountState& account();
    QWidget& window() { return *window_; }
    const std::filesystem::path& storageRoot() const { return root_; }

private:
    void makeWindow();
    // The account-switch task: moves the editor store to the signed-in user's space when the id changed.
    void followSignedInUser();

    LaunchArgs arguments_;
    const Settings& settings_;
    std::filesystem::path root_;
    std::unique_ptr<SystemClock> clock_;
    std::unique_ptr<SettingsDefaults> defaults_;
    std::unique_ptr<SystemLocale> locale_;
    std::unique_ptr<ProjectFiles> files_;
    std::unique_ptr<FileAnalyticsLogger> logger_;
    std::unique_ptr<AnalyticsEvents> analytics_;
    std::unique_ptr<ExportPictureConverter> pictures_;
    std::unique_ptr<AccountServices> accounts_;
    std::unique_ptr<CloudServices> cloud_;
    std::unique_ptr<EditorStore> store_;
    std::unique_ptr<AutomationExports> exports_;
    std::unique_ptr<LinkRouter> links_;
    std::unique_ptr<QWidget> window_;
    bool started_ = false;
    std::optional<std::string> switchedUser_;
};

} // namespace tavrelo
