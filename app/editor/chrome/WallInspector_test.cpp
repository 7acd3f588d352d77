/*
 * Exercises the wall panel through PanelHarness: a wall of the yard is selected, controls are
 * found by object name and used, then the stored wall and the redrawn panel are checked. The
 * panel's texts are fixed when it is built, so the tests look controls up again after an edit
 * instead of keeping their pointers. Within a test, steps often build on the wall left by the step
 * before.
 */
#include "chrome/InspectorControls.hpp"
#include "chrome/Inspectors.hpp"
#include "chrome/testing/ChromeFixture.hpp"
#include "core/Enum.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/WallQueries.hpp"

namespace tavrelo::testing {
namespace {

// The harness takes its project from yard, and store refers into the harness, so the members must
// keep this order. The true turns the permit features on, which the switch for existing walls
// needs.
struct WallInspectorTest : ::testing::Test {
    Yard yard;
    PanelHarness ui{yard.project(), true};
    EditorStore& store = ui.store;

    // Returns a copy of the selected wall, so it must be called again after each edit, and only
    // while a wall is selected.
    Wall wall() { return *store.selectedWall(); }
    // Prepares a state rather than testing an edit: the history is cleared so that undo counts
    // start from 0, and settle() lets the panel show the change.
    void setWall(const std::function<void(Wall&)>& change) {
        store.updateSelectedWall(change);
        store.clearHistory();
        settle();
    }
};

TEST_F(WallInspectorTest, KindChanges) {
    // The rows cover a thickness capped at 0.10 or raised to 0.20, garden kinds taking both
    // default sizes, and heights under 2 replaced. A hedge of 0.50 stays that thick as a bearing
    // wall, and a bearing wall of 2.5 stays that high as a low one. The last two rows choose the
    // current kind again: a bearing wall within its limits is unchanged, a partition of 0.25 by
    // 1.2 is corrected.
    const struct {
        WallKind from;
        double thickness, height;
        WallKind to;
        double thicknessAfter, heightAfter;
    } cases[] = {
        {WallKind::bearing, 0.30, 2.5, WallKind::partition, 0.10, 2.5},
        {WallKind::partition, 0.05, 2.5, WallKind::bearing, 0.20, 2.5},
        {WallKind::hedge, 0.50, 1.6, WallKind::bearing, 0.50, 2.5},
        {WallKind::bearing, 0.20, 2.7, WallKind::stoneLow, 0.25, 0.6},
        {WallKind::fence, 0.06, 1.5, WallKind::stoneLow, 0.25, 0.6},
        {WallKind::bearing, 0.20, 2.5, WallKind::low, 0.20, 2.5},
        {WallKind::fence, 0.06, 1.5, WallKind::low, 0.06, 1.0},
        {WallKind::low, 0.10, 1.0, WallKind::invisible, 0.10, 2.5},
        {WallKind::bearing, 0.20, 2.5, WallKind::garden, 0.20, 1.8},
        {WallKind::bearing, 0.20, 2.5, WallKind::fence, 0.06, 1.5},
        {WallKind::bearing, 0.20, 2.5, WallKind::hedge, 0.50, 1.6},
        {WallKind::bearing, 0.20, 2.5, WallKind::wireFence, 0.05, 1.5},
        {WallKind::bearing, 0.30, 2.5, WallKind::bearing, 0.30, 2.5},
        {WallKind::partition, 0.25, 1.2, WallKind::partition, 0.10, 2.5},
    };
    ui.select(Selection::wall(yard.rooms.lone));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.from)) + " -> " + std::string(rawValue(c.to)));
        // Writes the fields directly, without setWallKind, so a row can start from sizes its kind
        // would not be given, such as a partition of 0.25.
        setWall([&](Wall& w) {
            w.kind = c.from;
            w.thickness = c.thickness;
            w.height = c.height;
        });
        auto* pill = ui.control<MenuPill>("type-mur");
        EXPECT_EQ(pill->text(), wallKindLabel(c.from));
        // One entry for each of the nine kinds, the current one included.
        EXPECT_EQ(ui.items(pill).size(), 9);
        ui.choose(pill, wallKindLabel(c.to));
        EXPECT_EQ(wall().kind, c.to);
        EXPECT_NEAR(wall().thickness, c.thicknessAfter, 1e-12);
        EXPECT_NEAR(wall().height, c.heightAfter, 1e-12);
        EXPECT_EQ(ui.title(), wallTitle(c.to));
        EXPECT_EQ(ui.control<MenuPill>("type-mur")->text(), wallKindLabel(c.to));
    }
    // The two low kinds share a title in the header, but items are chosen by label, so the labels
    // have to differ.
    EXPECT_EQ(wallTitle(WallKind::low), wallTitle(WallKind::stoneLow));
    EXPECT_NE(wallKindLabel(WallKind::low), wallKindLabel(WallKind::stoneLow));
}

TEST_F(WallInspectorTest, SidesName0To3Rooms) {
    // "Pièce" is the fallback for the second room, which has no name to show.
    const struct {
        Uuid wall;
        const char* sides;
    } cases[] = {{yard.rooms.outer, "Mur extérieur · Cuisine"},
                 {yard.rooms.shared, "Entre Cuisine et Pièce"},
                 {yard.rooms.lone, "Mur isolé"}};
    for (const auto& c : cases) {
        ui.select(Selection::wall(c.wall));
        EXPECT_EQ(ui.subtitle(), c.sides);
    }
    // A wall along the edges of three rooms.
    const Level& level = store.currentLevel();
    std::vector<Room> found = rooms(level);
    found.push_back(found[0]);
    EXPECT_EQ(wallSides(*store.selectedWall(), found, level), "Mur isolé");
    const Wall shared = *std::find_if(level.walls.begin(), level.walls.end(),
                                      [&](const Wall& w) { return w.id == yard.rooms.shared; });
    // The list is handed over in reverse, and the two names swap with it.
    EXPECT_EQ(wallSides(shared, {found[1], found[0]}, level), "Entre Pièce et Cuisine") << "in the list's order";
}

TEST_F(WallInspectorTest, ThicknessAndHeightPresetsAndAnswers) {
    ui.select(Selection::wall(yard.rooms.lone));
    // 0.125 m is halfway between 12 and 13 cm. The tile shows 12, while the prompt opened from it
    // starts at 13, as the first row below expects.
    setWall([](Wall& w) { w.thickness = 0.125; });
    EXPECT_EQ(ui.control<EditableValue>("modifier-epaisseur")->value(), "12 cm") << "the shown value rounds to even";
    // The rows run in order on one wall, so each preset shows what the previous row stored: after
    // 80 is held to 0.6, the next prompts start at "60". Answers outside the range are brought to
    // its nearest end: 3 cm gives 0.05, 0 m gives 0.3 and 12 m gives 6.
    const struct {
        const char* tile;
        const char* preset;
        const char* title;
        const char* typed;
        // A pointer to the member lets the same loop check thickness and height.
        double Wall::*field;
        double stored;
        // False where the text is no number: answer() then reports failure and the stored value
        // must stay as it was.
        bool read = true;
    } cases[] = {
        {"modifier-epaisseur", "13", "Épaisseur du mur (cm)", "12,5", &Wall::thickness, 0.125},
        {"modifier-epaisseur", "13", "Épaisseur du mur (cm)", "80", &Wall::thickness, 0.6},
        // A minus sign, an exponent or letters make no number: the wall keeps its thickness.
        {"modifier-epaisseur", "60", "Épaisseur du mur (cm)", "-5", &Wall::thickness, 0.6, false},
        {"modifier-epaisseur", "60", "Épaisseur du mur (cm)", "1e1", &Wall::thickness, 0.6, false},
        {"modifier-epaisseur", "60", "Épaisseur du mur (cm)", "abc", &Wall::thickness, 0.6, false},
        {"modifier-epaisseur", "60", "Épaisseur du mur (cm)", "3", &Wall::thickness, 0.05},
        {"modifier-hauteur", "2,50", "Hauteur du mur (m)", "0", &Wall::height, 0.3},
        {"modifier-hauteur", "0,30", "Hauteur du mur (m)", "3,2", &Wall::height, 3.2},
        {"modifier-hauteur", "3,20", "Hauteur du mur (m)", "12", &Wall::height, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tile) + " " + c.typed);
        ui.click(c.tile);
        ASSERT_TRUE(ui.host.prompt.has_value());
        EXPECT_EQ(ui.host.promptText, c.preset);
        EXPECT_EQ(ui.host.prompt->title, c.title);
        EXPECT_TRUE(ui.host.prompt->isNumber);
        EXPECT_FALSE(ui.host.prompt->message.has_value());
        EXPECT_EQ(ui.host.answer(c.typed), c.read);
        EXPECT_EQ(ui.host.prompt.has_value(), !c.read) << "a refused text keeps the prompt open";
        settle();
        EXPECT_NEAR(wall().*(c.field), c.stored, 1e-12);
    }
    EXPECT_EQ(ui.control<EditableValue>("modifier-hauteur")->value(), "6,00 m");
    ui.click("modifier-longueur");
    EXPECT_EQ(ui.host.prompt->title, "Longueur du mur");
    // The thickness and height answers have left the length at 4 m.
    EXPECT_EQ(ui.host.promptText, "4,00");
}

TEST_F(WallInspectorTest, ExistingSwitchCycleAndPresence) {
    ui.select(Selection::wall(yard.rooms.outer));
    // Switching off must leave no value at all, not false, and the third step shows that the cycle
    // starts again from there.
    const struct {
        const char* text;
        const char* symbol;
        std::optional<bool> after;
    } cycle[] = {{"Mur du projet", "hammer", true}, {"Mur existant", "building.2", std::nullopt},
                 {"Mur du projet", "hammer", true}};
    for (const auto& step : cycle) {
        auto* toggle = ui.control<CapsuleButton>("mur-existant");
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->text(), step.text);
        EXPECT_EQ(toggle->symbol(), step.symbol);
        ui.click("mur-existant");
        EXPECT_EQ(wall().existing, step.after);
    }
    // The button itself does not store false, so the test writes it directly.
    setWall([](Wall& w) { w.existing = false; });
    EXPECT_EQ(ui.control<CapsuleButton>("mur-existant")->text(), "Mur du projet");
    ui.click("mur-existant");
    EXPECT_EQ(wall().existing, true) << "false reads as a wall of the project and becomes true";

    setWall([](Wall& w) { w.kind = WallKind::hedge; });
    EXPECT_EQ(ui.control("mur-existant"), nullptr) << "a garden kind has no switch";
    // A second harness, built without the permit features, shows that the rest of the panel is
    // still there.
    PanelHarness plain(yard.project(), false);
    plain.select(Selection::wall(yard.rooms.outer));
    EXPECT_NE(plain.control("type-mur"), nullptr);
    EXPECT_EQ(plain.control("mur-existant"), nullptr) << "without -permit there is no switch";
}

TEST_F(WallInspectorTest, LockedWallsKeepTurnCutAndLengthWithoutAStep) {
    ui.select(Selection::wall(yard.rooms.lone));
    store.editOptions([](DisplayOptions& o) { o.wallsLocked = true; });
    // A full copy, so the comparison after the clicks covers the whole project and not just the
    // selected wall.
    const Project before = store.project();
    ui.click("tourner-droite");
    ui.click("tourner-gauche");
    ui.click("couper-mur");
    ui.click("modifier-longueur");
    ui.host.answer("2");
    EXPECT_EQ(store.project(), before);
    // The two turns would cancel each other out, so an unchanged project alone would not prove
    // they were refused; the empty history does.
    EXPECT_EQ(store.undoDepth(), 0u);
    ui.click("modifier-epaisseur");
    ui.host.answer("30");
    EXPECT_DOUBLE_EQ(wall().thickness, 0.3) << "the fields still change";
    EXPECT_EQ(store.undoDepth(), 1u);
}

TEST_F(WallInspectorTest, TurnCutPaintAndFaceOn) {
    ui.select(Selection::wall(yard.rooms.lone)); // (12, 0) to (16, 0)
    ui.click("tourner-droite");
    const Level& level = store.currentLevel();
    const Vec2 start = *pointPosition(level, wall().start);
    // The wall turns about its middle, (14, 0), with a half-length of 2. A turn of 15 degrees, or
    // pi / 12, takes the start from (12, 0) to about (12.068, -0.518).
    EXPECT_NEAR(start.x, 14 - 2 * std::cos(M_PI / 12), 1e-3);
    EXPECT_NEAR(start.y, -2 * std::sin(M_PI / 12), 1e-3) << "positive turns go clockwise on the plan";
    EXPECT_EQ(store.undoDepth(), 1u);

    const auto walls = store.currentLevel().walls.size();
    ui.click("couper-mur");
    EXPECT_EQ(store.currentLevel().walls.size(), walls + 1);
    EXPECT_EQ(store.selection(), Selection::wall(yard.rooms.lone)) << "the selection stays on the first half";
    // The 4 m wall is cut in its middle, so the half that keeps the id measures 2 m.
    EXPECT_NEAR(wallLength(store.currentLevel(), wall()), 2, 1e-3);

    ui.click("modifier-longueur");
    ui.host.answer("0,3");
    // Read after the length change, which adds a step of its own, so the check below measures the
    // refused cut alone.
    const auto depth = store.undoDepth();
    ui.click("couper-mur");
    EXPECT_EQ(store.currentLevel().walls.size(), walls + 1) << "a 0.3 m wall is not cut";
    EXPECT_EQ(store.undoDepth(), depth);

    auto* paint = ui.control<MenuPill>("peinture-mur");
    EXPECT_EQ(paint->text(), "Blanc");
    const QStringList paints = ui.items(paint);
    EXPECT_EQ(paints.size(), 13);
    ui.choose(paint, paints[4]);
    EXPECT_EQ(wall().paint, "terracotta");
    EXPECT_EQ(ui.control<MenuPill>("peinture-mur")->text(), paints[4]);
    // An id the catalog lacks shows as "Blanc", yet it must stay in the wall: drawing the panel
    // does not rewrite it.
    setWall([](Wall& w) { w.paint = "gone"; });
    EXPECT_EQ(ui.control<MenuPill>("peinture-mur")->text(), "Blanc");
    EXPECT_EQ(wall().paint, "gone");

    ui.click("vue-de-face");
    EXPECT_EQ(ui.host.sheet, EditorSheet::elevation);
    EXPECT_EQ(store.selection(), Selection::wall(yard.rooms.lone));
    // These buttons are looked up by their French label instead of their object name, so the
    // labels themselves are checked.
    for (const char* label : {"Tourner à gauche", "Tourner à droite", "Supprimer", "Vue de face du mur",
                              "Couper le mur en deux"}) {
        EXPECT_NE(ui.labelled(label), nullptr) << label;
    }
    // Deleting the wall also clears the selection, and with nothing selected the panel hides.
    ui.click("supprimer");
    EXPECT_FALSE(store.selection().has_value());
    EXPECT_FALSE(ui.panel->isVisible());
}

} // namespace
} // namespace tavrelo::testing
