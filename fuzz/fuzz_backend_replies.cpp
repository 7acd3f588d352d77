// Arbitrary bytes as every answer of the maker's server, under the status the first byte picks: each reader gives
// a result or a French failure text, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "BackendReplies.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const int statuses[] = {200, 200, 0, 401, 500};
    const int status = statuses[data[0] % 5];
    const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
    using namespace tavrelo;
    (void)readChatAnswer(status, body);
    (void)readIntentAnswer(status, body);
    (void)readNoticeAnswer(status, body);
    (void)readLookupAnswer(status, body);
    (void)readPLUChatAnswer(status, body);
    return 0;
}
