/*
 * Draws small plans onto a recording canvas and checks the resulting commands: their order,
 * colours, stroke styles and positions. It covers furniture, people, outdoor zones and mounds,
 * then the area and colour helpers. Each test fills a bare renderer, records it, and picks
 * commands out by kind or by exact colour, so a colour shared by two marks affects what a count
 * means. Unless a test passes a scale, 1 m is 50 points and the plan's origin is the screen's,
 * which is where the expected coordinates come from. Several tests change the renderer and record
 * again to compare states.
 */
#include <gtest/gtest.h>

#include "plan/PlanColors.hpp"
#include "testing/PlanTesting.hpp"

namespace tavrelo {
namespace {

using namespace tavrelo::testing;
using Kind = CanvasCommand::Kind;

const PlanPalette& palette = lightPalette();

// The size matches the piece that FurnitureScene places, but the footprint is drawn from the
// piece's own width and depth, not from these.
CatalogItem boxItem(std::string id, std::vector<CatalogPart> parts) {
    CatalogItem item;
    item.id = std::move(id);
    item.width = 2;
    item.depth = 1;
    item.parts = std::move(parts);
    return item;
}

CatalogItem meshItem(std::string id, std::vector<MeshGroup> groups) {
    CatalogItem item = boxItem(std::move(id), {});
    item.mesh = CatalogMesh{std::move(groups)};
    return item;
}

// The numbers in t are (u, v) pairs in thousandths of the footprint, three pairs to a triangle,
// and h decides the painting order.
MeshGroup group(std::int64_t color, std::vector<std::int32_t> t, std::int64_t h) {
    MeshGroup g;
    g.color = color;
    g.t = std::move(t);
    g.h = h;
    return g;
}

// Holds one 2 × 1 m piece centred on (2, 2), so its unturned corners run from (1, 1.5) to (3, 2.5)
// m, or (50, 75) to (150, 125) on the screen. The item id need not exist in the catalogue, which
// is how the unknown-item cases are made. Tests change the renderer's selection and grouping, then
// record again.
struct FurnitureScene {
    std::vector<CatalogItem> items;
    PlanRenderer renderer;
    explicit FurnitureScene(std::vector<CatalogItem> catalogue, const std::string& itemId, double rotation = 0)
        : items(std::move(catalogue)), renderer(barePainter({})) {
        renderer.level.furniture.push_back(Furniture::init(Uuid::random(), itemId, {2, 2}, rotation, 2, 1, 1, 0));
        renderer.items = items;
    }
    const Uuid& id() const { return renderer.level.furniture.front().id; }
};

// Has to equal the dash in drawPiece field by field, since the tests compare whole styles.
const StrokeStyle groupDash{2, LineCap::butt, LineJoin::miter, 10, {4, 3}};

// The groups are listed from the highest h to the lowest, so the fills show the sorting: green
// with h 1 comes before red with h 2. Blue, with h 0, would come first if it had enough numbers
// for a triangle.
TEST(PlanFurniture, MeshedPiecesDrawTheirGroupsInOrderAndNoOutlineOfTheirOwn) {
    FurnitureScene scene({meshItem("table", {group(0xFF0000, {0, 0, 1000, 0, 0, 1000, 500, 500, 1000, 1000}, 2),
                                             group(0x00FF00, {0, 0, 1000, 0, 1000, 1000}, 1),
                                             group(0x0000FF, {0, 0, 1000, 0, 500}, 0)})},
                         "table");
    const RecordingCanvas canvas = record(scene.renderer);
    const auto fills = canvas.of(Kind::fill);
    ASSERT_EQ(fills.size(), 2u); // the five-number group draws nothing
    EXPECT_EQ(fills[0].color, PlanColor::fromHex(0x00FF00));
    EXPECT_EQ(fills[1].color, PlanColor::fromHex(0xFF0000));
    EXPECT_EQ(pathPoints(fills[1].path).size(), 3u); // the leftover four numbers are ignored
    // Footprint (0, 0) lies at centre − (width, depth) / 2 = (1, 1.5) m.
    EXPECT_EQ(pathPoints(fills[0].path).front(), (Vec2{50, 75}));
    const auto strokes = canvas.of(Kind::stroke);
    // One seam-closing stroke for each group that is drawn, and no third one, which would be an
    // outline.
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].style.width, 0.6);
    EXPECT_EQ(strokes[0].color, fills[0].color);

    // Grouping adds exactly one stroke to a mesh, the dashed outline, and it comes last, on top of
    // the triangles.
    scene.renderer.grouped = {scene.id()};
    const auto grouped = record(scene.renderer).of(Kind::stroke);
    ASSERT_EQ(grouped.size(), 3u);
    EXPECT_EQ(grouped.back().color, palette.accent);
    EXPECT_EQ(grouped.back().style, groupDash);

    // The piece is still in the group here, so this also checks that selection wins: a solid
    // outline 2.5 wide and no dashes. The handles' rings may share the accent colour, hence the
    // check on the first stroke and not on the count.
    scene.renderer.selection = Selection::furniture(scene.id());
    const RecordingCanvas selected = record(scene.renderer);
    const auto outlines = strokesOf(selected, palette.accent);
    ASSERT_GE(outlines.size(), 1u);
    EXPECT_EQ(outlines[0].style.width, 2.5);
    EXPECT_TRUE(std::none_of(outlines.begin(), outlines.end(), [](const CanvasCommand& c) { return !c.style.dash.empty(); }));
    const auto handles = handlesOf(selected);
    ASSERT_EQ(handles.size(), 4u);
    // Handles go round the footprint from (0, 0) by way of (1, 0) and (1, 1), so their order on
    // the screen is fixed.
    EXPECT_EQ(handles[0].centre, (Vec2{50, 75}));
    EXPECT_EQ(handles[1].centre, (Vec2{150, 75}));
    EXPECT_EQ(handles[2].centre, (Vec2{150, 125}));
    EXPECT_EQ(handles[0].radius, 5);
}

// The tops are 1 for the first box and 0.4 for the other two, so the box listed first is painted
// last. The third starts higher than the second, at 0.1, but 0.1 + 0.3 ties with 0 + 0.4, and the
// stable sort then keeps the list order.
TEST(PlanFurniture, BoxPiecesDrawTheirPartsByTopWithAGreyOutline) {
    const CatalogPart high{0, 0, 0.5, 1, 0.5, 0.5, 0x000000};
    const CatalogPart low1{0, 0.5, 0, 0.5, 0.5, 0.4, 0xFFFFFF};
    const CatalogPart low2{0.5, 0.5, 0.1, 0.5, 0.5, 0.3, 0x336699};
    FurnitureScene scene({boxItem("sofa", {high, low1, low2})}, "sofa");
    const RecordingCanvas canvas = record(scene.renderer);
    const auto fills = canvas.of(Kind::fill);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].color, (PlanColor{1, 1, 1, 1}));                    // top 0.4, white stays white
    // 0x33 is 51, a fifth of 255, so the expected red is 0.2 × 0.45 + 0.55 = 0.64.
    EXPECT_NEAR(fills[1].color.red, 0x33 / 255.0 * 0.45 + 0.55, 1e-12);    // top 0.4, after in the list
    EXPECT_NEAR(fills[2].color.red, 0.55, 1e-12);                          // the highest box last
    const auto partOutlines = strokesOf(canvas, palette.wallInk.at(0.35));
    EXPECT_EQ(partOutlines.size(), 3u);
    EXPECT_EQ(partOutlines[0].style.width, 0.75);
    const auto outline = strokesOf(canvas, palette.wallInk.at(0.55));
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0].style.width, 1);

    // Unlike a mesh, a grouped box keeps its grey outline and gains the dashed one as well.
    scene.renderer.grouped = {scene.id()};
    const RecordingCanvas grouped = record(scene.renderer);
    EXPECT_EQ(strokesOf(grouped, palette.wallInk.at(0.55)).size(), 1u);
    ASSERT_EQ(strokesOf(grouped, palette.accent).size(), 1u);
    EXPECT_EQ(strokesOf(grouped, palette.accent)[0].style, groupDash);
    EXPECT_TRUE(handlesOf(grouped).empty());
}

TEST(PlanFurniture, UnknownItemsAreGreyBoxesAndTheFirstMatchingItemWins) {
    // With an empty catalogue the piece falls back to the single default box. Its 0xC8 channels
    // are 200, lightened to about 0.903.
    FurnitureScene unknown({}, "nowhere");
    const auto fills = record(unknown.renderer).of(Kind::fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_NEAR(fills[0].color.red, 200 / 255.0 * 0.45 + 0.55, 1e-12);
    EXPECT_EQ(strokesOf(record(unknown.renderer), palette.wallInk.at(0.55)).size(), 1u);

    // Both items share an id, and the red channel tells which was taken: red lightens to exactly
    // 1, whereas blue would give 0.55.
    FurnitureScene duplicate({boxItem("chair", {{0, 0, 0, 1, 1, 1, 0xFF0000}}),
                              boxItem("chair", {{0, 0, 0, 1, 1, 1, 0x0000FF}})},
                             "chair");
    const auto chairFills = record(duplicate.renderer).of(Kind::fill);
    ASSERT_EQ(chairFills.size(), 1u);
    EXPECT_EQ(chairFills[0].color.red, 1.0);
}

// The outline's first point is the footprint's (0, 0), which is at (50, 75) before the turn. It
// ends at (125, 50), up and to the right of the centre at (100, 100), so the quarter turn is
// clockwise with y growing downwards. The tolerance is for the cosine of 90 degrees, which does
// not come out as exactly zero.
TEST(PlanFurniture, RotationTurnsTheFootprintClockwiseOnTheScreen) {
    FurnitureScene scene({}, "box", 90);
    const auto outline = strokesOf(record(scene.renderer), palette.wallInk.at(0.55)).at(0);
    const auto points = pathPoints(outline.path);
    // (0, 0) → centre + R(90°)(−1, −0.5) = (2.5, 1) m.
    EXPECT_NEAR(points[0].x, 125, 1e-9);
    EXPECT_NEAR(points[0].y, 50, 1e-9);
}

// The bare renderer draws nothing by itself, so an empty command list means the piece left no
// trace at all.
TEST(PlanFurniture, HiddenWhenTheDisplayOptionIsOff) {
    FurnitureScene scene({}, "box");
    scene.renderer.options.furniture = false;
    EXPECT_TRUE(record(scene.renderer).commands().empty());
}

// The scale is in points per metre and the radius in screen points.
struct PersonCase {
    PersonKind kind;
    double scale;
    double radius;
    PlanColor color;
};

// At 50 points per metre the discs follow the real sizes, 0.23 × 50 = 11.5 and 0.17 × 50 = 8.5. At
// 10 they would be 2.3 and 1.7, so the last two cases check the floor of 6 points.
TEST(PlanPeople, DiscsByKindAndScale) {
    const PersonCase cases[] = {{PersonKind::man, 50, 11.5, PlanColor::fromBytes(78, 110, 142)},
                                {PersonKind::woman, 50, 11.5, PlanColor::fromBytes(196, 106, 90)},
                                {PersonKind::child, 50, 8.5, PlanColor::fromBytes(226, 160, 63)},
                                {PersonKind::man, 10, 6, PlanColor::fromBytes(78, 110, 142)},
                                {PersonKind::child, 10, 6, PlanColor::fromBytes(226, 160, 63)}};
    for (const PersonCase& entry : cases) {
        PlanRenderer renderer = barePainter({});
        renderer.level.people.push_back(
            Person::init(Uuid::random(), entry.kind, {2, 2}, 0, PersonActivity::stand, {}, std::nullopt));
        const RecordingCanvas canvas = record(renderer, entry.scale);
        const auto body = fillsOf(canvas, entry.color);
        ASSERT_EQ(body.size(), 1u);
        EXPECT_NEAR(circlesOf(body)[0].radius, entry.radius, 1e-12);
        const auto ring = strokesOf(canvas, palette.white);
        ASSERT_EQ(ring.size(), 1u);
        EXPECT_EQ(ring[0].style.width, 1.5);
        // The heading has the disc's colour; it is told apart by being a stroke, while the disc is
        // a fill.
        const auto heading = strokesOf(canvas, entry.color).at(0);
        EXPECT_EQ(heading.style.cap, LineCap::round);
        EXPECT_EQ(heading.style.width, 2.5);
        const auto line = pathPoints(heading.path);
        EXPECT_NEAR(line[1].y - line[0].y, entry.radius * 1.7, 1e-9); // rotation 0 faces down the screen
    }
}

// The three people are of different kinds, so the body colour identifies whose heading a stroke
// is. The standing person has a path too, to show that having one is not enough for it to be
// drawn.
TEST(PlanPeople, HeadingsPathsAndPlayAreas) {
    PlanRenderer renderer = barePainter({});
    const Person walker = Person::init(Uuid::random(), PersonKind::man, {1, 1}, 180, PersonActivity::walk,
                                       {{3, 1}, {3, 3}}, std::nullopt);
    const Person stander = Person::init(Uuid::random(), PersonKind::woman, {6, 1}, 90, PersonActivity::stand,
                                        {{8, 1}}, std::nullopt);
    const Person player = Person::init(Uuid::random(), PersonKind::child, {6, 6}, 0, PersonActivity::play, {},
                                       std::nullopt);
    renderer.level.people = {walker, stander, player};
    RecordingCanvas canvas = record(renderer);
    const auto paths = strokesOf(canvas, palette.accent.at(0.8));
    ASSERT_EQ(paths.size(), 1u); // the standing person's path shows only while edited
    EXPECT_EQ(pathPoints(paths[0].path), (std::vector<Vec2>{{50, 50}, {150, 50}, {150, 150}}));
    EXPECT_EQ(paths[0].style.dash, (std::vector<double>{5, 4}));
    const auto dots = circlesOf(fillsOf(canvas, palette.accent));
    // The dots mark the walker's two path points and not the starting position; a diameter of 6
    // gives the radius of 3.
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0].radius, 3);
    const auto play = strokesOf(canvas, palette.accent.at(0.6));
    ASSERT_EQ(play.size(), 1u);
    // The play area is 1.2 m in radius, so 60 points at 50 per metre.
    EXPECT_EQ(circlesOf(play)[0].radius, 60);
    const auto northward = pathPoints(strokesOf(canvas, PlanColor::fromBytes(78, 110, 142)).at(0).path);
    EXPECT_LT(northward[1].y, northward[0].y); // 180 points up the screen
    const auto westward = pathPoints(strokesOf(canvas, PlanColor::fromBytes(196, 106, 90)).at(0).path);
    EXPECT_LT(westward[1].x, westward[0].x); // 90 points left

    // Editing adds the standing person's path to the walker's, making two. The selected player's
    // ring is then the one stroke in full accent, because paths and play areas use the accent at
    // 0.8 and 0.6, which compare as different colours.
    renderer.pathEditing = stander.id;
    renderer.selection = Selection::person(player.id);
    canvas = record(renderer);
    EXPECT_EQ(strokesOf(canvas, palette.accent.at(0.8)).size(), 2u);
    const auto selectedRing = strokesOf(canvas, palette.accent);
    ASSERT_EQ(selectedRing.size(), 1u);
    EXPECT_EQ(selectedRing[0].style.width, 3);
}

OutdoorZone zone(OutdoorKind kind, std::vector<Vec2> polygon) {
    return OutdoorZone::init(Uuid::random(), kind, std::move(polygon));
}

// The plot measures 10 × 8 = 80 m² and the lawn 6 × 2 = 12 m², written with a decimal comma
// because the labels follow the French locale. A scale of 20 and an offset of (10, 10) show that
// both are applied to the label positions.
TEST(PlanZones, FillsOutlinesAndLabelsByKind) {
    PlanRenderer renderer = barePainter({});
    renderer.zones = {zone(OutdoorKind::plot, {{0, 0}, {10, 0}, {10, 8}, {0, 8}}),
                      zone(OutdoorKind::lawn, {{1, 1}, {7, 1}, {7, 3}, {1, 3}}),
                      zone(OutdoorKind::pool, {{6, 1}, {7, 1}})};
    const RecordingCanvas canvas = record(renderer, 20, {10, 10});
    const auto fills = canvas.of(Kind::fill);
    ASSERT_EQ(fills.size(), 2u); // the two-vertex pool draws nothing
    EXPECT_EQ(fills[0].color, planColor(OutdoorKind::plot).at(0.45));
    EXPECT_EQ(fills[1].color, planColor(OutdoorKind::lawn).at(0.85));
    const auto outlines = canvas.of(Kind::stroke);
    EXPECT_EQ(outlines[0].color, planColor(OutdoorKind::plot));
    EXPECT_EQ(outlines[0].style.width, 1.5);
    const QString plotLabel = QStringLiteral("Terrain · 80,0 m²");
    const auto plot = canvas.text(plotLabel);
    ASSERT_TRUE(plot);
    const double w = RecordingCanvas::fixedAdvance(plot->text, {400, 40}).width;
    // The plot's label sits at its top left corner, 8 points in from the side. The text is placed
    // by its middle, hence the half width. The lawn's label goes to the centre of the zone
    // instead, (4, 2) m, which is (90, 50) on the screen.
    EXPECT_EQ(plot->point, (Vec2{10 + w / 2 + 8, 10 + 12}));
    EXPECT_EQ(plot->text.font, (TextFont{11, TextWeight::semibold}));
    EXPECT_EQ(plot->text.color, PlanColor::fromBytes(47, 58, 43));
    const auto lawn = canvas.text(QStringLiteral("Pelouse · 12,0 m²"));
    ASSERT_TRUE(lawn);
    EXPECT_EQ(lawn->point, (Vec2{10 + 4 * 20, 10 + 2 * 20}));
    // Each label right after its zone.
    EXPECT_EQ(canvas.commands()[2].kind, Kind::text);
}

// The zone is 3 m wide, so a scale of (10 + w) / 3 draws it exactly w + 10 points wide, the limit
// at which the label is still hidden. Adding 0.01 to the scale widens it by 0.03 points, enough to
// show the text.
TEST(PlanZones, ALabelThatDoesNotFitIsHiddenAndZoomingBringsItBack) {
    PlanRenderer renderer = barePainter({});
    renderer.zones = {zone(OutdoorKind::gravel, {{0, 0}, {3, 0}, {3, 1}, {0, 1}})};
    const QString label = QStringLiteral("Gravier · 3,0 m²");
    const double w = RecordingCanvas::fixedAdvance({label, {11, TextWeight::semibold}, {}}, {400, 40}).width;
    EXPECT_FALSE(record(renderer, (10 + w) / 3).text(label)); // exactly 10 pt more: hidden
    EXPECT_TRUE(record(renderer, (10 + w) / 3 + 0.01).text(label));
}

TEST(PlanZones, SelectedZonesGetAnAccentOutlineAndVertexHandles) {
    PlanRenderer renderer = barePainter({});
    renderer.zones = {zone(OutdoorKind::terrace, {{0, 0}, {4, 0}, {4, 2}})};
    renderer.selection = Selection::zone(renderer.zones[0].id);
    const RecordingCanvas canvas = record(renderer);
    ASSERT_EQ(strokesOf(canvas, palette.accent).size(), 4u); // the outline and three handle rings
    EXPECT_EQ(strokesOf(canvas, palette.accent)[0].style.width, 2.5);
    const auto handles = handlesOf(canvas);
    ASSERT_EQ(handles.size(), 3u);
    // Zone vertices have larger handles than furniture corners, 7 points against 5.
    EXPECT_EQ(handles[1].radius, 7);
}

// A height of 0 counts as raised: it takes the plus sign and the colour of a positive height. The
// negative label uses the minus sign U+2212, not a hyphen. 1.25 is exact in binary and so a true
// tie, which is expected to give 1.2 and not 1.3.
TEST(PlanMounds, RingsAndSignedLabels) {
    struct Case {
        double height;
        const char* french;
        const char* american;
        PlanColor color;
    };
    const Case cases[] = {{0, "+0,0 m", "+0.0 m", PlanColor::fromBytes(107, 127, 63)},
                          {-0.8, "\u22120,8 m", "\u22120.8 m", PlanColor::fromBytes(138, 106, 74)},
                          {1.25, "+1,2 m", "+1.2 m", PlanColor::fromBytes(107, 127, 63)}};
    for (const Case& entry : cases) {
        PlanRenderer renderer = barePainter({});
        renderer.relief = {Mound::init(Uuid::random(), {2, 2}, 1, entry.height)};
        RecordingCanvas canvas = record(renderer);
        const auto fills = canvas.of(Kind::fill);
        ASSERT_EQ(fills.size(), 3u);
        const auto circles = circlesOf(fills);
        // The outer circle is the mound's 1 m radius at 50 points per metre; the inner two are
        // 0.66 and 0.33 of it.
        EXPECT_EQ(circles[0].radius, 50);
        EXPECT_NEAR(circles[1].radius, 33, 1e-9);
        EXPECT_NEAR(circles[2].radius, 16.5, 1e-9);
        EXPECT_EQ(fills[0].color, entry.color.at(0.1));
        const auto rings = canvas.of(Kind::stroke);
        ASSERT_EQ(rings.size(), 3u);
        EXPECT_TRUE(rings[0].style.dash.empty());
        EXPECT_EQ(rings[1].style.dash, (std::vector<double>{4, 3}));
        EXPECT_EQ(rings[0].color, entry.color.at(0.7));
        ASSERT_EQ(canvas.texts().size(), 1u);
        EXPECT_EQ(canvas.texts()[0], QString::fromUtf8(entry.french));
        EXPECT_EQ(canvas.of(Kind::text)[0].text.color, entry.color);
        // The default QLocale is shared by the whole process. French goes back right after the
        // recording, because the next pass and the zone labels expect French text without setting
        // a locale themselves.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        canvas = record(renderer);
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        EXPECT_EQ(canvas.texts()[0], QString::fromUtf8(entry.american));
    }
}

// The fills keep the colour of a raised mound, so selection shows in the strokes and the text
// alone. The handle's ring shares the accent colour, which makes four accent strokes instead of
// three.
TEST(PlanMounds, ASelectedMoundKeepsItsFillsAndTurnsItsRingsAndLabelAccent) {
    PlanRenderer renderer = barePainter({});
    renderer.relief = {Mound::init(Uuid::random(), {2, 2}, 1, 0.5)};
    renderer.selection = Selection::mound(renderer.relief[0].id);
    const RecordingCanvas canvas = record(renderer);
    EXPECT_EQ(fillsOf(canvas, PlanColor::fromBytes(107, 127, 63).at(0.1)).size(), 3u);
    const auto rings = strokesOf(canvas, palette.accent);
    ASSERT_EQ(rings.size(), 4u); // three rings and the centre handle
    EXPECT_EQ(rings[0].style.width, 2);
    EXPECT_EQ(canvas.of(Kind::text)[0].text.color, palette.accent);
    ASSERT_EQ(handlesOf(canvas).size(), 1u);
    EXPECT_EQ(handlesOf(canvas)[0].radius, 4);
}

// The area has no sign, so the 2 × 3 rectangle gives 6 in either direction. Two points, or three
// on one line, enclose nothing and give 0.
TEST(PlanColors, PolygonAreaWhateverTheDirection) {
    const std::vector<Vec2> square{{0, 0}, {2, 0}, {2, 3}, {0, 3}};
    EXPECT_EQ(polygonArea(square), 6);
    EXPECT_EQ(polygonArea({square.rbegin(), square.rend()}), 6);
    EXPECT_EQ(polygonArea({{0, 0}, {2, 0}}), 0);
    EXPECT_EQ(polygonArea({{0, 0}, {1, 1}, {2, 2}}), 0);
    EXPECT_EQ(planColor(OutdoorKind::pool), PlanColor::fromBytes(124, 198, 230));
}

} // namespace
} // namespace tavrelo
