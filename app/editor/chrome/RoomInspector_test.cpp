/*
 * Tests the room panel on a plan of two adjoining rooms, one named "Cuisine" and the other without
 * a name. The tests act through the panel's menus, squares and prompts, then detect the rooms
 * again from the current walls to read back their labels. Particular attention goes to what an
 * edit must leave alone, to the number of undo steps, and to an index that has outlived its room.
 */
#include "catalog/Materials.hpp"
#include "catalog/RoomKinds.hpp"
#include "chrome/InspectorControls.hpp"
#include "chrome/Inspectors.hpp"
#include "chrome/testing/ChromeFixture.hpp"
#include "geometry/RoomDetection.hpp"

namespace tavrelo::testing {
namespace {

// The order of the members matters: the project is built from the plan, and the store belongs to
// the harness.
struct RoomInspectorTest : ::testing::Test {
    TwoRooms plan;
    PanelHarness ui{Project::init(Uuid::random(), "Pièces", {named(plan.sketch.level)})};
    EditorStore& store = ui.store;

    // Takes the level by value, so the plan's own level keeps its name. Being static, it can be
    // called while the fixture is still being built.
    static Level named(Level level) {
        level.name = "Rez-de-chaussée";
        return level;
    }
    // Finds a room by its name, so the tests do not depend on the order of detection. The first
    // match is returned, or -1 if there is none.
    int indexOf(bool kitchen) {
        const auto found = rooms(store.currentLevel());
        for (std::size_t i = 0; i < found.size(); ++i) {
            if ((found[i].name == std::optional<std::string>("Cuisine")) == kitchen) return int(i);
        }
        return -1;
    }
    // Detects the rooms afresh on each call, so it reflects the latest edit. The index must be
    // within the current rooms.
    std::optional<RoomLabel> label(int index) {
        return labelInRoom(store.currentLevel(), rooms(store.currentLevel())[std::size_t(index)]);
    }
    // Lists one entry per wall in the level's order, empty where the wall has no paint.
    std::vector<std::optional<std::string>> paints() {
        std::vector<std::optional<std::string>> all;
        for (const Wall& w : store.currentLevel().walls) all.push_back(w.paint);
        return all;
    }
    // Gives the French name shown in the menu. The id must exist in the catalogue and have a
    // French name, since both results are dereferenced.
    QString floorName(const char* id) {
        return QString::fromStdString(*Localization::localizedName(Materials::floor(std::string(id))->names, "fr"));
    }
};

TEST_F(RoomInspectorTest, AFloorCreatesTheLabelAtTheCentroid) {
    const int empty = indexOf(false);
    ui.select(Selection::roomAt(empty));
    EXPECT_EQ(ui.title(), "Pièce");
    EXPECT_EQ(ui.subtitle(), "12,0 m²");
    auto* floor = ui.control<MenuPill>("sol-piece");
    EXPECT_EQ(floor->text(), "Sol");
    const QStringList items = ui.items(floor);
    // Eleven floors, then the separator and the entry for the default floor; the separator is
    // listed as a dash.
    EXPECT_EQ(items.size(), 11 + 2);
    EXPECT_EQ(items.mid(11), (QStringList{"—", "Sol par défaut"}));
    ui.choose(floor, floorName("oak"));
    const auto created = label(empty);
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->floor, "oak");
    // Choosing a floor creates the label but gives the room no name, so the title stays "Pièce".
    EXPECT_EQ(created->name, "");
    EXPECT_EQ(created->position, (Vec2{6, 1.5}));
    EXPECT_EQ(ui.title(), "Pièce");
    EXPECT_EQ(ui.control<MenuPill>("sol-piece")->text(), floorName("oak"));
    ui.choose(ui.control<MenuPill>("sol-piece"), "Sol par défaut");
    // The label itself remains after the return to the default; just its floor is gone.
    EXPECT_FALSE(label(empty)->floor.has_value());
}

TEST_F(RoomInspectorTest, KitchenKindNamesTheRoomAndGivesItsFloor) {
    const int empty = indexOf(false);
    ui.select(Selection::roomAt(empty));
    auto* kind = ui.control<MenuPill>("type-piece");
    EXPECT_EQ(kind->text(), "Type de pièce");
    EXPECT_EQ(kind->symbol(), "tag");
    EXPECT_EQ(ui.items(kind).size(), 13);
    ui.choose(kind, "Cuisine");
    EXPECT_EQ(label(empty)->kind, "kitchen");
    EXPECT_EQ(label(empty)->name, "Cuisine");
    EXPECT_EQ(label(empty)->floor, "tile-light");
    EXPECT_EQ(ui.title(), "Cuisine");
    EXPECT_EQ(ui.control<MenuPill>("type-piece")->text(), "Cuisine");

    const int named = indexOf(true); // "Cuisine" with no floor yet
    ui.select(Selection::roomAt(named));
    // Gives the room a floor first, so that the change of kind has both a name and a floor to
    // leave alone.
    ui.choose(ui.control<MenuPill>("sol-piece"), floorName("oak"));
    ui.choose(ui.control<MenuPill>("type-piece"), ui.items(ui.control<MenuPill>("type-piece"))[0]);
    EXPECT_EQ(label(named)->kind, "living");
    EXPECT_EQ(label(named)->name, "Cuisine") << "a room with a name keeps it";
    EXPECT_EQ(label(named)->floor, "oak") << "and its floor";
}

TEST_F(RoomInspectorTest, CeilingHeightPresetsAndClamps) {
    const int index = indexOf(true);
    ui.select(Selection::roomAt(index));
    EXPECT_EQ(ui.control<CapsuleButton>("hauteur-piece")->text(), "2,50 m");
    EXPECT_EQ(ui.control("hauteur-piece")->accessibleName(), "Hauteur sous plafond");
    // Each row starts from the height the previous one left. The first two answers store nothing,
    // so the preset remains the storey's 2,50. Then 1 is raised to 1.8 and 7,5 lowered to 6,
    // whereas -3 is refused and leaves 6 in place.
    const struct {
        const char* preset;
        const char* typed;
        // Empty when the label has no height of its own.
        std::optional<double> stored;
    } cases[] = {{"2,50", "abc", std::nullopt},
                 {"2,50", "", std::nullopt},
                 {"2,50", "2,4", 2.4},
                 {"2,40", "1", 1.8},
                 {"1,80", "7,5", 6},
                 {"6,00", "-3", 6},
                 {"6,00", "3", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.click("hauteur-piece");
        EXPECT_EQ(ui.host.promptText, c.preset);
        EXPECT_EQ(ui.host.prompt->title, "Hauteur sous plafond (m)");
        EXPECT_TRUE(ui.host.prompt->isNumber);
        ui.host.answer(c.typed);
        settle();
        EXPECT_EQ(label(index)->height, c.stored);
    }
    EXPECT_EQ(ui.control<CapsuleButton>("hauteur-piece")->text(), "3,00 m");
}

TEST_F(RoomInspectorTest, CopyAndApplyStyleAsTwoSteps) {
    const int kitchen = indexOf(true);
    const int other = indexOf(false);
    ui.select(Selection::roomAt(other));
    // No style has been copied yet, so the panel has no apply button.
    EXPECT_EQ(ui.control("coller-style"), nullptr);
    // The fourth paint of the menu, found in the store as "ochre" further down.
    ui.choose(ui.control<MenuPill>("peinture-piece"), ui.items(ui.control<MenuPill>("peinture-piece"))[3]);
    ui.choose(ui.control<MenuPill>("sol-piece"), floorName("walnut"));
    ui.select(Selection::roomAt(kitchen));
    ui.click("copier-style"); // neither floor nor painted walls
    ASSERT_TRUE(store.copiedStyle().has_value());
    EXPECT_NE(ui.control("coller-style"), nullptr) << "an empty style still shows the apply button";

    ui.select(Selection::roomAt(other));
    const auto before = store.undoDepth();
    ui.click("coller-style");
    EXPECT_FALSE(label(other)->floor.has_value());
    for (const auto& paint : paints()) EXPECT_FALSE(paint.has_value()) << "the bounding walls lose their paint";
    // One step for the floor and one for the walls.
    EXPECT_EQ(store.undoDepth(), before + 2);
    store.undo();
    EXPECT_FALSE(label(other)->floor.has_value()) << "the first undo restores the walls' paint";
    const auto restored = paints();
    // The four walls around the room have their paint back while the floor is still missing, which
    // shows the order of the two steps.
    EXPECT_EQ(std::count(restored.begin(), restored.end(), std::optional<std::string>("ochre")), 4);
    store.undo();
    EXPECT_EQ(label(other)->floor, "walnut");
    EXPECT_EQ(ui.control("copier-style")->accessibleName(), "Copier le style de la pièce");
}

// Spaces around a new name are dropped, and a name made of spaces alone empties it.
TEST_F(RoomInspectorTest, RenameTrimsAndAStaleIndexDoesNothing) {
    const int kitchen = indexOf(true);
    ui.select(Selection::roomAt(kitchen));
    ui.click("renommer-piece");
    EXPECT_EQ(ui.host.promptText, "Cuisine");
    EXPECT_EQ(ui.host.prompt->title, "Nom de la pièce");
    EXPECT_FALSE(ui.host.prompt->isNumber);
    ui.host.answer("  Salon  ");
    settle();
    EXPECT_EQ(ui.title(), "Salon");
    ui.click("renommer-piece");
    ui.host.answer("   ");
    settle();
    EXPECT_EQ(label(kitchen)->name, "");
    EXPECT_EQ(ui.title(), "Pièce");

    // The walls change before the inspector is rebuilt: its room index is beyond the rooms now.
    ui.select(Selection::roomAt(1));
    // Kept from the panel built for index 1. There is no settle() between the removal of the wall
    // and the triggers below, so this menu still acts with the old index.
    auto* kind = ui.control<MenuPill>("type-piece");
    store.editProject([&](Project& p) {
        auto& walls = p.levels[0].walls;
        // Removing the shared wall merges the two rooms into one, which leaves index 0 as the sole
        // valid one.
        walls.erase(std::remove_if(walls.begin(), walls.end(), [&](const Wall& w) { return w.id == plan.shared; }),
                    walls.end());
    });
    ASSERT_EQ(rooms(store.currentLevel()).size(), 1u);
    const Project before = store.project();
    // Triggers each kind in turn; with index 1 out of range, none of them may alter the project.
    for (QAction* action : kind->menu()->actions()) action->trigger();
    EXPECT_EQ(store.project(), before);
    settle();
    EXPECT_FALSE(ui.panel->isVisible()) << "a stale room selection shows no panel";
}

} // namespace
} // namespace tavrelo::testing
