/*
 * Checks the measured areas of small hand-drawn plans against figures worked out by hand. Nearly
 * all cases start from one 4 by 5 room whose walls take 1.8 m² on each side of their centre line,
 * so 20 m² becomes 18.2 of floor area and 21.8 of footprint, and those two numbers recur
 * throughout. Sketches are changed first, then their levels are copied into a project and
 * measured. A shared helper compares four of the results; the remaining footprint parts and the
 * existing-wall mark have their own table, and pools are tested on a project without levels.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/testing/PlanSketch.hpp"
#include "permit/RegulatorySurfaces.hpp"

namespace tavrelo {
namespace {

using testing::PlanSketch;

// A level holding a 4 m × 5 m room of 0.2 m bearing walls (P = 18 m, half-strip 1.8 m²), optionally labelled.
PlanSketch fourByFive(std::optional<std::string> kind = std::nullopt,
                      std::optional<double> height = std::nullopt) {
    PlanSketch sketch;
    sketch.ring({{0, 0}, {4, 0}, {4, 5}, {0, 5}});
    // With neither argument the level carries no label at all, which is a different path from a
    // label lacking a kind or height. The label sits at the centre of the room so that the lookup
    // by room finds it.
    if (kind || height) {
        RoomLabel label = RoomLabel::init(Uuid::random(), "Pièce", {2, 2.5});
        label.kind = std::move(kind);
        label.height = height;
        sketch.level.labels.push_back(label);
    }
    return sketch;
}

Project projectOf(std::vector<Level> levels) {
    return Project::init(Uuid::random(), "Projet", std::move(levels));
}

// The tolerance absorbs rounding in products such as 0.2 × 18 × 0.5. A failed check does not stop
// the test, so the context tells which case of a loop it came from. floorAreaFootprint,
// newFootprint and marksExisting are not compared here.
void expectSurfaces(const SurfaceMeasure& measure, double floorArea, double footprint, double existing,
                    double newFootprintOnly, const std::string& context) {
    EXPECT_NEAR(measure.surfaces.floorArea, floorArea, 1e-9) << context;
    EXPECT_NEAR(measure.surfaces.footprint, footprint, 1e-9) << context;
    EXPECT_NEAR(measure.surfaces.existingFloorArea, existing, 1e-9) << context;
    EXPECT_NEAR(measure.newFootprintOnlyArea, newFootprintOnly, 1e-9) << context;
}

TEST(RegulatorySurfaces, ARoomCountsLessHalfItsWallsAndCoversGroundOnTheFirstLevelOnly) {
    const Project oneLevel = projectOf({fourByFive().level});
    expectSurfaces(measureSurfaces(oneLevel), 18.2, 21.8, 0, 0, "ground floor");
    EXPECT_EQ(regulatorySurfaces(oneLevel), measureSurfaces(oneLevel).surfaces);

    // Floor area adds up over the storeys, 2 × 18.2 = 36.4, while the footprint stays that of
    // level 0.
    const Project twoLevels = projectOf({fourByFive().level, fourByFive().level});
    expectSurfaces(measureSurfaces(twoLevels), 36.4, 21.8, 0, 0, "two storeys");
}

TEST(RegulatorySurfaces, KindAndHeightDecideWhatARoomCounts) {
    struct Case {
        const char* name;
        std::optional<std::string> kind;
        std::optional<double> labelHeight;
        double ceilingHeight;
        double floorArea;
        double footprintOnly;
    };
    // A label's height takes precedence over the level's ceiling, in both directions: 1.79 under
    // 2.5 is too low, 2.2 under 1.5 is high enough. The limit itself is excluded, so exactly 1.8
    // gives no floor area and the room's 21.8 moves to the footprint-only column.
    const Case cases[] = {
        {"no label", std::nullopt, std::nullopt, 2.5, 18.2, 0},
        {"garage", "garage", std::nullopt, 2.5, 0, 21.8},
        {"bedroom", "bedroom", std::nullopt, 2.5, 18.2, 0},
        {"label of exactly 1.80 m", std::nullopt, 1.8, 2.5, 0, 21.8},
        {"label of 1.79 m under a high ceiling", std::nullopt, 1.79, 2.5, 0, 21.8},
        {"label of 1.81 m", std::nullopt, 1.81, 2.5, 18.2, 0},
        {"label of 2.20 m under a low ceiling", std::nullopt, 2.2, 1.5, 18.2, 0},
        {"label without height, low ceiling", "bedroom", std::nullopt, 1.8, 0, 21.8},
        {"unlabelled, ceiling just above 1.80 m", std::nullopt, std::nullopt, 1.81, 18.2, 0},
    };
    for (const Case& c : cases) {
        Level level = fourByFive(c.kind, c.labelHeight).level;
        level.ceilingHeight = c.ceilingHeight;
        expectSurfaces(measureSurfaces(projectOf({level})), c.floorArea, 21.8, 0, c.footprintOnly, c.name);
    }
    // Outdoor kinds are skipped before anything is added, so unlike a garage they leave even the
    // footprint at zero.
    for (const char* outdoor : {"terrace", "balcony"}) {
        expectSurfaces(measureSurfaces(projectOf({fourByFive(outdoor).level})), 0, 0, 0, 0, outdoor);
    }
}

// The attic is too low for floor area and is not on level 0, so both ways of counting pass it by
// and the ground floor's figures stand alone.
TEST(RegulatorySurfaces, FootprintOnlyRoomsAboveTheGroundFloorAddNothing) {
    Level ground = fourByFive().level;
    Level attic = fourByFive(std::nullopt, 1.5).level;
    expectSurfaces(measureSurfaces(projectOf({ground, attic})), 18.2, 21.8, 0, 0, "low attic");
}

TEST(RegulatorySurfaces, EachLevelUsesTheMeanThicknessOfItsStructuralWalls) {
    // A ring of invisible walls: no structural wall, so 0.2 m.
    PlanSketch invisible;
    invisible.ring({{0, 0}, {4, 0}, {4, 5}, {0, 5}}, WallKind::invisible);
    expectSurfaces(measureSurfaces(projectOf({invisible.level})), 18.2, 21.8, 0, 0, "invisible walls");

    // Two bearing walls of 0.2 m, two partitions of 0.1 m and a hedge that does not count: t = 0.15 m.
    PlanSketch mixed;
    mixed.ring({{0, 0}, {4, 0}, {4, 5}, {0, 5}});
    mixed.level.walls[1].kind = WallKind::partition;
    mixed.level.walls[1].thickness = 0.1;
    mixed.level.walls[3].kind = WallKind::low;
    mixed.level.walls[3].thickness = 0.1;
    // The hedge lies well away from the ring, so it could only alter the result by entering the
    // mean thickness.
    mixed.wall(mixed.point(10, 0), mixed.point(20, 0), WallKind::hedge);
    const double halfStrip = 0.15 * 18 * 0.5;
    // The half-strip is 1.35 m², giving 18.65 of floor area and 21.35 of footprint below. The
    // upper level falls back to its own 0.2 m and adds 18.2, which shows that thickness is not
    // averaged across levels.
    expectSurfaces(measureSurfaces(projectOf({mixed.level, invisible.level})), 20 - halfStrip + 18.2,
                   20 + halfStrip, 0, 0, "mixed walls");
}

TEST(RegulatorySurfaces, ARoomNarrowerThanItsWallsCountsNothing) {
    PlanSketch sketch;
    sketch.ring({{0, 0}, {1, 0}, {1, 0.1}, {0, 0.1}});
    // Marking the walls as existing sends the room through the existing floor area too: 0.1 − 0.22
    // would make both sums negative without the clamp at zero.
    for (Wall& wall : sketch.level.walls) wall.existing = true;
    // Area 0.1 m², half-strip 0.2 × 2.2 × 0.5 = 0.22 m².
    expectSurfaces(measureSurfaces(projectOf({sketch.level})), 0, 0.32, 0, 0, "narrow room");
}

TEST(RegulatorySurfaces, ExistingAreaNeedsEveryEnclosingWallStanding) {
    struct Case {
        const char* name;
        std::vector<std::optional<bool>> flags; // of the four walls
        std::optional<std::string> kind;
        double existing;
        double newFootprintOnly;
    };
    // An absent flag counts as new, and one new wall makes the whole room new. A standing garage
    // adds to neither column, since it has no floor area and is not new.
    const Case cases[] = {
        {"all standing", {true, true, true, true}, std::nullopt, 18.2, 0},
        {"one new wall", {true, true, false, true}, std::nullopt, 0, 0},
        {"one flag absent", {true, std::nullopt, true, true}, std::nullopt, 0, 0},
        {"standing garage", {true, true, true, true}, "garage", 0, 0},
        {"garage with one new wall", {true, true, true, false}, "garage", 0, 21.8},
    };
    for (const Case& c : cases) {
        PlanSketch sketch = fourByFive(c.kind);
        for (std::size_t i = 0; i < 4; ++i) sketch.level.walls[i].existing = c.flags[i];
        expectSurfaces(measureSurfaces(projectOf({sketch.level})), c.kind ? 0 : 18.2, 21.8, c.existing,
                       c.newFootprintOnly, c.name);
    }

    // Walls of a neighbouring room do not enclose this one; a room bounded only by invisible walls has no
    // enclosing wall, so adds no existing area and stays new.
    PlanSketch pair;
    pair.ring({{0, 0}, {4, 0}, {4, 5}, {0, 5}});
    for (Wall& wall : pair.level.walls) wall.existing = true;
    pair.ring({{10, 0}, {14, 0}, {14, 5}, {10, 5}}, WallKind::invisible);
    RoomLabel garage = RoomLabel::init(Uuid::random(), "Garage", {12, 2.5});
    garage.kind = "garage";
    pair.level.labels.push_back(garage);
    expectSurfaces(measureSurfaces(projectOf({pair.level})), 18.2, 43.6, 18.2, 21.8,
                   "standing room, new garage");
}

TEST(RegulatorySurfaces, TheFootprintOfTheFloorAreaAndOfTheNewRooms) {
    struct Case {
        const char* name;
        Project project;
        double floorAreaFootprint;
        double newFootprint;
        bool marksExisting;
    };
    PlanSketch standing = fourByFive();
    for (Wall& wall : standing.level.walls) wall.existing = true;
    // The copy is taken after the walls are marked, so the ring added next is the only one with
    // unmarked walls.
    PlanSketch standingAndGarage = standing;
    standingAndGarage.ring({{10, 0}, {14, 0}, {14, 5}, {10, 5}});
    RoomLabel garage = RoomLabel::init(Uuid::random(), "Garage", {12, 2.5});
    garage.kind = "garage";
    standingAndGarage.level.labels.push_back(garage);
    // In the case of a standing room with a garage, the two equal figures come from different
    // rooms: the standing one makes floor area, the garage is new. In the last case the mark is
    // found upstairs although only the ground floor's room enters the footprints.
    const Case cases[] = {
        {"a new room", projectOf({fourByFive().level}), 21.8, 21.8, false},
        {"a new room and one above", projectOf({fourByFive().level, fourByFive().level}), 21.8, 21.8, false},
        {"a new garage", projectOf({fourByFive("garage").level}), 0, 21.8, false},
        {"a low room", projectOf({fourByFive(std::nullopt, 1.5).level}), 0, 21.8, false},
        {"a terrace", projectOf({fourByFive("terrace").level}), 0, 0, false},
        {"a standing room", projectOf({standing.level}), 21.8, 0, true},
        {"a standing room and a new garage", projectOf({standingAndGarage.level}), 21.8, 21.8, true},
        {"a standing room upstairs", projectOf({fourByFive().level, standing.level}), 21.8, 21.8, true},
    };
    for (const Case& c : cases) {
        const SurfaceMeasure measure = measureSurfaces(c.project);
        EXPECT_NEAR(measure.floorAreaFootprint, c.floorAreaFootprint, 1e-9) << c.name;
        EXPECT_NEAR(measure.newFootprint, c.newFootprint, 1e-9) << c.name;
        EXPECT_EQ(measure.marksExisting, c.marksExisting) << c.name;
    }
}

TEST(RegulatorySurfaces, PoolsCountTheirWaterWhateverTheirDirection) {
    const std::vector<Vec2> clockwise{{1, 1}, {4, 1}, {4, 9}, {1, 9}};
    const std::vector<Vec2> anticlockwise{{1, 1}, {1, 9}, {4, 9}, {4, 1}};
    Project project = projectOf({});
    // Each four-cornered pool measures 3 × 8 = 24 m², whichever way its corners run, hence 48. The
    // two-point pool encloses nothing and the terrace is not a pool.
    project.zones = {OutdoorZone::init(Uuid::random(), OutdoorKind::pool, clockwise),
                     OutdoorZone::init(Uuid::random(), OutdoorKind::pool, anticlockwise),
                     OutdoorZone::init(Uuid::random(), OutdoorKind::pool, {{0, 0}, {5, 5}}),
                     OutdoorZone::init(Uuid::random(), OutdoorKind::terrace, clockwise)};
    const RegulatorySurfaces surfaces = regulatorySurfaces(project);
    EXPECT_DOUBLE_EQ(surfaces.poolArea, 48);
    EXPECT_EQ(surfaces.floorArea, 0);
    EXPECT_EQ(surfaces.footprint, 0);
    EXPECT_EQ(surfaces.existingFloorArea, 0);
}

} // namespace
} // namespace tavrelo
