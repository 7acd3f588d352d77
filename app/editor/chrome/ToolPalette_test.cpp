/*
 * Checks the add label first as a plain function, then through a real strip bound to a store and a
 * test host. One strip test changes the store and reads the widgets, and another clicks the
 * widgets and reads the store and host. Widgets are found by object name, and store changes are
 * followed by settle before the strip is inspected. The last test writes two pictures and makes no
 * assertion of its own.
 */
#include "chrome/ToolPalette.hpp"
#include "chrome/testing/ChromeFixture.hpp"
#include "core/Enum.hpp"
#include "ui/Symbols.hpp"

namespace tavrelo::testing {
namespace {

// Wall kinds vary across the non-wall rows to show that they have no influence there: measuring
// with a hedge still gives no label, and a room with a hedge does not become "Extérieur".
TEST(PendingAddLabel, FollowsTheToolAndTheNewWallKind) {
    const struct {
        EditorTool tool;
        WallKind kind;
        const char* title; // null: the add button keeps "Ajouter"
        const char* symbol;
    } cases[] = {
        {EditorTool::select(), WallKind::bearing, nullptr, nullptr},
        {EditorTool::measure(), WallKind::hedge, nullptr, nullptr},
        {EditorTool::opening(OpeningKind::door), WallKind::bearing, "Ouverture", "door.left.hand.open"},
        {EditorTool::opening(OpeningKind::gate), WallKind::fence, "Ouverture", "door.left.hand.open"},
        {EditorTool::zone(OutdoorKind::lawn), WallKind::bearing, "Extérieur", "tree"},
        {EditorTool::zone(OutdoorKind::plot), WallKind::bearing, "Extérieur", "tree"},
        {EditorTool::relief(true), WallKind::bearing, "Extérieur", "tree"},
        {EditorTool::relief(false), WallKind::bearing, "Extérieur", "tree"},
        {EditorTool::room(), WallKind::hedge, "Pièce", "square.dashed"},
    };
    for (const auto& c : cases) {
        const auto label = pendingAddLabel(c.tool, c.kind);
        if (!c.title) {
            EXPECT_FALSE(label.has_value());
            // Skips the comparisons below, since a row without a title has a null symbol too.
            continue;
        }
        // Has to be an ASSERT: going on with an empty optional would dereference it.
        ASSERT_TRUE(label.has_value());
        EXPECT_EQ(label->title, c.title);
        EXPECT_EQ(label->symbol, c.symbol);
    }
    // Walks the enumeration itself, so a wall kind added later is covered without a new row. The
    // expectation uses isGardenType as the code does, so this checks the mapping to labels and not
    // which kinds count as garden types.
    for (const WallKind kind : allCases<WallKind>()) {
        SCOPED_TRACE(std::string(rawValue(kind)));
        const auto label = pendingAddLabel(EditorTool::wall(), kind);
        ASSERT_TRUE(label.has_value());
        EXPECT_EQ(label->title, isGardenType(kind) ? "Extérieur" : "Mur");
        EXPECT_EQ(label->symbol, isGardenType(kind) ? "tree" : "rectangle.split.3x1");
        // A matching name is not enough; it must also be one that the symbol lookup knows.
        EXPECT_TRUE(symbolCodepoint(label->symbol).has_value());
    }
}

// The member order matters. The harness is built from the plan, store refers into the harness, and
// strip holds references to store and host. Destruction runs backwards, so the strip goes before
// the objects it refers to.
struct ToolPaletteTest : ::testing::Test {
    TwoRooms plan;
    StoreHarness harness{plan.sketch.level};
    EditorStore& store = *harness.store;
    TestHost host;
    ToolStrip strip{store, host};

    ToolPaletteTest() {
        strip.resize(600, ToolStrip::preferredHeight);
        strip.show();
        // Lets the shown strip finish its pending work before a test touches it.
        settle();
    }
    QAbstractButton* control(const char* identifier) { return findControl<QAbstractButton>(identifier, &strip); }
};

TEST_F(ToolPaletteTest, TheAddButtonAndTheHighlightFollowTheStore) {
    // The third and fourth rows keep the wall tool and change just the kind, from hedge to
    // partition, so the label has to follow newWallKindChanged as well as toolChanged.
    const struct {
        EditorTool tool;
        WallKind kind;
        const char* title;
        const char* symbol;
        bool select, measure;
    } cases[] = {
        {EditorTool::select(), WallKind::bearing, "Ajouter", "plus", true, false},
        {EditorTool::measure(), WallKind::bearing, "Ajouter", "plus", false, true},
        {EditorTool::wall(), WallKind::hedge, "Extérieur", "tree", false, false},
        {EditorTool::wall(), WallKind::partition, "Mur", "rectangle.split.3x1", false, false},
        {EditorTool::opening(OpeningKind::window), WallKind::partition, "Ouverture", "door.left.hand.open", false,
         false},
        {EditorTool::room(), WallKind::partition, "Pièce", "square.dashed", false, false},
        {EditorTool::relief(false), WallKind::partition, "Extérieur", "tree", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Between these two calls the strip may show the old tool with the new kind, so nothing is
        // checked until both are set.
        store.setNewWallKind(c.kind);
        store.setTool(c.tool);
        settle();
        EXPECT_EQ(control("outil-ajouter")->text(), c.title);
        EXPECT_EQ(control("outil-ajouter")->property("symbol").toString(), c.symbol);
        EXPECT_EQ(control("outil-select")->isChecked(), c.select);
        // The check state and the dynamic property are set separately, so both are compared.
        EXPECT_EQ(control("outil-select")->property("selected").toBool(), c.select);
        EXPECT_EQ(control("outil-measure")->isChecked(), c.measure);
        for (const char* id : {"outil-select", "outil-ajouter", "outil-measure"}) EXPECT_TRUE(control(id)->isEnabled());
    }
}

// The steps build on each other: each click starts from the tool, measure or selection the
// previous ones left.
TEST_F(ToolPaletteTest, ClicksSetTheToolOrOpenTheAddSheet) {
    // Starts from a drawing tool, so that an add button which reset the tool to select or measure
    // would be noticed.
    store.setTool(EditorTool::wall());
    click(control("outil-ajouter"));
    EXPECT_EQ(host.sheet, EditorSheet::add);
    EXPECT_EQ(store.tool(), EditorTool::wall()) << "the add button leaves the tool alone";

    click(control("outil-measure"));
    EXPECT_EQ(store.tool(), EditorTool::measure());
    // Gives the second click something to lose: if clicking the active tool restarted it, this
    // measure would be gone.
    store.setMeasure(Measure{{0, 0}, {3, 4}});
    click(control("outil-measure"));
    EXPECT_EQ(store.tool(), EditorTool::measure()) << "a tool never switches itself off";
    EXPECT_TRUE(store.measure().has_value()) << "clicking the active measuring tool keeps the measure";
    EXPECT_TRUE(control("outil-measure")->isChecked());

    click(control("outil-select"));
    EXPECT_EQ(store.tool(), EditorTool::select());
    EXPECT_FALSE(store.measure().has_value()) << "leaving the measuring tool clears the measure";
    // Set while the select tool is already active, so the next click tests a repeated choice and
    // not a change of tool.
    store.setSelection(Selection::wall(plan.outer));
    click(control("outil-select"));
    EXPECT_EQ(store.selection(), Selection::wall(plan.outer)) << "clicking the active select tool keeps the selection";
    EXPECT_TRUE(control("outil-select")->isChecked());
}

TEST_F(ToolPaletteTest, LooksAsAUserSeesIt) {
    // Fixes the appearance so the pictures do not depend on the system's light or dark setting.
    Theme::overrideAppearance(Appearance::light);
    store.setTool(EditorTool::select());
    settle();
    writeGrab(strip, "chrome-toolstrip-select");
    store.setTool(EditorTool::zone(OutdoorKind::lawn));
    settle();
    writeGrab(strip, "chrome-toolstrip-zone");
}

} // namespace
} // namespace tavrelo::testing
