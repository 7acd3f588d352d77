// Arbitrary bytes as what a browser sends to the sign-in listener: read only up to its bound, and a parsed
// request always has an origin-form path.
#include <cstddef>
#include <cstdint>

#include "LoopbackRequest.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray received(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    using tavrelo::LoopbackRequest;
    const auto status = LoopbackRequest::status(received);
    const auto request = LoopbackRequest::parse(received);
    if (request.has_value() != (status == LoopbackRequest::Status::complete)) __builtin_trap();
    if (request && !request->path.startsWith(QLatin1Char('/'))) __builtin_trap();
    return 0;
}
