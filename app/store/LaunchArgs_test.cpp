/*
 * Checks how flags are found and which texts count as numbers. Every number case runs twice, once
 * through the free parse function and once through a launch list with the text behind a flag, so
 * the two ways in must agree.
 */
#include <gtest/gtest.h>

#include <limits>

#include "store/LaunchArgs.hpp"

namespace tavrelo {
namespace {

// The program path takes index 0, so the first argument given here sits at index 1.
LaunchArgs args(const std::vector<std::string>& rest) {
    std::vector<std::string> all{std::string("/usr/bin/tavrelo3d")};
    all.insert(all.end(), rest.begin(), rest.end());
    return LaunchArgs(std::move(all));
}

TEST(LaunchArgs, FlagsMatchExactlyAndTheValueFollowsTheFirstOccurrence) {
    // "-mode" stands at 1 and again at 4; the first one wins, giving "split" and not "plan".
    const LaunchArgs launch = args({"-mode", "split", "-demoChat", "-mode", "plan", "-library"});
    EXPECT_TRUE(launch.has("-library"));
    EXPECT_TRUE(launch.has("-demoChat"));
    // A prefix of "-demoChat", which must not count as a match; nor does a different letter case.
    EXPECT_FALSE(launch.has("-demo"));
    EXPECT_FALSE(launch.has("-Library"));
    EXPECT_EQ(launch.value("-mode"), "split");
    EXPECT_EQ(launch.indexOf("-mode"), 1u);
    EXPECT_EQ(launch.value("-library"), std::nullopt); // last: no value
    EXPECT_EQ(launch.value("-absent"), std::nullopt);
    EXPECT_EQ(launch.value("-demoChat"), "-mode"); // whatever follows, even another flag
}

TEST(LaunchArgs, DecimalsAreCLocaleNumbersWithNothingAroundThem) {
    const std::vector<std::pair<std::string, std::optional<double>>> cases{
        {"14.5", 14.5},
        {"9", 9.0},
        {"-3.25", -3.25},
        {"+7.5", 7.5},
        {".5", 0.5},
        {"1e1", 10.0},
        {"14,5", std::nullopt},
        {" 14", std::nullopt},
        {"14 ", std::nullopt},
        {"14h", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
        {"0x10", std::nullopt},
    };
    // The text is printed between quotes on failure, so that blanks and the empty text can be
    // seen.
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(parseDecimal(text), expected) << '"' << text << '"';
        EXPECT_EQ(args({"-sun", text}).number("-sun"), expected) << '"' << text << '"';
    }
    // The flag is there but nothing follows it, which is a different path from the empty text
    // above: value itself gives none and nothing is parsed.
    EXPECT_EQ(args({"-sun"}).number("-sun"), std::nullopt);
}

// The two ends of the range are accepted and one past the largest is refused, neither wrapped nor
// clamped. Leading zeros do not mean octal: "007" is 7.
TEST(LaunchArgs, IntegersAreBaseTenWithinSixtyFourBits) {
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    constexpr auto smallest = std::numeric_limits<std::int64_t>::min();
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases{
        {"1", 1},
        {"+2", 2},
        {"-3", -3},
        {"007", 7},
        {"9223372036854775807", largest},
        {"-9223372036854775808", smallest},
        {"9223372036854775808", std::nullopt},
        {"1.0", std::nullopt},
        {"1e2", std::nullopt},
        {"0x1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"++1", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(parseInteger(text), expected) << '"' << text << '"';
        EXPECT_EQ(args({"-level", text}).integer("-level"), expected) << '"' << text << '"';
    }
    // As with decimals, a flag in last place gives none before any parsing.
    EXPECT_EQ(args({"-level"}).integer("-level"), std::nullopt);
}

} // namespace
} // namespace tavrelo
