/*
 * Draws small plans into a recording canvas and checks the texts, plates and lines among the
 * recorded commands. room or a sketch makes the level, barePainter or labelled wraps it in a
 * renderer whose options a test then sets, and record draws it at a scale in points per metre.
 * Expected positions are therefore metres times the scale, plus fixed offsets in points. The
 * canvas measures a text at half its font size per character, which is what makes the widths in
 * the cases exact. The last test draws nothing and checks the renderer prepared for an export.
 */
#include <gtest/gtest.h>

#include "testing/PlanTesting.hpp"

namespace tavrelo {
namespace {

using namespace tavrelo::testing;
using Kind = CanvasCommand::Kind;

// Fills and strokes are picked out by exact colour, opacity included: paper at 0.8 is a room
// label's plate, paper at 0.85 a wall length's, so the two never mix in a count.
const PlanPalette& palette = lightPalette();

// A room `width` by `depth` metres with walls 20 cm thick, named when a name is given.
Level room(double width, double depth, const char* name) {
    PlanSketch sketch;
    sketch.ring({{0, 0}, {width, 0}, {width, depth}, {0, depth}});
    // A null name adds no label, while an empty one adds a label with empty text; the cases cover
    // both, and each leaves the area alone.
    if (name) sketch.label(name, {width / 2, depth / 2});
    return sketch.level;
}

// Four metres deep, so a width of 10 gives the "40,0 m²" that FontsAndColours looks up.
Level room(double width, const char* name) { return room(width, 4, name); }

PlanRenderer labelled(Level level, bool names = true, bool areas = true) {
    PlanRenderer renderer = barePainter(std::move(level));
    renderer.options.roomNames = names;
    renderer.options.roomAreas = areas;
    return renderer;
}

// One room and what it should show. The texts are in drawing order, name before area, and offsets
// needs one entry for each of them, since both are read with the same index.
struct RoomLabelCase {
    const char* what;
    double width; // metres, at 10 pt/m; the wall faces stand 1.5 pt inside the centre lines
    double depth;
    const char* name;
    bool names;
    bool areas;
    bool furniture;
    std::vector<QString> texts;
    std::vector<double> offsets; // of each text from the centre, vertically
    // Only a drawn name brings a plate, and only with furniture on: 40 for two rows, 22 for one.
    // An area alone has none even over furniture, as in "no label".
    double plateHeight;          // 0: no plate
};

// The walls take 3 pt and the margins 12. A 5 m room leaves 50 - 15 = 35 pt: the 42 pt area is
// dropped and the name cut to five characters. A 4 m room leaves 25, three characters with the
// ellipsis, so only two letters of "Salon" would show and nothing is drawn. At 3 m, 15 pt still
// hold "WC" at 14: the minimum of three letters binds cut names only. In depth, 3 m leaves 27 pt,
// enough for one row, and 2 m leaves 17, enough for none.
TEST(PlanRoomLabels, NamesAndAreasByWhatFitsBetweenTheWallFaces) {
    // At 10 pt/m a 6 m room leaves 57 pt between its faces, 45 for the texts; "Séjour" measures 42 pt,
    // "Chambre" 49, an area 42. Two rows take 40 pt of depth, one row 22.
    const RoomLabelCase cases[] = {
        {"both fit", 6, 6, "Séjour", true, true, false, {"Séjour", "36,0 m²"}, {-9, 9}, 0},
        {"plate over furniture", 6, 6, "Séjour", true, true, true, {"Séjour", "36,0 m²"}, {-9, 9}, 40},
        {"a long name is cut", 6, 6, "Chambre", true, true, false, {"Chamb…", "36,0 m²"}, {-9, 9}, 0},
        {"too shallow for two rows", 6, 3, "Séjour", true, true, true, {"18,0 m²"}, {0}, 0},
        {"one row in a shallow room", 6, 3, "Séjour", true, false, true, {"Séjour"}, {0}, 22},
        {"too shallow for one row", 6, 2, "Séjour", true, true, true, {}, {}, 0},
        {"no label", 6, 6, nullptr, true, true, true, {"36,0 m²"}, {0}, 0},
        {"empty name", 6, 6, "", true, true, true, {"36,0 m²"}, {0}, 0},
        {"names off", 6, 6, "Séjour", false, true, true, {"36,0 m²"}, {0}, 0},
        {"the area too wide, the name cut", 5, 6, "Séjour", true, true, false, {"Séjo…"}, {0}, 0},
        {"the area too wide, the name whole", 3, 6, "WC", true, true, false, {"WC"}, {0}, 0},
        {"fewer than three letters would show", 4, 6, "Salon", true, true, false, {}, {}, 0},
    };
    for (const RoomLabelCase& entry : cases) {
        PlanRenderer renderer =
            labelled(room(entry.width, entry.depth, entry.name), entry.names, entry.areas);
        renderer.options.furniture = entry.furniture;
        // The piece is in the level in every case, so the furniture option alone decides about the
        // plate.
        renderer.level.furniture.push_back(Furniture::init(Uuid::random(), "x", {50, 50}, 0, 0.1, 0.1, 1, 0));
        const RecordingCanvas canvas = record(renderer, 10);
        const auto texts = canvas.of(Kind::text);
        // Stops the test on a wrong count, because the loop below indexes the expected texts by
        // the drawn ones.
        ASSERT_EQ(texts.size(), entry.texts.size()) << entry.what;
        // Half the room at 10 pt/m, hence the factor 5: a 6 m side has its middle at 30 pt.
        const Vec2 centre{entry.width * 5, entry.depth * 5};
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text.text, entry.texts[i]) << entry.what;
            EXPECT_EQ(texts[i].point, (Vec2{centre.x, centre.y + entry.offsets[i]})) << entry.what;
        }
        const auto plates = fillsOf(canvas, palette.paper.at(0.8));
        if (entry.plateHeight > 0) {
            ASSERT_EQ(plates.size(), 1u) << entry.what;
            EXPECT_EQ(plates[0].path.elements()[0].rect.height, entry.plateHeight);
            EXPECT_EQ(plates[0].path.elements()[0].radius, 7);
        } else {
            EXPECT_TRUE(plates.empty()) << entry.what;
        }
    }
}

// The drawn width counts, not the true one: 20 cm would be 2 pt at this scale but is drawn as 3.
// "Séjour" at 42 pt fits in 58 - 3 - 12 = 43 but not in 58 - 6 - 12 = 40, where five characters
// take 35.
TEST(PlanRoomLabels, TheWallsThicknessTakesFromTheRoom) {
    // 5.8 m at 10 pt/m: 20 cm walls are drawn 3 pt wide and leave 43 pt for the name, 60 cm walls 6 pt and 40.
    for (const auto& [thickness, shown] : {std::pair{0.2, "Séjour"}, std::pair{0.6, "Séjo…"}}) {
        Level level = room(5.8, 6, "Séjour");
        for (Wall& wall : level.walls) wall.thickness = thickness;
        EXPECT_EQ(record(labelled(level, true, false), 10).texts(), std::vector<QString>{QString::fromUtf8(shown)})
            << thickness;
    }
}

TEST(PlanRoomLabels, ARoomWhoseCentreOfAreaLiesOutsideItShowsNothing) {
    // An L whose centre of area falls in its notch, wide enough overall for both texts.
    PlanSketch sketch;
    // The 8 × 3 and 3 × 5 parts have areas 24 and 15 and centres (4, 1.5) and (1.5, 5.5), so the
    // common centre is about (3.04, 3.04), just past the inner corner at (3, 3).
    sketch.ring({{0, 0}, {8, 0}, {8, 3}, {3, 3}, {3, 8}, {0, 8}});
    // The label's own point is inside the room, yet the name is not drawn there instead.
    sketch.label("Séjour", {1, 1});
    EXPECT_TRUE(record(labelled(sketch.level), 10).texts().empty());
}

TEST(PlanRoomLabels, AVeryLongNameIsCutToTheRoomAndMeasuredOnlyAsFarAsItShows) {
    const std::string name(10'000, 'n');
    qsizetype longest = 0;
    // Measures as the fixed advance does, but also keeps the length of the longest text it was
    // asked about.
    RecordingCanvas canvas([&longest](const ResolvedText& text, CanvasSize proposed) {
        longest = std::max(longest, text.text.size());
        return RecordingCanvas::fixedAdvance(text, proposed);
    });
    // Drawn directly rather than through record, since the canvas has to be the one with the
    // measuring function above.
    labelled(room(6, 6, name.c_str())).draw(canvas, {800, 600}, 10, {0, 0});
    // 45 pt leave six characters of 7 pt: five and the ellipsis.
    EXPECT_EQ(canvas.texts(), (std::vector<QString>{QStringLiteral("nnnnn…"), QStringLiteral("36,0 m²")}));
    // elidedToWidth begins with the first 32 characters; at 7 pt each they take 224 pt, far over
    // 45, so the start is never doubled and nothing longer is measured.
    EXPECT_LT(longest, 100);
}

TEST(PlanRoomLabels, NamesWithLineBreaksAreDrawnOnOneLine) {
    // At 30 m wide the name is never cut, so only the joining is tested. oneLine trims the pieces
    // between breaks and drops empty ones, so the spaces around "\r\n" and a break at either end
    // leave no extra space.
    for (const char* name : {"Chambre\nd'amis", "Chambre \r\n d'amis\n", "\nChambre\u2028d'amis"}) {
        const RecordingCanvas canvas = record(labelled(room(30, 6, name), true, false), 10);
        EXPECT_EQ(canvas.texts(), std::vector<QString>{QStringLiteral("Chambre d'amis")}) << name;
    }
}

TEST(PlanRoomLabels, LabelsKeepClearOfTheWallLengthsOrGiveWay) {
    // At 10 pt/m the west wall's length "8,00 m" sits on a plate 36 × 14 pt, 4 to 40 pt right of the wall,
    // across the middle of the room's depth; the bottom wall's length sits on a plate just above that wall.
    struct Case {
        const char* what;
        double width;
        std::vector<QString> texts;
        Vec2 centre; // of the label's block
    };
    // The two-row block is 54 × 40 pt. In the 10 m room it starts at x = 23 and moves 40 - 23 +
    // 0.01 = 17.01 right, from 50 to 67.01. In the 8 m room that move would end at 94.01, beyond
    // the wall at 80. The area alone, 22 pt high, spans 29 to 51 against the plate's 33 to 47:
    // moves up and down are both 18.01, up is tried first and gives 21.99, while down would meet
    // the bottom wall's plate.
    const Case cases[] = {
        {"moved right, past the plate", 10, {"Séjour", "80,0 m²"}, {67.01, 40}},
        {"too narrow to move: the area alone, moved up", 8, {"64,0 m²"}, {40, 21.99}},
    };
    for (const Case& entry : cases) {
        PlanRenderer renderer = labelled(room(entry.width, 8, "Séjour"));
        // Without the lengths both texts show, so a text lost below is lost to the plates and not
        // to the room's size.
        const RecordingCanvas bare = record(renderer, 10);
        ASSERT_EQ(bare.texts().size(), 2u) << entry.what;
        renderer.options.wallLengths = true;
        const RecordingCanvas canvas = record(renderer, 10);
        std::vector<CanvasCommand> labels;
        for (const CanvasCommand& text : canvas.of(Kind::text)) {
            // Lengths are written at 10 px, names at 14 and areas at 12, so the font size tells
            // them apart.
            if (text.text.font.pixelSize != 10) labels.push_back(text);
        }
        ASSERT_EQ(labels.size(), entry.texts.size()) << entry.what;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i].text.text, entry.texts[i]) << entry.what;
            const double row = labels.size() == 2 ? (i == 0 ? -9 : 9) : 0;
            EXPECT_NEAR(labels[i].point.x, entry.centre.x, 1e-9) << entry.what;
            EXPECT_NEAR(labels[i].point.y, entry.centre.y + row, 1e-9) << entry.what;
            // No text of the label reaches a length's plate.
            const CanvasSize size = RecordingCanvas::fixedAdvance(labels[i].text, {400, 40});
            const CanvasRect box = CanvasRect::centredOn(labels[i].point, size.width, size.height);
            for (const CanvasCommand& plate : fillsOf(canvas, palette.paper.at(0.85))) {
                const CanvasRect r = plate.path.elements()[0].rect;
                // Touching edges count as apart.
                const bool apart = box.x + box.width <= r.x || r.x + r.width <= box.x ||
                                   box.y + box.height <= r.y || r.y + r.height <= box.y;
                EXPECT_TRUE(apart) << entry.what << " " << labels[i].text.text.toStdString();
            }
        }
    }
}

TEST(PlanRoomLabels, FontsAndColours) {
    PlanRenderer renderer = barePainter(room(10, "Cuisine"));
    renderer.options.roomNames = true;
    renderer.options.roomAreas = true;
    const RecordingCanvas canvas = record(renderer, 20);
    const auto name = canvas.text(QStringLiteral("Cuisine")).value();
    // These sizes also underlie the widths at 10 pt/m, 7 and 6 pt a character: the text does not
    // grow with the scale.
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
    // Each wall is 1 m long, so the scale is also its length in points: 46 is still too short and
    // 46.1 is enough. The 50 pt cases vary the kind, and of these only the invisible wall goes
    // without a length.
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
        // Either way the plate stands 4 pt off the centre line. "1,00 m" is 30 pt wide and its
        // plate 36, so beside a vertical wall the anchor is 15 + 7 = 22 away and the plate begins
        // at 22 - 18 = 4.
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
    // A single text, in white, shows that the badge replaces the plain length and is not added to
    // it.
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
        // Each line runs 22 pt outside the walls' centre lines, 50 - 22 = 28, followed by a tick
        // of 4 pt to either side at both ends. The lengths, too, run between centre lines: 4 m and
        // 2 m.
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
        // Only the height is turned, so the first rotation found is its own and the neighbouring
        // commands can be checked by their distance from it. Translating back lets the text keep
        // its unturned anchor, (28, 100).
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
    // The half metre suppresses the 5 m width's line as well as its own.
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
    // The label must keep its comma under an English locale. The default is process-wide, so
    // French is set again right after drawing, before a failed assertion could leave the test
    // early.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const RecordingCanvas canvas = record(renderer);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const auto lines = strokesOf(canvas, palette.terracotta.at(0.8));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].style.dash, (std::vector<double>{8, 5}));
    EXPECT_EQ(lines[0].style.width, 1.5);
    ASSERT_EQ(canvas.texts(), std::vector<QString>{QStringLiteral("1,80 m")});
    const auto label = canvas.of(Kind::text)[0];
    // Above the middle of the first segment, (100, 50), by 9 pt; the second segment gets no label.
    EXPECT_EQ(label.point, (Vec2{100, 41}));
    EXPECT_EQ(label.text.color, palette.terracotta);
    EXPECT_EQ(label.text.font, (TextFont{10, TextWeight::semibold}));
}

TEST(PlanExport, TheDocumentPainterAsTheExportsFillIt) {
    Project project = Project::initWithOneLevel("Maison", "Rez-de-chaussée");
    // A second level gives the last check an index to ask for.
    project.levels.push_back(project.levels.front());
    project.zones = {OutdoorZone::init(Uuid::random(), OutdoorKind::lawn, {{0, 0}, {1, 0}, {1, 1}})};
    project.relief = {Mound::init(Uuid::random(), {0, 0}, 1, 1)};
    // Grid, wall lengths and outer dimensions are set opposite to what the export should have, so
    // each expectation below shows a change made by exportPlanRenderer.
    DisplayOptions options;
    options.grid = true;
    options.wallLengths = false;
    options.outerDimensions = false;
    options.roomNames = false;
    const PlanRenderer first = exportPlanRenderer(project, 0, options, {});
    EXPECT_EQ(first.zones.size(), 1u);
    // The mound is left out even on level 0, where the zone is kept.
    EXPECT_TRUE(first.relief.empty());
    EXPECT_TRUE(first.options.wallLengths);
    EXPECT_TRUE(first.options.outerDimensions);
    EXPECT_FALSE(first.options.grid);
    EXPECT_FALSE(first.options.roomNames); // the editor's other switches stay
    EXPECT_FALSE(first.showsBackground);
    EXPECT_FALSE(first.showsPoints);
    EXPECT_FALSE(first.ghost || first.selection || first.reference || first.measure || first.roomDraft);
    EXPECT_EQ(first.palette, PlanPalette::resolved(Appearance::light));
    // Zones go with level 0 only; the level above is exported without them.
    EXPECT_TRUE(exportPlanRenderer(project, 1, options, {}).zones.empty());
}

} // namespace
} // namespace tavrelo
