/*
 * Waiting timers sit in a map ordered by deadline and then by id, so advance() takes the next one
 * to fire from the front.
 */
#include "store/ManualClock.hpp"

#include <algorithm>

namespace tavrelo {

Clock::TimerId ManualClock::startTimer(double seconds, std::function<void()> fire) {
    const TimerId id = nextId_++;
    timers_.emplace(Pending{now_.seconds + std::max(0.0, seconds), id}, std::move(fire));
    return id;
}

void ManualClock::cancelTimer(TimerId timer) {
    std::erase_if(timers_, [timer](const auto& entry) { return entry.first.id == timer; });
}

void ManualClock::advance(double seconds) {
    const double end = now_.seconds + std::max(0.0, seconds);
    while (!timers_.empty() && timers_.begin()->first.deadline <= end) {
        // The entry leaves the map before its callback runs, so the callback can start or cancel
        // timers freely.
        auto due = timers_.extract(timers_.begin());
        now_.seconds = std::max(now_.seconds, due.key().deadline);
        due.mapped()();
    }
    now_.seconds = end;
}

} // namespace tavrelo
