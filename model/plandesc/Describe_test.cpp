/*
 * Checks how a project is summed up as a PlanSpec, on small levels drawn in code with openings and
 * furniture at known points. Walls are drawn first, because openings refer to a wall by its id and
 * by a distance along it. Room ids follow the order of detection, so expected ids are mostly
 * looked up from a point inside the room rather than written out. The last two tests hand the
 * description back to build(): one expects the same rooms again, the other expects build() to
 * refuse what describe() accepted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "geometry/OpeningPlacement.hpp"
#include "core/Ring.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/SampleHouse.hpp"
#include "geometry/WallGraph.hpp"
#include "geometry/WallQueries.hpp"
#include "geometry/testing/PlanSketch.hpp"
#include "plandesc/PlanTestSupport.hpp"

namespace tavrelo {
namespace {

using testing::buildErrorOf;

Level levelNamed(const std::string& name) {
    Level level;
    level.id = Uuid::random();
    level.name = name;
    return level;
}

// The points are opposite corners. Rooms that touch along an edge come to share one wall there,
// which the tests on twoRooms() depend on.
void addRoom(Level& level, Vec2 a, Vec2 b) {
    addRectangleRoom(level, a, b, 0.02, 0.1);
}

Project projectOf(std::vector<Level> levels) {
    return Project::init(Uuid::random(), "Maison", std::move(levels));
}

// Finds the wall whichever way it was drawn. Ends are compared exactly, so the points must be
// those the wall was built from. The reference points into level.walls: adding openings leaves it
// valid, adding walls may not.
const Wall& wallThrough(const Level& level, Vec2 a, Vec2 b) {
    for (const Wall& wall : level.walls) {
        const auto ends = wallEnds(level, wall);
        if (ends && ((ends->first == a && ends->second == b) || (ends->first == b && ends->second == a)))
            return wall;
    }
    // Throwing makes a wrong coordinate in a test fail at once, rather than attach an opening to
    // some other wall.
    throw std::logic_error("no such wall");
}

// An opening of the kind on the wall, centred on the point.
void openingAtPoint(Level& level, const Wall& wall, Vec2 centre, OpeningKind kind, double width = 0.8) {
    // The offset counts from the wall's own start, which depends on the drawing direction. The
    // distance has no sign, so the centre must lie on the wall itself.
    const Vec2 start = wallEnds(level, wall)->first;
    level.openings.push_back(
        Opening::init(Uuid::random(), wall.id, kind, Vec2::distance(start, centre), width));
}

// a: 0..4 × 0..3, b: 4..7 × 0..3.
Level twoRooms() {
    Level level = levelNamed("RDC");
    addRoom(level, {0, 0}, {4, 3});
    addRoom(level, {4, 0}, {7, 3});
    return level;
}

// The description's id of the detected room that contains the point.
std::string idOfRoomAt(const Level& level, std::size_t levelIndex, Vec2 point) {
    // Repeats the numbering of describe(): the level's index, then the room's rank in rooms().
    // Detection on the same level gives the same order, so the two ids agree.
    const auto found = rooms(level);
    for (std::size_t r = 0; r < found.size(); ++r) {
        if (ringContains(found[r].polygon, point))
            return "n" + std::to_string(levelIndex) + "p" + std::to_string(r);
    }
    throw std::logic_error("no room there");
}

TEST(Describe, GivesNothingWithoutAClosedRoom) {
    EXPECT_FALSE(PlanSpec::describe(projectOf({})));
    Level open = levelNamed("RDC");
    // Three points joined by two walls enclose nothing, so the level has no room and the
    // description is empty.
    testing::drawChain(open, {{0, 0}, {4, 0}, {4, 3}});
    EXPECT_FALSE(PlanSpec::describe(projectOf({open})));

    Level upper = levelNamed("Étage 1");
    addRoom(upper, {0, 0}, {4, 3});
    const auto spec = PlanSpec::describe(projectOf({open, upper}));
    ASSERT_TRUE(spec);
    // The open ground floor is dropped, but the remaining level keeps its index in the project:
    // its room is n1p0, not n0p0.
    ASSERT_EQ(spec->levels.size(), 1u);
    EXPECT_EQ(spec->levels[0].name, "Étage 1");
    EXPECT_EQ(spec->levels[0].rooms.at(0).id, "n1p0");
}

TEST(Describe, WritesRoomsAsRoundedRectanglesWithTheirLabels) {
    Level level = levelNamed("RDC");
    // Ceiling height is copied as it is, so the third decimal must survive.
    level.ceilingHeight = 2.655;
    // The width is rounded after the subtraction: 4.008 - 0.004 = 4.004 gives 4. Rounding the
    // edges first would give 4.01 - 0 = 4.01.
    addRoom(level, {0.004, 0}, {4.008, 3.004});
    RoomLabel label = RoomLabel::init(Uuid::random(), "Séjour", {2, 1.5});
    label.kind = "living";
    label.floor = "oak";
    level.labels.push_back(label);
    // This label lies outside the room and must not replace "Séjour".
    level.labels.push_back(RoomLabel::init(Uuid::random(), "Dehors", {20, 20}));
    const auto spec = PlanSpec::describe(projectOf({level}));
    ASSERT_TRUE(spec);
    const PlanSpec::LevelSpec& described = spec->levels.at(0);
    EXPECT_EQ(described.name, "RDC");
    EXPECT_EQ(described.ceilingHeight, 2.655);
    ASSERT_EQ(described.rooms.size(), 1u);
    const PlanSpec::RoomSpec& room = described.rooms[0];
    EXPECT_EQ(room.id, "n0p0");
    EXPECT_EQ(room.name, "Séjour");
    EXPECT_EQ(room.type, "living");
    EXPECT_EQ(room.floor, "oak");
    EXPECT_EQ(room.x, 0);
    EXPECT_EQ(room.y, 0);
    EXPECT_EQ(room.width, 4);
    EXPECT_EQ(room.depth, 3);
    // A described level always carries these three lists, even empty; people is left absent.
    EXPECT_TRUE(described.doors && described.doors->empty());
    EXPECT_TRUE(described.windows && described.windows->empty());
    EXPECT_TRUE(described.furniture && described.furniture->empty());
    EXPECT_FALSE(described.people);
    EXPECT_EQ(spec->name, "Maison");
    EXPECT_FALSE(spec->roof || spec->outdoor || spec->facadePaint || spec->ambiance || spec->shutters ||
                 spec->clips);
}

TEST(Describe, TiesDoorsToTheRoomsBesideTheirWall) {
    Level level = twoRooms();
    const Wall& shared = wallThrough(level, {4, 0}, {4, 3});
    openingAtPoint(level, shared, {4, 1.5}, OpeningKind::door);
    // 0.09 m along a 3 m wall is 0.03, which is raised to the lowest position, 0.05.
    openingAtPoint(level, shared, {4, 0.09}, OpeningKind::passage);
    // 2.91 / 3 = 0.97 is lowered to the highest position, 0.95, and the width 1.004 rounds to 1.
    openingAtPoint(level, shared, {4, 2.91}, OpeningKind::slidingDoor, 1.004);
    // This wall borders only the right-hand room, so the door leads outside. It is 1 m from the
    // west end of a 3 m side, hence 0.33.
    openingAtPoint(level, wallThrough(level, {4, 3}, {7, 3}), {5, 3}, OpeningKind::garageDoor, 2.4);
    const auto spec = PlanSpec::describe(projectOf({level}));
    const auto& doors = *spec->levels.at(0).doors;
    ASSERT_EQ(doors.size(), 4u);

    // Comparing the ids as text matches the order of detection only while the room numbers have
    // one digit: "n0p10" sorts before "n0p2".
    const std::string a = idOfRoomAt(level, 0, {1, 1});
    const std::string b = idOfRoomAt(level, 0, {5, 1});
    // In the order the rooms are detected.
    EXPECT_EQ(doors[0].between, (a < b ? std::vector<std::string>{a, b} : std::vector<std::string>{b, a}));
    // The two rooms already identify the wall, so a side is written only for doors to the outside.
    EXPECT_FALSE(doors[0].side);
    EXPECT_EQ(doors[0].kind, "door");
    EXPECT_EQ(doors[0].width, 0.8);
    // Counted from (4, 0), the end with the smaller x + y: 1.5 / 3 = 0.5.
    EXPECT_EQ(doors[0].position, 0.5);
    EXPECT_EQ(doors[1].position, 0.05); // 3 % from the north end
    EXPECT_EQ(doors[1].kind, "passage");
    EXPECT_EQ(doors[2].position, 0.95);
    EXPECT_EQ(doors[2].width, 1);

    EXPECT_EQ(doors[3].between, (std::vector<std::string>{b, "outside"}));
    // The wall lies at y = 3, the largest y of the room's box, and y grows southwards.
    EXPECT_EQ(doors[3].side, "south");
    EXPECT_EQ(doors[3].kind, "garageDoor");
    EXPECT_EQ(doors[3].position, 0.33);
}

TEST(Describe, CountsADiagonalDoorFromTheEndWithTheSmallerX) {
    // A square cut by its diagonal from (4, 0) to (0, 4): both ends have x + y = 4.
    for (const bool reversed : {false, true}) {
        // Each pass draws the same square and the same door; only the direction of the diagonal
        // changes, and with it the end the offset counts from.
        testing::PlanSketch sketch;
        sketch.level.name = "RDC";
        const Uuid nw = sketch.point(0, 0), ne = sketch.point(4, 0), se = sketch.point(4, 4),
                   sw = sketch.point(0, 4);
        sketch.wall(nw, ne);
        sketch.wall(ne, se);
        sketch.wall(se, sw);
        sketch.wall(sw, nw);
        const Uuid diagonal =
            reversed ? sketch.wall(sw, ne, WallKind::partition) : sketch.wall(ne, sw, WallKind::partition);
        // The diagonal of a 4 by 4 square: the square root of 16 + 16, about 5.66.
        const double length = std::sqrt(32.0);
        // A quarter of the way from (0, 4).
        const double offset = reversed ? length / 4 : 3 * length / 4;
        sketch.level.openings.push_back(
            Opening::init(Uuid::random(), diagonal, OpeningKind::door, offset, 0.8));
        const auto spec = PlanSpec::describe(projectOf({sketch.level}));
        ASSERT_TRUE(spec);
        const auto& doors = *spec->levels.at(0).doors;
        ASSERT_EQ(doors.size(), 1u);
        EXPECT_EQ(doors[0].between.size(), 2u);
        // Both passes put the door at (1, 3). The tie on x + y is settled by the smaller x, so the
        // position counts from (0, 4) and is 0.25 either way.
        EXPECT_EQ(doors[0].position, 0.25) << (reversed ? "reversed" : "forward");
    }
}

TEST(Describe, WritesWindowsForTheFirstRoomAlongTheirWall) {
    Level level = twoRooms();
    // A window on a shared wall is written once, for whichever room is detected first. The wall is
    // the east side of the left room and the west side of the right one, so the expected side
    // depends on that order.
    openingAtPoint(level, wallThrough(level, {4, 0}, {4, 3}), {4, 1}, OpeningKind::fixedWindow);
    openingAtPoint(level, wallThrough(level, {0, 0}, {4, 0}), {1, 0}, OpeningKind::window, 1.234);
    // back() is the window just added on the north wall. Its sill of 0.905 rounds up to 0.91.
    level.openings.back().sill = 0.905;
    const auto spec = PlanSpec::describe(projectOf({level}));
    const auto& windows = *spec->levels.at(0).windows;
    ASSERT_EQ(windows.size(), 2u);
    const bool aFirst = idOfRoomAt(level, 0, {1, 1}) == "n0p0";
    EXPECT_EQ(windows[0].room, "n0p0");
    EXPECT_EQ(windows[0].side, aFirst ? "east" : "west");
    // 1 m from the north end of a 3 m side; the fraction is the same seen from either room.
    EXPECT_EQ(windows[0].position, 0.33);
    EXPECT_EQ(windows[0].kind, "fixedWindow");
    EXPECT_EQ(windows[1].room, idOfRoomAt(level, 0, {1, 1}));
    EXPECT_EQ(windows[1].side, "north");
    EXPECT_EQ(windows[1].position, 0.25);
    EXPECT_EQ(windows[1].width, 1.23);
    // The test sets no height, so this one comes from Opening::init.
    EXPECT_EQ(windows[1].height, 1.25);
    EXPECT_EQ(windows[1].sill, 0.91);
}

TEST(Describe, LeavesOutGatesAndOpeningsAwayFromEveryRoom) {
    Level level = twoRooms();
    // The gate is left out by its kind, before its wall is even looked up.
    testing::drawChain(level, {{10, 0}, {20, 0}}, 0.05, WallKind::fence);
    // A bearing wall with no room on either side: the door on it has nothing to be tied to.
    testing::drawChain(level, {{10, 5}, {20, 5}}, 0.05, WallKind::bearing);
    const auto fence = addOpening(level, OpeningKind::gate, {15, 0}, 0.1);
    const auto loose = addOpening(level, OpeningKind::door, {15, 5}, 0.1);
    // Without this check the empty lists below could simply mean that no opening had been placed.
    ASSERT_TRUE(fence && loose);
    // The random wall id matches no wall, so the lookup fails and the opening is skipped.
    level.openings.push_back(Opening::init(Uuid::random(), Uuid::random(), OpeningKind::door, 1));
    const auto spec = PlanSpec::describe(projectOf({level}));
    EXPECT_TRUE(spec->levels.at(0).doors->empty());
    EXPECT_TRUE(spec->levels.at(0).windows->empty());
}

TEST(Describe, PlacesFurnitureByRoomAndOutsideOnlyOnTheGroundFloor) {
    Level ground = twoRooms();
    // Inside the right-hand room, whose box starts at x = 4: 5.254 - 4 = 1.254 is written as 1.25.
    // The rotation is not rounded.
    ground.furniture.push_back(Furniture::init(Uuid::random(), "sofa", {5.254, 1.5}, 90.125, 2, 0.9, 0.8, 0));
    // In no room, so it is written in plan coordinates, but only for the level at index 0.
    ground.furniture.push_back(Furniture::init(Uuid::random(), "sofa", {-3.333, 8}, 0, 2, 0.9, 0.8, 0));
    Level upper = twoRooms();
    upper.name = "Étage 1";
    // Both levels hold the same two pieces, so the single piece expected upstairs shows that the
    // outside one was dropped.
    upper.furniture = ground.furniture;
    const auto spec = PlanSpec::describe(projectOf({ground, upper}));
    ASSERT_EQ(spec->levels.size(), 2u);
    const auto& below = *spec->levels[0].furniture;
    ASSERT_EQ(below.size(), 2u);
    EXPECT_EQ(below[0].item, "sofa");
    EXPECT_EQ(below[0].room, idOfRoomAt(ground, 0, {5, 1}));
    EXPECT_EQ(below[0].x, 1.25);
    EXPECT_EQ(below[0].y, 1.5);
    EXPECT_EQ(below[0].rotation, 90.125);
    EXPECT_FALSE(below[1].room);
    EXPECT_EQ(below[1].x, -3.33);
    EXPECT_EQ(below[1].y, 8);
    ASSERT_EQ(spec->levels[1].furniture->size(), 1u);
    // The lookup is made with level index 0, so substr(2) removes its "n0" and "n1" takes its
    // place.
    EXPECT_EQ(spec->levels[1].furniture->at(0).room, "n1" + idOfRoomAt(upper, 0, {5, 1}).substr(2));
}

TEST(Describe, WritesTheRoofFacadeShuttersAndOutdoorSurfaces) {
    Level ground = twoRooms();
    // The facade paint is read from the first bearing wall of the ground floor. With the kind set
    // on all of them, that is walls[0], painted just below.
    for (Wall& wall : ground.walls) wall.kind = WallKind::bearing;
    ground.walls[0].paint = "blue-grey";
    Project project = projectOf({ground});
    project.shutters = "olive";
    // A custom roof comes out as a gable without its per-side slopes, and attic is written only
    // when true: false gives an absent value.
    const struct {
        Roof roof;
        PlanSpec::RoofSpec expected;
    } roofs[] = {
        {Roof{RoofKind::custom, 42.5, 0.4, 2, false, 1.2, std::vector<double>{40, 0, 40, 0}, "zinc"},
         PlanSpec::RoofSpec{"gable", 42.5, std::nullopt, std::nullopt, "zinc"}},
        {Roof{RoofKind::hip, 30, 0.4, {}, true},
         PlanSpec::RoofSpec{"hip", 30, true, std::nullopt, std::nullopt}},
    };
    for (const auto& r : roofs) {
        project.roof = r.roof;
        const auto spec = PlanSpec::describe(project);
        ASSERT_TRUE(spec->roof);
        // Comparing the encoded text covers the fields that are written in one check.
        EXPECT_EQ(encodeJson(*spec->roof), encodeJson(r.expected));
        EXPECT_EQ(spec->facadePaint, "blue-grey");
        EXPECT_EQ(spec->shutters, "olive");
    }

    // The house starts at (0, 0), so the west margin is 5 and the north margin 3.
    project.zones.push_back(OutdoorZone::initRectangle(OutdoorKind::plot, {-5, -3}, {20, 20}));
    project.zones.push_back(
        OutdoorZone::init(Uuid::random(), OutdoorKind::pool, {{8, 5}, {12.004, 5}, {10, 9.006}}));
    // A zone without points has no bounding box and is left out of the list.
    project.zones.push_back(OutdoorZone::init(Uuid::random(), OutdoorKind::lawn, {}));
    const auto spec = PlanSpec::describe(project);
    ASSERT_TRUE(spec->outdoor);
    EXPECT_EQ(spec->outdoor->plotMargin, 3); // the smaller of the west and north margins
    // Only the pool remains: the plot is expressed by the margin alone, and the empty lawn is
    // dropped.
    ASSERT_EQ(spec->outdoor->zones->size(), 1u);
    const PlanSpec::ZoneSpec& pool = spec->outdoor->zones->at(0);
    EXPECT_EQ(pool.kind, "pool");
    EXPECT_EQ(pool.x, 8);
    EXPECT_EQ(pool.y, 5);
    // The triangle is reduced to its box: 12.004 - 8 = 4.004 gives 4, and 9.006 - 5 = 4.006 gives
    // 4.01.
    EXPECT_EQ(pool.width, 4);
    EXPECT_EQ(pool.depth, 4.01);
    EXPECT_FALSE(spec->outdoor->fences || spec->outdoor->relief);

    project.zones = {OutdoorZone::initRectangle(OutdoorKind::plot, {-0.4, -0.4}, {20, 20})};
    // Both margins are 0.4 and are raised to the minimum of 1. The margin alone is enough for the
    // outdoor part to be present.
    EXPECT_EQ(PlanSpec::describe(project)->outdoor->plotMargin, 1);
    EXPECT_FALSE(PlanSpec::ZoneSpec::describe(OutdoorZone::init(Uuid::random(), OutdoorKind::lawn, {})));
}

// Per room name: its area and the number of openings on its walls.
std::map<std::string, std::pair<double, std::size_t>> roomsWithOpenings(const Level& level) {
    // Keyed by name, so rooms with equal names, or several without one, would merge into one
    // entry.
    std::map<std::string, std::pair<double, std::size_t>> summary;
    const auto found = rooms(level);
    for (const Room& room : found) summary[room.name.value_or("")] = {room.area, 0};
    for (const Opening& opening : level.openings) {
        // An opening on a shared wall counts once for each room beside it. findWall is
        // dereferenced unchecked, so each opening must refer to a wall of this level.
        for (const Room& room : roomsAlongWall(level, *findWall(level, opening.wallID), found)) {
            ++summary[room.name.value_or("")].second;
        }
    }
    return summary;
}

TEST(Describe, TheSampleHouseBuildsBackIntoTheSameRooms) {
    Project sample = sampleHouse();
    sample.roof = Roof{RoofKind::hip, 35, 0.4, {}, true, {}, {}, "slate"};
    // A reference into the sample, so the openings added below are part of what gets described.
    Level& level = sample.levels[0];
    // A door between every two rooms that share a wall, and a window on every outer wall.
    for (const Wall& wall : std::vector<Wall>(level.walls)) {
        const auto ends = *wallEnds(level, wall);
        // Half the sum of the ends is the midpoint, which lies on the wall, so a small search
        // distance is enough.
        const Vec2 middle = (ends.first + ends.second) * 0.5;
        addOpening(level, wall.kind == WallKind::bearing ? OpeningKind::window : OpeningKind::door, middle,
                   0.01);
    }
    // Confirms that there are as many openings as walls, so none was refused before the comparison
    // starts.
    ASSERT_EQ(level.openings.size(), level.walls.size());
    const auto spec = PlanSpec::describe(sample);
    ASSERT_TRUE(spec);
    // The description goes through its text form and back, so encoding and parsing are tested
    // along with building.
    const auto rebuilt = PlanSpec::parse(spec->encode()).build("Rez-de-chaussée", testing::testItems());
    EXPECT_TRUE(rebuilt.warnings.empty()) << ::testing::PrintToString(rebuilt.warnings);

    const auto before = roomsWithOpenings(level);
    const auto after = roomsWithOpenings(rebuilt.project.levels.at(0));
    // Six entries also show that the six names differ, since equal ones would have merged.
    ASSERT_EQ(before.size(), 6u);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, measures] : before) {
        ASSERT_TRUE(after.contains(name)) << name;
        // The tolerance absorbs floating-point error but not a moved wall: shifting a 1 m edge by
        // one centimetre changes the area by 0.01.
        EXPECT_NEAR(after.at(name).first, measures.first, 1e-4) << name;
        EXPECT_EQ(after.at(name).second, measures.second) << name;
    }
    // The 0.4 is not part of the description, so equality also requires build() to supply that
    // same value.
    EXPECT_EQ(rebuilt.project.roof, sample.roof);
    EXPECT_EQ(rebuilt.project.name, sample.name);
}

TEST(Describe, CanWriteWhatBuildingRefuses) {
    // An L-shaped room round a square one: the L's box covers the square.
    Level level = levelNamed("RDC");
    testing::drawChain(level, {{0, 0}, {6, 0}, {6, 3}, {3, 3}, {3, 6}, {0, 6}, {0, 0}});
    // These walls start and end on corners of the L and close the square from (3, 3) to (6, 6).
    // The L's box runs from (0, 0) to (6, 6) and so contains it.
    testing::drawChain(level, {{6, 3}, {6, 6}, {3, 6}});
    const auto overlapping = PlanSpec::describe(projectOf({level}));
    ASSERT_TRUE(overlapping);
    const auto& described = overlapping->levels.at(0).rooms;
    ASSERT_EQ(described.size(), 2u);
    // describe() reports each room's box without comparing them; the overlap is found only when
    // building.
    EXPECT_EQ(buildErrorOf([&] { overlapping->build("RDC", {}); }),
              "Les pièces « " + described[0].id + " » et « " + described[1].id + " » se chevauchent.");

    Level crowded = levelNamed("RDC");
    // Sixty-one rooms of 3 m in a row, one more than a level may have when built. They share edges
    // but do not overlap, so the count is the reason for the refusal.
    for (int i = 0; i < 61; ++i) addRoom(crowded, {i * 3.0, 0}, {i * 3.0 + 3, 3});
    EXPECT_EQ(buildErrorOf([&] { PlanSpec::describe(projectOf({crowded}))->build("RDC", {}); }),
              "Un niveau doit avoir de 1 à 60 pièces.");

    Level small = twoRooms();
    // Seven copies of a valid level, one above the limit of six; describe() itself sets no limit
    // on levels.
    const auto tall = PlanSpec::describe(projectOf(std::vector<Level>(7, small)));
    EXPECT_EQ(buildErrorOf([&] { tall->build("RDC", {}); }), "Le plan doit avoir de 1 à 6 niveaux.");
}

} // namespace
} // namespace tavrelo
