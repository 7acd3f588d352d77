#pragma once
// The chrome's screen tests: a window stand-in that records what the chrome sets (sheet, prompt, copy alert)
// and answers prompts, over a real store on a small plan.

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "chrome/BottomPanel.hpp"
#include "chrome/ChromeHost.hpp"
#include "chrome/FittedText.hpp"
#include "core/Uuid.hpp"
#include "document/Project.hpp"
#include "geometry/testing/PlanSketch.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "testing/ScreenTest.hpp"
#include "ui/Theme.hpp"

// Texts in test messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace tavrelo::testing {

class TestHost final : public ChromeHost {
public:
    bool wide = true;
    ViewMode mode = ViewMode::split;
    double height = 800;
    bool permit = false;
    std::optional<EditorSheet> sheet;
    QString promptText;
    std::optional<Prompt> prompt;
    bool noRoomForCopy = false;
    int prompts = 0;

    bool isWide() const override { return wide; }
    ViewMode shownMode() const override { return mode; }
    double areaHeight() const override { return height; }
    bool permitFeatures() const override { return permit; }
    void setSheet(std::optional<EditorSheet> value) override { sheet = value; }
    void setPromptText(const QString& text) override { promptText = text; }
    void setPrompt(std::optional<Prompt> value) override {
        prompt = std::move(value);
        if (prompt) ++prompts;
    }
    void setNoRoomForCopy(bool value) override { noRoomForCopy = value; }

    // "Valider" with a typed text, as the prompt dialog does it: a text the prompt refuses leaves it raised
    // and answers false; otherwise the prompt is gone and its apply has run.
    bool answer(const QString& text) {
        if (!prompt) {
            ADD_FAILURE() << "no prompt is raised";
            return false;
        }
        promptText = text;
        if (prompt->accepts && !prompt->accepts(text)) return false;
        Prompt raised = std::move(*prompt);
        prompt.reset();
        if (raised.apply) raised.apply(text);
        return true;
    }
};

// Lets queued refreshes and deferred deletions run.
inline void settle() {
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

inline void click(QWidget* control) {
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    settle();
}

// A store over a project of one storey, with its fakes.
struct StoreHarness {
    TestEnvironment environment;
    std::unique_ptr<EditorStore> store;

    explicit StoreHarness(Level level, std::string name = "Maison d'essai") {
        if (level.name.empty()) level.name = "Rez-de-chaussée";
        store = std::make_unique<EditorStore>(environment.environment(),
                                              Project::init(Uuid::random(), std::move(name), {std::move(level)}));
    }
    explicit StoreHarness(Project project) {
        store = std::make_unique<EditorStore>(environment.environment(), std::move(project));
    }
};

// Two rooms side by side: "Cuisine" (0..4 × 0..3) and an unnamed one (4..8 × 0..3), sharing the wall at x = 4.
struct TwoRooms {
    PlanSketch sketch;
    Uuid a, b, c, d, e, f; // corners: a(0,0) b(4,0) c(8,0) d(8,3) e(4,3) f(0,3)
    Uuid shared, outer, lone;

    TwoRooms() {
        a = sketch.point(0, 0);
        b = sketch.point(4, 0);
        c = sketch.point(8, 0);
        d = sketch.point(8, 3);
        e = sketch.point(4, 3);
        f = sketch.point(0, 3);
        outer = sketch.wall(a, b);
        sketch.wall(b, c);
        sketch.wall(c, d);
        sketch.wall(d, e);
        sketch.wall(e, f);
        sketch.wall(f, a);
        shared = sketch.wall(b, e);
        const Uuid p = sketch.point(12, 0);
        const Uuid q = sketch.point(16, 0);
        lone = sketch.wall(p, q);
        sketch.label("Cuisine", {2, 1.5});
    }
};

// The two rooms with something of every kind: a door on the outer wall, a sofa, a person, and on the ground a
// lawn of 6 × 4 m and a mound.
struct Yard {
    TwoRooms rooms;
    Uuid door = Uuid::random();
    Uuid sofa = Uuid::random();
    Uuid person = Uuid::random();
    Uuid lawn = Uuid::random();
    Uuid mound = Uuid::random();

    Project project() const {
        Level level = rooms.sketch.level;
        level.name = "Rez-de-chaussée";
        level.openings.push_back(Opening::init(door, rooms.outer, OpeningKind::door, 2));
        level.furniture.push_back(Furniture::init(sofa, "sofa2", {6, 1.5}, 0, 1.6, 0.9, 0.8, 0));
        level.people.push_back(Person::init(person, PersonKind::woman, {2, 2}, 0, PersonActivity::stand, {}, {}));
        Project project = Project::init(Uuid::random(), "Maison d'essai", {level});
        project.zones.push_back(OutdoorZone::init(lawn, OutdoorKind::lawn, {{0, 10}, {6, 10}, {6, 14}, {0, 14}}));
        project.relief.push_back(Mound::init(mound, {20, 20}, 4, 1));
        return project;
    }
};

// A bottom panel over a real store, in a wide window of 1000 × 800, for driving the inspectors as a user does.
struct PanelHarness {
    StoreHarness harness;
    EditorStore& store;
    TestHost host;
    QWidget editor;
    BottomPanel* panel;

    explicit PanelHarness(Project project, bool permit = false)
        : harness(std::move(project)), store(*harness.store) {
        host.permit = permit;
        editor.resize(1000, 800);
        panel = new BottomPanel(store, host, &editor);
        panel->setArea(QRect(16, 70, 968, 640));
        editor.show();
        settle();
    }

    void select(const Selection& selection) {
        store.setSelection(selection);
        settle();
    }
    template <class T = QWidget> T* control(const char* identifier) {
        return findControl<T>(QString::fromUtf8(identifier), panel);
    }
    void click(const char* identifier) {
        QWidget* found = control(identifier);
        ASSERT_NE(found, nullptr) << identifier;
        testing::click(found);
    }
    QString title() { return control<FittedLabel>("titre")->text(); }
    QString subtitle() { return control<FittedLabel>("sous-titre")->text(); }
    // Chooses the item of the pill's menu with that title.
    void choose(QToolButton* pill, const QString& item) {
        ASSERT_NE(pill, nullptr);
        for (QAction* action : pill->menu()->actions()) {
            if (action->text() == item) {
                action->trigger();
                settle();
                return;
            }
        }
        FAIL() << "no item " << item.toStdString();
    }
    QStringList items(QToolButton* pill) {
        QStringList texts;
        for (QAction* action : pill->menu()->actions()) texts << (action->isSeparator() ? "—" : action->text());
        return texts;
    }
    // The square button with that accessibility label.
    QAbstractButton* labelled(const QString& label) {
        for (auto* button : panel->findChildren<QAbstractButton*>()) {
            if (button->accessibleName() == label && button->isVisible()) return button;
        }
        return nullptr;
    }
};

} // namespace tavrelo::testing
