// The texts and dimension lines: the attic limit, room names and areas, wall lengths and the outer dimensions.

#include <algorithm>
#include <cmath>

#include "document/WallKind.hpp"
#include "geometry/WallQueries.hpp"
#include "plan/PlanDrawing.hpp"
#include "ui/Formatters.hpp"
#include "ui/ShownText.hpp"

namespace tavrelo {

namespace {

// The level's building box (the points of its bearing, partition and invisible walls) through the drawing's
// constant-time point lookup: the same box as the geometry's, without a search per wall end.
std::optional<Box2> indexedBuildingBox(const PlanDrawing& drawing) {
    std::optional<Box2> box;
    for (const Wall& wall : drawing.plan.level.walls) {
        if (wall.kind != WallKind::bearing && wall.kind != WallKind::partition && wall.kind != WallKind::invisible) continue;
        if (const auto start = drawing.index.position(wall.start)) widenBox(box, *start);
        if (const auto end = drawing.index.position(wall.end)) widenBox(box, *end);
    }
    return box;
}

CanvasRect grown(const CanvasRect& rect, double margin) {
    return {rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin};
}

} // namespace

void drawAtticLimit(const PlanDrawing& drawing) {
    const auto& segments = drawing.plan.atticLimit;
    const StrokeStyle dashed{1.5, LineCap::butt, LineJoin::miter, 10, {8, 5}};
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Vec2 p = drawing.toScreen(segments[i].first);
        const Vec2 q = drawing.toScreen(segments[i].second);
        drawing.canvas.stroke(CanvasPath::segment(p, q), drawing.palette.terracotta.at(0.8), dashed);
        if (i == 0) {
            // The rule's own figure, the same in every locale.
            const ResolvedText label{QStringLiteral("1,80 m"), {10, TextWeight::semibold}, drawing.palette.terracotta};
            drawing.canvas.drawText(label, Vec2{(p.x + q.x) / 2, (p.y + q.y) / 2 - 9});
        }
    }
}

void drawRoomLabels(const PlanDrawing& drawing) {
    const DisplayOptions& options = drawing.plan.options;
    const PlanPalette& palette = drawing.palette;
    const bool plates = options.furniture && !drawing.plan.level.furniture.empty();
    for (const Room& room : drawing.rooms) {
        if (room.polygon.empty()) continue;
        const auto [minX, maxX] = std::minmax_element(room.polygon.begin(), room.polygon.end(),
                                                      [](Vec2 a, Vec2 b) { return a.x < b.x; });
        const double available = (maxX->x - minX->x) * drawing.scale - 12;
        const Vec2 c = drawing.toScreen(room.centroid);
        const ResolvedText area{formatSquareMeters(room.area), {12, TextWeight::regular}, palette.secondaryInk};
        const bool areaFits = options.roomAreas && drawing.canvas.measure(area, {400, 40}).width <= available;
        const bool hasName = options.roomNames && room.name && !room.name->empty();
        std::optional<ResolvedText> name;
        double nameWidth = 0;
        if (hasName) {
            ResolvedText candidate{shownText(*room.name), {14, TextWeight::semibold}, palette.ink};
            nameWidth = drawing.canvas.measure(candidate, {400, 40}).width;
            if (nameWidth <= available) name = std::move(candidate);
        }
        if (!name && !areaFits) continue;
        // The room's label painted once: its look depends on its texts and plate alone.
        const bool plated = name && plates;
        const CanvasRect plateBox = CanvasRect::centredOn(c, nameWidth + 12, areaFits ? 40 : 22);
        const CanvasSize areaSize = drawing.canvas.measure(area, {400, 40});
        CanvasRect bounds = CanvasRect::centredOn(c, std::max(nameWidth + 12, areaSize.width) + 4,
                                                  std::max(44.0, areaSize.height * 2 + 22));
        ReusableKey key('r');
        key.add(int(plated)).add(palette.paper).add(int(areaFits));
        if (areaFits) key.add(area);
        if (name) key.add(*name);
        drawing.canvas.drawReusable(key, bounds, [&](Canvas2D& canvas) {
            if (!name) {
                canvas.drawText(area, c);
                return;
            }
            if (plated) {
                CanvasPath plate;
                plate.roundedRect(plateBox, 7);
                canvas.fill(plate, palette.paper.at(0.8));
            }
            canvas.drawText(*name, areaFits ? Vec2{c.x, c.y - 9} : c);
            if (areaFits) canvas.drawText(area, Vec2{c.x, c.y + 9});
        });
    }
}

void drawWallLengths(const PlanDrawing& drawing) {
    const PlanPalette& palette = drawing.palette;
    // Lengths repeat on a storey: each is written once per drawing, in the locale of that moment.
    std::vector<std::pair<double, QString>> written;
    const auto lengthText = [&written](double length) -> const QString& {
        for (const auto& [value, text] : written) {
            if (value == length) return text;
        }
        if (written.size() >= 64) written.clear();
        written.emplace_back(length, formatMeters(length));
        return written.back().second;
    };
    for (const Wall& wall : drawing.plan.level.walls) {
        if (wall.kind == WallKind::invisible) continue;
        if (drawing.selectedWall && wall.id == *drawing.selectedWall) continue;
        const auto ends = drawing.index.ends(wall);
        if (!ends) continue;
        const double length = Vec2::distance(ends->first, ends->second);
        if (!(length * drawing.scale > 46)) continue;
        const ResolvedText text{lengthText(length), {10, TextWeight::medium}, palette.secondaryInk};
        const CanvasSize measured = drawing.canvas.measure(text, {200, 40});
        const Vec2 m = drawing.toScreen((ends->first + ends->second) * 0.5);
        const Vec2 anchor = isVertical(ends->first, ends->second) ? Vec2{m.x + measured.width / 2 + 7, m.y}
                                                                  : Vec2{m.x, m.y - 11};
        const CanvasRect plateBox = CanvasRect::centredOn(anchor, measured.width + 6, measured.height + 2);
        // Most lengths repeat (a storey of standard walls): each text with its plate is painted once.
        drawing.canvas.drawReusable(ReusableKey('l').add(text).add(palette.paper), grown(plateBox, 1),
                                    [&](Canvas2D& canvas) {
                                        CanvasPath plate;
                                        plate.roundedRect(plateBox, 4);
                                        canvas.fill(plate, palette.paper.at(0.85));
                                        canvas.drawText(text, anchor);
                                    });
    }
}

CanvasRect OuterDimensions::widthBand() const {
    const double half = std::max(4.0, widthPlate.height / 2);
    const double left = std::min(low.x, (low.x + high.x - widthPlate.width) / 2);
    const double right = std::max(high.x, (low.x + high.x + widthPlate.width) / 2);
    return {left, widthLineY - half, right - left, 2 * half};
}

CanvasRect OuterDimensions::heightBand() const {
    const double half = std::max(4.0, heightPlate.height / 2);
    const double top = std::min(low.y, (low.y + high.y - heightPlate.width) / 2);
    const double bottom = std::max(high.y, (low.y + high.y + heightPlate.width) / 2);
    return {heightLineX - half, top, 2 * half, bottom - top};
}

std::optional<OuterDimensions> outerDimensions(const PlanDrawing& drawing) {
    const auto box = indexedBuildingBox(drawing);
    if (!box) return std::nullopt;
    const double width = box->max.x - box->min.x;
    const double height = box->max.y - box->min.y;
    if (!(width > 0.5 && height > 0.5)) return std::nullopt;
    const auto label = [&](double meters) {
        return ResolvedText{formatMeters(meters), {11, TextWeight::medium}, drawing.palette.secondaryInk};
    };
    const auto plate = [&](const ResolvedText& text) {
        const CanvasSize measured = drawing.canvas.measure(text, {200, 40});
        return CanvasSize{measured.width + 8, measured.height + 2};
    };
    const Vec2 low = drawing.toScreen(box->min);
    const ResolvedText widthText = label(width);
    const ResolvedText heightText = label(height);
    return OuterDimensions{low,        drawing.toScreen(box->max), low.y - 22,       low.x - 22, widthText,
                           heightText, plate(widthText),           plate(heightText)};
}

void drawOuterDimensions(const PlanDrawing& drawing) {
    const auto dimensions = outerDimensions(drawing);
    if (!dimensions) return;
    const PlanPalette& palette = drawing.palette;
    const Vec2 low = dimensions->low;
    const Vec2 high = dimensions->high;
    const PlanColor plateColor = drawing.plan.showsBackground ? palette.canvas : palette.white;

    const double y = dimensions->widthLineY;
    CanvasPath across;
    across.move({low.x, y}).line({high.x, y});
    across.move({low.x, y - 4}).line({low.x, y + 4});
    across.move({high.x, y - 4}).line({high.x, y + 4});
    drawing.canvas.stroke(across, palette.secondaryInk, 1.0);
    const Vec2 widthAnchor{(low.x + high.x) / 2, y};
    CanvasPath widthPlate;
    widthPlate.rect(
        CanvasRect::centredOn(widthAnchor, dimensions->widthPlate.width, dimensions->widthPlate.height));
    drawing.canvas.fill(widthPlate, plateColor);
    drawing.canvas.drawText(dimensions->widthText, widthAnchor);

    const double x = dimensions->heightLineX;
    CanvasPath down;
    down.move({x, low.y}).line({x, high.y});
    down.move({x - 4, low.y}).line({x + 4, low.y});
    down.move({x - 4, high.y}).line({x + 4, high.y});
    drawing.canvas.stroke(down, palette.secondaryInk, 1.0);
    const Vec2 heightAnchor{x, (low.y + high.y) / 2};
    // Read from bottom to top: a quarter turn anticlockwise about the anchor.
    ScopedCanvas scoped(drawing.canvas);
    drawing.canvas.translate(heightAnchor);
    drawing.canvas.rotate(-90);
    drawing.canvas.translate(heightAnchor * -1);
    CanvasPath heightPlate;
    heightPlate.rect(
        CanvasRect::centredOn(heightAnchor, dimensions->heightPlate.width, dimensions->heightPlate.height));
    drawing.canvas.fill(heightPlate, plateColor);
    drawing.canvas.drawText(dimensions->heightText, heightAnchor);
}

} // namespace tavrelo
