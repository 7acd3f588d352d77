// The levels and roof sheet over a store on test fakes.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "catalog/Facade.hpp"
#include "geometry/testing/PlanSketch.hpp"
#include "sheets/LevelsSheet.hpp"
#include "store/testing/StoreFixture.hpp"
#include "testing/ScreenTest.hpp"
#include "ui/SheetHost.hpp"
#include "ui/StepperRow.hpp"

namespace tavrelo {
namespace {

using testing::findControl;

// The chain starts and ends at 0,0, so it closes into four walls: the second point lies at the
// width, the third adds the depth. A storey of 10 by 8 is therefore the one whose area reads "80,0
// m²" in the tests below.
Level storey(const std::string& name, double width, double depth) {
    Level level = testing::emptyStorey(name);
    testing::drawChain(level, {{0, 0}, {width, 0}, {width, depth}, {0, depth}, {0, 0}});
    return level;
}

// Two routes show the sheet. open() shows it bare with a dismiss that does nothing, enough for its
// rows and pickers; showInWindow() puts it in a host, for tests about dialog keys and closing.
class LevelsTest : public testing::StoreTest {
protected:
    // The project is started before the sheet is built, since the sheet's rows read it from the
    // store. The sheet is shown because isVisible() holds only under shown parents. A second call
    // in one test destroys the earlier sheet, so references to it must not be used afterwards.
    LevelsSheet& open(Project project) {
        start(std::move(project));
        sheet_ = std::make_unique<LevelsSheet>(store(), [] {});
        sheet_->resize(700, 900);
        sheet_->show();
        QCoreApplication::processEvents();
        return *sheet_;
    }
    // Chooses an entry by its data, as a user would. Setting the index from code does not emit
    // activated(), which Qt keeps for a user's choice, so it is emitted by hand. A failed ASSERT
    // leaves only this helper, and the test goes on.
    void pick(const char* picker, const QString& value) {
        QComboBox* box = sheet_->picker(picker);
        ASSERT_TRUE(box) << picker;
        const int row = box->findData(value);
        ASSERT_GE(row, 0) << value.toStdString();
        box->setCurrentIndex(row);
        emit box->activated(row);
    }
    // Reads the optional without checking it, so it may be called only while the project has a
    // roof; after "none" the tests look at the optional itself.
    const Roof& roof() { return *store().project().roof; }
    // The sheet as the editor shows it: in a host over a shown window, active and taking the keys.
    std::pair<LevelsSheet*, QDialog*> showInWindow() {
        // The window and its host are made once per test, so a second sheet goes through the same
        // host as the first.
        if (!window_) {
            window_ = std::make_unique<QWidget>();
            window_->resize(800, 600);
            window_->show();
            host_ = std::make_unique<SheetHost>(window_.get());
        }
        // The closure looks up host_ when it is called, so the sheet's own dismiss goes through
        // the same close() that the tests call.
        auto* sheet = new LevelsSheet(store(), [this] { host_->close(); });
        QDialog* dialog = host_->show(EditorSheet::levels, sheet);
        dialog->activateWindow();
        // A field gets the keyboard focus only in an active window, so the wait comes before any
        // typing. It is an EXPECT because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        return {sheet, dialog};
    }

    // Set by open() only. pick() works through it, so a test that has called only showInWindow()
    // cannot use pick().
    std::unique_ptr<LevelsSheet> sheet_;
    std::unique_ptr<QWidget> window_;
    std::unique_ptr<SheetHost> host_; // goes before its window
};

// With a single storey there is nothing else to show and deleting would leave none, so both
// buttons are hidden. The area is 10 × 8 = 80.
TEST_F(LevelsTest, OneLevelIsMarkedAndCannotBeDeleted) {
    auto& sheet = open(testing::projectWith(storey("x", 10, 8)));
    EXPECT_EQ(sheet.shownTitle(), "Étages et toit");
    ASSERT_EQ(sheet.levelRows().size(), 1u);
    const auto& rows = sheet.levelRows()[0];
    EXPECT_EQ(rows.header->text(), "Rez-de-chaussée · affiché");
    EXPECT_FALSE(rows.show->isVisible());
    EXPECT_FALSE(rows.remove->isVisible());
    EXPECT_EQ(rows.ceiling->valueLabel()->text(), "2,50 m");
    EXPECT_EQ(rows.area->text(), "80,0 m²");
}

TEST_F(LevelsTest, TwoLevelsShowAndDeleteAndAddedStoreysAreNamed) {
    Project project = testing::projectWith(storey("x", 10, 8));
    auto& sheet = open(project);
    // Adding a storey also makes it the current one, which is why the new row carries the
    // "affiché" mark at once.
    QTest::mouseClick(findControl("ajouter-etage", &sheet), Qt::LeftButton);
    ASSERT_EQ(sheet.levelRows().size(), 2u);
    EXPECT_EQ(store().project().levels[1].name, "Étage");
    EXPECT_EQ(sheet.levelRows()[1].header->text(), "Étage · affiché");
    QTest::mouseClick(findControl("ajouter-etage", &sheet), Qt::LeftButton);
    EXPECT_EQ(store().project().levels[2].name, "Étage 2");
    EXPECT_EQ(sheet.levelRows()[2].area->text(), "80,0 m²"); // the bearing walls came along
    QCoreApplication::processEvents();
    testing::writeGrab(sheet, "sheet-levels");

    // Show the ground floor: the mark moves, the buttons follow.
    sheet.levelRows()[0].show->click();
    EXPECT_EQ(store().levelIndex(), 0);
    EXPECT_EQ(sheet.levelRows()[0].header->text(), "Rez-de-chaussée · affiché");
    EXPECT_FALSE(sheet.levelRows()[0].show->isVisible());
    EXPECT_TRUE(sheet.levelRows()[2].show->isVisible());
    for (const auto& rows : sheet.levelRows()) EXPECT_TRUE(rows.remove->isVisible());

    // Deleting below the current level keeps the index; deleting the current top one moves down.
    store().selectLevel(1);
    // Storeys 0, 1 and 2 are the ground floor, "Étage" and "Étage 2", with 1 current. Removing 0
    // shifts the others down while the index stays 1, so the current storey becomes "Étage 2".
    sheet.levelRows()[0].remove->click();
    ASSERT_EQ(store().project().levels.size(), 2u);
    EXPECT_EQ(store().levelIndex(), 1);
    EXPECT_EQ(store().currentLevel().name, "Étage 2");
    // The current storey is now the last one, so index 1 no longer exists after the removal and
    // the store falls back to 0. levelRows() is read again after each change because the rows
    // follow the project's storeys.
    sheet.levelRows()[1].remove->click();
    EXPECT_EQ(store().levelIndex(), 0);
    ASSERT_EQ(sheet.levelRows().size(), 1u);
    EXPECT_FALSE(sheet.levelRows()[0].remove->isVisible());
}

TEST_F(LevelsTest, ARenameIsOneStepHandedOverWhenItsEditingEndsAndSteppersRecordNoneAtTheirEnds) {
    Project project = testing::projectWith(storey("x", 10, 8));
    // 7 m lies above the 5 m limit. The project is opened with it unchanged, and the first edit of
    // the storey brings it into range.
    project.levels[0].ceilingHeight = 7; // from a file
    auto& sheet = open(project);
    QLineEdit* name = sheet.levelRows()[0].name;
    name->setFocus();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClicks(name, "RdC");
    EXPECT_EQ(store().project().levels[0].name, "Rez-de-chaussée") << "typing hands nothing over yet";
    EXPECT_EQ(store().undoDepth(), 0u);
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(store().project().levels[0].name, "RdC");
    EXPECT_EQ(store().undoDepth(), 1u) << "one rename, one step";
    EXPECT_EQ(store().project().levels[0].ceilingHeight, 5); // clamped by the rename
    EXPECT_EQ(sheet.levelRows()[0].header->text(), "RdC · affiché");
    // The field still holds "RdC", equal to the stored name, so ending the edit again must not
    // record a second undo step.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(store().undoDepth(), 1u) << "an unchanged name hands nothing over again";

    // A name being typed survives a change made meanwhile, and leaving the field hands it over.
    QTest::keyClicks(name, " bas");
    StepperRow* ceiling = sheet.levelRows()[0].ceiling;
    EXPECT_EQ(ceiling->valueLabel()->text(), "5,00 m");
    const auto atTop = store().undoDepth();
    // The ceiling already stands at 5,00 m, so the press changes nothing and must leave no empty
    // undo step. The press down that follows moves 5 cm, to 4.95.
    ceiling->increaseButton()->click();
    EXPECT_EQ(store().undoDepth(), atTop);
    ceiling->decreaseButton()->click();
    EXPECT_NEAR(store().project().levels[0].ceilingHeight, 4.95, 1e-9);
    EXPECT_EQ(store().undoDepth(), atTop + 1);
    EXPECT_EQ(name->text(), "RdC bas");
    // No Return is pressed here: hiding the sheet is what hands over the pending name. The depth
    // is then two above atTop, one step for the ceiling and one for the rename.
    sheet.hide();
    EXPECT_EQ(store().project().levels[0].name, "RdC bas");
    EXPECT_EQ(store().undoDepth(), atTop + 2);
    store().undo();
    EXPECT_EQ(store().project().levels[0].name, "RdC") << "the whole rename goes in one undo";

    sheet.show();
    // The row is fetched anew rather than reusing the earlier pointer, since rows can be made
    // again when the sheet refreshes.
    QLineEdit* pasted = sheet.levelRows()[0].name;
    pasted->selectAll();
    // A storey's name is a single line: the line break must reach the store as one space.
    pasted->insert(QStringLiteral("Rez\nde-chaussée")); // pasted from a document, line break and all
    QTest::keyClick(pasted, Qt::Key_Return);
    EXPECT_EQ(store().project().levels[0].name, "Rez de-chaussée");
}

TEST_F(LevelsTest, ReturnInANameFieldOfTheOpenSheetAddsNoStorey) {
    start(testing::projectWith(storey("x", 10, 8)));
    const auto [sheet, dialog] = showInWindow();
    QLineEdit* name = sheet->levelRows()[0].name;
    name->setFocus();
    QTest::keyClicks(name, " bas");
    QTest::keyClick(name, Qt::Key_Return);
    // A dialog presses its default button on Return and on the keypad's Enter alike, so both are
    // tried. The name is handed over by the first key, and the second finds it unchanged, which
    // leaves one undo step.
    QTest::keyClick(name, Qt::Key_Enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(store().project().levels.size(), 1u) << "\"Ajouter un étage\" is no default button";
    EXPECT_EQ(store().project().levels[0].name, "Rez-de-chaussée bas");
    EXPECT_EQ(store().undoDepth(), 1u);
    EXPECT_EQ(host_->current(), EditorSheet::levels);

    // Closing the sheet while a name is typed hands it over.
    QTest::keyClicks(name, " 2");
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_EQ(host_->current(), std::nullopt);
    EXPECT_EQ(store().project().levels[0].name, "Rez-de-chaussée bas 2");
    EXPECT_EQ(store().undoDepth(), 2u);
    // Objects passed to deleteLater() are destroyed here, while the fixture's store and window
    // still exist, instead of waiting for an event loop that the test does not run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Another project opens while a storey's name is being typed (a link handed over by a second launch, an
// account change): the typed name belongs to the project it was typed for and reaches no other, whether the
// rows are made again for the next project's storeys or the sheet closes over it.
TEST_F(LevelsTest, ANameTypedForOneProjectIsNotHandedToTheNextOne) {
    start(testing::projectWith(storey("x", 10, 8)));
    // Leaves the name unfinished on purpose: without Return, " bis" exists only in the field when
    // the next project arrives.
    const auto typeInTheSheet = [this] {
        QLineEdit* name = showInWindow().first->levelRows()[0].name;
        name->setFocus();
        QTest::keyClicks(name, " bis");
    };
    const auto opened = [this](Project next) {
        // The new project id is what tells the two projects apart. In the second round the storey
        // ids are the same, so comparing storeys alone would miss the change.
        next.id = Uuid::random();
        next.levels[0].name = "Niveau suivant";
        store().openProject(std::move(next));
        QCoreApplication::processEvents();
    };

    typeInTheSheet();
    opened(testing::projectWith(storey("y", 6, 5))); // other storeys: the rows are made again
    EXPECT_EQ(store().project().levels[0].name, "Niveau suivant");
    host_->close();
    EXPECT_EQ(store().project().levels[0].name, "Niveau suivant");

    typeInTheSheet();
    opened(store().project()); // a copy, storey ids and all: the same rows would stay
    host_->close();
    EXPECT_EQ(store().project().levels[0].name, "Niveau suivant");
    // A typed name that slipped through would show here as an undo step, even if the text check
    // missed it.
    EXPECT_EQ(store().undoDepth(), 0u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(LevelsTest, AStoreysNameHeadsItsSectionAsItIsWritten) {
    // A QLabel guesses the format of its text by default and would render this name as bold text
    // with an image. Project::init is used here because the other tests' projectWith() storeys
    // show as "Rez-de-chaussée" whatever name storey() was given.
    LevelsSheet& sheet = open(
        Project::init(Uuid::random(), "Essai", {storey("<b>Étage</b> <img src=\"/etc/hostname\">", 4, 3)}));
    const auto shown = testing::labelsShowing("<b>Étage</b>", &sheet);
    EXPECT_EQ(shown.labels, 1);
    EXPECT_EQ(shown.asMarkup, 0);
}

TEST_F(LevelsTest, ARoofStartsAsTwoSidesAtThirtyDegrees) {
    auto& sheet = open(testing::projectWith(storey("x", 12, 9)));
    EXPECT_EQ(sheet.picker("toit")->currentData().toString(), "none");
    pick("toit", "gable");
    EXPECT_EQ(roof(), defaultRoof());
    EXPECT_TRUE(sheet.stepper("pente")->isVisible());
    EXPECT_EQ(sheet.stepper("pente")->valueLabel()->text(), "30°");
    EXPECT_EQ(sheet.picker("couverture")->currentData().toString(), "brown");
    EXPECT_FALSE(sheet.toggle("combles")->isChecked());
    EXPECT_EQ(sheet.stepper("fenetres-de-toit")->valueLabel()->text(), "0");
    // Eight presses each way go past both ends of the range, so the count must stop at 6 and then
    // at 0.
    for (int press = 0; press < 8; ++press) sheet.stepper("fenetres-de-toit")->increaseButton()->click();
    EXPECT_EQ(roof().skylights, 6);
    for (int press = 0; press < 8; ++press) sheet.stepper("fenetres-de-toit")->decreaseButton()->click();
    EXPECT_EQ(roof().skylights, 0);

    // "Aucun" then "Quatre pans": a fresh roof, the old settings gone.
    sheet.toggle("combles")->click();
    EXPECT_EQ(roof().attic, true);
    pick("toit", "none");
    EXPECT_FALSE(store().project().roof);
    // The attic was switched on before "none". Equality with a newly made hip roof proves that
    // removing the roof forgot that setting.
    pick("toit", "hip");
    EXPECT_EQ(roof(), Roof::init(RoofKind::hip, 30, 0.4));
}

TEST_F(LevelsTest, ChosenSidesFollowTheRoofItWas) {
    struct Case {
        const char* name;
        std::optional<Roof> roof;
        double width;
        double depth;
        std::vector<double> sides;
    };
    // A gable puts its pitch on sides 0 and 2 when the storey is wider than deep, on 1 and 3 when
    // deeper. A flat roof uses 0 and 2 even at 8 by 11, a hip uses all four, and 70 is cut to 60.
    // Without a roof the sides come from the default gable.
    const std::vector<Case> cases{
        {"gable over a wide storey", Roof::init(RoofKind::gable, 30, 0.4), 12, 9, {30, 0, 30, 0}},
        {"gable over a deep storey", Roof::init(RoofKind::gable, 30, 0.4), 8, 11, {0, 30, 0, 30}},
        {"flat", Roof::init(RoofKind::flat, 12, 0.2), 8, 11, {12, 0, 12, 0}},
        {"steep hip", Roof::init(RoofKind::hip, 70, 0.4), 12, 9, {60, 60, 60, 60}},
        {"no roof", std::nullopt, 12, 9, {30, 0, 30, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Project project = testing::projectWith(storey("x", test.width, test.depth));
        project.roof = test.roof;
        auto& sheet = open(project);
        pick("toit", "custom");
        EXPECT_EQ(roof().kind, RoofKind::custom);
        EXPECT_EQ(roof().sides, test.sides);
        for (int side = 0; side < 4; ++side)
            EXPECT_EQ(sheet.toggle(QStringLiteral("pan-%1").arg(side))->isChecked(), test.sides[size_t(side)] > 0);
        EXPECT_FALSE(sheet.stepper("pente")->isVisible());
    }
}

TEST_F(LevelsTest, SidesSwitchOnAtFiveDegreesAtLeastAndShortListsReadAsThirty) {
    Project project = testing::projectWith(storey("x", 12, 9));
    Roof custom = Roof::init(RoofKind::custom, 3, 0.4);
    // Only two of four sides are stored, so the sheet shows 0, 45, 30, 30.
    custom.sides = std::vector<double>{0, 45};
    project.roof = custom;
    auto& sheet = open(project);
    EXPECT_FALSE(sheet.toggle("pan-0")->isChecked());
    EXPECT_TRUE(sheet.toggle("pan-2")->isChecked()); // missing: 30
    // The roof's pitch of 3 is under the least angle, so the side comes on at 5. As the list is
    // short, it first becomes four times 30, and the stored 45 is lost. The next click finds four
    // values and changes only side 1.
    sheet.toggle("pan-0")->click();
    EXPECT_EQ(roof().sides, (std::vector<double>{5, 30, 30, 30})); // a short list is replaced whole
    sheet.toggle("pan-1")->click();
    EXPECT_EQ(roof().sides, (std::vector<double>{5, 0, 30, 30}));
    EXPECT_EQ(pitchText(29.9), "29°");
    // Truncating toward zero must not leave a minus sign before the 0. The two values after it
    // have no usable whole number and are written with their digits instead.
    EXPECT_EQ(pitchText(-0.5), "0°");
    EXPECT_EQ(pitchText(NAN), "nan°");
    EXPECT_EQ(pitchText(1e300), "1.0000000000000001e+300°");

    // A flat roof shows neither pitch nor attic, even when a file says attic.
    Roof flat = Roof::init(RoofKind::flat, 0, 0.2);
    flat.attic = true;
    project.roof = flat;
    auto& flatSheet = open(project);
    EXPECT_FALSE(flatSheet.toggle("combles")->isVisible());
    EXPECT_FALSE(flatSheet.stepper("pente")->isVisible());
}

TEST_F(LevelsTest, TheAmbianceFollowsTheFirstBearingWallAndCustomDoesNothing) {
    Project project = testing::projectWith(storey("x", 12, 9));
    const auto& ambiance = Facade::ambiances()[1];
    auto& sheet = open(project);
    pick("ambiance", QString::fromStdString(ambiance.id));
    EXPECT_EQ(store().project().shutters, ambiance.shutters);
    EXPECT_FALSE(store().project().roof); // no roof: walls and shutters only
    for (const Wall& wall : store().project().levels[0].walls) EXPECT_EQ(wall.paint, ambiance.paint);
    pick("toit", "gable");
    pick("ambiance", QString::fromStdString(ambiance.id));
    EXPECT_EQ(sheet.picker("ambiance")->currentData().toString(), QString::fromStdString(ambiance.id));

    // A wall painted elsewhere: "Personnalisée", which changes nothing when chosen.
    Project changed = store().project();
    // Only the first wall is repainted, with a paint that belongs to no ambiance. That is enough
    // for the picker to stop naming one, though the other walls still match.
    changed.levels[0].walls[0].paint = "no-such-paint";
    store().setProject(changed);
    EXPECT_EQ(sheet.picker("ambiance")->currentData().toString(), "");
    // Taken after setProject(), so the comparison concerns the pick alone, whatever that call did
    // to the undo history.
    const int undo = store().undoDepth();
    pick("ambiance", "");
    EXPECT_EQ(store().undoDepth(), undo);
    EXPECT_EQ(store().project(), changed);

    pick("volets", "none");
    EXPECT_EQ(store().project().shutters, "none");
}

} // namespace
} // namespace tavrelo
