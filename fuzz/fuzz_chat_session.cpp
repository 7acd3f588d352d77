// Arbitrary bytes as a stored conversation: it is read whole or not at all, and what is read is written again and
// reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ChatSessionJson.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tavrelo;
    const auto session = decodeChatSession(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!session) return 0;
    const auto written = encodeChatSession(*session);
    if (!written) return 0;
    const auto again = decodeChatSession(*written);
    if (!again || again->messages != session->messages || again->plan != session->plan ||
        again->projectID != session->projectID || again->fingerprint != session->fingerprint ||
        again->conversationID != session->conversationID || again->attachment != session->attachment)
        std::abort();
    return 0;
}
