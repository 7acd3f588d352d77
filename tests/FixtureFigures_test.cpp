// People drawn from a small bundle of figures: "grandpa" has a figure of a few triangles whose walk clip
// swings the right thigh straight forwards, "teen" a figure without skin, and every other look none. The
// figures are found once per run, so this program has the bundle to itself.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/Bundle.hpp"
#include "people/PeopleTestSupport.hpp"
#include "people/PersonPose.hpp"
#include "scene/PeopleSolids.hpp"
#include "scene/ProceduralPeople.hpp"
#include "scene/TestPeople.hpp"

namespace tavrelo {
namespace {

using testing::near;

class FixtureFigures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* testdata = std::getenv("TAVRELO_TESTDATA");
        Bundle::setOverride(std::filesystem::path(testdata ? testdata : "testdata") / "figures");
    }
};

Person personOf(PersonKind kind, std::optional<std::string> look, Vec2 position = {0, 0}, double rotation = 0,
                PersonActivity activity = PersonActivity::stand, std::vector<Vec2> path = {}) {
    return Person::init(Uuid::random(), kind, position, rotation, activity, std::move(path), std::move(look));
}

Person walkerOf(PersonKind kind, std::optional<std::string> look) {
    return personOf(kind, std::move(look), {0, 0}, 0, PersonActivity::walk, {{6, 0}});
}

using testing::levelWith;
const SceneBuilder::GroundProbe& flat = testing::flatGround;

TEST_F(FixtureFigures, WalkersWithoutAFigureKeepTheirKindsPaceAndBobWithEachStep) {
    struct Case {
        PersonKind kind;
        std::optional<std::string> look;
        double pace;
    };
    const std::vector<Case> cases{
        {PersonKind::man, std::nullopt, 1.25},  {PersonKind::woman, "mom", 1.25},
        {PersonKind::child, std::nullopt, 1.0}, {PersonKind::child, "toddler", 1.0},
        {PersonKind::man, "boy", 1.25}, // the kind sets the pace, not the look
    };
    for (const auto& c : cases) {
        for (const double t : {0.8, 2.0, 3.3}) {
            const PersonPose at = pose(walkerOf(c.kind, c.look), t);
            const double s = std::sin(4.6 * c.pace * t);
            EXPECT_NEAR(at.position.x, c.pace * t, 1e-12) << c.look.value_or("-") << " at " << t;
            EXPECT_FALSE(at.phase);
            EXPECT_DOUBLE_EQ(at.lift, 0.03 * std::abs(s));
            EXPECT_DOUBLE_EQ(at.legSwing, 28 * s);
        }
    }
}

TEST_F(FixtureFigures, AWalkerWithAFigureTakesItsMeasuredSpeedAndWalkCycle) {
    // Tempo 2 over a clip of one second: a cycle of 0.5 s; no crossing of the feet, so 2 x 0.75 x 0.8 m/s.
    const auto measured = PersonModel::registry().at("grandpa").walkSpeed();
    ASSERT_TRUE(measured);
    ASSERT_NEAR(*measured, 1.2, 1e-12);
    struct Case {
        double t;
        double x;
        double phase;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 0}, {0.3, 0.36, 0.6}, {1, 1.2, 0}, {1.1, 1.32, 0.2}}) {
        for (const PersonKind kind : {PersonKind::man, PersonKind::child}) {
            const PersonPose at = pose(walkerOf(kind, "grandpa"), c.t);
            EXPECT_NEAR(at.position.x, c.x, 1e-12) << c.t;
            ASSERT_TRUE(at.phase);
            EXPECT_NEAR(*at.phase, c.phase, 1e-12) << c.t;
            EXPECT_EQ(at.lift, 0) << "the clip moves the body";
        }
    }
    const PersonPose faster = pose(walkerOf(PersonKind::man, "grandpa"), 1.1, 2);
    EXPECT_NEAR(faster.position.x, 2.2, 1e-12);
    EXPECT_NEAR(*faster.phase, 0.2, 1e-12);
}

TEST_F(FixtureFigures, AFigureStandsAtItsPlaceTurnedByItsHeadingOnTheGroundAndTheFloor) {
    std::vector<Vec2> asked;
    const SceneBuilder::GroundProbe ground = [&](double x, double y) { return asked.push_back({x, y}), 0.5; };
    // The figure's vertices in millimetres: (100, 200, 100) on the right foot, (100, 0, 500) on the thigh,
    // and (0, 0, 1000) bound to two bones by weights of 100 / 255 each, which are not made to add up to 1.
    const double shared = 200.0 / 255;
    struct Case {
        double heading;
        std::vector<Vec3> first; // scene positions of the first triangle
    };
    const std::vector<Case> cases{
        // Heading 0: the figure faces the plan's +y, its right hand (model +x) towards the scene's -x.
        {0, {{1.9, 3.3, 3.2}, {1.9, 3.7, 3}, {2, 3.2 + shared, 3}}},
        // Heading 90: it faces the plan's -x.
        {90, {{1.8, 3.3, 2.9}, {2, 3.7, 2.9}, {2, 3.2 + shared, 3}}},
    };
    for (const auto& c : cases) {
        asked.clear();
        const auto solids = SceneBuilder::buildPeople(
            levelWith({personOf(PersonKind::man, "grandpa", {2, 3}, c.heading)}), ground, 2.7, 0);
        EXPECT_EQ(asked, (std::vector<Vec2>{{2, 3}}));
        ASSERT_EQ(solids.size(), 3u);
        const Solid& solid = solids[1];
        ASSERT_EQ(solid.color, RGB::initHex(0x336699));
        ASSERT_GE(solid.positions.size(), 3u);
        for (std::size_t v = 0; v < 3; ++v) {
            EXPECT_TRUE(near(solid.positions[v], c.first[v], 1e-12)) << c.heading << " vertex " << v;
        }
    }
}

TEST_F(FixtureFigures, SkinPartsMergeByColourInColourOrderThenTheLowPolyFiguresFollow) {
    const Level level =
        levelWith({personOf(PersonKind::man, std::nullopt, {-2, 0}), // no figure: low-poly
                   personOf(PersonKind::man, "grandpa", {0, 0}),
                   personOf(PersonKind::man, "teen", {2, 0}), // a figure without skin: nothing
                   personOf(PersonKind::man, "grandpa", {4, 0})});
    const auto solids = SceneBuilder::buildPeople(level, flat, 0, 0);
    const auto lowPoly = SceneBuilder::proceduralPeople(levelWith({level.people[0]}), flat, 0, 0);
    ASSERT_EQ(solids.size(), 3 + lowPoly.size());

    // Two figures: the two triangles kept of the first part and the one of the third, twice; the second
    // part's triangle twice; the last part has no triangle and still has its solid.
    const std::vector<std::pair<std::uint32_t, std::size_t>> skinned{
        {0x112233, 2}, {0x336699, 6}, {0x445566, 0}};
    for (std::size_t i = 0; i < skinned.size(); ++i) {
        const Solid& solid = solids[i];
        EXPECT_EQ(solid.color, RGB::initHex(skinned[i].first)) << i;
        EXPECT_EQ(solid.triangleCount(), skinned[i].second) << i;
        EXPECT_EQ(solid.role, Solid::Role::person);
        EXPECT_EQ(solid.positions.size(), 3 * solid.triangleCount());
        EXPECT_EQ(solid.normals.size(), solid.positions.size());
        EXPECT_TRUE(solid.uvs.empty());
        for (std::uint32_t k = 0; k < solid.indices.size(); ++k) EXPECT_EQ(solid.indices[k], k);
    }
    // A flat triangle on the hips faces up, whatever the heading.
    EXPECT_TRUE(near(solids[0].normals[0], {0, 1, 0}, 1e-12));
    for (std::size_t i = 0; i < lowPoly.size(); ++i) {
        EXPECT_EQ(solids[3 + i].color, lowPoly[i].color);
        EXPECT_EQ(solids[3 + i].positions, lowPoly[i].positions);
    }
}

TEST_F(FixtureFigures, AWalkingFigureIsPosedFromItsClipAlongItsRoute) {
    // At t = 1 the walker is 1.2 m along +x, facing +x; the clip holds the right thigh straight forwards, so
    // a vertex on it swings from below the hip to in front of it, and one on the foot is carried forwards
    // with it.
    const auto solids =
        SceneBuilder::buildPeople(levelWith({walkerOf(PersonKind::man, "grandpa")}), flat, 0, 1);
    const Solid& solid = solids[1];
    ASSERT_GE(solid.positions.size(), 3u);
    EXPECT_TRUE(near(solid.positions[0], {2.2, 0.9, 0.1}, 1e-12)); // on the foot
    EXPECT_TRUE(near(solid.positions[1], {1.6, 0.9, 0.1}, 1e-12)); // on the thigh
}

} // namespace
} // namespace tavrelo
