/*
 * These tests drive an account store from a fixture and check what AccountStoreState, LinkRouter
 * and AppGate make of it. Each test reports a user, or nobody, through the fixture, then looks at
 * the signals and values of the state, at the sign-ins the identity service received, or at the
 * stage a gate picks. Sign-in links go in wrapped in the program's own scheme and must come out as
 * the original URL.
 */
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "AccountStoreState.hpp"
#include "AppGate.hpp"
#include "LinkRouter.hpp"
#include "store/Analytics.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "testing/AccountFixture.hpp"

namespace tavrelo {
namespace {

const QUrl signInLink("https://exemple.fr/connexion?mode=signIn&oobCode=CODE");

// The program's link of the web site's sign-in page: the e-mail link percent-encoded in "lien".
std::string handedOver(const QUrl& link) {
    // The link is encoded a second time as a whole, so its own "&" becomes "%26" and "oobCode"
    // stays inside "lien". Left bare, that "&" would end "lien" early and make "oobCode" a
    // parameter of the outer link.
    return "tavrelo3d://connexion?lien=" +
           QUrl::toPercentEncoding(link.toString(QUrl::FullyEncoded)).toStdString();
}

class AccountWiringTest : public ::testing::Test {
protected:
    testing::AccountFixture accounts;
    // Declared after the fixture because it is built on the fixture's store: members are made in
    // this order and destroyed in reverse.
    AccountStoreState state{*accounts.store, true};
};

TEST_F(AccountWiringTest, TheGatesViewFollowsTheStore) {
    int restoring = 0, users = 0;
    QObject::connect(&state, &AccountState::isRestoringChanged, [&] { ++restoring; });
    QObject::connect(&state, &AccountState::userChanged, [&] { ++users; });
    EXPECT_TRUE(state.isRestoring());
    EXPECT_EQ(state.userId(), std::nullopt);

    // One report both ends the restoring and brings the user, so each counter goes up by exactly
    // one.
    ASSERT_TRUE(accounts.report(testing::AccountFixture::someone("u1")));
    EXPECT_FALSE(state.isRestoring());
    EXPECT_EQ(state.userId(), "u1");
    EXPECT_EQ(restoring, 1);
    EXPECT_EQ(users, 1);

    ASSERT_TRUE(accounts.report(std::nullopt));
    EXPECT_EQ(state.userId(), std::nullopt);
    EXPECT_EQ(users, 2);
}

TEST_F(AccountWiringTest, ASignInLinkFromTheWebSiteWaitsForItsAddress) {
    int pendings = 0;
    QObject::connect(&state, &AccountState::pendingEmailLinkChanged, [&] { ++pendings; });
    ASSERT_TRUE(accounts.report(std::nullopt));
    std::vector<std::string> plans;
    LinkRouter router(state, [&](const std::string& link) { plans.push_back(link); });

    // No address was stored for this test, so the link is kept as pending instead of signing in.
    router.route(handedOver(signInLink));
    ASSERT_TRUE(testing::runUntil([&] { return state.pendingEmailLink().has_value(); }));
    EXPECT_EQ(state.pendingEmailLink(), signInLink);
    EXPECT_EQ(pendings, 1);

    router.route("tavrelo3d://plan/0123456789abcdef");
    EXPECT_EQ(plans, std::vector<std::string>{"tavrelo3d://plan/0123456789abcdef"});
}

TEST_F(AccountWiringTest, AStoredAddressCompletesTheLinkAtOnce) {
    // The address must be stored before the link is routed: it is what lets the sign-in go
    // straight to the identity service and leaves nothing pending.
    accounts.defaults.setValue(AccountStore::emailKey, "nom@example.fr");
    ASSERT_TRUE(accounts.report(std::nullopt));
    LinkRouter router(state, {});
    router.route(handedOver(signInLink));
    ASSERT_TRUE(testing::runUntil([&] { return !accounts.identity.linkSignIns.empty(); }));
    EXPECT_EQ(accounts.identity.linkSignIns[0].email, "nom@example.fr");
    EXPECT_EQ(accounts.identity.linkSignIns[0].link, signInLink.toString());
    EXPECT_EQ(state.pendingEmailLink(), std::nullopt);
}

TEST_F(AccountWiringTest, WithoutIdentityServiceTheGateOpensTheGuestSpace) {
    TestEnvironment environment;
    NoAnalytics analytics;
    auto store = EditorStore::start(environment.environment(), LaunchArgs({"tavrelo3d", "-reset"}), analytics);
    AccountStoreState unconfigured(*accounts.store, false);
    // Ends the restoring; otherwise the second gate would open on the splash instead of the
    // welcome screen.
    ASSERT_TRUE(accounts.report(std::nullopt));
    AppGate::Screens screens;
    screens.root = [](QWidget* parent) { return new QWidget(parent); };
    screens.welcome = [](QWidget* parent) { return new QWidget(parent); };
    AppGate guest(*store, unconfigured, LaunchArgs({"tavrelo3d"}), screens);
    EXPECT_EQ(guest.stage(), GateStage::app);
    AppGate offered(*store, state, LaunchArgs({"tavrelo3d"}), screens);
    EXPECT_EQ(offered.stage(), GateStage::welcome);
}

} // namespace
} // namespace tavrelo
