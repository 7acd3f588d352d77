#include <gtest/gtest.h>

#include "testing/PlanTesting.hpp"

namespace tavrelo {
namespace {

using namespace tavrelo::testing;
using Kind = CanvasCommand::Kind;

const PlanPalette& palette = lightPalette();

// A room `width` metres wide and 4 deep, named when a name is given.
Level room(double width, const char* name) {
    PlanSketch sketch;
    sketch.ring({{0, 0}, {width, 0}, {width, 4}, {0, 4}});
    if (name) sketch.label(name, {width / 2, 2});
    return sketch.level;
}

struct RoomLabelCase {
    const char* name;
    double width; // metres, at 10 pt/m: avail = 10 × width − 12
    bool names;
    bool areas;
    bool furniture;
    std::vector<QString> texts;
    std::vector<double> offsets; // of each text from the centre, vertically
    double plateHeight;          // 0: no plate
};

TEST(PlanRoomLabels, NamesAndAreasByWhatFits) {
    // At 10 pt/m a 6 m room leaves 48 pt; "Séjour" measures 42 pt, "24,0 m²" 42 pt, "Chambre" 49 pt.
    const RoomLabelCase cases[] = {
        {"Séjour", 6, true, true, false, {"Séjour", "24,0 m²"}, {-9, 9}, 0},
        {"Chambre", 6, true, true, false, {"24,0 m²"}, {0}, 0},
        {"Séjour", 6, true, false, true, {"Séjour"}, {0}, 22},
        {"Chambre", 6, true, false, true, {}, {}, 0},
        {"Séjour", 6, true, true, true, {"Séjour", "24,0 m²"}, {-9, 9}, 40},
        {nullptr, 6, true, true, true, {"24,0 m²"}, {0}, 0},
        {"", 6, true, true, true, {"24,0 m²"}, {0}, 0},
        {"Séjour", 6, false, true, true, {"24,0 m²"}, {0}, 0},
        {"Séjour", 5, true, true, false, {}, {}, 0},
    };
    for (const RoomLabelCase& entry : cases) {
        PlanRenderer renderer = barePainter(room(entry.width, entry.name));
        renderer.options.roomNames = entry.names;
        renderer.options.roomAreas = entry.areas;
        renderer.options.furniture = entry.furniture;
        renderer.level.furniture.push_back(Furniture::init(Uuid::random(), "x", {50, 50}, 0, 0.1, 0.1, 1, 0));
        const RecordingCanvas canvas = record(renderer, 10);
        const auto texts = canvas.of(Kind::text);
        ASSERT_EQ(texts.size(), entry.texts.size()) << (entry.name ? entry.name : "-") << entry.width;
        const Vec2 centre{entry.width * 5, 20};
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text.text, entry.texts[i]);
            EXPECT_EQ(texts[i].point, (Vec2{centre.x, centre.y + entry.offsets[i]}));
        }
        const auto plates = fillsOf(canvas, palette.paper.at(0.8));
        if (entry.plateHeight > 0) {
            ASSERT_EQ(plates.size(), 1u);
            EXPECT_EQ(plates[0].path.elements()[0].rect.height, entry.plateHeight);
            EXPECT_EQ(plates[0].path.elements()[0].radius, 7);
        } else {
            EXPECT_TRUE(plates.empty());
        }
    }
}

TEST(PlanRoomLabels, FontsAndColours) {
    PlanRenderer renderer = barePainter(room(10, "Cuisine"));
    renderer.options.roomNames = true;
    renderer.options.roomAreas = true;
    const RecordingCanvas canvas = record(renderer, 20);
    const auto name = canvas.text(QStringLiteral("Cuisine")).value();
    EXPECT_EQ(name.text.font, (TextFont{14, TextWeight::semibold}));
    EXPECT_EQ(name.text.color, palette.ink);
    const auto area = canvas.text(QStringLiteral("40,0 m²")).value();
    EXPECT_EQ(area.text.font, (TextFont{12, TextWeight::regular}));
    EXPECT_EQ(area.text.color, palette.secondaryInk);
}

TEST(PlanWallLengths, OverFortySixPointsOnlyBesideOrAboveTheWall) {
    struct Case {
        double scale;
        WallKind kind;
        bool vertical;
        bool shown;
    };
    const Case cases[] = {{46, WallKind::bearing, false, false}, {46.1, WallKind::bearing, false, true},
                          {50, WallKind::invisible, false, false}, {50, WallKind::low, false, true},
                          {50, WallKind::garden, true, true}};
    for (const Case& entry : cases) {
        PlanSketch sketch;
        sketch.wall(sketch.point(1, 1), entry.vertical ? sketch.point(1, 2) : sketch.point(2, 1), entry.kind);
        PlanRenderer renderer = barePainter(sketch.level);
        renderer.options.wallLengths = true;
        const RecordingCanvas canvas = record(renderer, entry.scale);
        const auto texts = canvas.of(Kind::text);
        ASSERT_EQ(texts.size(), entry.shown ? 1u : 0u) << entry.scale << rawValue(entry.kind);
        if (!entry.shown) continue;
        EXPECT_EQ(texts[0].text.text, QStringLiteral("1,00 m"));
        EXPECT_EQ(texts[0].text.font, (TextFont{10, TextWeight::medium}));
        const CanvasSize size = RecordingCanvas::fixedAdvance(texts[0].text, {200, 40});
        const Vec2 mid = entry.vertical ? Vec2{entry.scale, 1.5 * entry.scale} : Vec2{1.5 * entry.scale, entry.scale};
        const Vec2 anchor = entry.vertical ? Vec2{mid.x + size.width / 2 + 7, mid.y} : Vec2{mid.x, mid.y - 11};
        EXPECT_EQ(texts[0].point, anchor);
        const auto plate = fillsOf(canvas, palette.paper.at(0.85)).at(0).path.elements()[0];
        EXPECT_EQ(plate.rect, CanvasRect::centredOn(anchor, size.width + 6, size.height + 2));
        EXPECT_EQ(plate.radius, 4);
    }
}

TEST(PlanWallLengths, TheSelectedWallShowsItsBadgeInstead) {
    PlanSketch sketch;
    const Uuid wall = sketch.wall(sketch.point(0, 0), sketch.point(3, 0));
    PlanRenderer renderer = barePainter(sketch.level);
    renderer.options.wallLengths = true;
    renderer.selection = Selection::wall(wall);
    const RecordingCanvas canvas = record(renderer);
    const auto texts = canvas.of(Kind::text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text.color, palette.white); // the solid badge's text
}

TEST(PlanOuterDimensions, PlatesOnTheCanvasOrOnWhiteAndTheHeightReadsUpwards) {
    PlanSketch sketch;
    sketch.ring({{1, 1}, {5, 1}, {5, 3}, {1, 3}});
    for (const bool onCanvas : {true, false}) {
        PlanRenderer renderer = barePainter(sketch.level);
        renderer.options.outerDimensions = true;
        renderer.showsBackground = onCanvas;
        const RecordingCanvas canvas = record(renderer, 50);
        const PlanColor plate = onCanvas ? palette.canvas : palette.white;
        ASSERT_EQ(fillsOf(canvas, plate).size(), 2u);
        const auto lines = strokesOf(canvas, palette.secondaryInk);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(pathPoints(lines[0].path),
                  (std::vector<Vec2>{{50, 28}, {250, 28}, {50, 24}, {50, 32}, {250, 24}, {250, 32}}));
        EXPECT_EQ(pathPoints(lines[1].path),
                  (std::vector<Vec2>{{28, 50}, {28, 150}, {24, 50}, {32, 50}, {24, 150}, {32, 150}}));
        const auto width = canvas.text(QStringLiteral("4,00 m")).value();
        EXPECT_EQ(width.point, (Vec2{150, 28}));
        EXPECT_EQ(width.text.font, (TextFont{11, TextWeight::medium}));
        const auto height = canvas.text(QStringLiteral("2,00 m")).value();
        EXPECT_EQ(height.point, (Vec2{28, 100}));
        // translate to the anchor, a quarter turn anticlockwise, translate back; then plate and text; restore.
        const auto& commands = canvas.commands();
        const auto at = std::find_if(commands.begin(), commands.end(),
                                     [](const CanvasCommand& c) { return c.kind == Kind::rotate; });
        ASSERT_NE(at, commands.end());
        EXPECT_EQ(at->value, -90);
        EXPECT_EQ((at - 2)->kind, Kind::save);
        EXPECT_EQ((at - 1)->point, (Vec2{28, 100}));
        EXPECT_EQ((at + 1)->point, (Vec2{-28, -100}));
        EXPECT_EQ((at + 2)->kind, Kind::fill);
        EXPECT_EQ((at + 3)->kind, Kind::text);
        EXPECT_EQ((at + 4)->kind, Kind::restore);
        EXPECT_EQ(canvas.saveDepth(), 0);
    }
}

TEST(PlanOuterDimensions, NoneWithoutABuildingOrForAHalfMetreDepth) {
    PlanSketch garden;
    garden.ring({{0, 0}, {5, 0}, {5, 5}, {0, 5}}, WallKind::low);
    PlanSketch thin;
    thin.ring({{0, 0}, {5, 0}, {5, 0.5}, {0, 0.5}});
    for (const Level& level : {garden.level, thin.level}) {
        PlanRenderer renderer = barePainter(level);
        renderer.options.outerDimensions = true;
        EXPECT_TRUE(strokesOf(record(renderer), palette.secondaryInk).empty());
    }
}

TEST(PlanAtticLimit, DashedSegmentsAndOneFixedLabel) {
    PlanRenderer renderer = barePainter({});
    renderer.atticLimit = {{{0, 1}, {4, 1}}, {{0, 3}, {4, 3}}};
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const RecordingCanvas canvas = record(renderer);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const auto lines = strokesOf(canvas, palette.terracotta.at(0.8));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].style.dash, (std::vector<double>{8, 5}));
    EXPECT_EQ(lines[0].style.width, 1.5);
    ASSERT_EQ(canvas.texts(), std::vector<QString>{QStringLiteral("1,80 m")});
    const auto label = canvas.of(Kind::text)[0];
    EXPECT_EQ(label.point, (Vec2{100, 41}));
    EXPECT_EQ(label.text.color, palette.terracotta);
    EXPECT_EQ(label.text.font, (TextFont{10, TextWeight::semibold}));
}

TEST(PlanExport, TheDocumentPainterAsTheExportsFillIt) {
    Project project = Project::initWithOneLevel("Maison", "Rez-de-chaussée");
    project.levels.push_back(project.levels.front());
    project.zones = {OutdoorZone::init(Uuid::random(), OutdoorKind::lawn, {{0, 0}, {1, 0}, {1, 1}})};
    project.relief = {Mound::init(Uuid::random(), {0, 0}, 1, 1)};
    DisplayOptions options;
    options.grid = true;
    options.wallLengths = false;
    options.outerDimensions = false;
    options.roomNames = false;
    const PlanRenderer first = exportPlanRenderer(project, 0, options, {});
    EXPECT_EQ(first.zones.size(), 1u);
    EXPECT_TRUE(first.relief.empty());
    EXPECT_TRUE(first.options.wallLengths);
    EXPECT_TRUE(first.options.outerDimensions);
    EXPECT_FALSE(first.options.grid);
    EXPECT_FALSE(first.options.roomNames); // the editor's other switches stay
    EXPECT_FALSE(first.showsBackground);
    EXPECT_FALSE(first.showsPoints);
    EXPECT_FALSE(first.ghost || first.selection || first.reference || first.measure || first.roomDraft);
    EXPECT_EQ(first.palette, PlanPalette::resolved(Appearance::light));
    EXPECT_TRUE(exportPlanRenderer(project, 1, options, {}).zones.empty());
}

} // namespace
} // namespace tavrelo
