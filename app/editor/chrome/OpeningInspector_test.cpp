/*
 * Exercises the opening inspector as a user would: select an opening, click a control, answer the
 * prompt, then read the result back from the store. The long wall leaves room to move and resize a
 * door, while the short one forces narrowing and leaves no space for a copy. Steps within a test
 * build on each other, so their order matters.
 */
#include "chrome/InspectorControls.hpp"
#include "chrome/Inspectors.hpp"
#include "chrome/testing/ChromeFixture.hpp"
#include "ui/KindLabels.hpp"

namespace tavrelo::testing {
namespace {

// Doors on a 3 m wall and on a 1.5 m wall.
struct OpeningInspectorTest : ::testing::Test {
    // Members are initialised in order of declaration: both ids must come before ui, whose
    // initialiser calls project() and reads them, and store must come after ui.
    Uuid onLong = Uuid::random();
    Uuid onShort = Uuid::random();
    PanelHarness ui{project()};
    EditorStore& store = ui.store;

    Project project() {
        PlanSketch sketch;
        const Uuid longWall = sketch.wall(sketch.point(0, 0), sketch.point(3, 0));
        const Uuid shortWall = sketch.wall(sketch.point(0, 5), sketch.point(1.5, 5));
        sketch.level.name = "Rez-de-chaussée";
        // The offset is the centre of the door along its wall: 1 m along the long wall, and 0.75
        // m, the middle, on the short one.
        sketch.level.openings.push_back(Opening::init(onLong, longWall, OpeningKind::door, 1));
        sketch.level.openings.push_back(Opening::init(onShort, shortWall, OpeningKind::door, 0.75));
        return Project::init(Uuid::random(), "Portes", {sketch.level});
    }
    // Requires a selected opening, since the optional is dereferenced unchecked.
    Opening opening() { return *store.selectedOpening(); }
    void answer(const char* tile, const char* typed) {
        ui.click(tile);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(ui.host.prompt.has_value());
        ui.host.answer(typed);
        settle();
    }
};

TEST_F(OpeningInspectorTest, SizesRaisedNarrowedAndCentred) {
    ui.select(Selection::opening(onLong));
    // The rows run in sequence on one door, so each preset shows what earlier rows left: 30 is
    // raised to 0.40 m, and the next prompt opens on 40. Then 500 is cut to 2.90 m, the 3 m wall
    // less 0.1, and the centre moves from 1 to 1.5 because the door would otherwise run past the
    // start of the wall. A height of 10 becomes 0.30 m and a sill of -90 becomes 0.
    const struct {
        const char* tile;
        const char* preset;
        const char* title;
        const char* typed;
        double width, height, sill, offset;
    } cases[] = {
        {"ouverture-largeur", "83", "Largeur (cm)", "30", 0.40, 2.04, 0, 1},
        {"ouverture-largeur", "40", "Largeur (cm)", "500", 2.90, 2.04, 0, 1.5},
        {"ouverture-hauteur", "204", "Hauteur (cm)", "10", 2.90, 0.30, 0, 1.5},
        {"ouverture-allege", "0", "Hauteur d'allège (cm)", "-90", 2.90, 0.30, 0, 1.5},
        {"ouverture-allege", "0", "Hauteur d'allège (cm)", "90", 2.90, 0.30, 0.9, 1.5},
        {"ouverture-hauteur", "30", "Hauteur (cm)", "1.2.3", 2.90, 0.30, 0.9, 1.5},
        {"ouverture-hauteur", "30", "Hauteur (cm)", "1e30", 2.90, 0.30, 0.9, 1.5},
        {"ouverture-hauteur", "30", "Hauteur (cm)", "400", 2.90, 4.0, 0.9, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tile) + " " + c.typed);
        ui.click(c.tile);
        EXPECT_EQ(ui.host.promptText, c.preset);
        EXPECT_EQ(ui.host.prompt->title, c.title);
        EXPECT_TRUE(ui.host.prompt->isNumber);
        // The answers 1.2.3 and 1e30 must be ignored, leaving the height at 0.30 m, whereas 400 is
        // accepted as 4 m.
        ui.host.answer(c.typed);
        settle();
        EXPECT_NEAR(opening().width, c.width, 1e-9);
        EXPECT_NEAR(opening().height, c.height, 1e-9);
        EXPECT_NEAR(opening().sill, c.sill, 1e-9);
        EXPECT_NEAR(opening().offset, c.offset, 1e-9);
    }
}

TEST_F(OpeningInspectorTest, KindTableAndTheChangeOnAShortWall) {
    ui.select(Selection::opening(onLong));
    auto* pill = ui.panel->findChild<MenuPill*>();
    ASSERT_NE(pill, nullptr);
    EXPECT_TRUE(pill->objectName().isEmpty());
    QStringList kinds;
    for (const OpeningKind kind : allCases<OpeningKind>()) kinds << displayName(kind);
    EXPECT_EQ(ui.items(pill), kinds);
    ui.choose(pill, "Fenêtre");
    EXPECT_EQ(opening().kind, OpeningKind::window);
    EXPECT_EQ(ui.title(), "Fenêtre");
    EXPECT_DOUBLE_EQ(opening().width, 1.2);
    EXPECT_DOUBLE_EQ(opening().height, 1.25);
    EXPECT_DOUBLE_EQ(opening().sill, 0.9);
    // Moves the width off its default, so that the reset to 1.2 can be seen.
    answer("ouverture-largeur", "150");
    // The pill is looked up again, as the earlier pointer may belong to a panel that has since
    // been rebuilt.
    ui.choose(ui.panel->findChild<MenuPill*>(), "Fenêtre");
    EXPECT_DOUBLE_EQ(opening().width, 1.2) << "the current kind again resets typed sizes";
    for (const OpeningKind kind : allCases<OpeningKind>()) {
        // Works on a copy, so the store is not involved and the defaults come out without being
        // fitted to the wall.
        Opening sized = opening();
        setOpeningKind(sized, kind);
        EXPECT_EQ(sized.width, defaultSize(kind).width);
        EXPECT_EQ(sized.height, defaultSize(kind).height);
        EXPECT_EQ(sized.sill, defaultSize(kind).sill);
    }

    ui.select(Selection::opening(onShort));
    // The default width does not fit on 1.5 m, so it is cut to 1.40; height and sill keep their
    // defaults.
    ui.choose(ui.panel->findChild<MenuPill*>(), displayName(OpeningKind::garageDoor));
    EXPECT_EQ(opening().kind, OpeningKind::garageDoor);
    EXPECT_NEAR(opening().width, 1.40, 1e-9) << "the wall's length minus 0.1 m";
    EXPECT_DOUBLE_EQ(opening().height, 2.0);
    EXPECT_DOUBLE_EQ(opening().sill, 0);
}

TEST_F(OpeningInspectorTest, TogglesTouchOneFlagEach) {
    ui.select(Selection::opening(onLong));
    // The expected flags accumulate from click to click. The fourth row flips the hinges while
    // reversed is already true, which shows that one toggle leaves the other flag alone.
    const struct {
        const char* label;
        bool flipped, reversed;
    } clicks[] = {{"Changer le côté des charnières", true, false},
                  {"Changer le côté des charnières", false, false},
                  {"Changer le sens d'ouverture", false, true},
                  {"Changer le côté des charnières", true, true},
                  {"Changer le sens d'ouverture", true, false}};
    for (const auto& c : clicks) {
        QAbstractButton* button = ui.labelled(c.label);
        ASSERT_NE(button, nullptr) << c.label;
        EXPECT_TRUE(button->objectName().isEmpty());
        click(button);
        EXPECT_EQ(opening().flipped, c.flipped);
        EXPECT_EQ(opening().reversed, c.reversed);
    }
    // One undo step per click; selecting the opening adds none.
    EXPECT_EQ(store.undoDepth(), 5u);
}

TEST_F(OpeningInspectorTest, DuplicateSelectsTheCopyOrRaisesTheCopyAlert) {
    ui.select(Selection::opening(onLong));
    // At 0.60 m wide and centred on 1, the door spans 0.70 to 1.30, which leaves 1.70 m of wall
    // beyond it for the copy.
    answer("ouverture-largeur", "60");
    ui.click("dupliquer");
    ASSERT_TRUE(store.selectedOpening().has_value());
    EXPECT_NE(store.selectedOpening()->id, onLong);
    EXPECT_FALSE(ui.host.noRoomForCopy);
    // This door is 0.83 m wide in the middle of 1.5 m, so only about 0.33 m is free on each side
    // and no copy fits.
    ui.select(Selection::opening(onShort));
    const auto openings = store.currentLevel().openings.size();
    ui.click("dupliquer");
    EXPECT_TRUE(ui.host.noRoomForCopy);
    EXPECT_EQ(store.currentLevel().openings.size(), openings);
    EXPECT_EQ(ui.subtitle(), "Glissez-la le long du mur pour la déplacer");
}

} // namespace
} // namespace tavrelo::testing
