/*
 * Drives the editor store through its drawing calls on a two-storey project and checks what each
 * leaves behind: the geometry, the current tool, the selection and the number of undo steps. The
 * fixture loads the project, and the tests act through store(). Tests that count steps read the
 * depth before the call, or rely on a fresh start at zero. Clicks carry a tolerance in metres, and
 * many expected positions are rounded, so the numbers in a case show which rule is at work.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalog/Facade.hpp"
#include "store/testing/StoreFixture.hpp"

namespace tavrelo {
namespace {

using testing::PlanSketch;
using testing::sameButDate;

class DrawingToolsTest : public testing::StoreTest {
protected:
    // A 12 × 9 m outline of bearing walls and an empty storey above it.
    DrawingToolsTest() {
        // The ground floor is level 0 and has all the walls; the added storey is level 1 and has
        // none, so whatever walls a test finds there were drawn by that test.
        PlanSketch s;
        s.ring({{0, 0}, {12, 0}, {12, 9}, {0, 9}});
        project = testing::projectWith(s.level);
        project.levels.push_back(testing::emptyStorey("Étage"));
        start(project);
    }

    // The wall whose ends stand at the two positions, in either direction.
    bool hasWall(const Level& level, Vec2 a, Vec2 b) {
        // Ends are compared with a tiny tolerance because snapped coordinates are computed and may
        // miss the round number by a rounding error.
        const auto near = [](Vec2 p, Vec2 q) { return Vec2::distance(p, q) < 1e-9; };
        for (const Wall& wall : level.walls) {
            // The positions are dereferenced unchecked, so both ends of each wall must be points
            // of this same level.
            const Vec2 from = *pointPosition(level, wall.start), to = *pointPosition(level, wall.end);
            if ((near(from, a) && near(to, b)) || (near(from, b) && near(to, a))) return true;
        }
        return false;
    }

    // Starts a chain at the position on the empty storey.
    void chainFrom(Vec2 at) {
        // The storey is chosen first, so the click lands on level 1, away from the ground-floor
        // walls. The first click places a point and no wall.
        store().selectLevel(1);
        store().setTool(EditorTool::wall());
        store().wallToolClick(at, 0.2);
    }

    Project project;
};

TEST_F(DrawingToolsTest, WallClicksSnapSquareToTheChainStart) {
    struct Case {
        Vec2 click;
        Vec2 drawnTo;
    };
    // Both clicks round x from 3.04 to 3.0. The first is 0.13 off the horizontal through the start
    // and is pulled onto it, giving y = 0; the second is 0.37 off and keeps its own y, rounded to
    // 0.4.
    for (const Case& c : std::vector<Case>{{{3.04, 0.13}, {3.0, 0.0}}, {{3.04, 0.37}, {3.0, 0.4}}}) {
        // A new start for each case empties the level and the history, which the depth of 1 below
        // depends on.
        start(project);
        chainFrom({0, 0});
        EXPECT_EQ(store().undoDepth(), 1u); // the first point alone is a step
        EXPECT_TRUE(store().currentLevel().walls.empty());
        store().wallToolClick(c.click, 0.2);
        EXPECT_TRUE(hasWall(store().currentLevel(), {0, 0}, c.drawnTo)) << c.click.x << ", " << c.click.y;
        // The chain start has moved to the end of the new wall, at the snapped position and not at
        // the click.
        EXPECT_EQ(*store().chainStartPoint(), c.drawnTo);
        EXPECT_TRUE(store().tool().is(EditorTool::Kind::wall));
    }
}

TEST_F(DrawingToolsTest, AChainEndsOnItsLastPointAndGoesOnAfterClosing) {
    EditorStore& s = store();
    chainFrom({0, 0});
    s.wallToolClick({3, 0}, 0.2);
    s.wallToolClick({3, 3}, 0.2);
    s.wallToolClick({0, 0}, 0.2); // the first point: the closing wall, and the chain goes on from there
    EXPECT_TRUE(hasWall(s.currentLevel(), {3, 3}, {0, 0}));
    EXPECT_EQ(*s.chainStartPoint(), (Vec2{0, 0}));
    // Counted after the closing wall, so the comparison below covers the last click alone.
    const std::size_t walls = s.currentLevel().walls.size();
    const std::size_t steps = s.undoDepth();
    // The click is 0.05 from (0, 0), well within 0.2, so it counts as that point: the chain ends
    // with no new wall and no step, and the wall tool stays.
    s.wallToolClick({0.04, 0.03}, 0.2); // the last point again
    EXPECT_FALSE(s.chainStart());
    EXPECT_EQ(s.currentLevel().walls.size(), walls);
    EXPECT_EQ(s.undoDepth(), steps);
    EXPECT_TRUE(s.tool().is(EditorTool::Kind::wall));
}

TEST_F(DrawingToolsTest, AChainStartOnAnotherStoreyRestartsAtTheClick) {
    EditorStore& s = store();
    s.setTool(EditorTool::wall());
    s.selectLevel(1);
    s.setChainStart(s.project().levels[0].points[0].id); // a ground-floor point, while upstairs is current
    // The id is set but has no position on the current storey, so there is no start point to draw
    // from.
    EXPECT_FALSE(s.chainStartPoint());
    s.wallToolClick({5, 5}, 0.2);
    EXPECT_TRUE(s.currentLevel().walls.empty());
    EXPECT_EQ(*s.chainStartPoint(), (Vec2{5, 5}));
}

TEST_F(DrawingToolsTest, EachAdditionHandsBackTheSelectionToolWithTheNewObjectSelected) {
    EditorStore& s = store();
    // Furniture is hidden beforehand so that adding a piece can be seen to show it again.
    s.editOptions([](DisplayOptions& options) { options.furniture = false; });
    PersonLook look;
    look.id = "marie";
    look.kind = PersonKind::woman;
    CatalogItem item;
    item.id = "chaise";
    item.width = 0.5;
    item.depth = 0.6;
    item.height = 0.9;
    item.elevation = 0.1;
    struct Case {
        const char* what;
        EditorTool tool;
        std::function<void()> add;
        Selection::Kind selected;
    };
    // Each addition has to succeed: the zone covers 0.6 × 0.5 = 0.3 m², and the window is aimed
    // 0.1 from the wall along y = 0 with a reach of 0.3. The person and furniture cases begin from
    // unrelated tools, as the selection tool must come back from those too.
    const std::vector<Case> cases{
        {"zone", EditorTool::zone(OutdoorKind::lawn), [&] { s.addZone(OutdoorKind::lawn, {0, 0}, {0.6, 0.5}); },
         Selection::Kind::zone},
        {"mound", EditorTool::relief(true), [&] { s.addMound(true, {3.33, 4.44}); }, Selection::Kind::mound},
        {"opening", EditorTool::opening(OpeningKind::window), [&] { s.addOpening(OpeningKind::window, {6, 0.1}, 0.3); },
         Selection::Kind::opening},
        {"person", EditorTool::wall(), [&] { s.addPerson(look, {1.26, 2.04}); }, Selection::Kind::person},
        {"furniture", EditorTool::measure(), [&] { s.addFurniture(item, {1.26, 2.04}); }, Selection::Kind::furniture},
    };
    for (const Case& c : cases) {
        s.setTool(c.tool);
        // Read anew for each case, since the steps pile up. The mound brings a plot along and
        // still counts as one step.
        const std::size_t steps = s.undoDepth();
        c.add();
        EXPECT_TRUE(s.tool().is(EditorTool::Kind::select)) << c.what;
        ASSERT_TRUE(s.selection()) << c.what;
        EXPECT_TRUE(s.selection()->is(c.selected)) << c.what;
        EXPECT_EQ(s.undoDepth(), steps + 1) << c.what;
    }
    const Level& ground = s.currentLevel();
    // People land on a 0.1 grid: 1.26 becomes 1.3 and 2.04 becomes 2.0.
    EXPECT_NEAR(ground.people.back().position.x, 1.3, 1e-12);
    EXPECT_NEAR(ground.people.back().position.y, 2.0, 1e-12);
    EXPECT_EQ(ground.people.back().look, "marie");
    EXPECT_EQ(ground.people.back().kind, PersonKind::woman);
    EXPECT_EQ(ground.people.back().activity, PersonActivity::stand);
    const Furniture& piece = ground.furniture.back();
    // Furniture uses a finer 0.05 grid, so the same click gives 1.25 and 2.05.
    EXPECT_NEAR(piece.position.x, 1.25, 1e-12);
    EXPECT_NEAR(piece.position.y, 2.05, 1e-12);
    EXPECT_EQ(piece.item, "chaise");
    EXPECT_EQ(piece.elevation, 0.1);
    // Furniture was the last case, so its piece is the one still selected.
    EXPECT_EQ(piece.id, s.selection()->id);
    EXPECT_TRUE(s.options().furniture);
    // Decoding the stored options shows that the change was also written to the defaults, not just
    // held in memory.
    EXPECT_EQ(DisplayOptions::decode(env_.defaults.data(EditorStore::optionsKey).value()).furniture, true);
    const Mound& mound = s.project().relief.back();
    // A mound keeps the exact click, without rounding.
    EXPECT_EQ(mound.center, (Vec2{3.33, 4.44}));
    EXPECT_EQ(mound.radius, 4);
    EXPECT_EQ(mound.height, 1.0);
}

TEST_F(DrawingToolsTest, MissesAndSmallZonesKeepTheTool) {
    EditorStore& s = store();
    s.setTool(EditorTool::opening(OpeningKind::door));
    EXPECT_FALSE(s.addOpening(OpeningKind::door, {6, 4.5}, 0.5)); // 4.5 m from every wall
    EXPECT_TRUE(s.tool().is(EditorTool::Kind::opening));
    s.setTool(EditorTool::zone(OutdoorKind::terrace));
    s.addZone(OutdoorKind::terrace, {0.02, 0.04}, {0.44, 0.47}); // (0, 0)-(0.4, 0.5): 0.2 m²
    EXPECT_TRUE(s.tool().is(EditorTool::Kind::zone));
    // The refused calls leave nothing at all: no selection, no step and no write.
    EXPECT_FALSE(s.selection());
    EXPECT_EQ(s.undoDepth(), 0u);
    EXPECT_EQ(writes(), 0u);
}

TEST_F(DrawingToolsTest, ThePlotSurroundsTheBuildingAndReplacesAnyOther) {
    EditorStore& s = store();
    s.selectLevel(1);
    s.addZone(OutdoorKind::lawn, {20, 20}, {22, 22});
    s.addPlot(8);
    EXPECT_EQ(s.levelIndex(), 0);
    ASSERT_EQ(s.project().zones.size(), 2u);
    // The plot stands first although the lawn was added before it. The reference is not used after
    // the next addPlot, which changes this vector.
    const OutdoorZone& plot = s.project().zones[0];
    EXPECT_EQ(plot.kind, OutdoorKind::plot);
    // The 12 × 9 outline grown by 8 on each side: x from -8 to 20, y from -8 to 17.
    EXPECT_EQ(plot.polygon, (std::vector<Vec2>{{-8, -8}, {20, -8}, {20, 17}, {-8, 17}}));
    EXPECT_EQ(*s.selection(), Selection::zone(plot.id));
    // A second plot with a margin of 1 takes the place of the first, so the count stays at two and
    // the lawn is kept.
    s.addPlot(1);
    ASSERT_EQ(s.project().zones.size(), 2u);
    EXPECT_EQ(s.project().zones[0].polygon[0], (Vec2{-1, -1}));
    EXPECT_EQ(s.project().zones[1].kind, OutdoorKind::lawn);
}

TEST_F(DrawingToolsTest, AMoundWithoutAPlotBringsOneAndOneUndoRemovesBoth) {
    EditorStore& s = store();
    s.selectLevel(1); // mounds belong to the project whatever the storey
    s.addMound(false, {30, 30});
    // With false the mound is a hollow, 0.8 deep; with true, as in the test above, it rises 1.0.
    EXPECT_EQ(s.project().relief.back().height, -0.8);
    ASSERT_TRUE(s.project().plotZone());
    EXPECT_EQ(s.undoDepth(), 1u);
    s.undo();
    EXPECT_TRUE(s.project().zones.empty());
    EXPECT_TRUE(s.project().relief.empty());
}

TEST_F(DrawingToolsTest, RoofAndFacadeEditsRecordOnlyChanges) {
    EditorStore& s = store();
    const Facade::Ambiance& ambiance = Facade::ambiances().front();
    Roof roof = Roof::init(RoofKind::gable, 35, 0.4);
    struct Case {
        const char* what;
        std::function<void()> edit;
        std::function<bool(const Project&)> holds;
    };
    // The order matters: "no shutters" and "no roof" can record a step only because the case
    // before them set a value to remove.
    const std::vector<Case> cases{
        {"ambiance", [&] { s.applyAmbiance(ambiance); },
         [&](const Project& p) { return p.shutters == ambiance.shutters && p.levels[0].walls[0].paint == ambiance.paint; }},
        {"shutters", [&] { s.setShutters("red"); }, [](const Project& p) { return p.shutters == "red"; }},
        {"no shutters", [&] { s.setShutters(std::nullopt); }, [](const Project& p) { return !p.shutters; }},
        {"roof", [&] { s.editRoof(roof); }, [&](const Project& p) { return p.roof == roof; }},
        {"no roof", [&] { s.editRoof(std::nullopt); }, [](const Project& p) { return !p.roof; }},
    };
    for (const Case& c : cases) {
        const std::size_t steps = s.undoDepth();
        c.edit();
        EXPECT_TRUE(c.holds(s.project())) << c.what;
        EXPECT_EQ(s.undoDepth(), steps + 1) << c.what;
        c.edit(); // the same value again
        EXPECT_EQ(s.undoDepth(), steps + 1) << c.what;
    }
}

TEST_F(DrawingToolsTest, TheAtticLineShowsOnTheTopStoreyUnderAnAtticRoofOnly) {
    EditorStore& s = store();
    // The top storey gets walls so that the roof has a box to stand on.
    s.selectLevel(1);
    // The room covers the same 12 × 9 rectangle as the ground floor.
    s.addRectangleRoom({0, 0}, {12, 9}, 0.1);
    Roof roof = Roof::init(RoofKind::gable, 35, 0.4);
    s.editRoof(roof);
    EXPECT_TRUE(s.atticLimitLines().empty()); // a roof without an attic
    roof.attic = true;
    s.editRoof(roof);
    EXPECT_FALSE(s.atticLimitLines().empty());
    // The roof still has its attic; the lines go because the ground floor is not the top storey.
    s.selectLevel(0);
    EXPECT_TRUE(s.atticLimitLines().empty());
    s.selectLevel(1);
    s.editRoof(Roof::init(RoofKind::flat, 0, 0));
    EXPECT_TRUE(s.atticLimitLines().empty());
}

} // namespace
} // namespace tavrelo
