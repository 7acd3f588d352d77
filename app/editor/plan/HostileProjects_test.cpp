// Projects as a user may receive them, changed in one place to a value no drawing can use (a point, a zone's
// corner or a whole house far beyond the plot, a wall thick as the largest number, a name of millions of
// characters), opened through the launch argument the program obeys and painted by the plan view into a
// picture. Each opens unchanged and is drawn with what can be drawn: every loop of the drawing counts what
// the screen can show first, so that none of them can run for ever.

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "catalog/Catalog.hpp"
#include "chrome/FittedText.hpp"
#include "chrome/TopBarTexts.hpp"
#include "document/DocumentJson.hpp"
#include "plan/Editor2DView.hpp"
#include "store/Analytics.hpp"
#include "store/Demonstration.hpp"
#include "store/EditorStore.hpp"
#include "store/LaunchArgs.hpp"
#include "store/TestEnvironment.hpp"
#include "testing/PlanTesting.hpp"
#include "ui/ShownText.hpp"
#include "ui/TextStyle.hpp"

namespace tavrelo {
namespace {

using namespace tavrelo::testing;

Project demonstrationProject() {
    Project project = EditorStore::makeSampleProject();
    furnishDemonstration(project, Catalog::allItems());
    return project;
}

// Every plan position of the project (points, furniture, labels, people and their walks, zones, mounds,
// reference corners) moved by f.
void movePositions(Project& project, const std::function<Vec2(Vec2)>& f) {
    for (Level& level : project.levels) {
        for (PlanPoint& point : level.points) point.position = f(point.position);
        for (Furniture& piece : level.furniture) piece.position = f(piece.position);
        for (RoomLabel& label : level.labels) label.position = f(label.position);
        for (Person& person : level.people) {
            person.position = f(person.position);
            for (Vec2& step : person.path) step = f(step);
        }
        if (level.reference) level.reference->origin = f(level.reference->origin);
    }
    for (OutdoorZone& zone : project.zones) {
        for (Vec2& vertex : zone.polygon) vertex = f(vertex);
    }
    for (Mound& mound : project.relief) mound.center = f(mound.center);
}

std::string repeated(const std::string& word, std::size_t length) {
    std::string text;
    text.reserve(length + word.size());
    while (text.size() < length) text += word;
    return text;
}

struct Hostile {
    const char* name;
    std::function<void(Project&)> change;
    bool across; // whether the fitted plan still has grid lines across (east to west) to draw
    bool down;   // and down (north to south)
};

// Whether the plan view has grid lines across and down its pane at the viewport it uses.
std::pair<bool, bool> gridLines(const Level& level, const Viewport& viewport, CanvasSize size) {
    PlanRenderer renderer = barePainter(level);
    renderer.options.grid = true;
    const RecordingCanvas canvas = record(renderer, viewport.scale, viewport.offset, size);
    const auto strokes = strokesOf(canvas, lightPalette().gridLine);
    bool across = false;
    bool down = false;
    if (!strokes.empty()) {
        const auto points = pathPoints(strokes.front().path);
        for (std::size_t i = 0; i + 1 < points.size(); i += 2)
            (points[i].x == points[i + 1].x ? down : across) = true;
    }
    return {across, down};
}

TEST(HostileProjects, OpenUnchangedAndPaintWhatCanBeDrawn) {
    const Hostile cases[] = {
        // Lines down the pane cannot be placed on whole metres that far east: only those across are drawn.
        {"a point at x = 1e26", [](Project& p) { p.levels[0].points[1].position.x = 1e26; }, true, false},
        {"a point at x = 1e308", [](Project& p) { p.levels[0].points[1].position.x = 1e308; }, true, false},
        {"the whole house 1e17 m east",
         [](Project& p) { movePositions(p, [](Vec2 v) {
                              return v + Vec2{1e17, 0};
                          }); }, true, false},
        {"the whole house × 1e300", [](Project& p) { movePositions(p, [](Vec2 v) { return v * 1e300; }); },
         false, false},
        // Rasterised whole, its long edges cost seconds a repaint: cut to the picture, they cost what shows.
        {"a zone's corner 120 km away", [](Project& p) { p.zones.back().polygon.back().y += 120'000; }, true,
         true},
        {"a wall 1e308 m thick", [](Project& p) { p.levels[0].walls[0].thickness = 1e308; }, true, true},
        {"a name of 4 million characters", [](Project& p) { p.name = repeated("Maison ", 4'000'000); }, true,
         true},
        {"a storey named with 4 million characters",
         [](Project& p) { p.levels[0].name = repeated("Étage ", 4'000'000); }, true, true},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const Hostile& entry : cases) {
        SCOPED_TRACE(entry.name);
        Project project = demonstrationProject();
        entry.change(project);
        const QString path = folder.filePath(QStringLiteral("projet.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::fromStdString(encodeJson(project)));
        file.close();

        TestEnvironment environment;
        environment.folder = std::filesystem::path(folder.filePath(QStringLiteral("espace")).toStdString());
        NoAnalytics analytics;
        const auto store = EditorStore::start(
            environment.environment(),
            LaunchArgs({"tavrelo3d", "-reset", "-openProject", path.toStdString()}), analytics);
        ASSERT_EQ(store->project(), project); // opened as it is stored, nothing cut or moved

        Editor2DView view(
            *store, [] {}, 0, [] {});
        view.resize(800, 600);
        const QImage picture = view.grab().toImage();
        EXPECT_FALSE(picture.isNull());
        const auto [across, down] = gridLines(store->currentLevel(), view.viewportInUse(), {800, 600});
        EXPECT_EQ(across, entry.across);
        EXPECT_EQ(down, entry.down);

        // The top bar shows a few hundred characters at most of any name, whatever is stored.
        const TopBarTexts texts = topBarTexts(store->project().name, store->currentLevel());
        EXPECT_LE(texts.name.size(), shownTextLength);
        EXPECT_LE(texts.counters.size(), shownTextLength + 40);
        FittedLabel label(texts.name, textFont(TextStyle::title3, TextWeight::bold), Theme::ink(), 0.75);
        EXPECT_LT(label.sizeHint().width(), 20000);
    }
}

} // namespace
} // namespace tavrelo
