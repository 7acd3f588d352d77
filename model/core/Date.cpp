#include "core/Date.hpp"

#include <chrono>

namespace tavrelo {

Date Date::now() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return fromUnixSeconds(std::chrono::duration<double>(sinceEpoch).count());
}

} // namespace tavrelo
