#pragma once
// The program's views in the root view's seats: one block per seat in ProgramParts.cpp, each falling back on
// the placeholder while its screen is not built. A screen that lands adds its line to its own block.

#include "RootView.hpp"

namespace tavrelo {

class AccountStore;
class BrowserOpener;
class EditorStore;
class IdentityClient;
class Settings;

// What the program made once at start that the screens reach besides the editor store; all outlive the views.
struct ProgramServices {
    AccountStore& account;
    IdentityClient& identity; // the account sheet's sign-out
    BrowserOpener& browser; // the desktop's browser (legal pages, outside links)
    const Settings& settings;
};

RootViewParts programParts(EditorStore& store, const ProgramServices& services);

} // namespace tavrelo
