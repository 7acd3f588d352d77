/*
 * Runs pointer drags through the editor store on one small plan: a begin call picks what moves,
 * updates show the live state, and ending or cancelling closes the drag. The rule behind most
 * expectations is that each update starts again from the project as it was at the beginning, so
 * displacements do not add up. While a drag runs nothing is written and no undo step is made;
 * ending one that changed something gives one of each, and cancelling gives back the starting
 * project.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "store/testing/StoreFixture.hpp"

namespace tavrelo {
namespace {

using testing::PlanSketch;
using testing::sameButDate;

// A 4 × 3 m room with a door in its south wall, a free partition from (6, 0) to (8, 0), a table, two grouped
// chairs far from everything, a walking person, an off-grid lawn and a mound; an empty storey above.
struct DragPlan {
    Project project;
    Uuid southWest, southEast, northEast, freeEnd, door, table, chairA, chairB, person, lawn, mound;

    DragPlan() {
        PlanSketch s;
        southWest = s.point(0, 0);
        southEast = s.point(4, 0);
        northEast = s.point(4, 3);
        const Uuid ne = northEast, nw = s.point(0, 3);
        const Uuid south = s.wall(southWest, southEast);
        s.wall(southEast, ne);
        s.wall(ne, nw);
        s.wall(nw, southWest);
        freeEnd = s.point(6, 0);
        s.wall(freeEnd, s.point(8, 0), WallKind::partition);
        // Offset 2 on a 4 m wall that starts at the south-west corner puts the door at (2, 0). The
        // drag tests measure its movement from that corner.
        s.level.openings.push_back(Opening::init(Uuid::random(), south, OpeningKind::door, 2));
        door = s.level.openings.back().id;
        s.level.furniture.push_back(Furniture::init(Uuid::random(), "table", {2, 1.5}, 0, 1, 1, 0.75, 0));
        table = s.level.furniture.back().id;
        const Uuid group = Uuid::random();
        for (const double x : {20.0, 21.0}) {
            s.level.furniture.push_back(Furniture::init(Uuid::random(), "chaise", {x, 20}, 0, 0.5, 0.5, 0.9, 0));
            s.level.furniture.back().group = group;
        }
        chairA = s.level.furniture[1].id;
        chairB = s.level.furniture[2].id;
        s.level.people.push_back(Person::init(Uuid::random(), PersonKind::man, {1, 1}, 0, PersonActivity::walk,
                                              {{1, 2}, {2, 2}}, std::nullopt));
        person = s.level.people.back().id;
        // The ground storey is complete before the project is made from it; zones and relief
        // belong to the project and are set afterwards.
        project = testing::projectWith(s.level);
        project.levels.push_back(testing::emptyStorey("Étage"));
        // The 3 cm off the grid are deliberate: they tell a corner placed on the grid from a whole
        // zone moved by a grid step, which would look alike on an aligned lawn.
        project.zones = {OutdoorZone::initRectangle(OutdoorKind::lawn, {10.03, 0.03}, {12.03, 2.03})};
        lawn = project.zones[0].id;
        project.relief = {Mound::init(Uuid::random(), {15, 15}, 4, 1)};
        mound = project.relief[0].id;
    }
};

class DragTest : public testing::StoreTest {
protected:
    // The plan is a member, so it is fully built before this body runs and can be handed to the
    // store. Tests later compare against this untouched copy.
    DragTest() { start(plan.project); }

    void setMagnetism(bool on) {
        store().editOptions([&](DisplayOptions& options) { options.magnetism = on; });
    }
    const Level& ground() { return store().project().levels[0]; }
    Vec2 furniturePosition(const Uuid& id) {
        for (const Furniture& item : ground().furniture)
            if (item.id == id) return item.position;
        // Reported without stopping, because the fatal assertions of the test library cannot be
        // used in a function that returns a value.
        ADD_FAILURE() << "no such piece";
        return {};
    }
    std::optional<Vec2> pointAt(const Uuid& id) { return pointPosition(ground(), id); }

    DragPlan plan;
};

void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

TEST_F(DragTest, EachStateComesFromTheBaseAndTheEndRecordsOneStep) {
    EditorStore& s = store();
    s.beginMoundDrag(plan.mound);
    ASSERT_TRUE(s.isDragging());
    s.updateDrag({1, 0}, {16, 15}, 0.1);
    // Measured from the start, not from the previous update: 15 + 0.5 gives 15.5, while adding up
    // both displacements would give 16.5.
    s.updateDrag({0.5, 0}, {15.5, 15}, 0.1);
    expectNear(s.project().relief[0].center, {15.5, 15}, "mound");
    EXPECT_EQ(writes(), 0u);
    EXPECT_EQ(s.undoDepth(), 0u);
    s.endDrag();
    EXPECT_FALSE(s.isDragging());
    EXPECT_FALSE(s.dragTarget());
    EXPECT_EQ(s.undoDepth(), 1u);
    EXPECT_EQ(writes(), 1u);
    s.undo();
    EXPECT_TRUE(sameButDate(s.project(), plan.project));
}

TEST_F(DragTest, FurnitureMovesWithItsGroupOnTheGridOrExactly) {
    EditorStore& s = store();
    struct Case {
        const char* what;
        bool magnetism;
        Uuid grabbed;
        Vec2 displacement;
        Vec2 moved;
        std::set<Uuid> movers;
    };
    // With the grid on, the table's target (2.123, 1.956) becomes (2.1, 1.95), a step of 5 cm. For
    // the chairs either one may be grabbed: both move by the same amount, and so keep their
    // distance.
    const std::vector<Case> cases{
        {"free, off the grid", false, plan.table, {0.123, 0.456}, {0.123, 0.456}, {plan.table}},
        {"on the grid, nothing near", true, plan.table, {0.123, 0.456}, {0.1, 0.45}, {plan.table}},
        {"a group member", false, plan.chairB, {1, 2}, {1, 2}, {plan.chairA, plan.chairB}},
        {"a group member on the grid", true, plan.chairA, {1.02, 1.98}, {1, 2}, {plan.chairA, plan.chairB}},
    };
    for (const Case& c : cases) {
        setMagnetism(c.magnetism);
        const Project before = s.project();
        s.beginFurnitureDrag(c.grabbed);
        s.updateDrag(c.displacement, {0, 0}, 0.01);
        // Goes through all the furniture, so a piece moving that should have stayed fails too.
        // Cancelling then gives the next case the same starting plan.
        for (const Furniture& item : before.levels[0].furniture) {
            const bool moves = c.movers.contains(item.id);
            expectNear(furniturePosition(item.id), moves ? item.position + c.moved : item.position, c.what);
        }
        s.cancelDrag();
        EXPECT_TRUE(s.project() == before) << c.what;
    }
}

TEST_F(DragTest, FurnitureSnapsAlongTheAxisItNearsAndKeepsTheGridOnTheOther) {
    EditorStore& s = store();
    const int ticks = s.alignmentTick();
    s.beginFurnitureDrag(plan.table);
    // The table's west side (x 1.5) comes within 2 cm of the west wall's inner face (x 0.1).
    s.updateDrag({-1.38, 0.123}, {0, 0}, 0.05);
    // Across, the west side would stand at 1.5 - 1.38 = 0.12 and is drawn to 0.1, which puts the
    // centre of the 1 m wide table at 0.6. Along y nothing is near, so 1.623 goes to the grid at
    // 1.6. The grid alone would also turn 0.62 into 0.6, so it is the guides and the tick that
    // show an alignment.
    expectNear(furniturePosition(plan.table), {0.6, 1.6}, "table");
    EXPECT_FALSE(s.guides().empty());
    EXPECT_EQ(s.alignmentTick(), ticks + 1);
    s.endDrag();
    EXPECT_TRUE(s.guides().empty());
}

TEST_F(DragTest, ZoneCornersLandOnTheGridWhileWholeZonesKeepTheirOffset) {
    EditorStore& s = store();
    const std::vector<Vec2> start = plan.project.zones[0].polygon;
    struct Case {
        const char* what;
        bool magnetism;
        std::optional<int> corner;
        std::vector<Vec2> polygon;
    };
    // Zones use a 10 cm grid. A dragged corner is rounded itself: (10.29, 0.17) becomes (10.3,
    // 0.2). For a whole zone the displacement is rounded, to (0.3, 0.1), so that corner ends at
    // (10.33, 0.13) and keeps its 3 cm offset.
    const Vec2 d{0.26, 0.14};
    const auto shifted = [&](Vec2 by) {
        std::vector<Vec2> moved = start;
        for (Vec2& v : moved) v = v + by;
        return moved;
    };
    std::vector<Vec2> corner = start;
    corner[0] = {10.3, 0.2};
    std::vector<Vec2> freeCorner = start;
    freeCorner[0] = start[0] + d;
    const std::vector<Case> cases{
        {"corner on the grid", true, 0, corner},
        {"corner free", false, 0, freeCorner},
        {"whole zone by a grid step", true, std::nullopt, shifted({0.3, 0.1})},
        {"whole zone free", false, std::nullopt, shifted(d)},
        {"corner past the polygon", true, 7, shifted({0.3, 0.1})},
        {"negative corner", true, -1, shifted({0.3, 0.1})},
    };
    for (const Case& c : cases) {
        setMagnetism(c.magnetism);
        s.beginZoneDrag(plan.lawn, c.corner);
        s.updateDrag(d, {0, 0}, 0.1);
        const std::vector<Vec2>& polygon = s.project().zones[0].polygon;
        ASSERT_EQ(polygon.size(), c.polygon.size()) << c.what;
        for (std::size_t i = 0; i < polygon.size(); ++i) expectNear(polygon[i], c.polygon[i], c.what);
        s.cancelDrag();
    }
}

TEST_F(DragTest, BeginningNeedsItsObjectNoRunningDragAndUnlockedWallsForPointsAndOpenings) {
    EditorStore& s = store();
    struct Case {
        const char* what;
        bool locked;
        std::function<void()> begin;
        bool starts;
    };
    // Locked walls hold back points and openings only. The missing cases for people, zones and
    // mounds pass the id of an object of another kind, so an id that exists elsewhere in the plan
    // must be refused too.
    const std::vector<Case> cases{
        {"points", false, [&] { s.beginPointsDrag({plan.freeEnd}); }, true},
        {"points, locked", true, [&] { s.beginPointsDrag({plan.freeEnd}); }, false},
        {"no points", false, [&] { s.beginPointsDrag({}); }, false},
        {"opening", false, [&] { s.beginOpeningDrag(plan.door); }, true},
        {"opening, locked", true, [&] { s.beginOpeningDrag(plan.door); }, false},
        {"furniture, locked", true, [&] { s.beginFurnitureDrag(plan.table); }, true},
        {"missing furniture", false, [&] { s.beginFurnitureDrag(Uuid::random()); }, false},
        {"person, locked", true, [&] { s.beginPersonDrag(plan.person); }, true},
        {"missing person", false, [&] { s.beginPersonDrag(plan.table); }, false},
        {"zone, locked", true, [&] { s.beginZoneDrag(plan.lawn, std::nullopt); }, true},
        {"missing zone", false, [&] { s.beginZoneDrag(plan.mound, std::nullopt); }, false},
        {"mound, locked", true, [&] { s.beginMoundDrag(plan.mound); }, true},
        {"missing mound", false, [&] { s.beginMoundDrag(plan.lawn); }, false},
        {"zone upstairs", false, [&] { s.selectLevel(1); s.beginZoneDrag(plan.lawn, 0); }, false},
    };
    for (const Case& c : cases) {
        // Returns to the ground storey before each case, since the last one goes upstairs, where a
        // zone drag must not start.
        s.selectLevel(0);
        s.editOptions([&](DisplayOptions& options) { options.wallsLocked = c.locked; });
        c.begin();
        EXPECT_EQ(s.isDragging(), c.starts) << c.what;
        EXPECT_EQ(s.dragTarget().has_value(), c.starts) << c.what;
        if (!c.starts) continue;
        // A second begin while one runs changes nothing.
        const DragTarget::Kind kind = s.dragTarget()->kind;
        s.beginMoundDrag(plan.mound);
        // Two kinds are tried because a case already dragging a mound or furniture could not show
        // a takeover by its own kind.
        s.beginFurnitureDrag(plan.table);
        EXPECT_EQ(s.dragTarget()->kind, kind) << c.what;
        s.endDrag();
        EXPECT_FALSE(s.isDragging()) << c.what;
    }
    EXPECT_EQ(s.undoDepth(), 0u);
    EXPECT_EQ(writes(), 0u); // drags that moved nothing record and write nothing
}

TEST_F(DragTest, AWallEndDroppedOnAnotherPointMergesThemInOneStep) {
    EditorStore& s = store();
    setMagnetism(false);
    const std::size_t pointsBefore = ground().points.size();
    s.beginPointsDrag({plan.freeEnd});
    EXPECT_EQ(s.draggedPointIDs(), std::set<Uuid>{plan.freeEnd});
    // Lands about 6 mm from the room's corner at (4, 0). With magnetism off the live point stays
    // exactly there, so the join seen afterwards comes from ending the drag and not from snapping.
    s.updateDrag({-1.996, 0.004}, {4.004, 0.004}, 0.05);
    expectNear(*pointAt(plan.freeEnd), {4.004, 0.004}, "live point");
    s.endDrag();
    EXPECT_EQ(ground().points.size(), pointsBefore - 1);
    const bool joined = std::any_of(ground().walls.begin(), ground().walls.end(), [&](const Wall& wall) {
        // The room's corner is the point that survives: the partition now refers to its id and the
        // dragged end is gone. Either end is accepted.
        return wall.kind == WallKind::partition && (wall.start == plan.southEast || wall.end == plan.southEast);
    });
    EXPECT_TRUE(joined);
    EXPECT_TRUE(s.draggedPointIDs().empty());
    EXPECT_EQ(s.undoDepth(), 1u);
    EXPECT_EQ(writes(), 1u);
    s.undo();
    EXPECT_TRUE(sameButDate(s.project(), plan.project));
}

TEST_F(DragTest, PointsSnapWithMagnetismAndCarryTheirOpenings) {
    EditorStore& s = store();
    // The room's east side moved 1 m east: the door on the south wall keeps its distance from the start.
    s.beginPointsDrag({plan.southEast, plan.northEast});
    s.updateDrag({1.03, 0.02}, {5.03, 0}, 0.05);
    expectNear(*pointAt(plan.southEast), {5, 0}, "snapped to the grid");
    ASSERT_EQ(ground().openings.size(), 1u);
    // The south wall grows from 4 to 5 m, but its start stays put, so an offset of 2 m still means
    // the same place.
    EXPECT_NEAR(ground().openings[0].offset, 2, 1e-9);
    s.endDrag();
    EXPECT_EQ(s.undoDepth(), 1u);
    // The walls keep their order through the weld, so the step holds only the moved points.
    const auto wallIds = [](const Level& level) {
        std::vector<Uuid> ids;
        for (const Wall& wall : level.walls) ids.push_back(wall.id);
        return ids;
    };
    // Comparing the lists compares the order too.
    EXPECT_EQ(wallIds(ground()), wallIds(plan.project.levels[0]));
}

TEST_F(DragTest, PeopleMoveWithTheirPathAndOpeningsFollowThePointer) {
    EditorStore& s = store();
    s.beginPersonDrag(plan.person);
    s.updateDrag({0.5, -0.25}, {0, 0}, 0.1);
    const Person& moved = ground().people[0];
    expectNear(moved.position, {1.5, 0.75}, "person");
    ASSERT_EQ(moved.path.size(), 2u);
    // The path is stored in plan coordinates, not relative to the person, so each of its points
    // has to receive the same displacement: (1, 2) becomes (1.5, 1.75).
    expectNear(moved.path[0], {1.5, 1.75}, "path");
    expectNear(moved.path[1], {2.5, 1.75}, "path");
    s.endDrag();

    s.beginOpeningDrag(plan.door);
    s.updateDrag({-1, 0}, {1.2, 0.05}, 0.1);
    // An opening goes by the pointer, the second argument: its nearest place on the south wall is
    // 1.2 m from the start. The displacement of -1 would have given 1.
    EXPECT_NEAR(ground().openings[0].offset, 1.2, 1e-9);
    s.updateDrag({0, 5}, {2, 5}, 0.1); // nowhere near a wall: stays where the base had it
    // Back to 2 and not left at 1.2, because the update starts from the base and not from the last
    // live state. Ending there changes nothing, so the only undo step is the person's.
    EXPECT_NEAR(ground().openings[0].offset, 2, 1e-9);
    s.endDrag();
    EXPECT_EQ(s.undoDepth(), 1u); // the opening drag ended where it began
}

TEST_F(DragTest, CancelRestoresTheBaseExactly) {
    EditorStore& s = store();
    s.undo(); // nothing to undo: the store is as made
    s.beginPointsDrag({plan.freeEnd});
    s.updateDrag({-1.97, 0.03}, {4.03, 0.03}, 0.05);
    EXPECT_FALSE(s.guides().empty());
    s.cancelDrag();
    EXPECT_FALSE(s.isDragging());
    // Full equality, where the tests that undo compare without the date: cancelling must bring
    // back the project as it was, date included.
    EXPECT_TRUE(s.project() == plan.project);
    EXPECT_TRUE(s.guides().empty());
    EXPECT_TRUE(s.draggedPointIDs().empty());
    EXPECT_EQ(s.undoDepth(), 0u);
    EXPECT_EQ(writes(), 0u);
    s.endDrag(); // no drag: nothing
    s.cancelDrag();
    EXPECT_EQ(s.undoDepth(), 0u);
}

TEST_F(DragTest, NonFiniteUpdatesChangeNothing) {
    EditorStore& s = store();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    s.beginMoundDrag(plan.mound);
    // Each update spoils a different argument, and one bad number rejects the whole update: the
    // finite displacement of 1 in the third must not move the mound either. The drag keeps
    // running, and ending it records nothing.
    s.updateDrag({nan, 0}, {0, 0}, 0.1);
    s.updateDrag({0, 0}, {inf, 0}, 0.1);
    s.updateDrag({1, 0}, {0, 0}, nan);
    EXPECT_TRUE(s.project() == plan.project);
    s.endDrag();
    EXPECT_EQ(s.undoDepth(), 0u);
}

} // namespace
} // namespace tavrelo
