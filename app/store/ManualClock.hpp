#pragma once
// A clock for tests: time stands still until the test advances it; due timers then fire in order of their
// deadlines (ties in the order they were started), each with "now" set to its own deadline.

#include <map>
#include <utility>

#include "store/Clock.hpp"

namespace tavrelo {

class ManualClock final : public Clock {
public:
    explicit ManualClock(Date start = Date{800000000.0}) : now_(start) {}

    Date now() const override { return now_; }
    TimerId startTimer(double seconds, std::function<void()> fire) override;
    void cancelTimer(TimerId timer) override;

    // Moves time forward, firing every timer that falls due on the way, also those started while firing.
    void advance(double seconds);
    // Fires the timers already due (deadline at or before now), as the event loop's next turn would.
    void runDue() { advance(0); }
    void setNow(Date now) { now_ = now; }
    std::size_t pendingTimers() const { return timers_.size(); }

private:
    struct Pending {
        double deadline;
        TimerId id;
        friend auto operator<=>(const Pending&, const Pending&) = default;
    };
    Date now_;
    TimerId nextId_ = 1;
    std::map<Pending, std::function<void()>> timers_;
};

} // namespace tavrelo
