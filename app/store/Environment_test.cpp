/*
 * Checks two timer clocks and a file-backed settings store. The manual clock fires its timers only
 * when the test moves or runs it, the system clock fires them from the Qt event loop, and the
 * settings must survive being closed and opened again.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "store/ManualClock.hpp"
#include "store/SettingsDefaults.hpp"
#include "store/SystemClock.hpp"

namespace tavrelo {
namespace {

TEST(ManualClock, FiresDueTimersInDeadlineOrderAtTheirOwnTime) {
    ManualClock clock(Date{100});
    std::vector<std::string> fired;
    std::vector<double> at;
    // The name is captured by copy because the callback outlives the parameter; the two lists are
    // captured by reference.
    const auto record = [&](std::string name) {
        return [&, name] {
            fired.push_back(name);
            at.push_back(clock.now().seconds);
        };
    };
    clock.startTimer(0.8, record("late"));
    clock.startTimer(0.3, record("early"));
    clock.startTimer(0.3, record("early, second"));
    const auto cancelled = clock.startTimer(0.5, record("cancelled"));
    // Due at 100.4, it starts a timer due at 100.5. That one must still fire within the same
    // advance, before "late" at 100.8.
    clock.startTimer(0.4, [&] {
        fired.push_back("chained");
        clock.startTimer(0.1, record("started while firing"));
    });
    clock.cancelTimer(cancelled);
    clock.cancelTimer(999); // unknown: nothing

    clock.advance(0.2);
    EXPECT_TRUE(fired.empty());
    clock.advance(0.6);
    EXPECT_EQ(fired, (std::vector<std::string>{"early", "early, second", "chained", "started while firing",
                                               "late"}));
    EXPECT_DOUBLE_EQ(at[0], 100.3);
    // "chained" records no time, so index 2 belongs to the timer started while firing.
    EXPECT_DOUBLE_EQ(at[2], 100.5);
    EXPECT_DOUBLE_EQ(clock.now().seconds, 100.8);
    EXPECT_EQ(clock.pendingTimers(), 0u);

    // A zero delay is due at once, and runDue fires it without moving the time.
    clock.startTimer(0, record("now"));
    clock.runDue();
    EXPECT_EQ(fired.back(), "now");
}

TEST(SystemClock, TimersFireOnTheEventLoopUnlessCancelled) {
    SystemClock clock;
    int fired = 0;
    clock.startTimer(0.01, [&] { ++fired; });
    // Adds 100, so a wrong firing shows up in the final count whatever the order.
    const auto cancelled = clock.startTimer(0.01, [&] { fired += 100; });
    clock.cancelTimer(cancelled);
    QElapsedTimer waited;
    waited.start();
    // Ends at the first firing, or after five seconds so that a broken timer fails the test and
    // does not hang it.
    while (fired == 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // One more pass gives the cancelled timer a chance to show itself.
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1);
    EXPECT_GT(clock.now().seconds, 0);
}

TEST(SettingsDefaults, BytesGoInAndComeBackOut) {
    QTemporaryDir folder;
    const QString file = folder.filePath("tavrelo3d.conf");
    const std::string bytes = "{\"roomNames\":true,\"é\":\"\\u0000\"}";
    {
        // The block destroys the first object before the same file is opened again, so the values
        // below come from the file and not from its memory.
        SettingsDefaults defaults(file);
        EXPECT_FALSE(defaults.data("optionsAffichage"));
        defaults.setData("optionsAffichage", bytes);
        defaults.setData("projetOuvert", "ABC");
        defaults.remove("projetOuvert");
    }
    SettingsDefaults reopened(file);
    EXPECT_EQ(reopened.data("optionsAffichage"), bytes);
    EXPECT_FALSE(reopened.data("projetOuvert"));
}

} // namespace
} // namespace tavrelo
