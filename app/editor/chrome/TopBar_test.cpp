/*
 * Drives a TopBar over a test store and a TestHost: controls are found by object name and clicked,
 * then the store, the host or the shown texts are checked. The host takes the window's place: its
 * wide, mode and permit values are set by hand, while its sheet and prompt record what was asked
 * for. Some tests skip the bar and call the prompt or placement functions directly. After a store
 * edit, settle() runs before redrawn texts are read.
 */
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include "chrome/FittedText.hpp"
#include "chrome/ModePicker.hpp"
#include "chrome/ProjectMenu.hpp"
#include "chrome/TopBar.hpp"
#include "chrome/TopBarTexts.hpp"
#include "chrome/WallLengthPrompt.hpp"
#include "chrome/testing/ChromeFixture.hpp"
#include "geometry/WallQueries.hpp"
#include "ui/Formatters.hpp"
#include "ui/ShownText.hpp"

namespace tavrelo::testing {
namespace {

// Members are initialised in the order they are declared: the harness copies its storey out of
// plan, and store refers into the harness, so this order must stay.
struct TopBarTest : ::testing::Test {
    TwoRooms plan;
    StoreHarness harness{plan.sketch.level};
    EditorStore& store = *harness.store;
    TestHost host;

    // Sets host.wide before the bar exists, since the height is taken from it and the bar may read
    // it while being built. The bar holds references to the store and the host, so it must not
    // outlive the fixture.
    std::unique_ptr<TopBar> makeBar(int width) {
        host.wide = width >= 600;
        auto bar = std::make_unique<TopBar>(store, host);
        bar->resize(width, TopBar::heightFor(host.wide));
        bar->show();
        settle();
        return bar;
    }
};

TEST_F(TopBarTest, WideAndNarrowForms) {
    struct Case {
        int width;
        bool oneRow;
    };
    // 599 and 600 lie on either side of the 600 limit in makeBar; 1000 and 360 are well inside
    // each form.
    for (const Case c : {Case{599, false}, Case{600, true}, Case{1000, true}, Case{360, false}}) {
        SCOPED_TRACE(c.width);
        host.mode = ViewMode::plan;
        auto bar = makeBar(c.width);
        auto* picker = findControl<ModePicker>("selecteur-mode", bar.get());
        auto* split = findControl<ModeSegment>("mode-split", bar.get());
        auto* back = findControl("retour", bar.get());
        auto* menu = findControl("menu-projet", bar.get());
        ASSERT_TRUE(picker && split && back && menu);
        EXPECT_EQ(split->isVisible(), c.oneRow);
        EXPECT_EQ(bar->height(), TopBar::heightFor(c.oneRow));
        // QRect::right() is left + width - 1, so in a 1000 wide bar a menu flush with the edge
        // gives 999.
        EXPECT_EQ(menu->geometry().right(), c.width - 1) << "the menu ends at the trailing edge";
        EXPECT_EQ(back->x(), 0);
        if (c.oneRow) {
            // In one row the picker stays 400 wide and centred: x is 100 in a 600 wide bar and 300
            // in a 1000 wide one.
            EXPECT_EQ(picker->width(), 400);
            EXPECT_EQ(picker->x(), (c.width - 400) / 2);
            EXPECT_LT(picker->y(), back->geometry().bottom());
        } else {
            EXPECT_EQ(picker->width(), c.width);
            EXPECT_GT(picker->y(), back->geometry().bottom()) << "the picker takes a row of its own";
        }
    }
    EXPECT_GT(TopBar::heightFor(false), TopBar::heightFor(true));
}

// The stored mode and the shown mode differ here. The segments must follow the host's mode, while
// a click writes to the store.
TEST_F(TopBarTest, NarrowWindowShowsStoredSplitAsPlanAndClickingItStoresPlan) {
    store.setMode(ViewMode::split);
    host.mode = ViewMode::plan; // a narrow window shows split as plan
    auto bar = makeBar(500);
    auto* plan2D = findControl<ModeSegment>("mode-plan", bar.get());
    auto* model = findControl<ModeSegment>("mode-model", bar.get());
    ASSERT_TRUE(plan2D && model);
    EXPECT_TRUE(plan2D->isChecked());
    EXPECT_TRUE(plan2D->property("selected").toBool());
    EXPECT_FALSE(model->isChecked());
    EXPECT_FALSE(model->property("selected").toBool());
    // The segment is already checked, yet the click must still count, because the store holds
    // split until then.
    click(plan2D);
    EXPECT_EQ(store.mode(), ViewMode::plan);
    EXPECT_TRUE(plan2D->isChecked()) << "a click never unchecks the shown mode";
}

TEST_F(TopBarTest, SegmentsStoreTheirModeAndFollowTheShownMode) {
    const struct {
        const char* identifier;
        ViewMode mode;
    } cases[] = {{"mode-model", ViewMode::model}, {"mode-split", ViewMode::split}, {"mode-plan", ViewMode::plan}};
    auto bar = makeBar(1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        click(findControl(c.identifier, bar.get()));
        EXPECT_EQ(store.mode(), c.mode);
        // The click is only checked against the store. The shown mode comes from the host, so the
        // test changes it by hand and then has the bar read it again.
        host.mode = c.mode;
        bar->hostLayoutChanged();
        for (ModeSegment* segment : findControl<ModePicker>("selecteur-mode", bar.get())->segments()) {
            EXPECT_EQ(segment->isChecked(), segment->mode() == c.mode);
        }
    }
}

// The entry for renaming has no sheet because it opens a prompt; the loop expects host.sheet to
// stay empty for it.
TEST_F(TopBarTest, ProjectMenuEntriesOpenTheirSheets) {
    const struct {
        const char* text;
        std::optional<EditorSheet> sheet;
    } entries[] = {{"Renommer le projet", std::nullopt},
                   {"Assistant IA", EditorSheet::assistant},
                   {"Étages et toit", EditorSheet::levels},
                   {"Plan de référence", EditorSheet::reference},
                   {"Affichage et aimant", EditorSheet::display},
                   {"Tableau des surfaces", EditorSheet::surfaces},
                   {"Dossier d'urbanisme", EditorSheet::permit},
                   {"Exporter et partager", EditorSheet::exportSheet}};
    for (const bool permit : {false, true}) {
        SCOPED_TRACE(permit);
        host.permit = permit;
        auto bar = makeBar(1000);
        auto* menu = findControl<ProjectMenu>("menu-projet", bar.get());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->accessibleName(), "Menu du projet");
        // The menu is read without being opened, so its entries are built by hand, after
        // host.permit has been set.
        menu->rebuild();
        QStringList texts;
        // Separators become dashes, so the comparison covers the grouping of the entries as well
        // as their order.
        for (QAction* action : menu->menu()->actions()) texts << (action->isSeparator() ? "—" : action->text());
        QStringList expected{"Renommer le projet", "—", "Assistant IA", "Étages et toit", "Plan de référence",
                             "Affichage et aimant", "Tableau des surfaces"};
        if (permit) expected << "Dossier d'urbanisme";
        expected << "—" << "Exporter et partager";
        EXPECT_EQ(texts, expected);
        for (const auto& entry : entries) {
            // Without the permit features this entry is absent: nothing would be triggered and the
            // sheet would stay empty.
            if (!permit && entry.sheet == EditorSheet::permit) continue;
            // Clearing the sheet first keeps the one opened by the previous entry from passing for
            // this one.
            host.sheet.reset();
            for (QAction* action : menu->menu()->actions()) {
                if (action->text() == entry.text) action->trigger();
            }
            EXPECT_EQ(host.sheet, entry.sheet) << entry.text;
        }
        EXPECT_EQ(host.prompt->title, "Nom du projet");
    }
}

TEST(ProjectMenuPlacement, UnderTheButtonsTrailingEdgeAndOnTheScreen) {
    const QRect screen(0, 0, 1920, 1080);
    const QSize menu(230, 300);
    // The menu's right edge meets the button's: 1500 + 44 - 230 = 1314, and its top is 160 + 44 =
    // 204. At x = 100 that gives -86, which becomes 0. At x = 1900 it gives 1714, and 1714 + 230
    // passes 1920, so x becomes 1690. At y = 900 the menu would end at 1244, below the screen, so
    // it goes above the button, at 900 - 300 = 600.
    const struct {
        const char* where;
        QRect button;
        QPoint expected;
    } cases[] = {
        {"window in the middle", QRect(1500, 160, 44, 44), QPoint(1314, 204)},
        {"button near the screen's left edge", QRect(100, 160, 44, 44), QPoint(0, 204)},
        {"no room below", QRect(1500, 900, 44, 44), QPoint(1314, 600)},
        {"button partly past the right edge", QRect(1900, 160, 44, 44), QPoint(1690, 204)},
        {"taller than the screen", QRect(1500, 160, 44, 44), QPoint(1314, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Only the last case uses a menu of 2000, which fits neither under nor over the button;
        // its top is then held at 0.
        const QSize size = std::string(c.where) == "taller than the screen" ? QSize(230, 2000) : menu;
        EXPECT_EQ(projectMenuPosition(c.button, size, screen), c.expected);
    }
}

TEST_F(TopBarTest, TheProjectMenuOpensAgainstTheButtonsTrailingEdgeOfAMovedWindow) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The second offset moves the window away from the screen's corner, so a position left in
    // window coordinates would no longer match the button's global one.
    for (const QPoint offset : {QPoint(0, 0), QPoint(available.width() / 4, available.height() / 5)}) {
        SCOPED_TRACE(offset.x());
        QWidget window;
        window.setGeometry(QRect(available.topLeft() + offset, QSize(available.width() / 2, 200)));
        // The bar has two owners, the window and this pointer. Being declared after the window, it
        // is destroyed first and leaves the window's children, so it is deleted once.
        auto bar = std::make_unique<TopBar>(store, host, &window);
        bar->setGeometry(16, 8, window.width() - 32, TopBar::heightFor(true));
        window.show();
        settle();
        auto* button = findControl<ProjectMenu>("menu-projet", bar.get());
        ASSERT_NE(button, nullptr);
        QRect opened;
        // The menu runs its own loop while it is open: it is read and closed from inside that loop.
        QTimer::singleShot(0, button, [&] {
            opened = button->menu()->geometry();
            button->menu()->close();
        });
        // This call returns only once the menu has closed, so the timer has to be set before it,
        // and opened is filled by the time it is read below.
        button->showMenu();
        const QRect anchor(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_EQ(opened.right(), anchor.right()) << "left at " << opened.left();
        // QRect::bottom() is the button's last row of pixels, so a menu touching the button starts
        // one further down.
        EXPECT_EQ(opened.top(), anchor.bottom() + 1);
        EXPECT_LE(opened.right(), window.geometry().right()) << "the menu stays over the window";
    }
}

TEST_F(TopBarTest, RenamePromptTrimsAndIgnoresBlankNames) {
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {{"   ", "Maison d'essai"}, {"\n\t", "Maison d'essai"}, {"  Villa  ", "Villa"}, {"", "Villa"}};
    // The cases share one store and run in order: the third renames the project to "Villa", which
    // the blank text of the fourth must then leave in place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        showRenamePrompt(store, host);
        EXPECT_EQ(host.promptText, QString::fromStdString(store.project().name));
        EXPECT_FALSE(host.prompt->isNumber);
        EXPECT_FALSE(host.prompt->message.has_value());
        const auto depth = store.undoDepth();
        const std::string before = store.project().name;
        host.answer(QString::fromUtf8(c.typed));
        EXPECT_EQ(store.project().name, c.name);
        // An undo step is expected only when the name really changes; a blank answer must not add
        // an empty one.
        EXPECT_EQ(store.undoDepth(), depth + (before != c.name ? 1u : 0u));
    }
}

TEST_F(TopBarTest, CountersOfTheStorey) {
    auto bar = makeBar(1000);
    auto* counters = findControl<CountersButton>("compteur", bar.get());
    ASSERT_NE(counters, nullptr);
    // The sketch has two rooms totalling 24 m² and eight walls. The expected area goes through
    // formatSquareMeters, as the shown one does.
    EXPECT_EQ(counters->line()->text(), "Rez-de-chaussée · " + formatSquareMeters(24) + " · 2 pièces");
    EXPECT_EQ(counters->accessibleName(), "Murs : 8 · Pièces : 2");
    EXPECT_EQ(counters->accessibleDescription(), "Rez-de-chaussée, " + formatSquareMeters(24));
    click(counters);
    EXPECT_EQ(host.sheet, EditorSheet::surfaces);

    // A storey without rooms, with a fence: every wall counts, no room does.
    PlanSketch empty;
    empty.wall(empty.point(0, 0), empty.point(5, 0), WallKind::fence);
    empty.wall(empty.point(0, 2), empty.point(5, 2));
    empty.level.name = "Étage";
    // Replaces the whole first storey, name included, so all three parts of the line have to
    // change.
    store.editProject([&](Project& project) { project.levels.front() = empty.level; });
    settle();
    EXPECT_EQ(counters->line()->text(), "Étage · 0,0 m² · 0 pièces");
    EXPECT_EQ(counters->accessibleName(), "Murs : 2 · Pièces : 0");
    // Neither storey has exactly one room, so the singular is checked by calling the function
    // itself.
    EXPECT_EQ(countersText("Étage", 12, 1), "Étage · 12,0 m² · 1 pièce");
}

TEST_F(TopBarTest, AStoredNameOfMillionsOfCharactersShowsItsBeginning) {
    std::string name;
    while (name.size() < 4'000'000) name += "Maison ";
    store.editProject([&](Project& project) {
        // Both names are made huge because they reach different labels: the project's goes to the
        // title, the storey's into the counters line.
        project.name = name;
        project.levels.front().name = name;
    });
    auto bar = makeBar(1000);
    auto* shown = findControl<FittedLabel>("nom-projet", bar.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_LE(shown->text().size(), shownTextLength);
    EXPECT_TRUE(shown->text().startsWith("Maison Maison "));
    // The ellipsis that marks the cut counts towards the limit, as the size check above shows.
    EXPECT_TRUE(shown->text().endsWith(QChar(0x2026)));
    EXPECT_LT(shown->sizeHint().width(), 8000);
    const auto* counters = findControl<CountersButton>("compteur", bar.get());
    // The counters line holds the cut storey name plus the area and the room count, so it may pass
    // shownTextLength itself; twice that is the bound.
    EXPECT_LT(counters->line()->text().size(), 2 * shownTextLength);
    EXPECT_EQ(store.project().name, name); // the stored name is kept whole
}

// A length of 4 in the table means a refused answer. 0,1 and 100 are accepted while 0,05 and 150
// are not, and text that is not a plain number, such as "1e1", changes nothing.
TEST_F(TopBarTest, WallLengthAnswers) {
    const struct {
        const char* typed;
        double length;
    } cases[] = {{"2,5", 2.5}, {"-2", 4}, {"0,05", 4}, {"150", 4}, {"1.2.3", 4}, {"100", 100},
                 {"0,1", 0.1}, {"", 4},   {"abc", 4},  {"2 m", 4}, {"1e1", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case gets its own store, so the wall starts at 4 m and the history at 0. The wall's
        // id stays valid because the storey comes from the same sketch.
        StoreHarness fresh(plan.sketch.level);
        EditorStore& s = *fresh.store;
        s.setSelection(Selection::wall(plan.lone)); // 4 m long, alone on its line
        host.prompt.reset();
        auto bar = std::make_unique<TopBar>(s, host);
        showWallLengthPrompt(s, host);
        ASSERT_TRUE(host.prompt.has_value());
        EXPECT_EQ(host.promptText, "4,00");
        EXPECT_EQ(host.prompt->title, "Longueur du mur");
        EXPECT_EQ(host.prompt->message, "Le mur s'allonge ou se raccourcit du côté de son point d'arrivée.");
        EXPECT_TRUE(host.prompt->isNumber);
        host.answer(QString::fromUtf8(c.typed));
        EXPECT_NEAR(wallLength(s.currentLevel(), *s.selectedWall()), c.length, 1e-9);
        // A refused answer must leave no undo step, an accepted one exactly one.
        EXPECT_EQ(s.undoDepth(), c.length == 4 ? 0u : 1u);
    }
    // No wall selected: no prompt.
    host.prompt.reset();
    store.setSelection(std::nullopt);
    showWallLengthPrompt(store, host);
    EXPECT_FALSE(host.prompt.has_value());
}

TEST_F(TopBarTest, BackToTheLibraryEndsTheWallChainFirst) {
    auto bar = makeBar(1000);
    store.setTool(EditorTool::wall());
    store.wallToolClick({20, 20}, 0.1);
    ASSERT_TRUE(store.chainStartPoint().has_value());
    // Counted after the click, so the total already includes the point that started the chain;
    // leaving must bring it down by one.
    const auto points = store.currentLevel().points.size();
    click(findControl("retour", bar.get()));
    EXPECT_FALSE(store.chainStartPoint().has_value());
    EXPECT_EQ(store.currentLevel().points.size(), points - 1) << "the chain's lone point is cleaned away";
    EXPECT_TRUE(store.showsLibrary());
    EXPECT_EQ(findControl("retour", bar.get())->accessibleName(), "Mes projets");
}

// Writes one picture of each form, over the theme's background, and compares nothing. The light
// appearance is forced so the pictures do not depend on the system's setting.
TEST_F(TopBarTest, LooksAsAUserSeesIt) {
    Theme::overrideAppearance(Appearance::light);
    for (const int width : {1000, 420}) {
        host.mode = ViewMode::plan;
        auto bar = makeBar(width);
        QWidget frame;
        // Leaves a margin of 16 at each side and 8 above and below, matching the move to (16, 8).
        frame.resize(width + 32, bar->height() + 16);
        frame.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, Theme::background().resolved());
        frame.setPalette(palette);
        bar->setParent(&frame);
        bar->move(16, 8);
        frame.show();
        settle();
        writeGrab(frame, width >= 600 ? "chrome-topbar-wide" : "chrome-topbar-narrow");
        // The frame is destroyed before the bar and deletes its children. Without this line the
        // bar would be deleted there and again by its unique_ptr.
        bar->setParent(nullptr);
    }
}

} // namespace
} // namespace tavrelo::testing
