// When the 3D view draws, on the manual clock: one frame per change, frames at the display's rate while
// something moves and until it ends, the ambient motion at most 15 times a second for 10 s after the last
// input or change and only in the active window, and nothing while the pane is not shown.

#include <gtest/gtest.h>

#include "store/ManualClock.hpp"
#include "view3d/FrameScheduler.hpp"

namespace tavrelo {
namespace {

using Motion = FrameScheduler::Motion;

struct Scheduler : ::testing::Test {
    ManualClock clock;
    int asked = 0;
    FrameScheduler frames{clock, [this] { ++asked; }};

    Scheduler() {
        frames.setShown(true);
        frames.setActive(true);
        drawPending();
    }
    // The frame asked for is drawn, as the view's next paint would.
    void drawPending() {
        if (frames.framePending()) frames.frameStarted();
    }
    // Time runs on in steps of a millisecond, each frame asked for drawn in the step; the frames asked for.
    int run(double seconds) {
        const int before = frames.requests();
        for (int step = 0; step < static_cast<int>(seconds * 1000 + 0.5); ++step) {
            clock.advance(0.001);
            drawPending();
        }
        return frames.requests() - before;
    }
    Date in(double seconds) const { return Date{clock.now().seconds + seconds}; }
};

TEST_F(Scheduler, WithNothingMovingAChangeAsksForExactlyOneFrame) {
    EXPECT_EQ(run(30), 0);
    frames.changed();
    frames.changed();                // the same picture, not drawn yet
    EXPECT_EQ(frames.requests(), 2); // the first frame on showing, then this one
    EXPECT_EQ(asked, 3);             // a request to the view each time; the view's repaints coalesce
    EXPECT_EQ(run(30), 0);
    frames.input(); // nothing would move on the picture
    EXPECT_EQ(run(30), 0);
}

TEST_F(Scheduler, TheAmbientMotionRunsAtMost15TimesASecondFor10sThenRests) {
    frames.setAmbient(true);
    const int woken = run(10.5);
    EXPECT_GE(woken, 145);
    EXPECT_LE(woken, 152);
    EXPECT_EQ(run(60), 0);
    // An input wakes it for another 10 s, a change too.
    frames.input();
    EXPECT_GE(run(10.5), 145);
    EXPECT_EQ(run(60), 0);
    frames.changed();
    EXPECT_GE(run(10.5), 145);
    EXPECT_EQ(run(60), 0);
}

TEST_F(Scheduler, TheAmbientMotionWaitsForTheActiveWindow) {
    frames.setAmbient(true);
    frames.setActive(false);
    EXPECT_EQ(run(2), 0);
    const int before = frames.requests();
    frames.changed();
    EXPECT_EQ(frames.requests(), before + 1); // the change itself is drawn
    EXPECT_EQ(run(2), 0);
    frames.setActive(true); // coming back wakes the motion
    EXPECT_GE(run(10.5), 145);
    EXPECT_EQ(run(60), 0);
}

TEST_F(Scheduler, AMotionDrawsAtTheDisplaysRateUntilItsEndThenStops) {
    for (const Motion motion : {Motion::clip, Motion::build}) {
        frames.moves(motion, in(3));
        const int moving = run(3);
        EXPECT_GE(moving, 175);
        EXPECT_LE(moving, 181);
        EXPECT_LE(run(60), 1); // at most the frame planned just before the end, which shows it
        // Stopped before its end: the frames stop at once.
        frames.moves(motion, in(5));
        EXPECT_GE(run(1), 55);
        frames.stops(motion);
        EXPECT_LE(run(60), 1);
    }
    // An end already passed asks for nothing.
    frames.moves(Motion::clip, in(-1));
    EXPECT_EQ(run(5), 0);
}

TEST_F(Scheduler, NothingIsAskedForWhileThePaneIsNotShown) {
    frames.setAmbient(true);
    frames.setShown(false);
    const int before = frames.requests();
    frames.changed();
    frames.input();
    frames.moves(Motion::clip, in(5));
    frames.setActive(false);
    frames.setActive(true);
    EXPECT_EQ(run(3), 0);
    // Shown again: the picture as it is, then the motion that still runs.
    frames.setShown(true);
    EXPECT_EQ(frames.requests(), before + 1);
    EXPECT_GE(run(2), 115);
    // Hidden with a frame asked for: that frame is dropped, the next showing asks again.
    frames.changed();
    frames.setShown(false);
    EXPECT_FALSE(frames.framePending());
    EXPECT_EQ(run(3), 0);
}

} // namespace
} // namespace tavrelo
