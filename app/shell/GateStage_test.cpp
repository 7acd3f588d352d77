/*
 * Checks the stage decision against a table of inputs, then the reading of the launch flags. The
 * table's rows come from two small builders, one for the account's state and one that lays the
 * flags over it, and several rows satisfy more than one rule so that the order of the rules is
 * tested too.
 */
#include <gtest/gtest.h>

#include "GateStage.hpp"
#include "store/LaunchArgs.hpp"

namespace tavrelo {
namespace {

struct GateCase {
    const char* name;
    GateInputs inputs;
    GateStage expected;
};

// Leaves both flags off and the account services on, as GateInputs has them by default.
GateInputs account(bool restoring, std::optional<std::string> user, std::optional<std::string> loaded) {
    GateInputs inputs;
    inputs.isRestoring = restoring;
    inputs.userId = std::move(user);
    inputs.loadedAccountID = std::move(loaded);
    return inputs;
}

// Works on its own copy, so a base such as `noServices` can be used again in another row.
GateInputs with(GateInputs inputs, bool welcome, bool skip) {
    inputs.showWelcome = welcome;
    inputs.skipAccountPrompt = skip;
    return inputs;
}

TEST(GateStage, FollowsTheFirstRuleThatHolds) {
    // Still restoring and without a user, so getting the app stage proves that missing services
    // are considered before either of those.
    GateInputs noServices = account(true, std::nullopt, std::nullopt);
    noServices.offersAccounts = false;
    const GateCase cases[] = {
        {"restoring", account(true, std::nullopt, std::nullopt), GateStage::splash},
        {"restoring with a user", account(true, "u1", "u1"), GateStage::splash},
        {"nobody signed in", account(false, std::nullopt, std::nullopt), GateStage::welcome},
        {"signed out with a space still loaded", account(false, std::nullopt, "u1"), GateStage::welcome},
        {"user, no space loaded", account(false, "u1", std::nullopt), GateStage::splash},
        {"user, own space loaded", account(false, "u1", "u1"), GateStage::app},
        {"user, stale space", account(false, "u2", "u1"), GateStage::splash},
        {"ids compared exactly", account(false, "U1", "u1"), GateStage::splash},
        {"-skipAccountPrompt while restoring", with(account(true, std::nullopt, std::nullopt), false, true),
         GateStage::app},
        {"-skipAccountPrompt over a stale space", with(account(false, "u2", "u1"), false, true),
         GateStage::app},
        {"-showWelcome with a loaded user", with(account(false, "u1", "u1"), true, false),
         GateStage::welcome},
        {"-showWelcome wins over -skipAccountPrompt", with(account(false, "u1", "u1"), true, true),
         GateStage::welcome},
        {"no account services", noServices, GateStage::app},
        {"-showWelcome without account services", with(noServices, true, false), GateStage::welcome},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the row's name
    // tells which one failed.
    for (const auto& c : cases) EXPECT_EQ(decideGateStage(c.inputs), c.expected) << c.name;
}

TEST(GateStage, ReadsWholeLaunchArguments) {
    const auto read = [](std::vector<std::string> arguments) {
        // The program's name goes first, as in a real command line, so the flags sit where launch
        // arguments normally do.
        arguments.insert(arguments.begin(), "tavrelo3d");
        const GateInputs inputs = gateArguments(LaunchArgs(arguments));
        return std::pair{inputs.showWelcome, inputs.skipAccountPrompt};
    };
    EXPECT_EQ(read({"-showWelcome", "-skipAccountPrompt"}), std::pair(true, true));
    EXPECT_EQ(read({"-skipAccountPrompt"}), std::pair(false, true));
    // Three near misses: a value attached to the flag, a different letter case and a leading
    // character. None equals a flag as a whole, so both stay false.
    EXPECT_EQ(read({"-skipAccountPrompt=1", "-showwelcome", "x-showWelcome"}), std::pair(false, false));
}

} // namespace
} // namespace tavrelo
