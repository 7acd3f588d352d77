/*
 * Drives the person inspector through a harness built on a sample yard: the tests click controls,
 * then check both the store and the texts shown. Edits made directly on the store are followed by
 * settle() or a new selection before the controls are used. Controls are looked up again after a
 * change rather than kept, since the panel may have been rebuilt.
 */
#include "chrome/InspectorControls.hpp"
#include "chrome/Inspectors.hpp"
#include "chrome/testing/ChromeFixture.hpp"
#include "people/PersonLook.hpp"

namespace tavrelo::testing {
namespace {

struct PersonInspectorTest : ::testing::Test {
    Yard yard;
    // Members are initialised in declaration order: the harness needs the yard's project, and the
    // store reference needs the harness.
    PanelHarness ui{yard.project()};
    EditorStore& store = ui.store;

    // Returns a copy, so a value read before a click does not follow later edits. A person must be
    // selected, as the result is dereferenced.
    Person person() { return *store.selectedPerson(); }
    // Works out the expected title on its own: the look's name in the catalogue language, or the
    // look's id when it has no such name.
    QString catalogNameOrIdForTest() {
        const PersonLook look = resolvedLook(person());
        const auto name = Localization::localizedName(look.names, store.catalogLanguageCode());
        return QString::fromStdString(name.value_or(look.id));
    }
    QString hint() { return ui.control<QLabel>("indication")->text(); }
};

TEST_F(PersonInspectorTest, TurnsBy45KeepingTheSign) {
    ui.select(Selection::person(yard.person));
    const double start = person().rotation;
    QAbstractButton* turn = ui.labelled("Tourner");
    ASSERT_NE(turn, nullptr);
    EXPECT_TRUE(turn->objectName().isEmpty());
    for (int i = 0; i < 8; ++i) click(ui.labelled("Tourner"));
    // Eight turns of 45 make 360, so the remainder is 0 whether or not the stored angle is wrapped
    // along the way.
    EXPECT_DOUBLE_EQ(std::fmod(person().rotation - start, 360), 0);
    // The first pair passes a full turn (330 + 45 = 375, kept as 15); the second stays negative
    // (-90 + 45 = -45, not 315).
    for (const auto& [from, to] : {std::pair{330.0, 15.0}, std::pair{-90.0, -45.0}}) {
        // C++17 does not let a lambda capture a structured binding by name, hence the copy in the
        // capture.
        store.editSelectedPerson([from = from](Person& p) { p.rotation = from; });
        settle();
        click(ui.labelled("Tourner"));
        EXPECT_DOUBLE_EQ(person().rotation, to);
    }
}

TEST_F(PersonInspectorTest, PathButtonStartsAndEndsThePath) {
    // Two steps are put in place first, so that the emptying of the path can be seen.
    store.editProject([&](Project& p) { p.levels[0].people[0].path = {{3, 2}, {3, 4}}; });
    ui.select(Selection::person(yard.person));
    EXPECT_EQ(ui.title(), catalogNameOrIdForTest());
    EXPECT_EQ(ui.subtitle(), "Immobile");
    auto* path = ui.control<CapsuleButton>("tracer-trajet");
    EXPECT_EQ(path->text(), "Tracer son trajet");
    EXPECT_EQ(path->symbol(), "point.topleft.down.to.point.bottomright.curvepath");
    EXPECT_EQ(path->style().fill, Theme::background());
    EXPECT_EQ(hint(), "Dans la vue 3D, le personnage marche sur son trajet, aller et retour, ou joue en courant en rond.");

    const auto depth = store.undoDepth();
    ui.click("tracer-trajet");
    EXPECT_TRUE(person().path.empty()) << "starting a path empties the old one at once";
    EXPECT_EQ(store.pathEditing(), yard.person);
    // Emptying the path and entering path editing add one undo step together.
    EXPECT_EQ(store.undoDepth(), depth + 1);
    path = ui.control<CapsuleButton>("tracer-trajet");
    EXPECT_EQ(path->text(), "Terminer le trajet");
    EXPECT_EQ(path->symbol(), "checkmark");
    EXPECT_EQ(path->style().fill, Theme::accent());
    EXPECT_EQ(path->style().foreground, Theme::white());
    EXPECT_EQ(hint(), "Touchez le plan pour poser les étapes du trajet, l'une après l'autre.");

    // During path editing a touch on the plan adds a step, and the person stays selected: person()
    // still works on the next line.
    store.select({5, 2.5}, 0.1);
    settle();
    EXPECT_EQ(person().path.size(), 1u);
    EXPECT_EQ(ui.subtitle(), "Marche") << "the first step makes the person walk";
    ui.click("tracer-trajet");
    EXPECT_FALSE(store.pathEditing().has_value());
    EXPECT_EQ(person().path.size(), 1u) << "the path drawn so far stays";
    EXPECT_EQ(ui.control<CapsuleButton>("tracer-trajet")->text(), "Tracer son trajet");

    auto* activity = ui.control<MenuPill>("activite");
    EXPECT_EQ(ui.items(activity), (QStringList{"Immobile", "Marche", "Joue"}));
    ui.choose(activity, "Immobile");
    EXPECT_EQ(person().activity, PersonActivity::stand);
    EXPECT_EQ(person().path.size(), 1u) << "the activity leaves the path";
    EXPECT_EQ(ui.subtitle(), "Immobile");
    ui.choose(ui.control<MenuPill>("activite"), "Joue");
    EXPECT_EQ(person().activity, PersonActivity::play);
}

TEST_F(PersonInspectorTest, UndoRestoresThePathEmptiedByANewOne) {
    store.editProject([&](Project& p) { p.levels[0].people[0].path = {{3, 2}}; });
    ui.select(Selection::person(yard.person));
    ui.click("tracer-trajet");
    store.undo();
    settle();
    // Reads the person from the level rather than through the selection, so the check does not
    // depend on what undo does to the selection.
    EXPECT_EQ(store.currentLevel().people[0].path.size(), 1u);
}

} // namespace
} // namespace tavrelo::testing
