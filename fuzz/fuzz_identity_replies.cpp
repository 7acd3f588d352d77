// Arbitrary bytes as every reply of the identity service and of its token endpoint, under the status the first
// byte picks: each reader gives values or a French failure text, never a crash.
#include <cstddef>
#include <cstdint>

#include "IdentityReplies.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const int statuses[] = {200, 400, 401, 403, 500};
    const int status = statuses[data[0] % 5];
    const QByteArray body(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    using namespace tavrelo;
    (void)readSendLinkReply(status, body);
    (void)readSignInReply(status, body);
    (void)readLookupReply(status, body);
    (void)readTokenRefreshReply(status, body);
    (void)refreshRevokesSignIn(status, body);
    (void)identityFailureText(status, body);
    return 0;
}
