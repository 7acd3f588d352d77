#include <cmath>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

#include "people/PeopleTestSupport.hpp"

namespace tavrelo {
namespace {

using testing::near;
using testing::sameTurn;

// The stick figure: Hips (root, 1 m up), RightUpLeg and RightFoot below it, RightArm above. Every other bone
// name resolves to Hips.
PersonModel stick() {
    return testing::fixtureModel("stick.json", "stick");
}

MotionClip stepClip() {
    return MotionClip::readRegistry(testing::fixtureText("animations_broken.json")).at("walk-adult");
}

TEST(Turn, ComposesRotatesAndInverts) {
    const Turn x90 = Turn::rotX(90);
    const Turn z90 = Turn::rotZ(90);
    EXPECT_TRUE(near(z90.rotate({1, 0, 0}), {0, 1, 0}));
    EXPECT_TRUE(
        near(x90.rotate({0, 0, -1}), {0, 1, 0})); // a positive swing about X brings a hanging limb forward
    EXPECT_TRUE(near(Turn::rotY(90).rotate({0, 0, 1}), {1, 0, 0}));
    // a·b turns by b first.
    EXPECT_TRUE(near((z90 * x90).rotate({0, 0, -1}), z90.rotate(x90.rotate({0, 0, -1}))));
    EXPECT_TRUE(near((z90 * x90).rotate({0, 0, -1}), {-1, 0, 0}));
    EXPECT_TRUE(sameTurn(z90 * z90.inverse(), Turn::identity()));
    EXPECT_TRUE(sameTurn(Turn::rotX(30) * Turn::rotX(15), Turn::rotX(45)));
}

TEST(Turn, BlendsOnTheShorterArcAndLeavesAZeroBlendAlone) {
    const Turn q = Turn::rotZ(70);
    const Turn minusQ{-q.x, -q.y, -q.z, -q.w};
    const Turn half = Turn::nlerp(q, minusQ, 0.5);
    EXPECT_NEAR(half.z, q.z, 1e-12);
    EXPECT_NEAR(half.w, q.w, 1e-12);
    EXPECT_TRUE(sameTurn(Turn::nlerp(Turn::identity(), Turn::rotX(90), 0.5), Turn::rotX(45)));
    EXPECT_EQ(Turn::nlerp({0, 0, 0, 0}, {0, 0, 0, 0}, 0.5), (Turn{0, 0, 0, 0}));
}

TEST(MotionClip, FindsTheFramesAroundAnyTime) {
    MotionClip clip;
    clip.fps = 30;
    clip.frames = 30;
    struct Case {
        double t;
        int frame, next;
        double fraction;
    };
    const std::vector<Case> cases{{-0.1, 27, 28, 0.0},
                                  {1.0, 0, 1, 0.0},
                                  {0.999, 29, 0, 0.97},
                                  {0.05, 1, 2, 0.5},
                                  {61.0 / 30, 1, 2, 0.0}};
    for (const auto& c : cases) {
        const auto index = clip.frameIndex(c.t);
        EXPECT_EQ(index.frame, c.frame) << c.t;
        EXPECT_EQ(index.next, c.next) << c.t;
        EXPECT_NEAR(index.fraction, c.fraction, 1e-9) << c.t;
    }
    // Times far out or not a number still name frames of the clip.
    for (const double t : {1e300, -1e300, 3e17, std::nan(""), std::numeric_limits<double>::infinity()}) {
        const auto index = clip.frameIndex(t);
        EXPECT_TRUE(index.frame >= 0 && index.frame < 30 && index.next >= 0 && index.next < 30) << t;
        EXPECT_TRUE(index.fraction >= 0 && index.fraction <= 1) << t;
    }
}

TEST(MotionClip, SamplesTurnsAndRootOffsetsInLegLengths) {
    const PersonModel figure = stick();
    EXPECT_DOUBLE_EQ(figure.legLength(), 0.8);
    const MotionClip clip = stepClip(); // 2 frames at 2 fps: the thigh swings 90° forward, the root moves

    const auto quarter = figure.sampleClip(clip, 0.25);
    EXPECT_TRUE(sameTurn(quarter.turns[1], Turn::rotX(45)));
    for (const int bone : {0, 2, 3})
        EXPECT_EQ(quarter.turns[bone], Turn::identity()) << bone;
    EXPECT_TRUE(near(quarter.root, Vec3{0.05, 0, -0.025} * 0.8));

    // Half way back from frame 1 to frame 0, then on round the loop.
    const auto threeQuarters = figure.sampleClip(clip, 0.75);
    EXPECT_TRUE(sameTurn(threeQuarters.turns[1], Turn::rotX(45)));
    EXPECT_TRUE(near(threeQuarters.root, quarter.root));
    EXPECT_TRUE(near(figure.sampleClip(clip, 1.5).root, Vec3{0.1, 0, -0.05} * 0.8));
}

TEST(PersonModel, JointPositionsCarryChildrenByTheirParentsTurns) {
    const PersonModel figure = stick();
    PersonModel::Attitude attitude{{Turn::rotZ(90), Turn::rotX(90), Turn::rotY(40), Turn::rotX(10)},
                                   {0, 0, 0.1}};
    const auto positions = figure.jointPositions(attitude);
    ASSERT_EQ(positions.size(), 4u);
    EXPECT_TRUE(near(positions[0], {0, 0, 1.1}));
    EXPECT_TRUE(near(positions[1], {0, 0.1, 1.0})); // hip offset (0.1, 0, -0.1) turned by the hips
    EXPECT_TRUE(near(positions[2], {0, 0.9, 1.0})); // the thigh swung forward level
    EXPECT_TRUE(near(positions[3], {0, 0.2, 1.6})); // its own turn moves nothing

    const auto joints = figure.posedJoints(attitude.turns, attitude.root);
    EXPECT_TRUE(sameTurn(joints[0].rotation, Turn::rotZ(90)));
    EXPECT_TRUE(near(joints[0].translation, {0, 0, 1.1}));
    EXPECT_TRUE(sameTurn(joints[1].rotation, Turn::rotZ(-90) * Turn::rotX(90)));
    EXPECT_TRUE(near(joints[1].translation, {0.1, 0, -0.1}));
    EXPECT_TRUE(sameTurn(joints[2].rotation, Turn::rotX(-90) * Turn::rotY(40)));
    EXPECT_TRUE(near(joints[2].translation, {0, 0, -0.8}));
}

TEST(PersonModel, PosedJointsComposeBackToModelSpace) {
    const PersonModel figure = stick();
    std::mt19937 random(7);
    std::normal_distribution<double> normal;
    for (int trial = 0; trial < 20; ++trial) {
        PersonModel::Attitude attitude;
        for (int bone = 0; bone < 4; ++bone) {
            Turn q{normal(random), normal(random), normal(random), normal(random)};
            const double length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
            attitude.turns.push_back({q.x / length, q.y / length, q.z / length, q.w / length});
        }
        attitude.root = {normal(random), normal(random), normal(random)};
        const auto joints = figure.posedJoints(attitude.turns, attitude.root);
        const auto positions = figure.jointPositions(attitude);
        std::vector<Turn> world(4);
        std::vector<Vec3> place(4);
        for (std::size_t bone = 0; bone < 4; ++bone) {
            const int parent = figure.skeleton.parents[bone];
            world[bone] = parent < 0 ? joints[bone].rotation : world[parent] * joints[bone].rotation;
            place[bone] = parent < 0 ? joints[bone].translation
                                     : place[parent] + world[parent].rotate(joints[bone].translation);
            EXPECT_TRUE(sameTurn(world[bone], attitude.turns[bone], 1e-9));
            EXPECT_TRUE(near(place[bone], positions[bone], 1e-9));
        }
    }
}

TEST(PersonModel, RaisedArmsBendTheKneesByTheSwingAndLiftNothing) {
    const PersonModel figure = stick();
    const double t = 0.3;
    const double wave = 12 * std::sin(7 * t);
    const auto forward = figure.raisedArmsAttitude(20, t);
    EXPECT_TRUE(sameTurn(forward.turns[1], Turn::rotX(20)));
    EXPECT_TRUE(sameTurn(forward.turns[2], Turn::rotX(6))); // 20° hip, 14° knee
    EXPECT_TRUE(sameTurn(forward.turns[3], Turn::rotX(155 + wave) * Turn::rotY(-14)));
    EXPECT_EQ(forward.root, Vec3{});

    const auto backward = figure.raisedArmsAttitude(-20, t);
    EXPECT_TRUE(sameTurn(backward.turns[2], Turn::rotX(-20 - (14 + 28)))); // the knee bends more behind
    EXPECT_TRUE(sameTurn(figure.attitude(1, -20, 0.5, PersonActivity::walk, t).turns[2], backward.turns[2]));
}

TEST(PersonModel, WalkingPosesACarryingArmFromItsAnglesAndTheOppositeThigh) {
    const PersonModel figure = stick(); // holds "R" with the angles 10, 5, 0, 20
    MotionClip clip;
    clip.fps = 1;
    clip.frames = 1;
    // The fixture has neither a left thigh nor "Spine2": both resolve to the hips, swung 30° forward.
    const Turn hips = Turn::rotX(30);
    clip.turns["Hips"] = {hips.x, hips.y, hips.z, hips.w};
    const auto attitude = figure.walkAttitude(clip, 0.5);
    const Turn arm = hips * Turn::rotX(0.35 * 30 + 10) * Turn::rotY(-5);
    EXPECT_TRUE(sameTurn(attitude.turns[3], arm));
    EXPECT_TRUE(sameTurn(attitude.turns[0], arm * Turn::rotX(20))); // the right hand falls back to bone 0

    PersonModel freeHands = figure;
    freeHands.holds.clear();
    EXPECT_TRUE(sameTurn(freeHands.walkAttitude(clip, 0.5).turns[3], Turn::identity()));
}

TEST(PersonModel, StandingWithoutClipsPosesTheArmsOverUnmovedBones) {
    PersonModel figure = stick();
    figure.pose.clear(); // default angles 4, 5, 0, 8
    const auto attitude = figure.idleAttitude(0);
    EXPECT_TRUE(sameTurn(attitude.turns[3], Turn::rotX(4) * Turn::rotY(-5)));
    EXPECT_TRUE(sameTurn(attitude.turns[1], Turn::identity()));
    EXPECT_EQ(attitude.root, Vec3{});
    EXPECT_EQ(figure.armPose("R"), (std::array<double, 5>{4, 5, 0, 8, 0}));
    // Walking with a phase but without a walk clip stands.
    EXPECT_EQ(figure.attitude(0, 0, 0.25, PersonActivity::walk, 0), attitude);
    EXPECT_EQ(figure.attitude(0, 0, std::nullopt, PersonActivity::stand, 0), attitude);
}

TEST(PersonModel, GroundLiftOfAClipMakesItsLowestSoleTouchTheGround) {
    PersonModel figure = stick();
    MotionClip still;
    still.fps = 30;
    still.frames = 2;
    // Rest pose: the right foot at 0.1 m, the heel point under it at z = 0; bone 0 stands in for the toe.
    figure.soles = {};
    EXPECT_NEAR(figure.measureGroundLift(still), 0.0, 1e-12);
    still.root = {0, 0, 0.05, 0, 0, -0.1}; // lowered 8 cm in frame 1
    EXPECT_NEAR(figure.measureGroundLift(still), 0.08, 1e-12);
}

TEST(PersonModel, WalkSpeedFallsBackOnThePaceUnlessBothFeetPassUnderTheHips) {
    PersonModel figure = stick(); // one leg: the left side resolves to the hips
    figure.tempo = 1.25;
    MotionClip swing;
    swing.fps = 4;
    swing.frames = 4;
    swing.pace = 1.5;
    EXPECT_DOUBLE_EQ(figure.measureWalkSpeed(swing), 1.25 * 1.5 * 0.8); // nothing moves
    // The right thigh swings forward and back: one crossing in all, still not a measure.
    for (const double degrees : {30.0, 0.0, -30.0, 0.0}) {
        const Turn q = Turn::rotX(degrees);
        swing.turns["RightUpLeg"].insert(swing.turns["RightUpLeg"].end(), {q.x, q.y, q.z, q.w});
    }
    EXPECT_DOUBLE_EQ(figure.measureWalkSpeed(swing), 1.25 * 1.5 * 0.8);
}

} // namespace
} // namespace tavrelo
