/*
 * Feeds token replies with varied lifetimes to the refresh reader and the sign-in reader, and
 * expects the same seconds from both.
 */
#include "IdentityReplies.hpp"

#include <gtest/gtest.h>

namespace tavrelo {
namespace {

// A lifetime becomes a deadline in nanoseconds: one of centuries would overflow it, so only sensible ones are kept.
TEST(IdentityRepliesTest, ASenselessTokenLifetimeIsTheUsualHour) {
    // The first value is pasted as is into the JSON, so quoted ones arrive as strings and bare
    // ones as numbers. 86400 is kept, while zero, a negative, text and the two huge values become
    // 3600.
    const std::pair<const char*, qint64> cases[] = {
        {R"("1800")", 1800}, {"1800", 1800},           {R"("0")", 3600},          {R"("-60")", 3600},
        {R"("abc")", 3600},  {R"("99999999999")", 3600}, {"9000000000000000", 3600}, {"86400", 86400},
    };
    for (const auto& [lifetime, seconds] : cases) {
        const QByteArray refreshed = QByteArray(R"({"id_token":"jeton","expires_in":)") + lifetime + "}";
        const auto refresh = readTokenRefreshReply(200, refreshed);
        ASSERT_TRUE(std::holds_alternative<TokenRefreshReply>(refresh)) << lifetime;
        EXPECT_EQ(std::get<TokenRefreshReply>(refresh).expiresInSeconds, seconds) << lifetime;

        // The two replies spell the field differently: expires_in above, expiresIn here.
        const QByteArray signedIn =
            QByteArray(R"({"idToken":"jeton","refreshToken":"r","localId":"u","expiresIn":)") + lifetime + "}";
        const auto signIn = readSignInReply(200, signedIn);
        ASSERT_TRUE(std::holds_alternative<SignInReply>(signIn)) << lifetime;
        EXPECT_EQ(std::get<SignInReply>(signIn).expiresInSeconds, seconds) << lifetime;
    }
}

} // namespace
} // namespace tavrelo
