/*
 * Turns delays into single-shot QTimers, kept by id in a map so that they can be cancelled before
 * they fire. One QObject owns the timers, so destroying the clock drops those still pending.
 */
#include "store/SystemClock.hpp"

#include <algorithm>
#include <cmath>

#include <QTimer>

namespace tavrelo {

SystemClock::SystemClock() : owner_(std::make_unique<QObject>()) {}

SystemClock::~SystemClock() = default;

Date SystemClock::now() const {
    return Date::now();
}

Clock::TimerId SystemClock::startTimer(double seconds, std::function<void()> fire) {
    const TimerId id = nextId_++;
    auto* timer = new QTimer(owner_.get());
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    // 1.5 s becomes 1500 ms; negative, infinite and NaN delays become 0, and the upper bound keeps
    // the value within a 32-bit int.
    const double milliseconds = std::isfinite(seconds) ? std::clamp(seconds * 1000.0, 0.0, 2.0e9) : 0.0;
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, fire = std::move(fire)] {
        // The entry goes before the callback runs, so cancelling this id from inside it finds
        // nothing. Deletion is deferred because the timer is still emitting its signal.
        timers_.erase(id);
        timer->deleteLater();
        fire();
    });
    timers_[id] = timer;
    timer->start(static_cast<int>(std::lround(milliseconds)));
    return id;
}

void SystemClock::cancelTimer(TimerId timer) {
    const auto found = timers_.find(timer);
    if (found == timers_.end()) return;
    found->second->stop();
    found->second->deleteLater();
    timers_.erase(found);
}

} // namespace tavrelo
