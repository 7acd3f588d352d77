#pragma once
// The running program: its environment (clock, user defaults, locale, project files on disk), the editor
// store and the account store, made once in that order, and its one window of 1200 × 800 titled "Fidrel3D",
// whose content is the account gate.

#include <filesystem>
#include <memory>

#include "store/LaunchArgs.hpp"

class QWidget;

namespace tavrelo {

class AccountState;
class AutomationExports;
class Analytics;
class AppGate;
class EditorStore;
class LinkRouter;
class ProjectFiles;
class SettingsDefaults;
class SystemClock;
class SystemLocale;

class Tavrelo3DApp {
public:
    static constexpr int windowWidth = 1200;
    static constexpr int windowHeight = 800;

    // Chooses the storage root ("-reset": a new temporary one), makes the stores and the window (not shown).
    explicit Tavrelo3DApp(LaunchArgs arguments);
    ~Tavrelo3DApp();

    // Shows the window, then starts the launch exports its arguments ask for.
    void show();
    // Routes a link opened with the program (at launch or handed over by a later launch).
    void openLink(const std::string& raw);

    EditorStore& store() { return *store_; }
    AccountState& account() { return *account_; }
    QWidget& window() { return *window_; }
    const std::filesystem::path& storageRoot() const { return root_; }

private:
    LaunchArgs arguments_;
    std::filesystem::path root_;
    std::unique_ptr<SystemClock> clock_;
    std::unique_ptr<SettingsDefaults> defaults_;
    std::unique_ptr<SystemLocale> locale_;
    std::unique_ptr<ProjectFiles> files_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<EditorStore> store_;
    std::unique_ptr<AccountState> account_;
    std::unique_ptr<AutomationExports> exports_;
    std::unique_ptr<LinkRouter> links_;
    std::unique_ptr<QWidget> window_;
};

} // namespace tavrelo
