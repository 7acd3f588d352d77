/*
 * Turns a snapshot of the inputs into a stage through early returns whose order is the priority
 * between the rules, and reads the launch flags that feed the first two.
 */
#include "GateStage.hpp"

#include "store/LaunchArgs.hpp"

namespace tavrelo {

GateStage decideGateStage(const GateInputs& inputs) {
    if (inputs.showWelcome) return GateStage::welcome;
    if (inputs.skipAccountPrompt || !inputs.offersAccounts) return GateStage::app;
    if (inputs.isRestoring) return GateStage::splash;
    if (!inputs.userId) return GateStage::welcome;
    if (!inputs.loadedAccountID) return GateStage::splash;
    // Both ids are set by now, so dereferencing them is valid.
    return *inputs.loadedAccountID == *inputs.userId ? GateStage::app : GateStage::splash;
}

GateInputs gateArguments(const LaunchArgs& arguments) {
    GateInputs inputs;
    inputs.showWelcome = arguments.has("-showWelcome");
    inputs.skipAccountPrompt = arguments.has("-skipAccountPrompt");
    return inputs;
}

} // namespace tavrelo
