#pragma once
// When the 3D view draws. A frame follows every change of its picture (a store change, a resize, a step of a
// gesture or of a held key); while something moves for a known time (a clip playing, the build animation),
// frames follow each other at the display's rate until it ends; the ambient motion (the sun disc's spin and
// pulse, the people) gets at most 15 frames a second, only while the window is active and for 10 s after the
// last input or change. Then the view rests on its last frame, and nothing is drawn while it is not shown.
// Everything that moves is placed from the clock, so fewer frames move nothing to another place.
//
// The scheduler asks for a frame through the callback it is given; the view tells it when a frame starts,
// and it then decides whether, and when, the next one follows. Time and waits come from the store's clock.

#include <array>
#include <functional>
#include <optional>

#include "core/Date.hpp"
#include "store/Clock.hpp"
#include "store/OwnedTimer.hpp"

namespace tavrelo {

class FrameScheduler {
public:
    // Things that move for a known time and say when they end.
    enum class Motion { clip, build };

    static constexpr double movingInterval = 1.0 / 60; // seconds between frames while something moves
    static constexpr double ambientInterval = 1.0 / 15;
    static constexpr double ambientTime = 10; // seconds of ambient motion after the last input or change

    FrameScheduler(Clock& clock, std::function<void()> requestFrame);

    // The picture changed: one frame, and the ambient motion wakes.
    void changed();
    // The user acted on the view (a press, a move, a key): the ambient motion wakes.
    void input();
    // Something moves until the given time, or no more.
    void moves(Motion motion, Date until);
    void stops(Motion motion);
    // Whether anything moves on its own (the sun disc shown, people on the storeys shown).
    void setAmbient(bool wanted);
    // The pane is shown in a window that is not minimised; the window is the active one.
    void setShown(bool shown);
    void setActive(bool active);
    // The view starts drawing a frame now: the next one is planned from here.
    void frameStarted();

    // A frame was asked for and is not drawn yet.
    bool framePending() const { return pending_; }
    // How many frames were asked for (each counted once until it is drawn).
    int requests() const { return requests_; }

private:
    void request();
    // The wait before the frame after one drawn now, or none when the picture stays.
    std::optional<double> nextFrameIn(Date now) const;
    // Asks for a frame when one would be drawn and none is pending or planned.
    void resume();

    Clock& clock_;
    std::function<void()> requestFrame_;
    OwnedTimer next_;
    std::array<std::optional<Date>, 2> movingUntil_;
    Date awakeUntil_ = Date::distantPast();
    bool ambient_ = false;
    bool shown_ = false;
    bool active_ = false;
    bool pending_ = false;
    int requests_ = 0;
};

} // namespace tavrelo
