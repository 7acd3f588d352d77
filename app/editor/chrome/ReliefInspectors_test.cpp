/*
 * Tests the mound and zone panels on a sample yard by answering prompts, choosing menu items and
 * clicking squares, then comparing the store with the texts shown. settle() comes after each
 * prompt answer, before the title is read. The mound test walks through a table whose rows build
 * on one another.
 */
#include "chrome/InspectorControls.hpp"
#include "chrome/Inspectors.hpp"
#include "chrome/testing/ChromeFixture.hpp"
#include "core/Enum.hpp"
#include "ui/KindLabels.hpp"

namespace tavrelo::testing {
namespace {

struct ReliefInspectorsTest : ::testing::Test {
    Yard yard;
    PanelHarness ui{yard.project()};
    EditorStore& store = ui.store;

    // Gives a copy of the selected mound, which must exist since the result is dereferenced.
    Mound mound() { return *store.selectedMound(); }
};

TEST_F(ReliefInspectorsTest, MoundHeightIsSignedAndBothAreClamped) {
    ui.select(Selection::mound(yard.mound));
    EXPECT_EQ(ui.title(), "Butte");
    EXPECT_EQ(ui.subtitle(), "Glissez-la pour la déplacer sur le terrain");
    // The rows form a chain: each preset is the value the previous rows left, so they cannot be
    // reordered alone. Heights are held between -4 and 8 (12 gives 8, -6 gives -4) and radii
    // between 1 and 30 (0,5 gives 1, 45 gives 30). Text that is no number changes nothing, and a
    // radius of -3 is refused, not raised to 1. The second typed value is the sign U+2212 followed
    // by the digit 2, so a typographic minus must be read as well.
    const struct {
        const char* tile;
        const char* preset;
        const char* typed;
        double height, radius;
        const char* title;
    } cases[] = {
        {"butte-hauteur", "1,00", "-1,5", -1.5, 4, "Creux"},
        {"butte-hauteur", "-1,50", "\u22122", -2, 4, "Creux"},
        {"butte-hauteur", "-2,00", "12", 8, 4, "Butte"},
        {"butte-hauteur", "8,00", "-6", -4, 4, "Creux"},
        {"butte-hauteur", "-4,00", "0", 0, 4, "Butte"},
        {"butte-hauteur", "0,00", "abc", 0, 4, "Butte"},
        {"butte-rayon", "4,00", "0,5", 0, 1, "Butte"},
        {"butte-rayon", "1,00", "45", 0, 30, "Butte"},
        {"butte-rayon", "30,00", "-3", 0, 30, "Butte"},
        {"butte-rayon", "30,00", "3", 0, 3, "Butte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tile) + " " + c.typed);
        ui.click(c.tile);
        // An assertion that stops the test, because the prompt is dereferenced just below.
        ASSERT_TRUE(ui.host.prompt.has_value());
        EXPECT_EQ(ui.host.promptText, c.preset);
        const bool height = std::string(c.tile) == "butte-hauteur";
        EXPECT_EQ(ui.host.prompt->title, height ? "Hauteur (m), négative pour un creux" : "Rayon (m)");
        // The signed prompt is not flagged as a number prompt; the radius prompt is.
        EXPECT_EQ(ui.host.prompt->isNumber, !height);
        // Decoded as UTF-8 because one of the typed texts holds a character outside ASCII.
        ui.host.answer(QString::fromUtf8(c.typed));
        settle();
        EXPECT_DOUBLE_EQ(mound().height, c.height);
        EXPECT_DOUBLE_EQ(mound().radius, c.radius);
        EXPECT_EQ(ui.title(), c.title);
    }
    EXPECT_EQ(ui.control<EditableValue>("butte-rayon")->value(), "3,00 m");
    EXPECT_EQ(ui.control<QLabel>("indication")->text(),
              "Le relief s'efface près de la maison et sous les aménagements, qui restent à plat.");
    // Closing clears the selection, and the panel disappears with it.
    click(ui.labelled("Fermer"));
    EXPECT_FALSE(store.selection().has_value());
    EXPECT_FALSE(ui.panel->isVisible());
}

TEST_F(ReliefInspectorsTest, ZoneKindChangeKeepsItsShape) {
    ui.select(Selection::zone(yard.lawn));
    EXPECT_EQ(ui.title(), "Pelouse");
    EXPECT_EQ(ui.subtitle(), "24,0 m²");
    // A copy taken before the change, to compare the outline with afterwards.
    const auto polygon = store.selectedZone()->polygon;
    auto* kind = ui.control<MenuPill>("type-zone");
    EXPECT_EQ(ui.items(kind), (QStringList{"Terrain", "Terrasse bois", "Dallage", "Allée", "Gravier", "Pelouse",
                                           "Massif", "Piscine"}));
    ui.choose(kind, "Piscine");
    EXPECT_EQ(store.selectedZone()->kind, OutdoorKind::pool);
    EXPECT_EQ(store.selectedZone()->polygon, polygon);
    EXPECT_EQ(ui.title(), "Piscine");
    EXPECT_EQ(ui.subtitle(), "24,0 m²");
    // The change of kind is a single undo step.
    EXPECT_EQ(store.undoDepth(), 1u);
    ui.click("dupliquer");
    // Duplicating moves the selection to the copy, so the delete that follows removes the copy and
    // not the lawn.
    EXPECT_NE(store.selectedZone()->id, yard.lawn);
    ui.click("supprimer");
    EXPECT_FALSE(store.selection().has_value());
}

} // namespace
} // namespace tavrelo::testing
