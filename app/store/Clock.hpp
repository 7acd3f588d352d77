#pragma once
// The store's time: "now" and one-shot timers. The program runs them on the Qt event loop (SystemClock);
// tests drive a ManualClock. Every later timer and "now" of the screens comes from here too.

#include <cstdint>
#include <functional>

#include "core/Date.hpp"

namespace tavrelo {

class Clock {
public:
    using TimerId = std::uint64_t; // never 0

    virtual ~Clock() = default;

    virtual Date now() const = 0;
    // Calls fire once, on the main thread, after the given seconds (monotonic; 0 or less: at the next turn).
    virtual TimerId startTimer(double seconds, std::function<void()> fire) = 0;
    // A timer cancelled before it fires never fires; cancelling a fired or unknown timer does nothing.
    virtual void cancelTimer(TimerId timer) = 0;
};

} // namespace tavrelo
