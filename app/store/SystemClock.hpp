#pragma once
// The program's clock: the system time for "now", single-shot QTimers on the main thread's event loop.

#include <map>
#include <memory>

#include <QObject>

#include "store/Clock.hpp"

class QTimer;

namespace tavrelo {

class SystemClock final : public Clock {
public:
    SystemClock();
    ~SystemClock() override;

    Date now() const override;
    TimerId startTimer(double seconds, std::function<void()> fire) override;
    void cancelTimer(TimerId timer) override;

private:
    std::unique_ptr<QObject> owner_; // parent of the running timers
    std::map<TimerId, QTimer*> timers_;
    TimerId nextId_ = 1;
};

} // namespace tavrelo
