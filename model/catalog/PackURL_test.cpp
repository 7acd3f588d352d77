/*
 * Pins down how pack addresses are resolved and which are refused, through the two public
 * functions only. A table of links is resolved against one index address, then unusual index
 * addresses are tried, then the https check alone.
 */
#include <gtest/gtest.h>

#include "catalog/PackURL.hpp"

namespace tavrelo {
namespace {

TEST(PackURL, ResolvesAgainstTheIndexAndKeepsOnlyHttps) {
    // The query must not leak into the results: a link with a path drops it, and "?v=3" replaces
    // it.
    const char* index = "https://catalogue.example.com/packs/index.json?lang=fr";
    struct Case {
        const char* url;
        std::optional<std::string> expected;
    };
    // The relative links start from "/packs/". Four ".." segments are more than that path has, and
    // the result stays at the root of the host. In the last three cases the scheme is right but no
    // host remains.
    const Case cases[] = {
        {"bistro.json", "https://catalogue.example.com/packs/bistro.json"},
        {"v2/bistro.json?x=1", "https://catalogue.example.com/packs/v2/bistro.json?x=1"},
        {"./a/../bistro.json", "https://catalogue.example.com/packs/bistro.json"},
        {"../../../../bistro.json", "https://catalogue.example.com/bistro.json"},
        {"/files/bistro.json", "https://catalogue.example.com/files/bistro.json"},
        {"//cdn.example.org/bistro.json", "https://cdn.example.org/bistro.json"},
        {"https://other.example.net/p/bistro.json", "https://other.example.net/p/bistro.json"},
        {"HTTPS://other.example.net:8443/b.json", "HTTPS://other.example.net:8443/b.json"},
        {"?v=3", "https://catalogue.example.com/packs/index.json?v=3"},
        {"http://other.example.net/bistro.json", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"ftp://other.example.net/bistro.json", std::nullopt},
        {"https:bistro.json", std::nullopt}, // no host
        {"https:///bistro.json", std::nullopt},
        {"https://user@:443/bistro.json", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolvePackURL(index, c.url), c.expected) << c.url;
}

TEST(PackURL, RelativeAddressesNeedAnHttpsIndex) {
    // These fail at different points: the first resolves to an http address and is refused, the
    // second has no scheme on either side to start from.
    EXPECT_FALSE(resolvePackURL("http://catalogue.example.com/index.json", "bistro.json"));
    EXPECT_FALSE(resolvePackURL("index.json", "bistro.json"));
    // An absolute link does not need the index, so even an empty index address will do.
    EXPECT_EQ(resolvePackURL("", "https://a.example.com/b.json"), "https://a.example.com/b.json");
    EXPECT_EQ(resolvePackURL("https://a.example.com", "b.json"), "https://a.example.com/b.json");
}

TEST(PackURL, HttpsAddresses) {
    EXPECT_TRUE(isHttpsURL("https://catalogue.example.com/index.json"));
    // The scheme is compared without case, and the colons inside the brackets are not taken for a
    // port.
    EXPECT_TRUE(isHttpsURL("Https://[::1]:8443/index.json"));
    EXPECT_FALSE(isHttpsURL("http://catalogue.example.com/index.json"));
    EXPECT_FALSE(isHttpsURL("catalogue.example.com/index.json"));
    EXPECT_FALSE(isHttpsURL(""));
}

} // namespace
} // namespace tavrelo
