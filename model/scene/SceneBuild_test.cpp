/*
 * Builds small projects and checks the solids that come out by role, colour and extent. twoStoreys
 * and everyKind start from bare levels, sampleWithHipRoof from the sample house; a test passes
 * such a project to build with the index of the top storey and its options, then searches the
 * returned list, often with countRole or anyColored. The heights expected of the two-storey
 * project rest on two numbers: walls 2.5 m high and an upper floor at 2.7, so the upper storey
 * ends at 5.2. The tests share no state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "catalog/Facade.hpp"
#include "catalog/Materials.hpp"
#include "geometry/SampleHouse.hpp"
#include "scene/RoofShape.hpp"
#include "scene/SceneBuild.hpp"
#include "scene/TestFixtures.hpp"
#include "scene/TestSolids.hpp"

namespace tavrelo::SceneBuilder {
namespace {

using testing::addWall;
using testing::boxLevel;
using testing::extentOf;
using testing::projectWith;
using testing::wellFormed;

std::size_t countRole(const std::vector<Solid>& solids, Solid::Role role) {
    return static_cast<std::size_t>(
        std::count_if(solids.begin(), solids.end(), [&](const Solid& s) { return s.role == role; }));
}

// Colours are compared for equality, so a test must ask for one that nothing else in the scene
// has, or another solid would answer for it.
bool anyColored(const std::vector<Solid>& solids, RGB color) {
    return std::any_of(solids.begin(), solids.end(), [&](const Solid& s) { return s.color == color; });
}

// The opening is tied to its wall by the wall's id, so it still fits after the level is copied
// into a project.
Opening opening(const Wall& wall, OpeningKind kind, double offset) {
    return Opening::init(Uuid::random(), wall.id, kind, offset);
}

// Two storeys of 10 x 8 under a gable roof; with attic, the upper one lies in the roof.
Project twoStoreys(bool attic) {
    Level ground = boxLevel(0, 0, 10, 8);
    ground.openings.push_back(opening(ground.walls[0], OpeningKind::door, 3));
    ground.openings.push_back(opening(ground.walls[0], OpeningKind::window, 6.5));
    ground.openings.push_back(opening(ground.walls[2], OpeningKind::frenchWindow, 5));
    Level upper = boxLevel(0, 0, 10, 8);
    upper.openings.push_back(opening(upper.walls[1], OpeningKind::window, 4));
    upper.openings.push_back(opening(upper.walls[3], OpeningKind::roundWindow, 4));
    Project project = projectWith({ground, upper});
    Roof roof = Roof::init(RoofKind::gable, 40, 0.5);
    roof.attic = attic;
    roof.skylights = 2;
    project.roof = roof;
    return project;
}

// Every kind of wall, with every kind of opening on a wall that takes it.
Project everyKind() {
    Level level = boxLevel(0, 0, 14, 10);
    const std::vector<std::pair<OpeningKind, double>> front{
        {OpeningKind::door, 1.2},         {OpeningKind::slidingDoor, 2.8}, {OpeningKind::garageDoor, 5.2},
        {OpeningKind::passage, 7.6},      {OpeningKind::window, 9.4},      {OpeningKind::fixedWindow, 11},
        {OpeningKind::frenchWindow, 12.6}};
    for (const auto& [kind, offset] : front) level.openings.push_back(opening(level.walls[0], kind, offset));
    for (const auto& [kind, offset] : std::vector<std::pair<OpeningKind, double>>{
             {OpeningKind::bay, 2}, {OpeningKind::roundWindow, 5}, {OpeningKind::archedWindow, 7}}) {
        level.openings.push_back(opening(level.walls[2], kind, offset));
    }
    addWall(level, {5, 0}, {5, 10}, WallKind::partition, 0.1);
    addWall(level, {8, 0}, {8, 5}, WallKind::low, 0.1, 1);
    addWall(level, {8, 5}, {14, 5}, WallKind::invisible, 0.05);
    const std::vector<WallKind> garden{WallKind::garden, WallKind::fence, WallKind::hedge,
                                       WallKind::wireFence, WallKind::stoneLow};
    // Each garden wall lies 2 m further out than the last, from y -3 for the first to -11 for the
    // fifth. They run from x -2 to 16, so an offset of 9 is the middle. Even indices take a gate
    // (garden, hedge, stoneLow), odd ones a wicket.
    for (std::size_t i = 0; i < garden.size(); ++i) {
        const double y = -3 - 2.0 * static_cast<double>(i);
        const Wall& wall = addWall(level, {-2, y}, {16, y}, garden[i], 0.2, 1.5);
        level.openings.push_back(opening(wall, i % 2 == 0 ? OpeningKind::gate : OpeningKind::wicket, 9));
    }
    Project project = projectWith({level});
    project.roof = Roof::init(RoofKind::hip, 30, 0.6);
    return project;
}

Project sampleWithHipRoof() {
    Project project = sampleHouse();
    Roof roof = Roof::init(RoofKind::hip, 35, 0.5);
    roof.cover = "terracotta";
    project.roof = roof;
    return project;
}

// Each project is built with the default options and again with ceilings and open doors, which the
// defaults leave out. The counts by role guard against a list that is well formed only because
// parts are absent.
TEST(SceneBuild, WholeProjectsGiveWellFormedSolids) {
    SceneOptions withCeilings;
    withCeilings.showsCeilings = true;
    withCeilings.openDoors = true;
    const std::vector<std::pair<const char*, Project>> projects{
        {"sample house under a hip roof", sampleWithHipRoof()},
        {"attic under a gable", twoStoreys(true)},
        {"gable on the walls", twoStoreys(false)},
        {"every kind", everyKind()}};
    for (const auto& [name, project] : projects) {
        for (const SceneOptions& options : {SceneOptions{}, withCeilings}) {
            // Index 99 lies above the last storey of these projects; the last one then counts as
            // the top, so the roof is expected too.
            const auto solids = build(project, 99, options);
            ASSERT_FALSE(solids.empty()) << name;
            for (const Solid& solid : solids) {
                EXPECT_FALSE(solid.isEmpty()) << name;
                EXPECT_TRUE(wellFormed(solid)) << name << " " << rawValue(solid.role);
            }
            EXPECT_GT(countRole(solids, Solid::Role::roof), 0u) << name;
            EXPECT_GT(countRole(solids, Solid::Role::wall), 0u) << name;
            EXPECT_GT(countRole(solids, Solid::Role::floor), 0u) << name;
        }
    }
    // The same project always gives the same solids.
    const Project sample = sampleWithHipRoof();
    const auto once = build(sample, 0, SceneOptions{});
    const auto again = build(sample, 0, SceneOptions{});
    ASSERT_EQ(once.size(), again.size());
    for (std::size_t i = 0; i < once.size(); ++i) EXPECT_EQ(once[i].positions, again[i].positions);
}

// Without storeys even a lawn gives no solids. A negative index is not raised to the ground floor,
// unlike one past the end, which counts as the top storey.
TEST(SceneBuild, NothingWithoutStoreysOrForANegativeIndex) {
    Project empty = projectWith({});
    empty.zones.push_back(testing::zone(OutdoorKind::lawn, testing::rectangle(0, 0, 5, 5)));
    EXPECT_TRUE(build(empty, 0, SceneOptions{}).empty());
    EXPECT_TRUE(build(sampleWithHipRoof(), -1, SceneOptions{}).empty());
}

TEST(SceneBuild, TheRoofComesOnlyWithTheTopStoreyAndNoCut) {
    const Project project = twoStoreys(false);
    EXPECT_GT(countRole(build(project, 1, SceneOptions{}), Solid::Role::roof), 0u);
    EXPECT_GT(countRole(build(project, 7, SceneOptions{}), Solid::Role::gable), 0u);
    EXPECT_EQ(countRole(build(project, 0, SceneOptions{}), Solid::Role::roof), 0u);
    EXPECT_EQ(countRole(build(project, 1, SceneOptions::init(1.2)), Solid::Role::roof), 0u);
    SceneOptions hidden;
    hidden.showsRoof = false;
    EXPECT_EQ(countRole(build(project, 1, hidden), Solid::Role::roof), 0u);
    Project bare = project;
    bare.roof.reset();
    EXPECT_EQ(countRole(build(bare, 1, SceneOptions{}), Solid::Role::roof), 0u);

    // Resting on the walls, the roof starts at the top of the upper storey; its gables take the facade paint.
    Project painted = project;
    // One painted wall on the top storey is enough for the first gable found to take its colour;
    // without paint it gets defaultFacadeColor.
    painted.levels[1].walls[0].paint = Materials::paints().at(3).id;
    const auto solids = build(painted, 1, SceneOptions{});
    const auto gable = std::find_if(solids.begin(), solids.end(),
                                    [](const Solid& s) { return s.role == Solid::Role::gable; });
    ASSERT_NE(gable, solids.end());
    EXPECT_EQ(gable->color, Materials::paints().at(3).color);
    // The upper floor lies at 2.7 and its walls are 2.5 high, so the gable starts at 5.2.
    EXPECT_NEAR(extentOf(*gable).min.y, 2.7 + 2.5, 1e-9);
    const auto unpainted = build(project, 1, SceneOptions{});
    EXPECT_EQ(std::find_if(unpainted.begin(), unpainted.end(),
                           [](const Solid& s) { return s.role == Solid::Role::gable; })
                  ->color,
              Materials::defaultFacadeColor);
}

// Gives the highest wall point under the limit, or -1 when there is none. A limit of 3 leaves out
// the upper storey's wall tops at 5.2, while 100 lies above the whole house.
double highestWall(const std::vector<Solid>& solids, double below) {
    double top = -1;
    for (const Solid& s : solids) {
        if (s.role != Solid::Role::wall) continue;
        for (const Vec3& p : s.positions) {
            if (p.y < below) top = std::max(top, p.y);
        }
    }
    return top;
}

// As the current storey, the ground floor's walls end at their own 2.5. Once a storey is built on
// them they grow by the 0.2 of the slab to 2.7, where the next floor lies.
TEST(SceneBuild, LowerStoreysReachThroughTheSlabAndTheCurrentOneDoesNot) {
    const Project project = twoStoreys(false);
    EXPECT_NEAR(highestWall(build(project, 0, SceneOptions{}), 100), 2.5, 1e-9);
    EXPECT_NEAR(highestWall(build(project, 1, SceneOptions{}), 3), 2.7, 1e-9);
    EXPECT_NEAR(highestWall(build(project, 1, SceneOptions{}), 100), 5.2, 1e-9);
    // With a cut the current storey stops at the cut, the one below is whole.
    const auto cut = build(project, 1, SceneOptions::init(1));
    // The upper floor at 2.7 plus the cut of 1 gives 3.7.
    EXPECT_NEAR(highestWall(cut, 100), 3.7, 1e-9);
    EXPECT_GT(countRole(cut, Solid::Role::wallCap), 0u);
}

TEST(SceneBuild, TheGreySlabOnlyWithoutAPlotAndWithABuilding) {
    const RGB slabColor = RGB::fromBytes(218, 214, 203);
    Project project = twoStoreys(false);
    const auto withSlab = build(project, 0, SceneOptions{});
    ASSERT_TRUE(anyColored(withSlab, slabColor));
    const auto slab =
        std::find_if(withSlab.begin(), withSlab.end(), [&](const Solid& s) { return s.color == slabColor; });
    // The slab reaches 1.2 m past the 10 x 8 outline on each side, giving -1.2 to 11.2 and -1.2 to
    // 9.2. It is 5 cm thick and its top lies 0.2 below the ground floor.
    EXPECT_TRUE(testing::extentOf(*slab).near(testing::box(-1.2, 11.2, -0.25, -0.2, -1.2, 9.2)));
    project.zones.push_back(testing::zone(OutdoorKind::plot, testing::rectangle(-10, -10, 20, 20)));
    EXPECT_FALSE(anyColored(build(project, 0, SceneOptions{}), slabColor));
    // This project has no plot either, yet gets no slab, as a garden wall does not count as a
    // building.
    Level gardenOnly = testing::emptyLevel();
    addWall(gardenOnly, {0, 0}, {10, 0}, WallKind::garden);
    EXPECT_FALSE(anyColored(build(projectWith({gardenOnly}), 0, SceneOptions{}), slabColor));
}

// Two storeys without a cut give two ceilings. An attic roof takes away the upper one, and so does
// a cut at 1.5; the ceiling of the storey below stays in both cases.
TEST(SceneBuild, CeilingsWhereNoCutAndNoAtticRoofPreventThem) {
    SceneOptions options;
    options.showsCeilings = true;
    const auto whole = build(twoStoreys(false), 1, options);
    EXPECT_EQ(countRole(whole, Solid::Role::ceiling), 2u);
    EXPECT_EQ(countRole(build(twoStoreys(true), 1, options), Solid::Role::ceiling),
              1u); // not under the attic roof
    options.cutHeight = 1.5;
    EXPECT_EQ(countRole(build(twoStoreys(false), 1, options), Solid::Role::ceiling),
              1u); // the lower one only
    EXPECT_EQ(countRole(build(twoStoreys(false), 1, SceneOptions{}), Solid::Role::ceiling), 0u);
}

TEST(SceneBuild, UnderAnAtticRoofTheTopStoreysWallsFollowTheRoof) {
    const Project project = twoStoreys(true);
    const auto shape = makeRoofShape(project);
    ASSERT_TRUE(shape);
    const auto solids = build(project, 1, SceneOptions{});
    EXPECT_EQ(countRole(solids, Solid::Role::gable), 0u);
    for (const Solid& s : solids) {
        if (s.role != Solid::Role::wall) continue;
        for (const Vec3& p : s.positions) {
            // 3 cm under the roof on the wall's faces, which lie at most 0.1 m outside its axis.
            if (p.y > 2.7) {
                // The lower storey's walls end at 2.7 and so never get here. On a face 0.1 outside
                // the axis the roof is 0.1 * tan 40°, about 8 cm, lower than over the axis, hence
                // the allowance.
                EXPECT_LE(p.y, shape->height(p.x, p.z) + 0.1 * std::tan(40 * std::numbers::pi / 180));
            }
        }
    }
    // The roof sits on the knee wall, 1 m above the attic floor.
    const auto roof = std::find_if(solids.begin(), solids.end(),
                                   [](const Solid& s) { return s.role == Solid::Role::roof; });
    // At 40° the 0.5 of overhang drops the eaves by about 0.42, so the lowest point is about 3.7 -
    // 0.42 = 3.28.
    EXPECT_NEAR(extentOf(*roof).min.y, 2.7 + 1 - 0.5 * std::tan(40 * std::numbers::pi / 180), 1e-9);
}

TEST(SceneBuild, TheProjectsShuttersWinOverTheCallersColour) {
    // The project sets no shutters, and the colour Facade gives for that case already beats the
    // caller's.
    const RGB lavender = *Facade::shutterColor(std::nullopt);
    SceneOptions options;
    options.shutterColor = RGB::fromBytes(1, 2, 3);
    Project project = twoStoreys(false);
    const auto solids = build(project, 1, options);
    EXPECT_TRUE(anyColored(solids, lavender));
    EXPECT_FALSE(anyColored(solids, RGB::fromBytes(1, 2, 3)));
    project.shutters = "none";
    const auto none = build(project, 1, options);
    // Shutters carry the opening role too, so leaving them out shows in this count.
    EXPECT_EQ(countRole(none, Solid::Role::opening) + 2,
              countRole(solids, Solid::Role::opening)); // two storeys
}

// The selected wall belongs to the ground floor. With top 1 it is still built, but its storey is
// no longer the current one.
TEST(SceneBuild, ASelectedWallIsHighlightedOnlyOnTheCurrentStorey) {
    const Project project = twoStoreys(false);
    SceneOptions options;
    options.accent = RGB::fromBytes(1, 200, 3);
    options.selectedWall = project.levels[0].walls[1].id;
    EXPECT_TRUE(anyColored(build(project, 0, options), options.accent));
    EXPECT_FALSE(anyColored(build(project, 1, options), options.accent));
}

TEST(SceneBuild, FurnitureOfEveryBuiltStoreyAndItsHighlight) {
    Project project = twoStoreys(false);
    project.levels[0].furniture.push_back(
        Furniture::init(Uuid::random(), "sofa3", {3, 3}, 0, 2, 0.9, 0.8, 0));
    project.levels[1].furniture.push_back(Furniture::init(Uuid::random(), "bed2", {5, 4}, 0, 1.6, 2, 0.5, 0));
    EXPECT_GT(countRole(build(project, 0, SceneOptions{}), Solid::Role::furniture), 0u);
    SceneOptions hidden;
    hidden.showsFurniture = false;
    EXPECT_EQ(countRole(build(project, 1, hidden), Solid::Role::furniture), 0u);
    // The piece upstairs stands on the upper floor.
    double lowest = 100;
    for (const Solid& s : build(project, 1, SceneOptions{})) {
        if (s.role != Solid::Role::furniture) continue;
        for (const Vec3& p : s.positions) {
            // The bed is 1.6 wide around x 5 and starts at 4.2, the sofa is 2 wide around x 3 and
            // ends at 4, so 4.1 parts them.
            if (p.x > 4.1) lowest = std::min(lowest, p.y); // the bed, not the sofa
        }
    }
    EXPECT_NEAR(lowest, 2.7, 1e-9);
    SceneOptions selected;
    selected.accent = RGB::fromBytes(1, 200, 3);
    selected.selectedFurniture = project.levels[0].furniture[0].id;
    EXPECT_TRUE(anyColored(build(project, 1, selected), selected.accent)); // below the current storey too
}

// The stair stands on the ground floor and its hole is in the floor above, so clearing the lower
// storey's furniture closes the hole. The counts are compared for difference only, as their size
// depends on how the floor is split into triangles.
TEST(SceneBuild, StairsOpenTheFloorAbove) {
    Project project = testing::twoStoreyHouse();
    const auto floorTriangles = [](const std::vector<Solid>& solids, double atLeast) {
        std::size_t count = 0;
        for (const Solid& s : solids) {
            // The emptiness check must come before front(). The first vertex stands for the height
            // of the whole floor, and an atLeast of 1 leaves out the ground floor.
            if (s.role == Solid::Role::floor && !s.positions.empty() && s.positions.front().y > atLeast) {
                count += s.triangleCount();
            }
        }
        return count;
    };
    const std::size_t holed = floorTriangles(build(project, 1, SceneOptions{}), 1);
    project.levels[0].furniture.clear();
    const std::size_t whole = floorTriangles(build(project, 1, SceneOptions{}), 1);
    EXPECT_NE(holed, whole);
}

TEST(SceneBuild, PeopleOfEveryBuiltStoreyStandOnTheirFloorUnlessLeftOut) {
    Project project = twoStoreys(false);
    project.levels[0].people.push_back(
        Person::init(Uuid::random(), PersonKind::man, {3, 3}, 0, PersonActivity::stand, {}, std::nullopt));
    project.levels[1].people.push_back(
        Person::init(Uuid::random(), PersonKind::child, {6, 4}, 90, PersonActivity::stand, {}, std::nullopt));
    // Gives 100 when no person has a point past fromX, so a missing person fails the checks. From
    // x 2 both people count and the man at x 3 is the lowest; from 5.5 only the child at x 6 is
    // left.
    const auto lowestPersonPoint = [](const std::vector<Solid>& solids, double fromX) {
        double lowest = 100;
        for (const Solid& s : solids) {
            if (s.role != Solid::Role::person) continue;
            for (const Vec3& p : s.positions) {
                if (p.x > fromX) lowest = std::min(lowest, p.y);
            }
        }
        return lowest;
    };
    const auto both = build(project, 1, SceneOptions{});
    for (const Solid& s : both) EXPECT_TRUE(wellFormed(s));
    EXPECT_NEAR(lowestPersonPoint(both, 2), 0, 0.02);   // the man, on the ground floor
    EXPECT_NEAR(lowestPersonPoint(both, 5.5), 2.7, 0.02); // the child, upstairs
    SceneOptions without;
    without.peopleTime = std::nullopt;
    EXPECT_EQ(countRole(build(project, 1, without), Solid::Role::person), 0u);
}

} // namespace
} // namespace tavrelo::SceneBuilder
