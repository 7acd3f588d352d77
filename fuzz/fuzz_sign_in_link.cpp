// Arbitrary text as an opened link: a sign-in link's code is never empty.
#include <cstddef>
#include <cstdint>

#include "EmailLink.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString link = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto code = tavrelo::EmailLink::oobCode(link);
    if (code && code->isEmpty()) __builtin_trap();
    return 0;
}
