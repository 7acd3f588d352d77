/*
 * Paints the plan in layers, each over the last: zones and the plot's limit, rooms, walls, trees,
 * then dimensions, heights and the section's trace. `sitePlanDrawing` copies the project and
 * settles the two heights; `draw` then walks the ground floor, turning metres into page points
 * with `page`. `dimension` strokes its line at once but hands its text back, so that `draw` can
 * gather the labels and lay them down after the last line. The legend closes the drawing.
 */
#include "export/SitePlanDrawing.hpp"

#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "geometry/LevelIndex.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/Storeys.hpp"
#include "geometry/WallQueries.hpp"
#include "permit/PermitHeights.hpp"
#include "ui/Formatters.hpp"
#include "ui/KindLabels.hpp"

namespace tavrelo::Export {

const PlanColor SitePlanDrawing::ink{0, 0, 0, 1};
// Step 3 and the legend both read these two fills, so a change here keeps them in agreement.
const PlanColor SitePlanDrawing::projectedFill{0.96, 0.84, 0.74, 1};
const PlanColor SitePlanDrawing::existingFill{0.8, 0.8, 0.8, 1};

namespace {

constexpr PlanColor black{0, 0, 0, 1};
constexpr PlanColor white{1, 1, 1, 1};
constexpr PlanColor systemRed{1, 0.231, 0.188, 1};
constexpr PlanColor treeFill{0.8, 0.9, 0.76, 1};
constexpr PlanColor treeOutline{0.25, 0.45, 0.25, 1};

StrokeStyle dashed(double width, std::vector<double> dash, LineCap cap = LineCap::butt) {
    return StrokeStyle{width, cap, LineJoin::miter, 10, std::move(dash)};
}

PlanColor zoneFill(OutdoorKind kind) {
    switch (kind) {
    case OutdoorKind::lawn:
    case OutdoorKind::flowerbed: return {0.9, 0.95, 0.87, 1};
    case OutdoorKind::pool: return {0.72, 0.86, 0.95, 1};
    default: return {0.93, 0.93, 0.93, 1};
    }
}

ResolvedText text(const QString& value, double size, TextWeight weight = TextWeight::regular) {
    return {value, {size, weight}, black};
}

// The box of a label's plate, sized from the text's measure, both centred on the anchor.
CanvasRect labelBox(Canvas2D& canvas, const ResolvedText& label, Vec2 anchor) {
    // The plate stands out 2 points at each side and 1 above and below: a text of 30 × 9 gets 34 ×
    // 11. `draw` also uses this box to test for overlaps, so the test matches what is painted.
    const CanvasSize size = canvas.measure(label, {400, 80});
    return CanvasRect::centredOn(anchor, size.width + 4, size.height + 2);
}

// The plate hides whatever runs under the text: opaque, in the paper's colour.
void drawLabel(Canvas2D& canvas, const SitePlanDrawing::Label& label) {
    canvas.fill(CanvasPath().rect(labelBox(canvas, label.text, label.anchor)), white);
    canvas.drawText(label.text, label.anchor);
}

bool isTree(const std::string& item) {
    std::string lower = item;
    // The bytes pass as unsigned char because `tolower` is undefined for negative values, which
    // accented letters can give.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find("tree") != std::string::npos || item.find("olivier") != std::string::npos;
}

} // namespace

SitePlanDrawing sitePlanDrawing(const Project& project, double scale, Vec2 offset) {
    SitePlanDrawing drawing;
    drawing.project = project;
    drawing.scale = scale;
    drawing.offset = offset;
    drawing.eaves = eavesHeight(project);
    // Eaves of 5.2 with a permit height of 4.9 give a ridge of 5.2.
    drawing.ridge = std::max(drawing.eaves, permitHeights(project));
    return drawing;
}

CanvasPath SitePlanDrawing::polygonPath(const std::vector<Vec2>& polygon) const {
    CanvasPath path;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        if (i == 0) path.move(page(polygon[i]));
        else path.line(page(polygon[i]));
    }
    return path.close();
}

// The page distance decides whether to draw, the plan distance is what gets printed. At 5 points
// per metre a gap of 2 m is 10 points and is dropped, while a side of 10 m is 50 points and is
// drawn. Points that coincide, as when the building touches the plot's limit, give nothing.
std::optional<SitePlanDrawing::Label> SitePlanDrawing::dimension(Canvas2D& canvas, Vec2 a, Vec2 b) const {
    const Vec2 l = page(a);
    const Vec2 o = page(b);
    const double dx = o.x - l.x;
    const double dy = o.y - l.y;
    if (std::hypot(dx, dy) <= 14) return std::nullopt;
    CanvasPath path;
    path.move(l).line(o);
    for (const Vec2& end : {l, o}) {
        // The 6-point ticks lie across the line: level for one running mostly down the page,
        // upright for the others, an exact diagonal included.
        if (std::abs(dx) < std::abs(dy)) path.move({end.x - 3, end.y}).line({end.x + 3, end.y});
        else path.move({end.x, end.y - 3}).line({end.x, end.y + 3});
    }
    canvas.stroke(path, black, 0.6);
    const Vec2 middle{(l.x + o.x) / 2, (l.y + o.y) / 2};
    return Label{text(formatMeters(std::hypot(b.x - a.x, b.y - a.y)), 7.5), middle};
}

void SitePlanDrawing::legend(Canvas2D& canvas, double height) const {
    const QString texts[] = {QStringLiteral("Construction projetée"), QStringLiteral("Construction existante"),
                             QStringLiteral("Limite de propriété"),   QStringLiteral("Clôture"),
                             QStringLiteral("Arbre"),                 QStringLiteral("Coupe A–A'")};
    for (int row = 0; row < 6; ++row) {
        // The rows step down the page by 13 points: the last starts 19 above the bottom and its
        // swatch ends 10 above it.
        const double y = height - 84 + 13 * row;
        const CanvasRect swatch{30, y, 22, 9};
        const CanvasPath middle = CanvasPath::segment({30, y + 4.5}, {52, y + 4.5});
        // The row number ties each sample to its text, so the cases and `texts` must keep the same
        // order.
        switch (row) {
        case 0:
        case 1:
            canvas.fill(CanvasPath().rect(swatch), row == 0 ? projectedFill : existingFill);
            canvas.stroke(CanvasPath().rect(swatch), black, 1.2);
            break;
        case 2: canvas.stroke(middle, black, dashed(1.4, {6, 2, 1.5, 2})); break;
        case 3: canvas.stroke(middle, black.at(0.7), dashed(1, {4, 2})); break;
        case 4: {
            const CanvasPath circle = CanvasPath::circle({41, y + 4.5}, 4.5);
            canvas.fill(circle, treeFill);
            canvas.stroke(circle, treeOutline, 0.8);
            break;
        }
        default: canvas.stroke(middle, systemRed, dashed(0.9, {6, 2, 1.5, 2})); break;
        }
        const ResolvedText label = text(texts[row], 7.5);
        // Text is centred on its anchor, so half the measured width is added to start each one at
        // x 58, 6 points after the swatches: a width of 80 puts the anchor at 98.
        const CanvasSize size = canvas.measure(label, {400, 80});
        canvas.drawText(label, {58 + size.width / 2, y + 4.5}); // anchored by its leading edge
    }
}

void SitePlanDrawing::draw(Canvas2D& canvas, CanvasSize size) const {
    if (project.levels.empty()) return;
    const Level& ground = project.levels.front();
    const std::vector<Room> found = rooms(ground);
    const std::optional<OutdoorZone> plot = project.plotZone();
    const double s = scale;

    // 1. Outdoor zones but the plot.
    for (const OutdoorZone& zone : project.zones) {
        // The plot gets an outline only; filled here, it could cover the zones painted before it.
        if (zone.kind == OutdoorKind::plot) continue;
        const CanvasPath path = polygonPath(zone.polygon);
        canvas.fill(path, zoneFill(zone.kind));
        canvas.stroke(path, ink.at(0.45), 0.5);
        // Written at once and without a plate, so later layers such as the rooms can cover it.
        canvas.drawText(text(displayName(zone.kind), 7), page(zone.centroid()));
    }
    // 2. The plot's limit.
    if (plot) canvas.stroke(polygonPath(plot->polygon), black, dashed(1.4, {10, 3, 2, 3}));

    // 3. Rooms, existing when every wall around them is: one pass over the walls, each finding its rooms.
    std::unordered_map<Uuid, Vec2> positions;
    // Of two points with one id the first is kept. Step 4 passes over a wall whose end is not
    // found here.
    for (const PlanPoint& point : ground.points) positions.emplace(point.id, point.position);
    const LevelIndex index(ground);
    // `allExisting` starts true and can only be cleared, so `walled` is needed to keep a room that
    // no wall reaches from passing as existing. Walls marked existing, existing and unset make a
    // projected room, since unset counts as false.
    std::vector<bool> walled(found.size(), false), allExisting(found.size(), true);
    for (const Wall& wall : ground.walls) {
        if (isGardenType(wall.kind)) continue;
        for (const Room& room : roomsAlongWall(index, wall, found)) {
            // The room's id serves as its index in `found`, so the ids must run from 0 in the
            // order of that list.
            const auto r = static_cast<std::size_t>(room.id);
            walled[r] = true;
            allExisting[r] = allExisting[r] && wall.existing.value_or(false);
        }
    }
    for (std::size_t r = 0; r < found.size(); ++r)
        canvas.fill(polygonPath(found[r].polygon),
                    walled[r] && allExisting[r] ? existingFill : projectedFill);
    // 4. Fences and outer walls.
    for (const Wall& wall : ground.walls) {
        // Step 3 has no such test: an invisible wall can still decide the fill of its rooms.
        if (wall.kind == WallKind::invisible) continue;
        const auto start = positions.find(wall.start);
        const auto end = positions.find(wall.end);
        if (start == positions.end() || end == positions.end()) continue;
        const CanvasPath segment = CanvasPath::segment(page(start->second), page(end->second));
        if (isGardenType(wall.kind)) {
            canvas.stroke(segment, black.at(0.7), dashed(1, {4, 2}));
        } else if (roomsAlongWall(index, wall, found).size() == 1) {
            // A single room along the wall means its other side is outdoors; a partition between
            // two rooms is left to the fills. The width follows the thickness from 1.6 points up:
            // 0.2 m at 5 points per metre gives 1, raised to 1.6, and at 10 gives 2. Square caps
            // fill the corners where two walls meet.
            canvas.stroke(segment, black, dashed(std::max(1.6, s * wall.thickness), {}, LineCap::square));
        }
    }
    // 5. Trees.
    for (const Furniture& piece : ground.furniture) {
        if (!isTree(piece.item)) continue;
        // Half the piece's width is the radius, from 4 points up: at 5 points per metre a width of
        // 3 m gives 7.5, and 1 m gives 2.5, raised to 4.
        const CanvasPath circle = CanvasPath::circle(page(piece.position), std::max(4.0, s * piece.width * 0.5));
        canvas.fill(circle, treeFill);
        canvas.stroke(circle, treeOutline, 0.8);
    }

    const std::optional<Box2> box = buildingBox(ground);
    // Without a building there is nothing to measure, and the drawing ends here with no legend
    // either.
    if (!box) return;
    const Vec2 centre{(box->min.x + box->max.x) / 2, (box->min.y + box->max.y) / 2};
    const Vec2 p = page(centre);

    // The lines first, the section's trace among them, and every label over them all.
    std::vector<Label> labels;
    // A dimension too short to be drawn has no label and adds nothing.
    const auto add = [&labels](std::optional<Label> label) {
        if (label) labels.push_back(std::move(*label));
    };
    // 7. Overall dimensions.
    add(dimension(canvas, {box->min.x, box->min.y - 14 / s}, {box->max.x, box->min.y - 14 / s}));
    const std::optional<Label> depth =
        dimension(canvas, {box->min.x - 3.4 * 14 / s, box->min.y}, {box->min.x - 3.4 * 14 / s, box->max.y});
    add(depth);
    // 8. Distances to the plot's limits.
    if (plot && !plot->polygon.empty()) {
        // The limits are the sides of the plot's bounding box. It starts from the first corner,
        // hence the test for an empty polygon.
        double pMinX = plot->polygon.front().x, pMaxX = pMinX, pMinY = plot->polygon.front().y, pMaxY = pMinY;
        for (const Vec2& v : plot->polygon) {
            pMinX = std::min(pMinX, v.x);
            pMaxX = std::max(pMaxX, v.x);
            pMinY = std::min(pMinY, v.y);
            pMaxY = std::max(pMaxY, v.y);
        }
        // Set off from the centre so that the side distances keep clear of the trace, which runs
        // along the centre row: a building from x 0 to 10 gives x = 8.
        const double x = centre.x + 0.3 * (box->max.x - box->min.x);
        const double y = centre.y + 0.3 * (box->max.y - box->min.y);
        add(dimension(canvas, {x, pMinY}, {x, box->min.y}));
        add(dimension(canvas, {x, box->max.y}, {x, pMaxY}));
        add(dimension(canvas, {pMinX, y}, {box->min.x, y}));
        add(dimension(canvas, {box->max.x, y}, {pMaxX, y}));
    }
    // 9. Heights.
    const QString eavesText = QStringLiteral("Égout +%1").arg(formatMeters(eaves));
    const QString ridgeText = QStringLiteral("Faîtage +%1").arg(formatMeters(ridge));
    labels.push_back({text(eavesText, 8, TextWeight::bold), {p.x, p.y - 12}});
    // This text sits on the trace's own row, so its plate interrupts the red line.
    labels.push_back({text(ridgeText, 8, TextWeight::bold), {p.x, p.y}});
    labels.push_back({text(QStringLiteral("Terrain naturel ±0,00"), 7), {p.x, p.y + 12}});
    // 10. The section's trace. The depth's length sits on the trace's row: the letter A keeps clear of it,
    // the trace reaching further out where it must.
    double left = page({box->min.x - 2.5, 0}).x;
    const double right = page({box->max.x + 2.5, 0}).x;
    const ResolvedText a = text(QStringLiteral("A"), 10, TextWeight::bold);
    if (depth) {
        const CanvasRect taken = labelBox(canvas, depth->text, depth->anchor);
        const CanvasRect letter = labelBox(canvas, a, {left - 8, p.y});
        // Comparing x is enough, as both boxes are centred on the building's middle row.
        if (letter.x < taken.x + taken.width && taken.x < letter.x + letter.width) {
            // Solved for a letter ending 2 points before the taken box: with that box starting at
            // 40 and a letter box 12 wide, `left` is 40, the letter's centre 32 and its box 26 to
            // 38.
            left = taken.x - 2 - letter.width / 2 + 8;
        }
    }
    canvas.stroke(CanvasPath::segment({left, p.y}, {right, p.y}), systemRed, dashed(0.9, {8, 3, 1.5, 3}));
    labels.push_back({a, {left - 8, p.y}});
    // No overlap test on this side, since the depth's label stands on the left.
    labels.push_back({text(QStringLiteral("A'"), 10, TextWeight::bold), {right + 9, p.y}});
    // Drawn in the order they were added, so where two plates meet the later one covers the
    // earlier.
    for (const Label& label : labels) drawLabel(canvas, label);
    // 11.
    legend(canvas, size.height);
}

} // namespace tavrelo::Export
