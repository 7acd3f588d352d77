#pragma once
// Which of the splash, the welcome screen and the editor a window shows. A pure decision, worked out anew at
// every change of what it reads.

#include <optional>
#include <string>

namespace tavrelo {

class LaunchArgs;

enum class GateStage { splash, welcome, app };

struct GateInputs {
    bool showWelcome = false;       // "-showWelcome"
    bool skipAccountPrompt = false; // "-skipAccountPrompt"
    bool offersAccounts = true;     // false: no account services, the guest space is the only one
    bool isRestoring = true;
    std::optional<std::string> userId;
    std::optional<std::string> loadedAccountID;
};

// The first rule that holds: "-showWelcome" → welcome; "-skipAccountPrompt" or no account services → app;
// restoring → splash; nobody signed in → welcome; no space loaded, or another account's → splash; else app.
GateStage decideGateStage(const GateInputs& inputs);

// The launch arguments' part of the inputs (whole-argument equality).
GateInputs gateArguments(const LaunchArgs& arguments);

} // namespace tavrelo
