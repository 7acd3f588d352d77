// Arbitrary bytes as Google's answer to an authorization code.
#include <cstddef>
#include <cstdint>

#include "IdentityReplies.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto reply = tavrelo::readGoogleTokenReply(200, body);
    if (const auto* tokens = std::get_if<tavrelo::GoogleTokenReply>(&reply)) {
        if (tokens->accessToken.isEmpty()) __builtin_trap(); // a reply without an access token is a failure
    }
    return 0;
}
