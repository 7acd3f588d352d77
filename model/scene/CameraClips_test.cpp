/*
 * Checks clip playback first and the ready-made clips after it. The timing and sampling tests use
 * a few hand-placed keys, while the preset tests build small houses and compare the keys with
 * measures worked out by hand. Keys hold plan x, plan y and height, but a sampled camera has its
 * height in y, so expected cameras swap the last two numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "scene/CameraClips.hpp"
#include "scene/TestFixtures.hpp"

namespace tavrelo {
namespace {

using testing::boxLevel;
using testing::projectWith;

CameraKey key(double x, double y, double z, double seconds) {
    return CameraKey::init(x, y, z, x + 1, y, 0, seconds);
}

Clip clipOf(std::vector<CameraKey> keys) {
    return Clip::init(Uuid::random(), "clip", std::move(keys));
}

void expectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

TEST(ClipTiming, ShortLegsCountAsTheShortestLeg) {
    EXPECT_EQ(duration(clipOf({})), 0);
    EXPECT_EQ(duration(clipOf({key(0, 0, 0, 5)})), 0);
    // A key's seconds time the leg that leaves it. Here 0 and 0.1 are each raised to 0.2, 3 counts
    // in full, and the last key's 99 is ignored because no leg follows, which makes 3.4.
    EXPECT_DOUBLE_EQ(
        duration(clipOf({key(0, 0, 0, 0), key(1, 0, 0, 0.1), key(2, 0, 0, 3), key(3, 0, 0, 99)})),
        0.2 + 0.2 + 3);
}

TEST(ClipSampling, NoKeyGivesNothingAndOneKeyGivesItAlways) {
    EXPECT_FALSE(sample(clipOf({}), 0));
    const Clip single = clipOf({CameraKey::init(1, 2, 3, 4, 5, 6, 1)});
    for (const double t : {-1.0, 0.0, 7.0}) {
        EXPECT_EQ(sample(single, t), (ClipCamera{{1, 3, 2}, {4, 6, 5}}));
    }
}

TEST(ClipSampling, PassesThroughEveryKeyAtItsTimeAndClampsOutside) {
    // Legs of 1, 0.2 (a zero counts as 0.2) and 2 seconds.
    const Clip clip = clipOf({key(0, 0, 1, 1), key(4, 1, 2, 0), key(5, 3, 1, 2), key(9, 9, 4, 0)});
    // Keys fall at 0, 1, 1.2 and 3.2 seconds, the running sums of the legs; -3 and 50 are clamped
    // to the two ends.
    const std::vector<std::pair<double, const CameraKey*>> times{{-3, &clip.keys[0]},  {0, &clip.keys[0]},
                                                                 {1, &clip.keys[1]},   {1.2, &clip.keys[2]},
                                                                 {3.2, &clip.keys[3]}, {50, &clip.keys[3]}};
    for (const auto& [t, expected] : times) {
        const auto camera = sample(clip, t);
        ASSERT_TRUE(camera);
        expectNear(camera->eye, {expected->x, expected->z, expected->y});
        expectNear(camera->target, {expected->targetX, expected->targetZ, expected->targetY});
    }
}

// The curve needs a neighbour on each side of the leg, so at the ends the end key itself is
// repeated. For x from 0 to 4 at u = 0.5 that gives 0.5 * (2 + 3 - 1) = 2, the plain midpoint.
TEST(ClipSampling, TwoKeysMeetHalfwayOnTheStraightLine) {
    const Clip clip = clipOf({CameraKey::init(0, 0, 0, 2, 2, 2, 4), CameraKey::init(4, 8, 2, 0, 0, 0, 1)});
    const auto camera = sample(clip, 2);
    ASSERT_TRUE(camera);
    expectNear(camera->eye, {2, 1, 4});
    expectNear(camera->target, {1, 1, 1});
}

TEST(ClipSampling, FollowsTheCatmullRomCurveInsideALeg) {
    // Four keys along x at 0, 1, 3, 6; a quarter of the way through the middle leg.
    const Clip clip = clipOf({key(0, 0, 0, 1), key(1, 0, 0, 1), key(3, 0, 0, 1), key(6, 0, 0, 1)});
    // The first leg uses up 1 second of the 1.25, leaving 0.25 of the second leg. The cubic term
    // cancels for these keys, so the expected x is 0.5 * (2 + 0.75 + 0.0625) = 1.40625.
    const double u = 0.25;
    const double expected =
        0.5 * (2 * 1 + (3 - 0) * u + (0 - 5 + 12 - 6) * u * u + (3 - 0 - 9 + 6) * u * u * u);
    EXPECT_NEAR(sample(clip, 1.25)->eye.x, expected, 1e-12);
}

TEST(ClipPresets, OrbitCirclesTheHouseInNineKeys) {
    // The larger side is 12, so the radius is 1.25 * 12 = 15 around (6, 3). Nine keys make eight
    // legs of 24 / 8 = 3 seconds.
    Project project = projectWith({boxLevel(0, 0, 12, 6, 2.5), boxLevel(0, 0, 12, 6, 3)});
    const Clip clip = orbit("Tour", project, 24);
    EXPECT_EQ(clip.name, "Tour");
    ASSERT_EQ(clip.keys.size(), 9u);
    EXPECT_DOUBLE_EQ(duration(clip), 24);
    const double h = 2.5 + 0.2 + 3; // the top of the upper storey's walls
    for (const CameraKey& k : clip.keys) {
        EXPECT_DOUBLE_EQ(k.seconds, 3);
        EXPECT_NEAR(std::hypot(k.x - 6, k.y - 3), 15, 1e-9);
        EXPECT_NEAR(k.z, h + 0.35 * 12, 1e-12);
        EXPECT_EQ(k.targetX, 6);
        EXPECT_EQ(k.targetY, 3);
        EXPECT_NEAR(k.targetZ, 0.45 * h, 1e-12);
    }
    EXPECT_NEAR(clip.keys.front().x, clip.keys.back().x, 1e-9);
    EXPECT_NEAR(clip.keys.front().y, clip.keys.back().y, 1e-9);
    EXPECT_NEAR(clip.keys[0].x, 6 + 15 * std::cos(std::numbers::pi / 4), 1e-9);
    EXPECT_NEAR(clip.keys[2].y, 3 + 15 * std::sin(3 * std::numbers::pi / 4), 1e-9);
    // One second over eight legs would be 0.125 each; each counts as 0.2 instead.
    EXPECT_DOUBLE_EQ(duration(orbit("", project, 1)), 1.6);
    EXPECT_NE(orbit("", project, 1).id, clip.id);
}

TEST(ClipPresets, MeasuresFallBackOnADefaultBoxAndAFourMetreHouse) {
    // A level with just a garden wall gives no building box, so the 10 by 8 default applies:
    // centre (5, 4), radius 12.5, eye 3.5 above the walls.
    Level garden;
    testing::addWall(garden, {0, 0}, {30, 0}, WallKind::garden);
    const Clip noBox = orbit("", projectWith({garden}), 8);
    EXPECT_NEAR(std::hypot(noBox.keys[3].x - 5, noBox.keys[3].y - 4), 12.5, 1e-9);
    EXPECT_NEAR(noBox.keys[3].z, 2.5 + 3.5, 1e-12);

    // A 3 by 3 house is measured as 4, so the radius is 5 and the eye is 0.35 * 4 = 1.4 above the
    // walls.
    const Clip small = orbit("", projectWith({boxLevel(0, 0, 3, 3)}), 8);
    EXPECT_NEAR(std::hypot(small.keys[5].x - 1.5, small.keys[5].y - 1.5), 5, 1e-9);
    EXPECT_NEAR(small.keys[5].z, 2.5 + 1.4, 1e-12);

    const Clip empty = orbit("", projectWith({}), 8);
    EXPECT_NEAR(empty.keys[0].z, 2.5 + 3.5, 1e-12);
}

TEST(ClipPresets, FlyoverSwoopsOverTheHouseInFourKeys) {
    const Clip clip = flyover("Survol", projectWith({boxLevel(-5, 0, 5, 8)}), 9);
    ASSERT_EQ(clip.keys.size(), 4u);
    // The box is 10 by 8 around (0, 4), so the offsets scale by 10. The fourth key also carries 3
    // seconds, but no leg leaves it.
    const double s = 10;
    const double h = 2.5;
    const std::vector<CameraKey> expected{
        CameraKey::init(-1.8 * s, 4 + 1.6 * s, h + 0.5 * s, 0, 4, 0.4 * h, 3),
        CameraKey::init(-0.6 * s, 4 + 0.9 * s, h + 0.8 * s, 0, 4, 0.4 * h, 3),
        CameraKey::init(0.7 * s, 4 + 0.5 * s, h + 0.9 * s, 0, 4, 0.4 * h, 3),
        CameraKey::init(1.9 * s, 4 - 1.2 * s, h + 0.45 * s, 0, 4, 0.4 * h, 3),
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(clip.keys[i].x, expected[i].x, 1e-12) << i;
        EXPECT_NEAR(clip.keys[i].y, expected[i].y, 1e-12) << i;
        EXPECT_NEAR(clip.keys[i].z, expected[i].z, 1e-12) << i;
        EXPECT_NEAR(clip.keys[i].targetZ, expected[i].targetZ, 1e-12) << i;
        EXPECT_EQ(clip.keys[i].targetX, 0);
        EXPECT_EQ(clip.keys[i].targetY, 4);
        EXPECT_DOUBLE_EQ(clip.keys[i].seconds, 3);
    }
}

TEST(ClipPresets, WalkthroughVisitsTheLargestRoomFirstThenTheNearest) {
    Level level = testing::emptyLevel();
    // A 6 x 4 living room, a 3 x 4 kitchen beside it, and two small rooms: one next to the kitchen and one
    // far away beyond the living room.
    testing::addLoop(level, testing::rectangle(0, 0, 6, 4));
    testing::addLoop(level, testing::rectangle(6, 0, 9, 4));
    testing::addLoop(level, testing::rectangle(9, 0, 11, 2));
    testing::addLoop(level, testing::rectangle(-12, 0, -10, 2));
    const Clip clip = walkthrough("Visite", level, 2.7, 4);
    ASSERT_EQ(clip.keys.size(), 4u);
    // The areas are 24, 12, 4 and 4, so the living room comes first. From there the kitchen is 4.5
    // away and the small room beyond it about 7.1; the far room is left for last.
    const std::vector<Vec2> visited{{3, 2}, {7.5, 2}, {10, 1}, {-11, 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(clip.keys[i].x, visited[i].x, 1e-9) << i;
        EXPECT_NEAR(clip.keys[i].y, visited[i].y, 1e-9) << i;
        EXPECT_NEAR(clip.keys[i].z, 4.3, 1e-12);
        EXPECT_NEAR(clip.keys[i].targetZ, 4.1, 1e-12);
        EXPECT_EQ(clip.keys[i].seconds, 4);
    }
    EXPECT_NEAR(clip.keys[0].targetX, 7.5, 1e-9);      // each key looks at the next room
    // The last step goes from x = 10 to x = -11, a move of -21, and repeating it from -11 gives
    // -32.
    EXPECT_NEAR(clip.keys[3].targetX, -11 - 21, 1e-9); // the last one on along its last step
    EXPECT_NEAR(clip.keys[3].targetY, 1, 1e-9);
}

TEST(ClipPresets, WalkthroughOfOneRoomLooksDownAndOfNoRoomHasNoKey) {
    EXPECT_TRUE(walkthrough("", testing::emptyLevel(), 0, 3).keys.empty());
    const Clip single = walkthrough("", boxLevel(0, 0, 4, 2), 0, 3);
    ASSERT_EQ(single.keys.size(), 1u);
    // With no next or previous room the target is the room's own centre, 0.2 below the eye, so the
    // camera looks straight down.
    EXPECT_EQ(single.keys[0], CameraKey::init(2, 1, 1.6, 2, 1, 1.4, 3));
}

} // namespace
} // namespace tavrelo
