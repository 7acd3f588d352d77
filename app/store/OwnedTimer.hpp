#pragma once
// One running wait of a clock at a time, owned: starting replaces the running one, and it is cancelled when
// its owner goes, so that it never fires into a destroyed object.

#include <functional>
#include <optional>

#include "store/Clock.hpp"

namespace tavrelo {

class OwnedTimer {
public:
    explicit OwnedTimer(Clock& clock) : clock_(clock) {}
    ~OwnedTimer() { cancel(); }
    OwnedTimer(const OwnedTimer&) = delete;
    OwnedTimer& operator=(const OwnedTimer&) = delete;

    // Replaces any running wait by one of the given seconds.
    void start(double seconds, std::function<void()> fire) {
        cancel();
        id_ = clock_.startTimer(seconds, [this, fire = std::move(fire)] {
            id_.reset();
            fire();
        });
    }
    void cancel() {
        if (id_) clock_.cancelTimer(*id_);
        id_.reset();
    }
    const std::optional<Clock::TimerId>& id() const { return id_; }

private:
    Clock& clock_;
    std::optional<Clock::TimerId> id_;
};

} // namespace tavrelo
