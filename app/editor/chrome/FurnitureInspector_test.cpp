/*
 * Drives the furniture inspector as a user would: a test selects a piece, clicks controls found by
 * object name, answers the prompt held by the fake host, and reads the piece back from the store.
 * The fixture's project is fresh for each test, but the steps within a test build on one another.
 */
#include <QLocale>

#include "chrome/InspectorControls.hpp"
#include "chrome/Inspectors.hpp"
#include "chrome/testing/ChromeFixture.hpp"
#include "catalog/CatalogPack.hpp"

namespace tavrelo::testing {
namespace {

// A lone sofa and a group of three chairs, two of them at (0, 0) and (2, 0).
struct FurnitureInspectorTest : ::testing::Test {
    // The identifiers must stay declared above ui: members are initialised in order of
    // declaration, and project(), called to initialise ui, reads them.
    Uuid sofa = Uuid::random();
    Uuid chairA = Uuid::random(), chairB = Uuid::random(), chairC = Uuid::random();
    Uuid group = Uuid::random();
    PanelHarness ui{project()};
    EditorStore& store = ui.store;

    Project project() {
        Level level;
        level.name = "Rez-de-chaussée";
        level.ceilingHeight = 2.5;
        // The sofa comes first in the list and chair C last; later tests reach them by index and
        // with pop_back. Its rotation of 330 makes a turn of 45 pass the full circle.
        level.furniture.push_back(Furniture::init(sofa, "sofa2", {6, 1.5}, 330, 1.6, 0.9, 0.8, 0));
        for (const auto& [id, x, y] : {std::tuple{chairA, 0.0, 0.0}, std::tuple{chairB, 2.0, 0.0},
                                       std::tuple{chairC, 1.0, 3.0}}) {
            Furniture chair = Furniture::init(id, "sofa2", {x, y}, 10, 0.5, 0.5, 0.9, 0);
            chair.group = group;
            level.furniture.push_back(chair);
        }
        return Project::init(Uuid::random(), "Meubles", {level});
    }
    // Returns a copy of the piece as the store holds it now, so each check needs a new call after
    // an edit.
    Furniture piece(const Uuid& id) {
        for (const Furniture& f : store.currentLevel().furniture) {
            if (f.id == id) return f;
        }
        ADD_FAILURE() << "no piece";
        return {};
    }
    void answer(const char* tile, const QString& typed) {
        ui.click(tile);
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(ui.host.prompt.has_value());
        ui.host.answer(typed);
        settle();
    }
};

TEST_F(FurnitureInspectorTest, SizesClampedAndPresets) {
    ui.select(Selection::furniture(sofa));
    const struct {
        const char* tile;
        const char* title;
        const char* typed;
        double Furniture::*field;
        double stored;
    } cases[] = {
        {"meuble-largeur", "Largeur (cm)", "2", &Furniture::width, 0.05},
        {"meuble-largeur", "Largeur (cm)", "5000", &Furniture::width, 20},
        {"meuble-profondeur", "Profondeur (cm)", "3", &Furniture::depth, 0.05},
        {"meuble-profondeur", "Profondeur (cm)", "-3", &Furniture::depth, 0.05},
        {"meuble-profondeur", "Profondeur (cm)", "12,5", &Furniture::depth, 0.125},
        {"meuble-hauteur", "Hauteur (cm)", "0", &Furniture::height, 0.01},
        {"meuble-hauteur", "Hauteur (cm)", "700", &Furniture::height, 6},
        {"meuble-hauteur", "Hauteur (cm)", "", &Furniture::height, 6},
    };
    // The cases share one sofa and run in order. The empty answer at the end expects 6 because the
    // case before it stored that height, which shows that an empty answer changes nothing. The
    // comma in "12,5" is read as a decimal mark.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tile) + " " + c.typed);
        ui.click(c.tile);
        EXPECT_EQ(ui.host.prompt->title, c.title);
        EXPECT_TRUE(ui.host.prompt->isNumber);
        ui.host.answer(c.typed);
        settle();
        EXPECT_NEAR(piece(sofa).*(c.field), c.stored, 1e-12);
    }
    const struct {
        double meters;
        QString preset;
    } presets[] = {{0.125, "13"}, {0.8, "80"}, {12, QLocale().toString(1200)}, {0.005, "1"}};
    // The preset is in whole centimetres, so confirming it can round the size: 0.125 shows 13 and
    // stores 0.13. A width of 0.005 shows 1, and the resulting 0.01 is raised to the lowest width,
    // 0.05.
    for (const auto& p : presets) {
        store.editSelectedFurniture([&](Furniture& f) { f.width = p.meters; });
        settle();
        ui.click("meuble-largeur");
        EXPECT_EQ(ui.host.promptText, p.preset);
        ui.host.answer(ui.host.promptText);
        settle();
        EXPECT_NEAR(piece(sofa).width, std::max(0.05, std::round(p.meters * 100) / 100), 1e-12)
            << "confirming the preset keeps the size";
    }
    // Without a grouping mark in the locale, the preset for 12 metres would not show that a
    // grouped number can be read back.
    EXPECT_NE(QLocale().toString(1200), "1200") << "the preset is grouped as the locale groups";

    ui.select(Selection::furniture(chairA));
    answer("meuble-largeur", "80");
    EXPECT_DOUBLE_EQ(piece(chairA).width, 0.8);
    EXPECT_DOUBLE_EQ(piece(chairB).width, 0.5) << "sizes apply to the selected piece only";
}

TEST_F(FurnitureInspectorTest, TurnsAloneAndWithTheGroup) {
    ui.select(Selection::furniture(sofa));
    ui.click("tourner-meuble");
    // 330 + 45 is 375, which wraps to 15.
    EXPECT_DOUBLE_EQ(piece(sofa).rotation, 15);
    EXPECT_EQ(piece(sofa).position, (Vec2{6, 1.5})) << "a lone piece turns in place";

    // A group of the two chairs only.
    store.editProject([&](Project& p) { p.levels[0].furniture.pop_back(); });
    ui.select(Selection::furniture(chairA));
    ui.click("tourner-meuble");
    // The two chairs turn about their middle, (1, 0). Chair A, at (-1, 0) from it, goes to
    // (-0.7071, -0.7071), that is (0.2929, -0.7071) in the plan. The tolerance of 1e-12 means that
    // the stored position is expected rounded to three decimals.
    EXPECT_NEAR(piece(chairA).position.x, 0.293, 1e-12);
    EXPECT_NEAR(piece(chairA).position.y, -0.707, 1e-12);
    EXPECT_NEAR(piece(chairB).position.x, 1.707, 1e-12);
    EXPECT_NEAR(piece(chairB).position.y, 0.707, 1e-12);
    // Each chair also turns on itself, from 10 to 55, so the group keeps its shape.
    EXPECT_DOUBLE_EQ(piece(chairA).rotation, 55);
    EXPECT_DOUBLE_EQ(piece(chairB).rotation, 55);

    // The remainder takes the sign of the sum and is not brought into 0 to 360: -400 + 45 stays
    // -355, while exactly 360 becomes 0.
    const struct {
        double rotation, degrees, turned;
    } remainders[] = {{330, 45, 15}, {-90, 45, -45}, {-400, 45, -355}, {315, 45, 0}, {0, -15, -15}};
    for (const auto& r : remainders) EXPECT_DOUBLE_EQ(turnedDegrees(r.rotation, r.degrees), r.turned);
}

TEST_F(FurnitureInspectorTest, GroupingThenFinishingLeavesNoGroup) {
    ui.select(Selection::furniture(sofa));
    auto* groupButton = ui.control<CapsuleButton>("grouper");
    EXPECT_EQ(groupButton->text(), "Grouper");
    EXPECT_EQ(groupButton->symbol(), "square.on.square.dashed");
    EXPECT_EQ(ui.control("degrouper"), nullptr);
    ui.click("grouper");
    ASSERT_TRUE(piece(sofa).group.has_value());
    EXPECT_EQ(store.groupEditing(), piece(sofa).group);
    EXPECT_EQ(ui.panel->shownRow(), PanelRow::groupEdit);
    ui.click("terminer-groupe");
    // The sofa is still alone when the editing ends, so the group made for it is dissolved.
    EXPECT_FALSE(piece(sofa).group.has_value());
    EXPECT_EQ(ui.panel->shownRow(), PanelRow::furniture);

    ui.select(Selection::furniture(chairB));
    EXPECT_EQ(ui.control<CapsuleButton>("grouper")->text(), "Modifier le groupe");
    EXPECT_EQ(ui.control<CapsuleButton>("degrouper")->text(), "Dégrouper");
    EXPECT_EQ(ui.control<CapsuleButton>("degrouper")->symbol(), "square.slash");
    ui.click("degrouper");
    // Ungrouping from chair B frees the other two chairs as well.
    for (const Uuid& id : {chairA, chairB, chairC}) EXPECT_FALSE(piece(id).group.has_value());
    // The three clicks, to group, to finish and to ungroup, account for the three undo steps;
    // selecting a piece adds none.
    EXPECT_EQ(store.undoDepth(), 3u);
    EXPECT_EQ(ui.control("degrouper"), nullptr);
}

TEST_F(FurnitureInspectorTest, TitleFromTheCatalogue) {
    CatalogPack pack;
    pack.id = "essai";
    // This item has an identifier but no names, which leads the title to fall back to the
    // identifier.
    CatalogItem nameless;
    nameless.id = "sans-nom";
    nameless.category = "salon";
    nameless.width = nameless.depth = nameless.height = 1;
    pack.items.push_back(nameless);
    store.setPacks({pack});
    const struct {
        // The three cases are a named item, a nameless one and an identifier absent from the
        // catalogue.
        const char* item;
        const char* title;
    } cases[] = {{"sofa2", "Canapé 2 places"}, {"sans-nom", "sans-nom"}, {"nulle-part", "Objet"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        store.editProject([&](Project& p) { p.levels[0].furniture[0].item = c.item; });
        ui.select(Selection::furniture(sofa));
        EXPECT_EQ(ui.title(), c.title);
    }
    EXPECT_EQ(ui.subtitle(), "Glissez pour déplacer, deux touchers pour un quart de tour");
    // Counted before the click, since duplicating adds to the same list.
    const auto pieces = store.currentLevel().furniture.size();
    ui.click("dupliquer");
    EXPECT_FALSE(ui.host.noRoomForCopy);
    EXPECT_EQ(store.currentLevel().furniture.size(), pieces + 1);
    EXPECT_NE(store.selectedFurniture()->id, sofa) << "the copy is selected";
}

} // namespace
} // namespace tavrelo::testing
