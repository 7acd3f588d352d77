// The openings, surfaces and display sheets over a store on test fakes.

#include <QCheckBox>
#include <QLabel>

#include "geometry/testing/PlanSketch.hpp"
#include "library/LazyTileGrid.hpp"
#include "library/PaintedButton.hpp"
#include "sheets/DisplaySheet.hpp"
#include "sheets/OpeningsSheet.hpp"
#include "sheets/OutdoorSheet.hpp"
#include "sheets/SurfacesSheet.hpp"
#include "store/testing/StoreFixture.hpp"
#include "testing/ScreenTest.hpp"
#include "ui/SheetChrome.hpp"
#include "ui/Symbols.hpp"

namespace tavrelo {
namespace {

using testing::findControl;

// Two rooms of 4 × 2.51 m side by side.
Level twoRooms() {
    // The outline is 8 × 2.51 m and the second chain cuts it at x = 4, so each room measures 4 ×
    // 2.51 = 10.04 m². The divider ends on the long walls, which have to be there first.
    Level level = testing::emptyStorey("Rez-de-chaussée");
    testing::drawChain(level, {{0, 0}, {8, 0}, {8, 2.51}, {0, 2.51}, {0, 0}});
    testing::drawChain(level, {{4, 0}, {4, 2.51}});
    return level;
}

// Starts each test on a store holding the one storey of twoRooms, and keeps one sheet open at a
// time. The sheets' dismissals are counted, so a test can check both that a choice closes the
// sheet and how often.
class SheetsTest : public testing::StoreTest {
protected:
    SheetsTest() { start(testing::projectWith(twoRooms())); }
    // The sheet made with the store, any other arguments, then its dismissal, and shown.
    template <class Sheet, class... Arguments> Sheet& open(Arguments&&... arguments) {
        // The dismissal goes last, after whatever other callbacks the sheet takes. It adds one to
        // the count and leaves the sheet alive, which is what lets a test click twice in the same
        // sheet.
        auto sheet = std::make_unique<Sheet>(store(), std::forward<Arguments>(arguments)..., [this] { ++dismissals_; });
        // Taken before the move, which leaves the local pointer empty. It keeps the sheet's own
        // type, which sheet_ loses by holding a plain QWidget.
        Sheet& shown = *sheet;
        // Destroys the sheet opened before, so a reference returned by an earlier open() must not
        // be used after the next one.
        sheet_ = std::move(sheet);
        sheet_->resize(700, 760);
        sheet_->show();
        // Lets the pending show and layout events run, so that the tiles have their places before
        // a test clicks on them.
        QCoreApplication::processEvents();
        return shown;
    }

    // A member of the derived fixture, so it is destroyed before the members of the base fixture.
    std::unique_ptr<QWidget> sheet_;
    int dismissals_ = 0;
};

// Checks what the tiles show, then what a click on one does to the store: the tool changes, the
// selection goes, the sheet is dismissed and nothing is added to the undo stack.
TEST_F(SheetsTest, OpeningTilesComeInTwoGroupsAndArmTheTool) {
    auto& sheet = open<OpeningsSheet>();
    EXPECT_EQ(sheet.chrome()->shownTitle(), "Portes et fenêtres");
    testing::writeGrab(sheet, "sheet-openings");
    const auto grids = sheet.findChildren<LazyTileGrid*>();
    ASSERT_EQ(grids.size(), 2u);
    std::vector<QString> order;
    // Both grids are flattened into one list, in the order findChildren gives them, so the
    // expected names run from the first grid straight into the second.
    for (LazyTileGrid* grid : grids)
        for (QWidget* tile : grid->builtTiles()) order.push_back(tile->objectName());
    EXPECT_EQ(order, (std::vector<QString>{"ouverture-door", "ouverture-slidingDoor", "ouverture-garageDoor",
                                           "ouverture-passage", "ouverture-gate", "ouverture-wicket",
                                           "ouverture-window", "ouverture-fixedWindow", "ouverture-frenchWindow",
                                           "ouverture-bay", "ouverture-roundWindow", "ouverture-archedWindow"}));
    EXPECT_EQ(findControl("ouverture-door", &sheet)->property("sizeText").toString(), "83 cm × 204 cm");
    EXPECT_EQ(findControl("ouverture-gate", &sheet)->property("sizeText").toString(), "300 cm × 160 cm");
    EXPECT_EQ(findControl("ouverture-wicket", &sheet)->property("symbol").toString(), "rectangle.portrait");
    EXPECT_TRUE(unmappedSymbolRequests().empty());

    // Chosen twice: the tool is set again each time (its rules run: the selection goes) and the sheet closes.
    for (int time = 0; time < 2; ++time) {
        // Selected anew in each round. In the second one the tool is already the gate, and the
        // selection going away is what shows that the tool was set again.
        store().setSelection(Selection::roomAt(0));
        QTest::mouseClick(findControl("ouverture-gate", &sheet), Qt::LeftButton);
        EXPECT_EQ(store().tool(), EditorTool::opening(OpeningKind::gate));
        EXPECT_FALSE(store().selection());
        EXPECT_EQ(dismissals_, time + 1);
    }
    // Choosing a tool changes no part of the project, so there is nothing to undo.
    EXPECT_EQ(store().undoDepth(), 0);
}

// Covers the table in its fullest form, with a storey that has rooms, one that has none, the
// outdoor zones and the total, then the two ways the sheet follows a change: in place and rebuilt.
TEST_F(SheetsTest, SurfacesListTheRoomsAndTotalsOfEachStorey) {
    // A copy; the edits below reach the sheet when setProject hands them to the store.
    Project project = store().project();
    Level empty = testing::emptyStorey("Combles");
    project.levels.push_back(empty);
    // The point {2, 1} lies in the left room, which spans x from 0 to 4. The right room has no
    // label and so falls back to "Pièce".
    project.levels[0].labels.push_back(RoomLabel::init(Uuid::random(), "Séjour", {2, 1}));
    project.levels[0].labels.back().kind = "sejour";
    // The corners give a plot of 20 × 15 = 300 m² and, on the next line, a terrace of 4 × 3 = 12
    // m².
    project.zones.push_back(OutdoorZone::initRectangle(OutdoorKind::plot, {-5, -5}, {15, 10}));
    project.zones.push_back(OutdoorZone::initRectangle(OutdoorKind::terrace, {0, 3}, {4, 6}));
    store().setProject(project);
    auto& sheet = open<SurfacesSheet>();
    EXPECT_EQ(sheet.chrome()->shownTitle(), "Tableau des surfaces");
    testing::writeGrab(sheet, "sheet-surfaces");

    // Refers to the sheet's own table, which a refresh replaces. The section references taken from
    // it below are good until the next setProject, after which the test asks for shown() again.
    const SurfaceTable& table = sheet.shown();
    // Two storeys, the outdoor section and the total.
    ASSERT_EQ(table.sections.size(), 4u);
    const auto& ground = table.sections[0];
    EXPECT_EQ(ground.header, "Rez-de-chaussée");
    ASSERT_EQ(ground.rows.size(), 2u);
    for (const auto& row : ground.rows) EXPECT_EQ(row.value, "10,0 m²");
    // Sorted because the order in which the rooms are found is not what is tested here.
    std::vector<QString> titles{ground.rows[0].title, ground.rows[1].title};
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<QString>{"Pièce", "Séjour"}));
    // The sum is made before rounding: 10.04 + 10.04 = 20.08 shows as 20,1, where adding the two
    // rounded values would give 20,0.
    EXPECT_EQ(ground.footer, "Total du niveau : 20,1 m²");
    const auto& attic = table.sections[1];
    EXPECT_TRUE(attic.rows.empty());
    EXPECT_EQ(attic.empty, "Aucune pièce fermée.");
    // A storey without rooms keeps its footer, with a total of zero.
    EXPECT_EQ(attic.footer, "Total du niveau : 0,0 m²");
    const auto& outdoor = table.sections[2];
    EXPECT_EQ(outdoor.header, "Extérieur");
    ASSERT_EQ(outdoor.rows.size(), 2u);
    EXPECT_EQ(outdoor.rows[0].title, "Terrain");
    EXPECT_EQ(outdoor.rows[0].value, "300,0 m²");
    EXPECT_EQ(outdoor.rows[1].value, "12,0 m²");
    EXPECT_EQ(table.sections[3].rows[0].value, "20,1 m²"); // the zones are not counted
    ASSERT_TRUE(findControl("surface-totale", &sheet));
    // The row makes its value label after its title, so the last child label is the one with the
    // area.
    EXPECT_TRUE(findControl("surface-totale", &sheet)->findChildren<QLabel*>().back()->text() == "20,1 m²");

    // It follows the project: a change of the same shape updates the rows in place...
    project.zones[1].kind = OutdoorKind::lawn;
    // Terrace to lawn changes a text but no count and no empty field, so the existing labels are
    // kept and rewritten.
    store().setProject(project);
    EXPECT_EQ(sheet.shown().sections[2].rows[1].title, "Pelouse");
    bool shownInPlace = false;
    // Reads the widgets and not just the table. A label counts when it would be visible with the
    // sheet, so one that is hidden cannot satisfy the check.
    for (QLabel* label : sheet.findChildren<QLabel*>()) shownInPlace |= label->isVisibleTo(&sheet) && label->text() == "Pelouse";
    EXPECT_TRUE(shownInPlace);
    // ...and without zones there is no outdoor section.
    project.zones.clear();
    store().setProject(project);
    // The two storeys and the total are left. The number of sections changed, so this update goes
    // through a rebuild.
    EXPECT_EQ(sheet.shown().sections.size(), 3u);
}

// A storey's name appears as a header and a room's name as a row title; both must come out with
// their angle brackets. An ordinary QLabel guesses the format from its text and would render these
// as rich text.
TEST_F(SheetsTest, SurfacesShowNamesAsTheyAreWrittenNeverAsMarkup) {
    Project project = store().project();
    project.levels[0].name = "<b>Rez</b>";
    project.levels[0].labels.push_back(
        RoomLabel::init(Uuid::random(), "<img src=\"/etc/hostname\">", {2, 1}));
    store().setProject(project);
    auto& sheet = open<SurfacesSheet>();
    for (const char* name : {"<b>Rez</b>", "<img src=\"/etc/hostname\">"}) {
        const auto shown = testing::labelsShowing(QString::fromUtf8(name), &sheet);
        // Exactly one label carries each name, so the markup count below is not zero merely
        // because nothing was found.
        EXPECT_EQ(shown.labels, 1) << name;
        EXPECT_EQ(shown.asMarkup, 0) << name;
    }
    // Renamed in place, the label still shows the text as it is.
    project.levels[0].labels.back().name = "<i>Séjour</i>";
    // The rename keeps the table's shape, so the text arrives through setText on an existing
    // label. The plain format chosen when the label was made has to hold for the new text too.
    store().setProject(project);
    EXPECT_EQ(testing::labelsShowing("<i>Séjour</i>", &sheet).labels, 1);
    EXPECT_EQ(testing::labelsShowing("<i>Séjour</i>", &sheet).asMarkup, 0);
}

// Follows the options from their starting values through clicks to a second store, and then back
// from the store to the switches.
TEST_F(SheetsTest, DisplaySwitchesStartAsOnAFirstStartAndSaveWithoutAnUndoStep) {
    auto& sheet = open<DisplaySheet>();
    EXPECT_EQ(sheet.chrome()->shownTitle(), "Affichage et aimant");
    testing::writeGrab(sheet, "sheet-display");
    struct Case {
        const char* label;
        bool on;
    };
    // Three switches start off, those for wall lengths, the wall lock and the inside view; the
    // other ten start on.
    for (const Case& test : std::vector<Case>{{"Nom des pièces", true},
                                              {"Surface des pièces", true},
                                              {"Longueur des murs", false},
                                              {"Cotes extérieures", true},
                                              {"Meubles et objets", true},
                                              {"Plan de référence", true},
                                              {"Grille", true},
                                              {"Niveau du dessous en filigrane", true},
                                              {"Rendu 3D réaliste", true},
                                              {"Aimant", true},
                                              {"Verrouiller les murs", false},
                                              {"Vue intérieure (niveau coupé à 1,30 m)", false},
                                              {"Toit", true}}) {
        QCheckBox* box = sheet.toggle(test.label);
        // A missing switch ends the test here, since the next line dereferences it.
        ASSERT_TRUE(box) << test.label;
        EXPECT_EQ(box->isChecked(), test.on) << test.label;
    }
    EXPECT_TRUE(findControl("option-longueurs", &sheet));
    EXPECT_TRUE(findControl("option-aimant", &sheet));
    EXPECT_TRUE(findControl("option-verrou", &sheet));

    // The lock starts off, as the table above checks, so one click turns it on.
    findControl<QCheckBox>("option-verrou", &sheet)->click();
    EXPECT_TRUE(store().options().wallsLocked);
    // The realistic switch: on while unset; off then on again stores true, never unset.
    auto* realistic = findControl<QCheckBox>("option-realiste", &sheet);
    // Tests that the option holds no value, although its switch is on. An empty optional is not
    // equal to false, so the comparisons after the clicks also prove that a value was stored.
    EXPECT_FALSE(store().options().realisticRender);
    realistic->click();
    EXPECT_EQ(store().options().realisticRender, false);
    realistic->click();
    EXPECT_EQ(store().options().realisticRender, true);
    EXPECT_EQ(store().undoDepth(), 0);

    // A new store reads the options back.
    EditorStore again(env_.environment(), store().project());
    // The second store shares the environment of the first, which is where the saved options come
    // from. They are read by this call, so it has to come before the checks.
    again.restoreOptions();
    EXPECT_TRUE(again.options().wallsLocked);
    EXPECT_EQ(again.options().realisticRender, true);

    // A change made elsewhere shows at once.
    DisplayOptions options = store().options();
    options.reference = false;
    // The sheet is still open and is not touched in between: its switch has to follow the store by
    // itself.
    store().setOptions(options);
    EXPECT_FALSE(sheet.toggle("Plan de référence")->isChecked());
}


// Adds what the outdoor sheet needs: a count of the calls to its extra callback, and a click by
// identifier.
class OutdoorTest : public SheetsTest {
protected:
    // The garden callback comes after the store and before the dismissal that open() appends.
    OutdoorSheet& openOutdoor() { return open<OutdoorSheet>([this] { ++gardens_; }); }
    void press(OutdoorSheet& sheet, const char* identifier) {
        QWidget* control = findControl(identifier, &sheet);
        // A failed assertion returns from this helper only; the test that called it goes on.
        ASSERT_TRUE(control) << identifier;
        QTest::mouseClick(control, Qt::LeftButton);
    }
    int gardens_ = 0;
};

// Identifiers are how the other tests reach a tile, so each must name one widget. A second widget
// with the same name would make a click ambiguous.
TEST_F(OutdoorTest, EveryIdentifierReachesOneTileAndTheZonesAreTinted) {
    auto& sheet = openOutdoor();
    EXPECT_EQ(sheet.shownTitle(), "Extérieur");
    testing::writeGrab(sheet, "sheet-outdoor");
    for (const char* identifier : {"terrain-auto", "zone-plot", "zone-terrace", "zone-paving", "zone-driveway",
                                   "zone-gravel", "zone-lawn", "zone-flowerbed", "zone-pool", "cloture-garden",
                                   "cloture-stoneLow", "cloture-fence", "cloture-wireFence", "cloture-hedge",
                                   "ouverture-gate", "ouverture-wicket", "relief-butte", "relief-creux", "vegetation"})
        EXPECT_EQ(sheet.findChildren<QWidget*>(identifier).size(), 1u) << identifier;
    EXPECT_EQ(findControl("zone-pool", &sheet)->property("tint").value<QColor>(), QColor(124, 198, 230));
    EXPECT_EQ(findControl("zone-lawn", &sheet)->accessibleName(), "Pelouse");
    // A property that was never set reads as an invalid QVariant, which is how a tile without a
    // tint is told from a tinted one.
    EXPECT_FALSE(findControl("cloture-hedge", &sheet)->property("tint").isValid());
    EXPECT_TRUE(unmappedSymbolRequests().empty());
}

// The walls counted span x from 2 to 14 and y from 3 to 11. Eight metres more on each side give x
// from -6 to 22 and y from -5 to 19. The garden wall reaches {30, 20} and would have stretched the
// plot to x = 38.
TEST_F(OutdoorTest, ThePlotSpansTheHouseWithEightMetresAndReplacesTheOldOne) {
    Project project = store().project();
    Level ground = testing::emptyStorey("Rez-de-chaussée");
    testing::drawChain(ground, {{2, 3}, {14, 3}, {14, 11}, {2, 11}, {2, 3}});
    testing::drawChain(ground, {{20, 20}, {30, 20}}, 0.05, WallKind::garden); // not counted
    project.levels[0] = ground;
    project.levels.push_back(testing::emptyStorey("Étage"));
    project.zones.push_back(OutdoorZone::initRectangle(OutdoorKind::lawn, {0, 0}, {1, 1}));
    store().setProject(project);
    // Starts upstairs, so that ending on storey 0 shows the press moved there.
    store().selectLevel(1);
    for (int time = 0; time < 2; ++time) {
        auto& sheet = openOutdoor();
        press(sheet, "terrain-auto");
        const auto& zones = store().project().zones;
        // The lawn and one plot, in both rounds: the second press replaces the plot of the first.
        // The plot stands first in the list although the lawn was there before it.
        ASSERT_EQ(zones.size(), 2u);
        EXPECT_EQ(zones[0].kind, OutdoorKind::plot);
        EXPECT_EQ(zones[0].polygon, (std::vector<Vec2>{{-6, -5}, {22, -5}, {22, 19}, {-6, 19}}));
        EXPECT_EQ(store().currentLevelIndex(), 0);
        EXPECT_EQ(store().selection(), Selection::zone(zones[0].id));
        EXPECT_EQ(dismissals_, time + 1);
    }
}

// The expected corners are a box from {0, 0} to {10, 8} with the same eight metres added on each
// side.
TEST_F(OutdoorTest, WithoutCountedWallsThePlotIsTheDefaultBoxWidened) {
    Project project = store().project();
    project.levels[0] = testing::emptyStorey("Rez-de-chaussée");
    store().setProject(project);
    auto& sheet = openOutdoor();
    press(sheet, "terrain-auto");
    ASSERT_EQ(store().project().zones.size(), 1u);
    EXPECT_EQ(store().project().zones[0].polygon, (std::vector<Vec2>{{-8, -8}, {18, -8}, {18, 16}, {-8, 16}}));
}

// Each tile is pressed from the top storey with something selected, and has to leave the store on
// storey 0, with its tool set and the selection gone.
TEST_F(OutdoorTest, ToolTilesGoToTheGroundFloorFirst) {
    Project project = store().project();
    project.levels.push_back(testing::emptyStorey("Étage"));
    project.levels.push_back(testing::emptyStorey("Combles"));
    store().setProject(project);
    struct Case {
        const char* identifier;
        EditorTool tool;
        WallKind kind;
    };
    // The cases build on one another, so their order matters. The terrace leaves partition as it
    // is, the two fence tiles set their own kinds, and the last three must leave the garden kind
    // untouched.
    store().setNewWallKind(WallKind::partition);
    for (const Case& test : std::vector<Case>{{"zone-terrace", EditorTool::zone(OutdoorKind::terrace), WallKind::partition},
                                              {"cloture-stoneLow", EditorTool::wall(), WallKind::stoneLow},
                                              {"cloture-garden", EditorTool::wall(), WallKind::garden},
                                              {"ouverture-gate", EditorTool::opening(OpeningKind::gate), WallKind::garden},
                                              {"relief-creux", EditorTool::relief(false), WallKind::garden},
                                              {"zone-plot", EditorTool::zone(OutdoorKind::plot), WallKind::garden}}) {
        // Set again in each round, because the press before it went down to storey 0.
        store().selectLevel(2);
        store().setSelection(Selection::wall(Uuid::random()));
        auto& sheet = openOutdoor();
        press(sheet, test.identifier);
        EXPECT_EQ(store().currentLevelIndex(), 0) << test.identifier;
        EXPECT_EQ(store().tool(), test.tool) << test.identifier;
        EXPECT_EQ(store().newWallKind(), test.kind) << test.identifier;
        EXPECT_FALSE(store().selection()) << test.identifier;
    }
    EXPECT_EQ(store().undoDepth(), 0);

    auto& sheet = openOutdoor();
    // The cases above have already added to the count, so the dismissal is measured from here.
    const int before = dismissals_;
    press(sheet, "vegetation");
    EXPECT_EQ(dismissals_, before + 1);
    // The vegetation tile calls both callbacks once: the sheet is dismissed and the garden is
    // asked for.
    EXPECT_EQ(gardens_, 1);
}

} // namespace
} // namespace tavrelo
