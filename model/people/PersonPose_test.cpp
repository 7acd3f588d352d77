/*
 * Checks poses at chosen moments against values worked out by hand from the amplitudes, rates and
 * distances in PersonPose.cpp. Those numbers are repeated here as literals, so changing a constant
 * there means changing it here too. The tests build a person, ask for the pose at a few times and
 * compare fields; they share nothing but the helpers. Walkers whose position matters get an
 * explicit speed, since the pace would otherwise come from a figure. PrintTo stays outside the
 * unnamed namespace because gtest finds it through argument-dependent lookup in the namespace of
 * PersonPose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "people/PersonPose.hpp"

// Poses that do not depend on which figures ship: standing, playing, routes too short to walk, and where a
// walker is at a given speed. The paces and phases that come from the figures are checked against a fixture
// bundle of figures in its own test program.

namespace tavrelo {
namespace {

constexpr double pi = std::numbers::pi;

} // namespace

// Readable failures.
void PrintTo(const PersonPose& pose, std::ostream* out) {
    *out << "position (" << pose.position.x << ", " << pose.position.y << "), heading " << pose.heading
         << ", lift " << pose.lift << ", legs " << pose.legSwing << ", arms " << pose.armSwing << ", up "
         << pose.armsUp << ", phase " << (pose.phase ? std::to_string(*pose.phase) : "none");
}

namespace {

// The default rotation of 30 matches no heading the routes below produce, so a pose that keeps it
// shows that the person's own rotation was used rather than a direction of travel.
Person walker(Vec2 start, std::vector<Vec2> path, double rotation = 30) {
    return Person::init(Uuid::random(), PersonKind::man, start, rotation, PersonActivity::walk,
                        std::move(path), std::nullopt);
}

// The person has a route to (9, 9), which standing must ignore.
TEST(PersonPose, StandingSwaysTheArmsOnlyAndKeepsPlaceAndFacing) {
    const Person person =
        Person::init(Uuid::random(), PersonKind::woman, {2, -1}, 45, PersonActivity::stand, {{9, 9}}, "mom");
    EXPECT_EQ(pose(person, 0), (PersonPose{{2, -1}, 45, 0, 0, 0, 0, std::nullopt}));
    // The sway is 3 sin(1.4 t); at t = π/2.8 the angle is π/2, so the arms are at their full 3
    // degrees.
    const PersonPose swaying = pose(person, pi / 2.8);
    EXPECT_DOUBLE_EQ(swaying.armSwing, 3);
    EXPECT_EQ(swaying.position, (Vec2{2, -1}));
    EXPECT_EQ(swaying.heading, 45);
    EXPECT_EQ(swaying.legSwing, 0);
    EXPECT_FALSE(swaying.phase);
}

// The limit counts the whole route, not single legs, and 0.05 m itself still stands. Such a walker
// gets no arm sway either, unlike a person whose activity is standing, so the pose is the same at
// all three times.
TEST(PersonPose, AWalkerWithoutARouteLongerThanFiveCentimetresStandsStill) {
    const std::vector<std::vector<Vec2>> routes{
        {},
        {{0.05, 0}},               // exactly 0.05 m
        {{0.03, 0}, {0.03, 0.02}}, // 0.05 m in two legs
        {{0, 0}, {0, 0}},          // points on the start
    };
    for (const auto& route : routes) {
        const Person person = walker({0, 0}, route);
        for (const double t : {0.0, 0.7, 3.1}) {
            EXPECT_EQ(pose(person, t), (PersonPose{{0, 0}, 30, 0, 0, 0, 0, std::nullopt}))
                << route.size() << " points, t = " << t;
        }
    }
    // At 1 m/s for 0.02 s the walker has covered 0.02 m of the 0.06 m route.
    EXPECT_NEAR(pose(walker({0, 0}, {{0.06, 0}}), 0.02, 1).position.x, 0.02, 1e-12)
        << "a longer route is walked";
}

TEST(PersonPose, AWalkerGoesOutAlongTheRouteAndComesBackFacingTheWayItGoes) {
    const Person person = walker({0, 0}, {{5, 0}});
    struct Case {
        double t;
        double x;
        double heading;
    };
    // At 1.25 m/s the 5 m route takes 4 s out and 4 s back. At 6 s the walker has gone 7.5 m,
    // which is 10 - 7.5 = 2.5 m from the start on the way back; at 8 s the distance wraps to 0 and
    // it faces outwards again.
    const std::vector<Case> cases{
        {0, 0, -90},  {2, 2.5, -90}, {4, 5, -90}, // the turning point still counts as going out
        {6, 2.5, 90}, {8, 0, -90},   {10, 2.5, -90},
    };
    for (const auto& c : cases) {
        const PersonPose at = pose(person, c.t, 1.25);
        EXPECT_NEAR(at.position.x, c.x, 1e-12) << "t = " << c.t;
        EXPECT_EQ(at.position.y, 0) << "t = " << c.t;
        EXPECT_DOUBLE_EQ(at.heading, c.heading) << "t = " << c.t;
        EXPECT_EQ(at.armsUp, 0);
    }
}

TEST(PersonPose, AWalkerFollowsEachLegOfTheRouteAndTurnsAtItsCorners) {
    // Out along +x then +y, 7 m in all, back along -y then -x.
    const Person person = walker({0, 0}, {{3, 0}, {3, 4}});
    struct Case {
        double t;
        Vec2 position;
        double heading;
    };
    // At 3 s the walker is exactly at the corner and still counts as on the first leg, hence -90.
    // At 10 s it has gone 10 of 14 m, so it is 4 m from the start: 3 m along the first leg and 1 m
    // up the second.
    const std::vector<Case> cases{
        {1, {1, 0}, -90},  {3, {3, 0}, -90}, {5, {3, 2}, 0},
        {10, {3, 1}, 180}, {13, {1, 0}, 90}, {14, {0, 0}, -90},
    };
    for (const auto& c : cases) {
        const PersonPose at = pose(person, c.t, 1);
        EXPECT_NEAR(at.position.x, c.position.x, 1e-12) << "t = " << c.t;
        EXPECT_NEAR(at.position.y, c.position.y, 1e-12) << "t = " << c.t;
        EXPECT_DOUBLE_EQ(std::abs(at.heading), std::abs(c.heading)) << "t = " << c.t; // 180 and -180 alike
    }
}

// The swing follows the distance walked, 4.6 rad per metre, so a faster walker steps faster. Lift
// and phase are left unchecked because they depend on whether the figure has a measured speed.
TEST(PersonPose, WalkingSwingsLegsAndArmsTogetherWithTheStride) {
    const Person person = walker({0, 0}, {{0, 10}});
    const double t = 0.3;
    const double s = std::sin(4.6 * 1.5 * t);
    const PersonPose at = pose(person, t, 1.5);
    EXPECT_DOUBLE_EQ(at.legSwing, 28 * s);
    EXPECT_DOUBLE_EQ(at.armSwing, 22 * s);
    EXPECT_DOUBLE_EQ(at.heading, 0);
    EXPECT_NEAR(at.position.y, 0.45, 1e-12);
}

TEST(PersonPose, BeforeTimeZeroAWalkerIsStillOnItsRoute) {
    const Person person = walker({0, 0}, {{5, 0}});
    // The distance of -1 m is wrapped by the 10 m round trip to 9 m, which lies on the way back.
    const PersonPose at = pose(person, -1, 1);
    EXPECT_NEAR(at.position.x, 1, 1e-12); // one metre before the return to the start
    EXPECT_DOUBLE_EQ(at.heading, 90);
}

TEST(PersonPose, PlayingRunsACircleAroundThePlaceWithArmsUpAndJumps) {
    const Person person =
        Person::init(Uuid::random(), PersonKind::child, {4, 5}, 0, PersonActivity::play, {}, std::nullopt);
    // One lap at 1.5 rad/s, about 4.19 s. Jumps and leg swings run at other rates and do not
    // repeat with the lap, so the check after a lap compares the position alone.
    const double period = 2 * pi / 1.5;
    for (const double t : {0.0, 0.4, 1.9, 3.3, 7.0}) {
        const PersonPose at = pose(person, t);
        EXPECT_NEAR(Vec2::distance(at.position, {4, 5}), 1.2, 1e-12) << "t = " << t;
        EXPECT_EQ(at.armsUp, 1);
        EXPECT_EQ(at.armSwing, 0);
        EXPECT_DOUBLE_EQ(at.lift, 0.22 * std::abs(std::sin(5.5 * t)));
        EXPECT_DOUBLE_EQ(at.legSwing, 38 * std::sin(11 * t));
        EXPECT_FALSE(at.phase);
        // Facing (-sin h, cos h) is the way the runner moves along the circle.
        const PersonPose next = pose(person, t + 1e-6);
        // Over a microsecond the chord between the two positions is practically the tangent of the
        // circle, so its direction can be compared with the heading.
        const Vec2 moved = next.position - at.position;
        const double h = at.heading * pi / 180;
        EXPECT_NEAR(moved.x / moved.length(), -std::sin(h), 1e-5) << "t = " << t;
        EXPECT_NEAR(moved.y / moved.length(), std::cos(h), 1e-5) << "t = " << t;

        const PersonPose again = pose(person, t + period);
        EXPECT_NEAR(again.position.x, at.position.x, 1e-9);
        EXPECT_NEAR(again.position.y, at.position.y, 1e-9);
    }
    EXPECT_NEAR(pose(person, 0).position.x, 5.2, 1e-12);
    EXPECT_NEAR(pose(person, 0).position.y, 5, 1e-12);
    EXPECT_EQ(pose(person, 0).heading, 0);
}

TEST(PersonPose, HeightIsThatOfTheLookThePersonIsDrawnWith) {
    const auto person = [](PersonKind kind, std::optional<std::string> look) {
        return Person::init(Uuid::random(), kind, {}, 0, PersonActivity::stand, {}, std::move(look));
    };
    EXPECT_DOUBLE_EQ(height(person(PersonKind::woman, std::nullopt)), 1.66);
    EXPECT_DOUBLE_EQ(height(person(PersonKind::child, "teen")), 1.72);
    EXPECT_DOUBLE_EQ(height(person(PersonKind::child, "nobody")), 1.3);
}

} // namespace
} // namespace tavrelo
