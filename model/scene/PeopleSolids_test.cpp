// The people solids of the figures shipped with the program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "people/PersonLook.hpp"
#include "people/PersonModel.hpp"
#include "people/PersonPose.hpp"
#include "scene/PeopleSolids.hpp"
#include "scene/ProceduralPeople.hpp"
#include "scene/TestPeople.hpp"

namespace tavrelo {
namespace {

using Builder = std::vector<Solid> (*)(const Level&, const SceneBuilder::GroundProbe&, double, double);

// The kind stays man even for looks such as "mom": the figures are told apart by the look's id
// alone. Each person gets a fresh random id, so tests that compare two of them expect geometry
// that does not depend on it.
Person personOf(std::string look, Vec2 position = {0, 0}, double rotation = 0,
                PersonActivity activity = PersonActivity::stand, std::vector<Vec2> path = {}) {
    return Person::init(Uuid::random(), PersonKind::man, position, rotation, activity, std::move(path),
                        std::move(look));
}

using testing::levelWith;
const SceneBuilder::GroundProbe& flat = testing::flatGround;

// Joins the vertices solid by solid. A vertex keeps its index between two builds only while the
// colours and triangle counts stay the same, which the tests comparing by index rely on.
std::vector<Vec3> allPositions(const std::vector<Solid>& solids) {
    std::vector<Vec3> points;
    for (const Solid& solid : solids)
        points.insert(points.end(), solid.positions.begin(), solid.positions.end());
    return points;
}

TEST(PeopleSolids, ShippedFiguresAreFlatShadedTrianglesInAscendingColours) {
    for (const PersonLook& look : PersonLook::catalog()) {
        ASSERT_TRUE(PersonModel::registry().contains(look.id)) << look.id;
        const auto solids = SceneBuilder::buildPeople(levelWith({personOf(look.id)}), flat, 0, 1.3);
        ASSERT_FALSE(solids.empty()) << look.id;
        for (std::size_t s = 0; s < solids.size(); ++s) {
            const Solid& solid = solids[s];
            EXPECT_EQ(solid.role, Solid::Role::person);
            EXPECT_TRUE(solid.uvs.empty());
            // Three positions to a triangle means no vertex is shared, so each corner can carry
            // the normal of its own face and the indices simply count up from 0.
            ASSERT_EQ(solid.positions.size(), 3 * solid.triangleCount()) << look.id;
            ASSERT_EQ(solid.normals.size(), solid.positions.size()) << look.id;
            for (std::size_t k = 0; k < solid.indices.size(); ++k) ASSERT_EQ(solid.indices[k], k) << look.id;
            for (std::size_t v = 0; v < solid.positions.size(); v += 3) {
                const Vec3 n = Vec3::cross(solid.positions[v + 1] - solid.positions[v],
                                           solid.positions[v + 2] - solid.positions[v]);
                // The length is twice the triangle's area, so this refuses degenerate triangles.
                // It has to stop the test, as the check below divides by the length.
                ASSERT_GT(n.length(), 1e-12) << look.id;
                for (std::size_t c = 0; c < 3; ++c) {
                    ASSERT_NEAR(Vec3::dot(solid.normals[v + c], n * (1 / n.length())), 1, 1e-9) << look.id;
                }
            }
            if (s > 0) {
                const auto key = [](const RGB& c) { return std::tuple(c.r, c.g, c.b); };
                // Strictly less, so the colours ascend and no two solids share one. Red is
                // compared first, then green, then blue, as in a packed 0xRRGGBB number.
                EXPECT_LT(key(solids[s - 1].color), key(solid.color)) << look.id;
            }
        }
    }
}

TEST(PeopleSolids, PeopleShareOneSolidPerColourWhateverTheirOrder) {
    // Skinned figures, and low-poly figures alone.
    const std::vector<Builder> builders{&SceneBuilder::buildPeople, &SceneBuilder::proceduralPeople};
    for (const Builder build : builders) {
        const auto one = build(levelWith({personOf("mom")}), flat, 0, 0.5);
        const auto two = build(levelWith({personOf("mom"), personOf("mom", {1, 0})}), flat, 0, 0.5);
        EXPECT_TRUE(testing::twiceTheTrianglesInTheSameSolids(one, two));

        const auto momThenBoy = build(levelWith({personOf("mom"), personOf("boy", {3, 0})}), flat, 0, 0);
        const auto boyThenMom = build(levelWith({personOf("boy", {3, 0}), personOf("mom")}), flat, 0, 0);
        ASSERT_EQ(momThenBoy.size(), boyThenMom.size());
        // Only colours and counts are compared: within a shared solid the triangles may follow the
        // order of the people, so positions need not match index by index.
        for (std::size_t i = 0; i < momThenBoy.size(); ++i) {
            EXPECT_EQ(momThenBoy[i].color, boyThenMom[i].color);
            EXPECT_EQ(momThenBoy[i].triangleCount(), boyThenMom[i].triangleCount());
        }
    }
}

TEST(PeopleSolids, AFigureTurnsWithItsHeadingAboutItsPlaceAndStandsOnGroundAndFloor) {
    const auto facingPlusY =
        allPositions(SceneBuilder::buildPeople(levelWith({personOf("dad")}), flat, 0, 0.7));
    std::vector<Vec2> asked;
    const SceneBuilder::GroundProbe ground = [&](double x, double y) { return asked.push_back({x, y}), 0.3; };
    const auto facingMinusX =
        allPositions(SceneBuilder::buildPeople(levelWith({personOf("dad", {5, 7}, 90)}), ground, 2.7, 0.7));
    // One person means one question, at the person's own place and not once per vertex.
    EXPECT_EQ(asked, (std::vector<Vec2>{{5, 7}}));
    ASSERT_EQ(facingMinusX.size(), facingPlusY.size());
    for (std::size_t v = 0; v < facingPlusY.size(); ++v) {
        const Vec3& p = facingPlusY[v];
        const Vec3& q = facingMinusX[v];
        // A quarter turn sends +x to +z and +z to -x, then the place (5, 7) is added, the plan's y
        // being the scene's z. The height gains ground plus floor, 0.3 + 2.7 = 3.0. So the point
        // (0.2, 1, 0.1) of the first figure lands at (4.9, 4, 7.2).
        ASSERT_NEAR(q.x, 5 - p.z, 1e-9) << v;
        ASSERT_NEAR(q.y, p.y + 3.0, 1e-9) << v;
        ASSERT_NEAR(q.z, 7 + p.x, 1e-9) << v;
    }
}

// The index of the lowest point.
std::size_t lowestOf(const std::vector<Vec3>& points) {
    // An index and not a point, so that the same vertex can be found again in the next sample. Of
    // equal heights the first wins; an empty list gives 0, which indexes nothing.
    return static_cast<std::size_t>(std::min_element(points.begin(), points.end(),
                                                     [](const Vec3& a, const Vec3& b) { return a.y < b.y; }) -
                                    points.begin());
}

TEST(PeopleSolids, WalkersKeepTheirFeetOnTheGroundAndPlantedWhileTheyAdvanceAlongTheRoute) {
    constexpr int samples = 48; // over one walk cycle
    constexpr double floorHeight = 2.7;
    for (const PersonLook& look : PersonLook::catalog()) {
        const PersonModel& figure = PersonModel::registry().at(look.id);
        const double period = figure.walkPeriod();
        const Person walker = personOf(look.id, {0, 0}, 0, PersonActivity::walk, {{40, 0}});
        const double start = 3.1; // well inside the route, away from its turning points
        std::vector<std::vector<Vec3>> cycle;
        std::vector<double> routeX;
        // Both ends of the cycle are sampled, 49 poses for 48 steps, so the last route position
        // minus the first spans a whole period.
        for (int k = 0; k <= samples; ++k) {
            const double t = start + k * period / samples;
            cycle.push_back(
                allPositions(SceneBuilder::buildPeople(levelWith({walker}), flat, floorHeight, t)));
            routeX.push_back(pose(walker, t).position.x);
        }

        // The figure goes with its route: it advances by its own walking speed, its mass stays over its
        // place, its lowest point on the floor.
        EXPECT_NEAR(routeX.back() - routeX.front(), figure.walkSpeed().value_or(0) * period, 1e-9) << look.id;
        int planted = 0;
        for (int k = 0; k <= samples; ++k) {
            const auto& points = cycle[k];
            double meanX = 0;
            // The plain mean of the vertices, which weighs vertices and not volume; it may stray
            // 12 cm from the route position.
            for (const Vec3& p : points) meanX += p.x / static_cast<double>(points.size());
            EXPECT_NEAR(meanX, routeX[k], 0.12) << look.id << " sample " << k;
            const std::size_t lowest = lowestOf(points);
            EXPECT_NEAR(points[lowest].y, floorHeight, 0.005) << look.id << " sample " << k;
            // A planted foot does not slide: the point touching the floor is still where it was a moment
            // later, while the body has moved on by some 2 to 3 cm.
            if (k == samples || cycle[k + 1].size() != points.size()) continue;
            // The same index names the same vertex in the next sample only while the vertex count
            // is unchanged, and the last sample has no successor; the line above skips both cases.
            const Vec3 moved = cycle[k + 1][lowest] - points[lowest];
            if (std::hypot(moved.x, moved.z) < 0.001) ++planted;
        }
        // 48 * 5 / 6 is 40, so up to 8 of the 48 steps may miss, which leaves room for the moments
        // when one foot takes over from the other.
        EXPECT_GE(planted, samples * 5 / 6) << look.id << ": the feet slide over the floor";
    }
}

TEST(PeopleSolids, ThreadsBuildingAtOnceGetWhatOneThreadGets) {
    const Level level =
        levelWith({personOf("grandpa", {0, 0}, 0, PersonActivity::walk, {{5, 0}}),
                   personOf("girl", {2, 2}, 0, PersonActivity::play), personOf("teen", {4, 4}, 45)});
    const auto alone = SceneBuilder::buildPeople(level, flat, 0, 2.5);
    // Sized before any thread starts: each thread writes its own element, so no lock is needed and
    // no element moves while it is written.
    std::vector<std::vector<Solid>> together(4);
    std::vector<std::thread> threads;
    for (auto& result : together) {
        threads.emplace_back([&] { result = SceneBuilder::buildPeople(level, flat, 0, 2.5); });
    }
    // The results may be read only after the joins, as a thread could still be writing before
    // them.
    for (auto& thread : threads) thread.join();
    for (const auto& result : together) {
        ASSERT_EQ(result.size(), alone.size());
        for (std::size_t i = 0; i < alone.size(); ++i) {
            EXPECT_EQ(result[i].positions, alone[i].positions);
            EXPECT_EQ(result[i].normals, alone[i].normals);
        }
    }
}

// The comparison is exact. Differing sizes end this helper before the loop can index past the
// shorter list, but the calling test goes on; the time only labels failures.
void expectSameSolids(const std::vector<Solid>& got, const std::vector<Solid>& want, double t) {
    ASSERT_EQ(got.size(), want.size()) << "at " << t;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].role, want[i].role) << "solid " << i << " at " << t;
        EXPECT_EQ(got[i].color, want[i].color) << "solid " << i << " at " << t;
        EXPECT_EQ(got[i].positions, want[i].positions) << "solid " << i << " at " << t;
        EXPECT_EQ(got[i].normals, want[i].normals) << "solid " << i << " at " << t;
        EXPECT_EQ(got[i].indices, want[i].indices) << "solid " << i << " at " << t;
        EXPECT_TRUE(got[i].uvs.empty());
    }
}

TEST(PeopleSolids, FramesGiveWhatBuildPeopleGivesAndKeepTheirStorageFromTheFirstFrameOn) {
    const Level walkers = levelWith({personOf("mom", {0, 0}, 0, PersonActivity::walk, {{6, 0}, {6, 3}}),
                                     personOf("boy", {1, 2}, 90, PersonActivity::play),
                                     personOf("grandpa", {3, 1}, 30, PersonActivity::walk, {{0, 1}})});
    SceneBuilder::PeopleFrames frames;
    expectSameSolids(frames.build(walkers, flat, 0.2, 0.5), SceneBuilder::buildPeople(walkers, flat, 0.2, 0.5), 0.5);
    std::vector<const Vec3*> storage;
    // The buffer addresses are noted from the second build. The people stay the same in the loop
    // below, so later frames need the same room and must show the same addresses.
    for (const Solid& solid : frames.build(walkers, flat, 0.2, 0.6)) storage.push_back(solid.positions.data());

    for (const double t : {0.7, 2.5, 7.25, 31.0}) {
        const auto& frame = frames.build(walkers, flat, 0.2, t);
        expectSameSolids(frame, SceneBuilder::buildPeople(walkers, flat, 0.2, t), t);
        ASSERT_EQ(frame.size(), storage.size());
        for (std::size_t i = 0; i < frame.size(); ++i) EXPECT_EQ(frame[i].positions.data(), storage[i]) << t;
    }

    // Other people, fewer, then none, then the first again: every frame is still what buildPeople gives.
    const Level one = levelWith({personOf("teen", {2, 2}, 45)});
    // One object goes from three people to one, back to three and to one again, so leftovers of
    // the larger group would show as extra solids or triangles.
    for (const Level* level : {&one, &walkers, &one}) {
        expectSameSolids(frames.build(*level, flat, 0, 1.5), SceneBuilder::buildPeople(*level, flat, 0, 1.5), 1.5);
    }
    EXPECT_TRUE(frames.build(Level{}, flat, 0, 1.5).empty());
    expectSameSolids(frames.build(walkers, flat, 0, 4), SceneBuilder::buildPeople(walkers, flat, 0, 4), 4);
    // The frame built just before has to be handed over whole, and the build after it shows that
    // the object still works once it has been taken from.
    expectSameSolids(frames.take(), SceneBuilder::buildPeople(walkers, flat, 0, 4), 4);
    expectSameSolids(frames.build(one, flat, 0, 4), SceneBuilder::buildPeople(one, flat, 0, 4), 4);
}

TEST(PeopleSolids, ALevelWithoutPeopleGivesNoSolidsAndAsksNoGround) {
    for (const Builder build :
         {&SceneBuilder::people, &SceneBuilder::buildPeople, &SceneBuilder::proceduralPeople}) {
        int asked = 0;
        // Counts the questions through the comma operator, then answers with height 0.
        const SceneBuilder::GroundProbe counting = [&](double, double) { return ++asked, 0.0; };
        EXPECT_TRUE(build(Level{}, counting, 0, 3).empty());
        EXPECT_EQ(asked, 0);
    }
}

} // namespace
} // namespace tavrelo
