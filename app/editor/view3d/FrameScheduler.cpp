#include "view3d/FrameScheduler.hpp"

#include <utility>

namespace tavrelo {

FrameScheduler::FrameScheduler(Clock& clock, std::function<void()> requestFrame)
    : clock_(clock), requestFrame_(std::move(requestFrame)), next_(clock) {}

void FrameScheduler::changed() {
    awakeUntil_ = Date{clock_.now().seconds + ambientTime};
    request();
}

void FrameScheduler::input() {
    awakeUntil_ = Date{clock_.now().seconds + ambientTime};
    resume();
}

void FrameScheduler::moves(Motion motion, Date until) {
    movingUntil_[static_cast<std::size_t>(motion)] = until;
    resume();
}

void FrameScheduler::stops(Motion motion) {
    movingUntil_[static_cast<std::size_t>(motion)].reset();
}

void FrameScheduler::setAmbient(bool wanted) {
    if (wanted == ambient_) return;
    ambient_ = wanted;
    resume();
}

void FrameScheduler::setShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    if (!shown) {
        // A frame asked for now would never be drawn: the next one is asked for when the pane shows again.
        next_.cancel();
        pending_ = false;
        return;
    }
    request(); // the picture as it is now
}

void FrameScheduler::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (active) input(); // coming back to the window wakes the motion as any input does
}

void FrameScheduler::frameStarted() {
    pending_ = false;
    if (const std::optional<double> wait = nextFrameIn(clock_.now()))
        next_.start(*wait, [this] { request(); });
    else
        next_.cancel();
}

std::optional<double> FrameScheduler::nextFrameIn(Date now) const {
    if (!shown_) return std::nullopt;
    for (const std::optional<Date>& until : movingUntil_)
        if (until && now < *until) return movingInterval;
    if (ambient_ && active_ && now < awakeUntil_) return ambientInterval;
    return std::nullopt;
}

void FrameScheduler::resume() {
    if (pending_ || next_.id()) return;
    if (nextFrameIn(clock_.now())) request();
}

void FrameScheduler::request() {
    if (!shown_) return;
    if (!pending_) ++requests_;
    pending_ = true;
    requestFrame_();
}

} // namespace tavrelo
