/*
 * Checks where links are routed and how they are separated from launch arguments. A fake account
 * records the links it is handed and a callback collects the plan links, so the two lists together
 * show that each link reached one place, in order.
 */
#include <gtest/gtest.h>

#include "LinkRouter.hpp"
#include "testing/FakeAccount.hpp"

namespace tavrelo {
namespace {

TEST(LinkRouter, SendsEachLinkWhereItBelongs) {
    testing::FakeAccount account;
    std::vector<std::string> plans;
    const LinkRouter router(account, [&](const std::string& link) { plans.push_back(link); });

    router.route("tavrelo3d://plan/0123456789abcdef?x=1");
    router.route("tavrelo3d:0123456789abcdef");
    // The carried link is percent-encoded, so its "&mode" belongs to it and not to the outer
    // query; the account must receive it decoded.
    router.route(
        "tavrelo3d://connexion?lien=https%3A%2F%2Fexemple.fr%2F__%2Fauth%3FoobCode%3Dabc%26mode%3DsignIn");
    // Capitals make this a foreign scheme, so it goes to the account despite naming a plan.
    router.route("TAVRELO3D://plan/0123456789abcdef");
    router.route("https://exemple.fr/connexion?oobCode=1");
    router.route("plain text");

    EXPECT_EQ(plans, (std::vector<std::string>{"tavrelo3d://plan/0123456789abcdef?x=1",
                                               "tavrelo3d:0123456789abcdef"}));
    ASSERT_EQ(account.handled.size(), 4u);
    EXPECT_EQ(account.handled[0], QUrl("https://exemple.fr/__/auth?oobCode=abc&mode=signIn"));
    EXPECT_EQ(account.handled[1], QUrl("TAVRELO3D://plan/0123456789abcdef"));
    EXPECT_EQ(account.handled[2], QUrl("https://exemple.fr/connexion?oobCode=1"));
    EXPECT_EQ(account.handled[3], QUrl("plain text"));
}

TEST(LinkRouter, ReadsTheSchemeOnTheRawText) {
    // "/tmp/a:b" fails on its first character, "ta vrelo3d:x" on the space, and ":x" because
    // nothing precedes the colon.
    const std::pair<const char*, std::optional<std::string_view>> cases[] = {
        {"tavrelo3d://x", "tavrelo3d"}, {"a+b.c-d:x", "a+b.c-d"},   {":x", std::nullopt},
        {"3d:x", std::nullopt},         {"/tmp/a:b", std::nullopt}, {"no scheme", std::nullopt},
        {"ta vrelo3d:x", std::nullopt},
    };
    for (const auto& [raw, scheme] : cases) EXPECT_EQ(linkScheme(raw), scheme) << raw;
}

TEST(LinkRouter, LinksAreNeverLaunchArguments) {
    // "-reset" takes no link as a value, so the link after it is taken out. "a:b" has a valid
    // scheme but stays because it follows "-exportPermit", and the last link goes because "a:b"
    // before it is not a flag.
    const LaunchInput input =
        splitLaunchLinks({"tavrelo3d", "-reset", "tavrelo3d://0123456789abcdef", "-emailLink",
                          "https://exemple.fr/l", "-exportPermit", "a:b", "https://x.fr"});
    EXPECT_EQ(input.links, (std::vector<std::string>{"tavrelo3d://0123456789abcdef", "https://x.fr"}));
    EXPECT_EQ(input.arguments.all(),
              (std::vector<std::string>{"tavrelo3d", "-reset", "-emailLink", "https://exemple.fr/l",
                                        "-exportPermit", "a:b"}));
}

TEST(LinkRouter, TheValueOfAFileOrTextFlagIsNeverTakenForALink) {
    for (const char* flag : {"-chatFile", "-exportBuild", "-exportClip", "-permitAddress", "-openProject"}) {
        // "plan:v2" reads as a link with the scheme "plan", so only the flag before it keeps it
        // among the arguments.
        const LaunchInput input = splitLaunchLinks({"tavrelo3d", flag, "plan:v2", "-keepChat"});
        EXPECT_TRUE(input.links.empty()) << flag;
        EXPECT_EQ(input.arguments.value(flag), std::optional<std::string>("plan:v2")) << flag;
    }
}

} // namespace
} // namespace tavrelo
