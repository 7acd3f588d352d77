#pragma once
// The debounced cloud save's state inside the store: the copy waiting for its 0.8 s to pass, and the clock's
// timer that sends it, cancelled when the store goes so that it never fires into a destroyed store.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "document/Project.hpp"
#include "store/Clock.hpp"

namespace tavrelo {

struct PendingCloudSave {
    Project snapshot;
    std::string userId;
    std::uint64_t generation = 0; // which scheduling made it; a success marks "saved" only for the latest
};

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
