#pragma once
// The chrome's screen tests: a window stand-in that records what the chrome sets (sheet, prompt, copy alert)
// and answers prompts, over a real store on a small plan.

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

#include "chrome/ChromeHost.hpp"
#include "core/Uuid.hpp"
#include "document/Project.hpp"
#include "geometry/testing/PlanSketch.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "testing/ScreenTest.hpp"
#include "ui/Theme.hpp"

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

    // "Valider" with a typed text: the prompt is gone, its apply has run.
    void answer(const QString& text) {
        ASSERT_TRUE(prompt.has_value()) << "no prompt is raised";
        Prompt raised = std::move(*prompt);
        prompt.reset();
        promptText = text;
        if (raised.apply) raised.apply(text);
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

} // namespace tavrelo::testing
