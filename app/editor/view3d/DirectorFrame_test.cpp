// The director's per-frame work on a stepped clock: the sun disc's spin and pulse, clip playback and its end,
// and the people (at most every 1/30 s, rigs kept, moved under a new people root, dropped with their person).

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/SampleHouse.hpp"
#include "people/PersonModel.hpp"
#include "view3d/Director.hpp"

namespace tavrelo {
namespace {

Person walker(const std::string& look, Vec2 at) {
    return Person::init(Uuid::random(), PersonKind::man, at, 0, PersonActivity::walk, {{at.x + 3, at.y}}, look);
}

// The clock starts at 1000 rather than 0, so code that used absolute seconds instead of elapsed
// ones would fail these tests.
struct Frames : ::testing::Test {
    Date origin{1000};
    Director director{origin};
    Date at(double seconds) const { return Date{origin.seconds + seconds}; }
};

// After one second the turn is 0.5 radian, about 28.65 degrees, and the scale is 2 * (1 + 0.05 *
// sin 2.2), about 2.08.
TEST_F(Frames, TheSunDiscSpinsAndPulsesFromItsSize) {
    director.sun = Entity::make("astre");
    director.sunSize = 2;
    director.advanceFrame(at(1));
    EXPECT_NEAR(director.sun->scale.x(), 2 * (1 + 0.05 * std::sin(2.2)), 1e-5);
    float angle = 0;
    QVector3D axis;
    director.sun->orientation.getAxisAndAngle(&axis, &angle);
    EXPECT_NEAR(angle, 0.5 * 180 / M_PI, 1e-3);
    EXPECT_NEAR(axis.distanceToPoint(QVector3D(0.3f, 1, 0.2f).normalized()), 0, 1e-4);
    // The scale expected below is still the one from second 1, which shows that the frame at
    // second 2 did not touch the hidden disc.
    director.sun->enabled = false;
    director.advanceFrame(at(2));
    EXPECT_NEAR(director.sun->scale.x(), 2 * (1 + 0.05 * std::sin(2.2)), 1e-5); // a hidden disc is left alone
}

// A key's first three numbers are the eye's plan x, plan y and height. With centre (1, 2), the eye
// (11, 2, 3) is expected at scene (10, 3, 0) and (1, 12, 3) at (0, 3, 10).
TEST_F(Frames, AClipMovesTheCameraAndEndsOnce) {
    director.camera = Entity::make("camera");
    director.center = {1, 2};
    Clip clip = Clip::init(Uuid::random(), "c", {CameraKey::init(11, 2, 3, 1, 2, 0, 2), CameraKey::init(1, 12, 3, 1, 2, 0, 2)});
    director.clip = clip;
    director.clipStart = at(0);
    int ended = 0;
    director.onEnd = [&] {
        ++ended;
        EXPECT_FALSE(director.clip); // cleared before the action runs
    };
    director.advanceFrame(at(0));
    EXPECT_NEAR(director.camera->position.distanceToPoint({10, 3, 0}), 0, 1e-4);
    director.advanceFrame(at(1));
    EXPECT_EQ(ended, 0);
    director.advanceFrame(at(2));
    EXPECT_NEAR(director.camera->position.distanceToPoint({0, 3, 10}), 0, 1e-4);
    // One frame more than the clip needs, so a second run of the action would show in the count.
    director.advanceFrame(at(3));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(director.onEnd);
}

// No keys means no sampled camera, so the position set by hand must survive, yet the clip still
// has to end and report it. clipStart is left at the origin the constructor gave it.
TEST_F(Frames, AClipWithoutKeysEndsAtOnceAndTheCameraStays) {
    director.camera = Entity::make("camera");
    director.camera->position = {5, 5, 5};
    director.clip = Clip::init(Uuid::random(), "vide", {});
    bool ended = false;
    director.onEnd = [&] { ended = true; };
    director.advanceFrame(at(0.01));
    EXPECT_TRUE(ended);
    EXPECT_EQ(director.camera->position, QVector3D(5, 5, 5));
}

// Without a camera the clip is neither played nor ended, even long after its length has passed.
TEST_F(Frames, AClipWaitsForACamera) {
    director.clip = Clip::init(Uuid::random(), "vide", {});
    director.advanceFrame(at(5));
    EXPECT_TRUE(director.clip);
}

// The director holds a copy of the project, so a test that edits this one must assign it again.
// When no models are installed the setup stays empty and the tests skip themselves.
struct People : Frames {
    Project project = sampleHouse();
    Person first = walker("man", {2, 2});
    Person second = walker("mom", {4, 3});

    People() {
        if (PersonModel::registry().empty()) return;
        project.levels[0].people = {first, second};
        director.project = project;
        director.alive = Entity::make("vivant");
    }
};

// The frame at 1.01 comes 0.01 s after the last update and is dropped. It must not restart the
// interval: 1.04 is measured from 1, and 0.04 is over 1/30.
TEST_F(People, UpdatedAtMostEveryThirtiethOfASecond) {
    if (PersonModel::registry().empty()) GTEST_SKIP() << "no skinned people installed";
    director.advanceFrame(at(1));
    ASSERT_EQ(director.rigs.size(), 2u);
    const QVector3D placed = director.rigs.at(first.id)->root()->position;
    director.advanceFrame(at(1.01));
    EXPECT_EQ(director.rigs.at(first.id)->root()->position, placed);
    director.advanceFrame(at(1.04));
    EXPECT_NE(director.rigs.at(first.id)->root()->position, placed);
    EXPECT_EQ(director.alive->children().size(), 2u);
}

TEST_F(People, RigsMoveUnderANewRootAndGoWithTheirPerson) {
    if (PersonModel::registry().empty()) GTEST_SKIP() << "no skinned people installed";
    director.advanceFrame(at(1));
    // A bare pointer, good for comparing identity only until the frame at second 3 replaces this
    // rig.
    const PersonRig* kept = director.rigs.at(first.id).get();
    director.alive = Entity::make("vivant"); // the scene was made again
    director.advanceFrame(at(2));
    EXPECT_EQ(director.rigs.at(first.id).get(), kept);
    EXPECT_EQ(kept->root()->parent(), director.alive.get());

    // One frame covers both ways a rig goes: the second person is no longer in the project, and
    // the first changes look and so needs another rig.
    project.levels[0].people = {first};
    project.levels[0].people[0].look = "dad";
    director.project = project;
    // Holding the root keeps it alive after its rig is destroyed, so its missing parent can still
    // be checked.
    const EntityPtr oldRoot = kept->root();
    director.advanceFrame(at(3));
    ASSERT_EQ(director.rigs.size(), 1u);
    EXPECT_EQ(director.rigs.at(first.id)->look(), "dad");
    EXPECT_EQ(oldRoot->parent(), nullptr);
    EXPECT_EQ(director.alive->children().size(), 1u);
}

// The added storey's person gets a rig only once lastLevel reaches that storey, which takes the
// count from 2 to 3.
TEST_F(People, StoreysAboveTheLastShownHaveNoPeople) {
    if (PersonModel::registry().empty()) GTEST_SKIP() << "no skinned people installed";
    Level upper;
    upper.people = {walker("woman", {1, 1})};
    project.levels.push_back(upper);
    director.project = project;
    director.lastLevel = 0;
    director.advanceFrame(at(1));
    EXPECT_EQ(director.rigs.size(), 2u);
    director.lastLevel = 1;
    director.advanceFrame(at(2));
    EXPECT_EQ(director.rigs.size(), 3u);
}

TEST_F(Frames, WithoutAPeopleRootTheRestStillRuns) {
    director.project = sampleHouse();
    director.sun = Entity::make("astre");
    director.advanceFrame(at(1));
    EXPECT_NE(director.sun->scale.x(), 1);
    // The people step records its time before doing anything else, so an untouched lastFrame
    // proves that it never ran.
    EXPECT_EQ(director.lastFrame, Date::distantPast());
}

} // namespace
} // namespace tavrelo
