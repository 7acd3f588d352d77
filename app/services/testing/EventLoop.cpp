/*
 * Drives the calling thread's Qt events in rounds: pending events for up to 20 ms, then a 1 ms
 * sleep so that waiting does not spin.
 */
#include "EventLoop.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace tavrelo::testing {

bool runUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    QDeadlineTimer deadline(timeout);
    while (!condition()) {
        // Tested after the condition, so one that already holds wins even with a zero timeout.
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

void runFor(std::chrono::milliseconds duration) {
    QDeadlineTimer deadline(duration);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
}

} // namespace tavrelo::testing
