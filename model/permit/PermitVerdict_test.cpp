/*
 * Checks the planning verdict at two depths. A table of rows feeds hand-written surface figures
 * straight into permitVerdict, and one loop compares the outcome field by field. Drawn plans then
 * take the longer way, from a Project through measureSurfaces into the same rules, so that
 * geometry and thresholds are tested together. The last test asks PermitPiece::list directly for
 * codes, contents and order. Piece lists are compared as text made by describe, against the
 * constants that follow it.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/testing/PlanSketch.hpp"
#include "permit/PermitVerdict.hpp"

namespace tavrelo {
namespace {

// Pieces as their codes, those needed only in some cases in brackets.
std::string describe(const std::vector<PermitPiece>& pieces) {
    std::string text;
    for (const PermitPiece& piece : pieces) {
        // The separator goes in front of a piece once there is text, so the result has no leading
        // or trailing space and can be compared whole with the constants below.
        if (!text.empty()) text += ' ';
        // A required DP2 followed by an optional DP3 reads "DP2 (DP3)", so one string comparison
        // covers the code, the order and the isAlwaysRequired flag.
        text += piece.isAlwaysRequired ? piece.code : "(" + piece.code + ")";
    }
    return text;
}

const std::string noPieces;
// No brackets here: a permit's eight pieces are required whatever the kind of works.
const std::string permitPieces = "PCMI1 PCMI2 PCMI3 PCMI4 PCMI5 PCMI6 PCMI7 PCMI8";
// Shared by houses, extensions and annexes. The section is optional because only a pool demands
// it, and the appearance because only a fence does.
const std::string buildingDeclaration = "DP1 DP2 (DP3) DP4 (DP5) (DP6) (DP7) (DP8)";
// A pool swaps two flags of the building list: its section becomes required and its facades
// optional.
const std::string poolDeclaration = "DP1 DP2 DP3 (DP4) (DP5) (DP6) (DP7) (DP8)";
// A fence, like a pool, makes the facades optional, but it requires the appearance instead of the
// section.
const std::string fenceDeclaration = "DP1 DP2 (DP3) (DP4) DP5 (DP6) (DP7) (DP8)";
// The one declaration in which the site plan is optional, since DP2 is required for kinds other
// than facade.
const std::string facadeDeclaration = "DP1 (DP2) (DP3) DP4 (DP5) (DP6) (DP7) (DP8)";

// Unscoped enums instead of booleans let a row say "urban, protectedSector" in plain words, and a
// zone and a sector swapped by mistake do not compile.
enum Zone { nonUrban, urban };
enum Sector { unprotected, protectedSector };
enum Marks { unmarked, marked }; // whether some wall of the plan is marked existing

// Filled by position, so the order of the fields is part of each row. A row may stop early and
// keep the defaults, but to give a cover height it must spell out the zone, the sector and the
// stated area before it.
struct Works {
    WorkKind kind;
    Zone zone = nonUrban;
    Sector sector = unprotected;
    // Counts for extensions alone, and there only while Measure::existingFloorArea is zero: with
    // 10 typed and 120 measured, a plan of 155 creates 35, not 145.
    double statedExisting = 0; // m², as the user typed it
    // Matters for a pool above 10 m² and up to 100 m². Below that range the cover is ignored, and
    // above it the area already calls for a permit.
    double coverHeight = 0;    // m
};

// Also filled by position, in an order that suits the rows: the fields most often needed come
// first. It is not the order of SurfaceMeasure, so the loop in the first test rearranges the last
// ones; a field added here must be placed there as well.
struct Measure {
    double floorArea = 0;
    double footprint = 0;
    double poolArea = 0;
    double existingFloorArea = 0;
    // Added to the created floor area after that has been held at zero or more: 112 of floor area
    // over 100 existing, with 9 here, makes 12 + 9 = 21, which passes 20.
    double newFootprintOnly = 0;
    double newFootprint = 0; // of the rooms not enclosed only by existing walls
    // Decides whether newFootprint is heard at all. With 104 of floor area, 100 stated as existing
    // and a newFootprint of 120, an unmarked plan creates 4 and needs nothing; marked, the same
    // figures would create 120.
    Marks marks = unmarked;
    // Feeds the architect rule only. A house of 130 on a footprint of 170, of which 145 lies under
    // rooms that make floor area, is judged on 145 and needs no architect, while its ruling still
    // compares 170.
    std::optional<double> floorAreaFootprint; // the whole footprint unless told: no garage, no low room
};

struct Expected {
    Procedure procedure;
    // The threshold that was passed, not the nearest one: an urban extension of exactly 40 has not
    // crossed 40, falls through to the small works rule and reports 5. Zero means that the sector
    // or the kind of works decided, or that nothing is needed.
    double threshold;
    double area;
    int months;
    // True needs a permit, works other than a pool, and more than 150 m². The pool of 120
    // therefore expects false although its row carries 200 m² of floor area.
    bool architect;
    // A reference to one of the named constants above, which live as long as the table does, so
    // rows share the text instead of copying it.
    const std::string& pieces;
    // Last and defaulted because a single row sets it: the fence outside a protected sector.
    // Inside one, the declaration is due whatever the commune decides.
    bool dependsOnTown = false;
};

struct Case {
    // Streamed into each expectation of the loop, since a failure there would otherwise not tell
    // which row it came from.
    const char* name;
    Works works;
    Measure measure;
    Expected expected;
};

// Short names for the table's columns, so that a row stays readable on one or two lines.
constexpr auto none = Procedure::none;
constexpr auto declaration = Procedure::declaration;
constexpr auto permit = Procedure::permit;
constexpr auto extension = WorkKind::houseExtension;

// Each rule at, just below and just above its threshold. Extensions: area = floor area − existing
// (+ new garages and low rooms), total = the larger of the two floor areas.
const Case cases[] = {
    // Extensions in an urban zone: 40 m², then 20 m² when the house ends above 150 m².
    {"urban extension of exactly 40", {extension, urban, unprotected, 100}, {140},
     {declaration, 5, 40, 1, false, buildingDeclaration}},
    {"urban extension just below 40", {extension, urban, unprotected, 100}, {139.9},
     {declaration, 5, 39.9, 1, false, buildingDeclaration}},
    {"urban extension just above 40", {extension, urban, unprotected, 100}, {140.1},
     {permit, 40, 40.1, 2, false, permitPieces}},
    {"urban extension to 155", {extension, urban, unprotected, 120}, {155},
     {permit, 150, 35, 2, true, permitPieces}},
    {"urban extension to 155, protected", {extension, urban, protectedSector, 120}, {155},
     {permit, 150, 35, 3, true, permitPieces}},
    {"urban extension to exactly 150", {extension, urban, unprotected, 125}, {150},
     {declaration, 5, 25, 1, false, buildingDeclaration}},
    {"urban extension to just above 150", {extension, urban, unprotected, 125}, {150.1},
     {permit, 150, 25.1, 2, true, permitPieces}},
    {"urban extension of exactly 20 to 170", {extension, urban, unprotected, 150}, {170},
     {declaration, 5, 20, 1, false, buildingDeclaration}},
    {"urban extension just above 20 to 170", {extension, urban, unprotected, 150}, {170.1},
     {permit, 150, 20.1, 2, true, permitPieces}},
    {"urban extension just below 20 to 169", {extension, urban, unprotected, 150}, {169.9},
     {declaration, 5, 19.9, 1, false, buildingDeclaration}},
    // Extensions outside an urban zone: 20 m².
    {"nonUrban extension to 155", {extension, nonUrban, unprotected, 120}, {155},
     {permit, 20, 35, 2, true, permitPieces}},
    {"nonUrban extension of exactly 20", {extension, nonUrban, unprotected, 100}, {120},
     {declaration, 5, 20, 1, false, buildingDeclaration}},
    {"nonUrban extension just above 20", {extension, nonUrban, unprotected, 100}, {120.1},
     {permit, 20, 20.1, 2, false, permitPieces}},
    {"nonUrban extension just below 20", {extension, nonUrban, unprotected, 100}, {119.9},
     {declaration, 5, 19.9, 1, false, buildingDeclaration}},
    // Small extensions: 5 m², or a declaration in a protected sector.
    {"extension of exactly 5", {extension, nonUrban, unprotected, 100}, {105},
     {none, 0, 5, 0, false, noPieces}},
    {"extension of exactly 5, protected", {extension, nonUrban, protectedSector, 100}, {105},
     {declaration, 0, 5, 2, false, buildingDeclaration}},
    {"extension just above 5", {extension, urban, unprotected, 100}, {105.1},
     {declaration, 5, 5.1, 1, false, buildingDeclaration}},
    {"extension just above 5, protected", {extension, urban, protectedSector, 100}, {105.1},
     {declaration, 5, 5.1, 2, false, buildingDeclaration}},
    {"extension just below 5", {extension, urban, unprotected, 100}, {104.9},
     {none, 0, 4.9, 0, false, noPieces}},
    {"plan smaller than the existing house", {extension, nonUrban, unprotected, 100}, {90},
     {none, 0, 0, 0, false, noPieces}},
    {"plan smaller than the existing house, protected", {extension, nonUrban, protectedSector, 100}, {90},
     {declaration, 0, 0, 2, false, buildingDeclaration}},
    // The existing area found from walls marked existing replaces the typed one.
    {"measured existing area wins", {extension, nonUrban, unprotected, 10}, {155, 0, 0, 120},
     {permit, 20, 35, 2, true, permitPieces}},
    {"typed existing area when none is measured", {extension, nonUrban, unprotected, 120}, {130, 0, 0, 0},
     {declaration, 5, 10, 1, false, buildingDeclaration}},
    // A new garage or low room adds its footprint to the extension.
    {"garage of 21.8 added outside an urban zone", {extension, nonUrban, unprotected, 100},
     {100, 0, 0, 0, 21.8},
     {permit, 20, 21.8, 2, false, permitPieces}},
    {"garage of 21.8 added in an urban zone", {extension, urban, unprotected, 100}, {100, 0, 0, 0, 21.8},
     {declaration, 5, 21.8, 1, false, buildingDeclaration}},
    {"garage and room together", {extension, nonUrban, unprotected, 100}, {112, 0, 0, 0, 9},
     {permit, 20, 21, 2, false, permitPieces}},
    {"garden shed of 4.9 added", {extension, nonUrban, unprotected, 100}, {100, 0, 0, 0, 4.9},
     {none, 0, 4.9, 0, false, noPieces}},
    // New houses and annexes: the larger of floor area and footprint, 20 m², then 5 m².
    {"house 18 floor, 22 footprint", {WorkKind::house}, {18, 22}, {permit, 20, 22, 2, false, permitPieces}},
    {"house of exactly 20", {WorkKind::house, urban}, {18, 20},
     {declaration, 5, 20, 1, false, buildingDeclaration}},
    {"house just above 20", {WorkKind::house, urban}, {20.1, 20}, {permit, 20, 20.1, 2, false, permitPieces}},
    {"house just below 20", {WorkKind::house}, {19.9, 19},
     {declaration, 5, 19.9, 1, false, buildingDeclaration}},
    {"house of 160", {WorkKind::house}, {160, 170}, {permit, 20, 170, 2, true, permitPieces}},
    {"house of 160, protected", {WorkKind::house, urban, protectedSector}, {160, 170},
     {permit, 20, 170, 3, true, permitPieces}},
    {"house of exactly 150 floor area", {WorkKind::house}, {150, 170},
     {permit, 20, 170, 2, true, permitPieces}}, // its footprint of 170 brings the architect
    {"house of exactly 150 floor area and footprint", {WorkKind::house}, {150, 150},
     {permit, 20, 150, 2, false, permitPieces}},
    {"house just above 150 floor area", {WorkKind::house}, {150.1, 170},
     {permit, 20, 170, 2, true, permitPieces}},
    {"annex of 12", {WorkKind::annex}, {10, 12}, {declaration, 5, 12, 1, false, buildingDeclaration}},
    {"annex of exactly 5", {WorkKind::annex}, {0, 5}, {none, 0, 5, 0, false, noPieces}},
    {"annex of exactly 5, protected", {WorkKind::annex, nonUrban, protectedSector}, {0, 5},
     {declaration, 0, 5, 2, false, buildingDeclaration}},
    {"annex just above 5", {WorkKind::annex}, {0, 5.1}, {declaration, 5, 5.1, 1, false, buildingDeclaration}},
    {"annex just below 5", {WorkKind::annex, urban}, {4.9, 0}, {none, 0, 4.9, 0, false, noPieces}},
    {"annex just above 20", {WorkKind::annex, urban, protectedSector}, {0, 20.1},
     {permit, 20, 20.1, 3, false, permitPieces}},
    // The architect by the footprint of the rooms that make floor area, garages and low rooms left out.
    {"12.4 m square house with 0.4 m walls", {WorkKind::house}, {143.84, 163.68},
     {permit, 20, 163.68, 2, true, permitPieces}},
    {"house footprint of exactly 150", {WorkKind::house}, {140, 150},
     {permit, 20, 150, 2, false, permitPieces}},
    {"house footprint just above 150", {WorkKind::house}, {140, 150.1},
     {permit, 20, 150.1, 2, true, permitPieces}},
    {"house footprint just below 150", {WorkKind::house, urban}, {140, 149.9},
     {permit, 20, 149.9, 2, false, permitPieces}},
    {"house footprint above 150 only with its garage", {WorkKind::house}, {130, 170, 0, 0, 0, 0, unmarked, 145},
     {permit, 20, 170, 2, false, permitPieces}},
    {"annex footprint just above 150", {WorkKind::annex, urban, protectedSector}, {140, 150.1},
     {permit, 20, 150.1, 3, true, permitPieces}},
    // Extensions: what the new rooms cover when it exceeds the created floor area, once the plan marks what
    // stands; then the whole footprint for the 150 m² rules.
    {"new 4.5 m room against a standing house", {extension, nonUrban}, {118.45, 140.05, 0, 100, 0, 22.05, marked},
     {permit, 20, 22.05, 2, false, permitPieces}},
    {"created footprint of exactly 20", {extension, nonUrban}, {118, 138, 0, 100, 0, 20, marked},
     {declaration, 5, 20, 1, false, buildingDeclaration}},
    {"created footprint just above 20", {extension, nonUrban}, {118, 138.1, 0, 100, 0, 20.1, marked},
     {permit, 20, 20.1, 2, false, permitPieces}},
    {"created footprint just below 20", {extension, nonUrban}, {118, 137.9, 0, 100, 0, 19.9, marked},
     {declaration, 5, 19.9, 1, false, buildingDeclaration}},
    {"urban created footprint of exactly 40", {extension, urban}, {136, 138, 0, 100, 0, 40, marked},
     {declaration, 5, 40, 1, false, buildingDeclaration}},
    {"urban created footprint just above 40", {extension, urban}, {136, 138, 0, 100, 0, 40.1, marked},
     {permit, 40, 40.1, 2, false, permitPieces}},
    {"urban created footprint just below 40", {extension, urban}, {136, 138, 0, 100, 0, 39.9, marked},
     {declaration, 5, 39.9, 1, false, buildingDeclaration}},
    {"created footprint of exactly 5", {extension, nonUrban}, {104, 120, 0, 100, 0, 5, marked},
     {none, 0, 5, 0, false, noPieces}},
    {"created footprint just above 5", {extension, nonUrban}, {104, 120, 0, 100, 0, 5.1, marked},
     {declaration, 5, 5.1, 1, false, buildingDeclaration}},
    {"created footprint just below 5", {extension, nonUrban}, {104, 120, 0, 100, 0, 4.9, marked},
     {none, 0, 4.9, 0, false, noPieces}},
    {"created floor area larger than the created footprint", {extension, nonUrban}, {125, 130, 0, 100, 0, 21, marked},
     {permit, 20, 25, 2, false, permitPieces}},
    {"no wall marked existing: the created floor area decides", {extension, nonUrban, unprotected, 100},
     {104, 120, 0, 0, 0, 120, unmarked},
     {none, 0, 4, 0, false, noPieces}},
    {"urban extension of 24.25 to a footprint of 167.75", {extension, urban},
     {134.25, 167.75, 0, 112.25, 0, 24.25, marked},
     {permit, 150, 24.25, 2, true, permitPieces}},
    {"urban extension to a footprint of exactly 150", {extension, urban}, {130, 150, 0, 105, 0, 25, marked},
     {declaration, 5, 25, 1, false, buildingDeclaration}},
    {"urban extension to a footprint just above 150", {extension, urban}, {130, 150.1, 0, 105, 0, 25, marked},
     {permit, 150, 25, 2, true, permitPieces}},
    {"urban extension to a footprint just below 150", {extension, urban}, {130, 149.9, 0, 105, 0, 25, marked},
     {declaration, 5, 25, 1, false, buildingDeclaration}},
    {"urban extension to a footprint above 150 with its garage", {extension, urban},
     {130, 160, 0, 105, 0, 25, marked, 145},
     {permit, 150, 25, 2, false, permitPieces}},
    // Pools: 100 m², 10 m² with a cover from 1.80 m, 10 m², nothing below outside a protected sector.
    {"pool of 120", {WorkKind::pool}, {200, 0, 120}, {permit, 100, 120, 2, false, permitPieces}},
    {"pool of exactly 100", {WorkKind::pool}, {0, 0, 100}, {declaration, 10, 100, 1, false, poolDeclaration}},
    {"pool just above 100", {WorkKind::pool, urban, protectedSector}, {0, 0, 100.1},
     {permit, 100, 100.1, 3, false, permitPieces}},
    {"pool of 12, cover 1.50", {WorkKind::pool, nonUrban, unprotected, 0, 1.5}, {0, 0, 12},
     {declaration, 10, 12, 1, false, poolDeclaration}},
    {"pool of 12, cover 1.79", {WorkKind::pool, nonUrban, unprotected, 0, 1.79}, {0, 0, 12},
     {declaration, 10, 12, 1, false, poolDeclaration}},
    {"pool of 12, cover exactly 1.80", {WorkKind::pool, nonUrban, unprotected, 0, 1.8}, {0, 0, 12},
     {permit, 10, 12, 2, false, permitPieces}},
    {"pool of 12, cover 1.81", {WorkKind::pool, nonUrban, unprotected, 0, 1.81}, {0, 0, 12},
     {permit, 10, 12, 2, false, permitPieces}},
    {"pool of 12, cover 2", {WorkKind::pool, urban, unprotected, 0, 2}, {0, 0, 12},
     {permit, 10, 12, 2, false, permitPieces}},
    {"pool of exactly 10, cover 2", {WorkKind::pool, nonUrban, unprotected, 0, 2}, {0, 0, 10},
     {none, 0, 10, 0, false, noPieces}},
    {"pool just above 10", {WorkKind::pool}, {0, 0, 10.1},
     {declaration, 10, 10.1, 1, false, poolDeclaration}},
    {"pool just below 10, protected", {WorkKind::pool, nonUrban, protectedSector}, {0, 0, 9.9},
     {declaration, 0, 9.9, 2, false, poolDeclaration}},
    {"pool of 8", {WorkKind::pool}, {0, 0, 8}, {none, 0, 8, 0, false, noPieces}},
    {"pool of 8, protected", {WorkKind::pool, nonUrban, protectedSector}, {0, 0, 8},
     {declaration, 0, 8, 2, false, poolDeclaration}},
    // Fences and facades measure nothing.
    {"fence", {WorkKind::fence, urban}, {200, 200}, {none, 0, 0, 0, false, noPieces, true}},
    {"fence, protected", {WorkKind::fence, nonUrban, protectedSector}, {},
     {declaration, 0, 0, 2, false, fenceDeclaration}},
    {"facade", {WorkKind::facade}, {200, 200}, {declaration, 0, 0, 1, false, facadeDeclaration}},
    {"facade, protected", {WorkKind::facade, urban, protectedSector}, {},
     {declaration, 0, 0, 2, false, facadeDeclaration}},
};

TEST(PermitVerdict, FollowsTheRuleOfEachKindOfWorks) {
    // The checks are EXPECT and not ASSERT, so a wrong row is reported and the rows after it still
    // run.
    for (const Case& c : cases) {
        // A new file for each row keeps one row's zone, sector or cover from reaching the next.
        PermitFile file = PermitFile::init(c.works.kind);
        file.urbanZone = c.works.zone == urban;
        // Compares with the enumerator; the member of the same name on the left is a plain yes or
        // no.
        file.protectedSector = c.works.sector == protectedSector;
        file.existingFloorArea = c.works.statedExisting;
        file.poolCoverHeight = c.works.coverHeight;
        // The inner braces are the regulatory surfaces. After them the order changes from that of
        // Measure: floorAreaFootprint comes before newFootprint, and both are plain numbers, so
        // swapping them would compile and quietly alter the results.
        const SurfaceMeasure measure{
            {c.measure.floorArea, c.measure.footprint, c.measure.poolArea, c.measure.existingFloorArea},
            c.measure.newFootprintOnly,
            c.measure.floorAreaFootprint.value_or(c.measure.footprint),
            c.measure.newFootprint,
            c.measure.marks == marked};

        const PermitVerdict verdict = permitVerdict(measure, file);
        EXPECT_EQ(verdict.procedure, c.expected.procedure) << c.name;
        // Exact comparison is sound here because a threshold is returned as a whole-number
        // constant and not computed.
        EXPECT_EQ(verdict.threshold, c.expected.threshold) << c.name;
        // The area is a difference or a sum, and 139.9 − 100 is not exactly 39.9 in binary, hence
        // the margin.
        EXPECT_NEAR(verdict.area, c.expected.area, 1e-9) << c.name;
        EXPECT_EQ(verdict.months, c.expected.months) << c.name;
        EXPECT_EQ(verdict.needsArchitect, c.expected.architect) << c.name;
        EXPECT_EQ(verdict.dependsOnTown, c.expected.dependsOnTown) << c.name;
        // Covers codes, order and flags but not the content of a piece, which the PermitPiece test
        // checks.
        EXPECT_EQ(describe(verdict.pieces), c.expected.pieces) << c.name;
    }
}

TEST(PermitVerdict, RoundingErrorsOfADrawnAreaDoNotCrossAThreshold) {
    // The shoelace sum of a 2 m × 5 m pool drawn at (0.2, 1.7) gives 10.000000000000002.
    const double drawnTenSquareMetres = 10.000000000000002;
    PermitFile pool = PermitFile::init(WorkKind::pool);
    // A cover of 2 m is above the 1.8 m limit, so crossing 10 m² leads straight from no formality
    // to a permit, and a comparison without its margin would show at once.
    pool.poolCoverHeight = 2;
    // The limit actually compared is 10.000001, which the drawn area stays under. The members left
    // out of the braces do not matter, as a pool is judged on poolArea alone and is exempt from
    // the architect rule.
    EXPECT_EQ(permitVerdict({{0, 0, drawnTenSquareMetres, 0}, 0}, pool).procedure, Procedure::none);
    // One thousandth above 10 lies well outside the margin, which shows that the tolerance does
    // not hide a real excess.
    EXPECT_EQ(permitVerdict({{0, 0, 10.001, 0}, 0}, pool).procedure, Procedure::permit);
}

TEST(PermitVerdict, AGarageAddedToAStandingHouseIsAnExtension) {
    // A standing 4 m × 5 m house (18.2 m² of floor area, all walls marked existing) and a new garage beside
    // it that shares one wall (20 m² inside the axes, footprint 21.8 m²).
    testing::PlanSketch sketch;
    const Uuid a = sketch.point(0, 0), b = sketch.point(4, 0), c = sketch.point(4, 5), d = sketch.point(0, 5);
    const Uuid e = sketch.point(8, 0), f = sketch.point(8, 5);
    for (const auto& [from, to] : {std::pair{a, b}, {b, c}, {c, d}, {d, a}}) sketch.wall(from, to);
    // Must run before the garage is drawn: it marks whatever walls the level holds at this moment,
    // and the three added next have to stay unmarked to count as new.
    for (Wall& wall : sketch.level.walls) wall.existing = true;
    // Three walls close the garage, because its fourth side is the standing wall from b to c.
    for (const auto& [from, to] : {std::pair{b, e}, {e, f}, {f, c}}) sketch.wall(from, to);
    // Placed at the centre of the garage, which spans x from 4 to 8 and y from 0 to 5, so that the
    // label falls inside that room and not in the house.
    RoomLabel garage = RoomLabel::init(Uuid::random(), "Garage", {6, 2.5});
    garage.kind = "garage";
    sketch.level.labels.push_back(garage);
    const Project project = Project::init(Uuid::random(), "Garage", {sketch.level});

    PermitFile file = PermitFile::init(WorkKind::houseExtension);
    file.existingFloorArea = 90; // the figure measured from the standing walls wins
    const PermitVerdict verdict = permitVerdict(project, file);
    EXPECT_EQ(verdict.procedure, Procedure::permit);
    EXPECT_EQ(verdict.threshold, 20);
    // The garage measures 4 × 5 = 20 inside the axes, plus half a wall, 0.1, along its 18 m of
    // perimeter: 20 + 1.8 = 21.8.
    EXPECT_NEAR(verdict.area, 21.8, 1e-9);
    EXPECT_FALSE(verdict.needsArchitect);

    // In an urban zone 21.8 is under 40, and the stricter limit of 20 applies only when the
    // building ends above 150, far from this one. The small works rule then answers, as 21.8 is
    // above 5.
    file.urbanZone = true;
    EXPECT_EQ(permitVerdict(project, file).procedure, Procedure::declaration);
}

TEST(PermitVerdict, TheFootprintDecidesForDrawnPlans) {
    // A new 4.5 m × 4.5 m room of 0.2 m walls against a standing house whose walls are marked existing: it
    // creates 18.45 m² of floor area and covers 22.05 m² of ground.
    testing::PlanSketch extension;
    extension.ring({{0, 0}, {4.5, 0}, {4.5, 5}, {0, 5}});
    for (Wall& wall : extension.level.walls) wall.existing = true;
    // Reuses the two upper corners of the house, (0, 5) and (4.5, 5), instead of adding points at
    // the same place, so the new room closes against the standing wall.
    const Uuid a = extension.level.points[3].id, b = extension.level.points[2].id;
    const Uuid c = extension.point(4.5, 9.5), d = extension.point(0, 9.5);
    for (const auto& [from, to] : {std::pair{b, c}, {c, d}, {d, a}}) extension.wall(from, to);
    const Project withRoom = Project::init(Uuid::random(), "Extension", {extension.level});
    const SurfaceMeasure measured = measureSurfaces(withRoom);
    // The axes enclose 4.5 × 4.5 = 20.25; taking off half a wall along 18 m of perimeter leaves
    // 20.25 − 1.8 = 18.45.
    EXPECT_NEAR(measured.surfaces.floorArea - measured.surfaces.existingFloorArea, 18.45, 1e-9);
    // The same half wall added instead of removed: 20.25 + 1.8 = 22.05.
    EXPECT_NEAR(measured.newFootprint, 22.05, 1e-9);
    const PermitVerdict verdict = permitVerdict(withRoom, PermitFile::init(WorkKind::houseExtension));
    // Created floor area alone, 18.45, would stay below 20 and give a declaration. The permit
    // comes from the larger created footprint, which counts because the plan marks its standing
    // walls.
    EXPECT_EQ(verdict.procedure, Procedure::permit);
    EXPECT_EQ(verdict.threshold, 20);
    EXPECT_NEAR(verdict.area, 22.05, 1e-9);

    // A 12.4 m square house with 0.4 m walls: 143.84 m² of floor area on 163.68 m² of ground.
    testing::PlanSketch square;
    for (const Uuid& id : square.ring({{0, 0}, {12.4, 0}, {12.4, 12.4}, {0, 12.4}})) {
        // Half of 0.4 along 49.6 m of perimeter is 9.92, taken from or added to the 153.76 inside
        // the axes: that gives the 143.84 and 163.68 expected below.
        updateWall(square.level, id, [](Wall& wall) { wall.thickness = 0.4; });
    }
    const Project house = Project::init(Uuid::random(), "Maison", {square.level});
    const PermitVerdict houseVerdict = permitVerdict(house, PermitFile::init(WorkKind::house));
    EXPECT_NEAR(regulatorySurfaces(house).floorArea, 143.84, 1e-9);
    EXPECT_EQ(houseVerdict.procedure, Procedure::permit);
    EXPECT_NEAR(houseVerdict.area, 163.68, 1e-9);
    // The floor area is under 150, so it is the ground covered by the rooms that brings the
    // architect.
    EXPECT_TRUE(houseVerdict.needsArchitect);
}

TEST(PermitPiece, ListsTheDocumentsOfEachProcedure) {
    // Runs through the kinds to show that neither of these two lists depends on the kind of works;
    // only a declaration's does.
    for (const WorkKind kind : allCases<WorkKind>()) {
        EXPECT_TRUE(PermitPiece::list(Procedure::none, kind).empty());
        EXPECT_EQ(describe(PermitPiece::list(Procedure::permit, kind)), permitPieces);
    }
    using Content = PermitPiece::Content;
    const std::vector<PermitPiece> permitList = PermitPiece::list(Procedure::permit, WorkKind::house);
    std::vector<Content> contents;
    for (const PermitPiece& piece : permitList) contents.push_back(piece.content);
    // Contents are compared apart from the codes because describe leaves them out. A permit has a
    // notice and no appearance piece.
    EXPECT_EQ(contents, (std::vector<Content>{Content::situation, Content::sitePlan, Content::section,
                                              Content::notice, Content::facades, Content::insertion,
                                              Content::nearPhoto, Content::farPhoto}));
    // The vector is used again, and without this the permit's contents would stay in front of the
    // declaration's.
    contents.clear();
    // One kind is enough for the contents, as the kind changes the flags of a declaration and not
    // its pieces or their order. Here the appearance is present and the notice is not.
    for (const PermitPiece& piece : PermitPiece::list(Procedure::declaration, WorkKind::annex)) {
        contents.push_back(piece.content);
    }
    EXPECT_EQ(contents, (std::vector<Content>{Content::situation, Content::sitePlan, Content::section,
                                              Content::facades, Content::appearance, Content::insertion,
                                              Content::nearPhoto, Content::farPhoto}));

    // Asks for the list directly, so kinds can be checked without finding areas that lead to a
    // declaration.
    const auto declarationOf = [](WorkKind kind) {
        return describe(PermitPiece::list(Procedure::declaration, kind));
    };
    // These three kinds share one text because the flags depend only on whether the works are a
    // pool, a fence or a facade.
    EXPECT_EQ(declarationOf(WorkKind::house), buildingDeclaration);
    EXPECT_EQ(declarationOf(WorkKind::houseExtension), buildingDeclaration);
    EXPECT_EQ(declarationOf(WorkKind::annex), buildingDeclaration);
    EXPECT_EQ(declarationOf(WorkKind::pool), poolDeclaration);
    EXPECT_EQ(declarationOf(WorkKind::fence), fenceDeclaration);
    EXPECT_EQ(declarationOf(WorkKind::facade), facadeDeclaration);
}

} // namespace
} // namespace tavrelo
