// The figures and clips shipped with the program, read from the resource bundle beside the test.

#include <algorithm>
#include <limits>
#include <thread>

#include <gtest/gtest.h>

#include "people/PeopleTestSupport.hpp"
#include "people/PersonLook.hpp"

namespace tavrelo {
namespace {

// A joint may be up to 1 cm above or below zero height, since the tests compare with EXPECT_NEAR.
constexpr double groundTolerance = 0.01; // metres

// The search starts at infinity so that the first joint replaces it. A figure without joints would
// give infinity, which fails the ground checks instead of passing them.
double lowestJoint(const PersonModel& figure, const PersonModel::Attitude& attitude) {
    const auto positions = figure.jointPositions(attitude);
    double lowest = std::numeric_limits<double>::infinity();
    for (const auto& position : positions)
        lowest = std::min(lowest, position.z);
    return lowest;
}

// Each thread asks for the four tables and notes their addresses. Equal addresses show that the
// threads were given the same objects, however their first calls overlapped.
TEST(ShippedFigures, TablesAreBuiltOnceWhenManyThreadsAskFirst) {
    constexpr int threads = 8;
    // Sized before the threads start, so nothing reallocates while they write. Thread k writes
    // slots 4k to 4k + 3 (thread 2 has 8 to 11), so no two threads touch the same slot and no lock
    // is needed.
    std::vector<const void*> tables(4 * threads);
    std::vector<std::thread> askers;
    for (int k = 0; k < threads; ++k) {
        askers.emplace_back([&tables, k] {
            tables[4 * k] = &PersonModel::walkSpeeds();
            tables[4 * k + 1] = &PersonModel::groundLifts();
            tables[4 * k + 2] = &PersonModel::registry();
            tables[4 * k + 3] = &MotionClip::registry();
        });
    }
    // The joins must come before the comparisons: they end the writes and make them visible to
    // this thread.
    for (auto& asker : askers) asker.join();
    for (int k = 1; k < threads; ++k) {
        for (int table = 0; table < 4; ++table) EXPECT_EQ(tables[4 * k + table], tables[table]);
    }
    EXPECT_EQ(PersonModel::walkSpeeds().size(), PersonModel::registry().size());
}

TEST(ShippedFigures, EveryLookHasAFigureWithItsWalkAndIdleClips) {
    const auto& figures = PersonModel::registry();
    // Equal sizes together with the lookup of each look below leave no room for a figure without a
    // look, as long as the look ids are distinct.
    ASSERT_EQ(figures.size(), PersonLook::catalog().size());
    for (const auto& look : PersonLook::catalog()) {
        ASSERT_TRUE(figures.contains(look.id)) << look.id;
        const PersonModel& figure = figures.at(look.id);
        EXPECT_EQ(figure.look, look.id);
        EXPECT_TRUE(figure.walkClip()) << look.id;
        EXPECT_TRUE(MotionClip::registry().contains(figure.idleClipName())) << look.id;
        for (const char* bone : {"Spine2", "RightUpLeg", "LeftUpLeg", "RightFoot", "LeftToeBase",
                                 "RightShoulder", "LeftArm", "RightForeArm", "LeftHand"}) {
            EXPECT_TRUE(figure.bones.contains(bone)) << look.id << " " << bone;
        }
        // Summed over all skin parts, so one part may be small while the figure as a whole still
        // has to pass 2000.
        std::size_t triangles = 0;
        for (const auto& part : figure.skin)
            triangles += part.i.size() / 3;
        EXPECT_GT(triangles, 2000u) << look.id;
    }
}

TEST(ShippedFigures, FeetStayOnTheGroundThroughTheWalkCycleAndWhileStanding) {
    for (const auto& [look, figure] : PersonModel::registry()) {
        const auto clip = figure.walkClip();
        ASSERT_TRUE(clip) << look;
        // Phases run from 0 to 0.995 in steps of 0.005; phase 1 itself is not sampled.
        for (int k = 0; k < 200; ++k) {
            const double phase = k / 200.0;
            const double lowest = lowestJoint(figure, figure.walkAttitude(*clip, phase));
            EXPECT_NEAR(lowest, 0, groundTolerance) << look << " walking at phase " << phase;
        }
        const MotionClip& idle = MotionClip::registry().at(figure.idleClipName());
        for (int k = 0; k < 100; ++k) {
            // The idle pose takes a time and not a phase, so the samples are spread over the
            // clip's own duration, from 0 to 99 % of it.
            const double t = k / 100.0 * idle.duration();
            EXPECT_NEAR(lowestJoint(figure, figure.idleAttitude(t)), 0, groundTolerance)
                << look << " standing at " << t;
        }
    }
}

TEST(ShippedFigures, WalkAtAHumanPaceThatTheirStepsMatch) {
    for (const auto& [look, figure] : PersonModel::registry()) {
        const auto speed = figure.walkSpeed();
        ASSERT_TRUE(speed) << look;
        EXPECT_GE(*speed, 0.8) << look;
        EXPECT_LE(*speed, 1.6) << look;
        // The clip's stated pace is the speed its feet travel at.
        const double stated = figure.tempo * figure.walkClip()->pace * figure.legLength();
        // The margin grows with the speed: a stated 1.2 allows 0.036 either way.
        EXPECT_NEAR(*speed, stated, 0.03 * stated) << look;
        // A higher tempo shortens the cycle: a clip of 1.2 s at tempo 1.25 has a period of 0.96 s.
        EXPECT_NEAR(figure.walkPeriod(), figure.walkClip()->duration() / figure.tempo, 1e-12);
    }
}

TEST(ShippedFigures, AttitudesFollowTheActivityAndOnlyClipsAreLifted) {
    const PersonModel& figure = PersonModel::registry().at("dad");
    const MotionClip clip = *figure.walkClip();
    const auto& lifts = PersonModel::groundLifts().at("dad");
    // Asserted first, because the lookup with at() further down would throw on a missing clip
    // name.
    ASSERT_TRUE(lifts.contains(figure.walkClipName()) && lifts.contains(figure.idleClipName()));

    EXPECT_EQ(figure.attitude(1, 15, 0.3, PersonActivity::walk, 2).root, Vec3{}); // playing is never lifted
    // With the first two arguments at zero, a phase and the walk activity together give the walk.
    // The next two lines take away one of these at a time, and each falls back to the idle pose at
    // time 2.
    EXPECT_EQ(figure.attitude(0, 0, 0.3, PersonActivity::walk, 2), figure.walkAttitude(clip, 0.3));
    EXPECT_EQ(figure.attitude(0, 0, std::nullopt, PersonActivity::walk, 2), figure.idleAttitude(2));
    EXPECT_EQ(figure.attitude(0, 0, 0.3, PersonActivity::stand, 2), figure.idleAttitude(2));

    // sampleClip takes a time and walkAttitude a phase, so 0.3 is multiplied by the duration to
    // compare the same instant.
    const auto sampled = figure.sampleClip(clip, 0.3 * clip.duration());
    const auto walking = figure.walkAttitude(clip, 0.3);
    // The raw sample has no lift, so the difference in root height must be the table's value up to
    // rounding.
    EXPECT_NEAR(walking.root.z - sampled.root.z, lifts.at(figure.walkClipName()), 1e-12);
}

TEST(ShippedFigures, ACarriedCaneArmIsPosedFromTheFiguresAngles) {
    const PersonModel& figure = PersonModel::registry().at("grandpa");
    ASSERT_EQ(figure.holds, std::vector<std::string>{"R"});
    const MotionClip clip = *figure.walkClip();
    const auto sampled = figure.sampleClip(clip, 0.6 * clip.duration());
    const auto walking = figure.walkAttitude(clip, 0.6);
    const int arm = figure.boneIndex("RightArm");
    // The right arm, named in holds, must depart from the clip, while the left arm must match it
    // exactly, which shows that the change stays on the carrying side.
    EXPECT_NE(walking.turns[arm], sampled.turns[arm]);
    EXPECT_EQ(walking.turns[figure.boneIndex("LeftArm")], sampled.turns[figure.boneIndex("LeftArm")]);
}

} // namespace
} // namespace tavrelo
