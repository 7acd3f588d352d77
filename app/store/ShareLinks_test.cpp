/*
 * Runs tables of site roots and free texts through the link and plan code functions, comparing
 * each result with the expected text or none.
 */
#include "store/ShareLinks.hpp"

#include <gtest/gtest.h>

#include <QUrl>

namespace tavrelo {
namespace {

TEST(ShareLinks, ThePrefixNeedsAnHttpsRootEndingInASlash) {
    const struct {
        const char* site;
        std::optional<std::string> prefix;
    } cases[] = {
        {"https://site.example/", "https://site.example/p/?id="},
        {"https://site.example/fr/", "https://site.example/fr/p/?id="},
        {"https://site.example", std::nullopt},
        {"https://site.example/fr", std::nullopt},
        {"http://site.example/", std::nullopt},
        {"https://site.example/?a=1/", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(shareLinkPrefix(QUrl(c.site)), c.prefix) << c.site;
    EXPECT_EQ(shareLinkPrefix(std::nullopt), std::nullopt);
    EXPECT_EQ(shareLink("https://site.example/p/?id=", "AbC123"), "https://site.example/p/?id=AbC123");
}

TEST(ShareLinks, APlanCodeIsTheFirstRunOfSixteenHexDigits) {
    // Twenty digits in a row give their first sixteen. Fifteen give none, and a "g" splits the
    // next text into runs of fifteen and seven. In the link, "=" ends the short run "de" of "code"
    // before the real one begins.
    const struct {
        const char* text;
        std::optional<std::string> code;
    } cases[] = {
        {"Voici mon plan : 0123456789ABCDEF.", "0123456789abcdef"},
        {"https://site.example/plan?code=fedcba9876543210&x=1", "fedcba9876543210"},
        {"0123456789abcdef0123", "0123456789abcdef"},
        {"0123456789abcde", std::nullopt},
        {"0123456789abcdeg0123456", std::nullopt},
        {"", std::nullopt},
        {"aaaa bbbbbbbbbbbbbbbb cccc", "bbbbbbbbbbbbbbbb"},
    };
    for (const auto& c : cases) EXPECT_EQ(extractSharedPlanCode(c.text), c.code) << c.text;
}

} // namespace
} // namespace tavrelo
