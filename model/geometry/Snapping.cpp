#include "geometry/Snapping.hpp"

#include "core/Rounding.hpp"
#include "geometry/FurnitureEdits.hpp"
#include "geometry/LevelIndex.hpp"
#include "geometry/PlanVectors.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace tavrelo {

namespace {

using Axis = double Vec2::*;

// Walls that differ by less than this between their ends on one axis run straight along the other, in metres.
constexpr double straightWallSlack = 0.001;
// A wall face snaps furniture only when the wall runs alongside the moving box grown by this, in metres.
constexpr double wallReach = 0.6;

// Points that line up: the mover's coordinate plus the displacement, plus the offset, equals the other's.
struct PointAlignment {
    double offset;
    std::size_t mover;
    std::size_t other;
};

// The nearest alignment on one axis; among equals the first pair, movers taken in order and, for each, the
// others in order. The others are sorted once so that each mover looks only at those within the tolerance.
std::optional<PointAlignment> alignPoints(const std::vector<Vec2>& movers, const std::vector<Vec2>& others,
                                          double shift, double tolerance, Axis axis) {
    if (!(tolerance >= 0)) return std::nullopt;
    std::vector<std::size_t> order(others.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return others[a].*axis < others[b].*axis; });
    // The window is widened a little; the exact test below decides, as it would over every pair.
    const double widen = 1e-6;

    std::optional<PointAlignment> best;
    for (std::size_t m = 0; m < movers.size(); ++m) {
        const double target = movers[m].*axis + shift;
        auto it =
            std::lower_bound(order.begin(), order.end(), target - tolerance - widen,
                             [&](std::size_t index, double value) { return others[index].*axis < value; });
        std::optional<PointAlignment> forMover;
        for (; it != order.end() && others[*it].*axis <= target + tolerance + widen; ++it) {
            const double offset = others[*it].*axis - (movers[m].*axis + shift);
            if (!(std::abs(offset) <= tolerance)) continue;
            if (!forMover || std::abs(offset) < std::abs(forMover->offset) ||
                (std::abs(offset) == std::abs(forMover->offset) && *it < forMover->other)) {
                forMover = PointAlignment{offset, m, *it};
            }
        }
        if (forMover && (!best || std::abs(forMover->offset) < std::abs(best->offset))) best = forMover;
    }
    return best;
}

double ontoGrid(double coordinate, double shift, double step) {
    return roundToGrid(coordinate + shift, step) - coordinate;
}

// A candidate alignment line across one axis: its coordinate on that axis and its extent along the other.
struct SnapLine {
    double at;
    double from;
    double to;
    bool isCenter;
};

struct LineSet {
    std::vector<SnapLine> xLines; // lines of constant x
    std::vector<SnapLine> yLines; // lines of constant y
};

void addFurnitureLines(LineSet& lines, const Box2& box) {
    lines.xLines.push_back({box.min.x, box.min.y, box.max.y, false});
    lines.xLines.push_back({box.max.x, box.min.y, box.max.y, false});
    lines.xLines.push_back({(box.min.x + box.max.x) / 2, box.min.y, box.max.y, true});
    lines.yLines.push_back({box.min.y, box.min.x, box.max.x, false});
    lines.yLines.push_back({box.max.y, box.min.x, box.max.x, false});
    lines.yLines.push_back({(box.min.y + box.max.y) / 2, box.min.x, box.max.x, true});
}

void addWallFaces(LineSet& lines, const Level& level, const Box2& moving) {
    const LevelIndex index(level);
    for (const Wall& wall : level.walls) {
        if (wall.kind == WallKind::invisible) continue;
        const auto ends = index.ends(wall);
        if (!ends) continue;
        const auto [start, end] = *ends;
        const double half = wall.thickness / 2;
        const double minY = std::min(start.y, end.y), maxY = std::max(start.y, end.y);
        const double minX = std::min(start.x, end.x), maxX = std::max(start.x, end.x);
        if (std::abs(start.x - end.x) < straightWallSlack && minY < moving.max.y + wallReach &&
            maxY > moving.min.y - wallReach) {
            lines.xLines.push_back({start.x - half, minY, maxY, false});
            lines.xLines.push_back({start.x + half, minY, maxY, false});
        }
        if (std::abs(start.y - end.y) < straightWallSlack && minX < moving.max.x + wallReach &&
            maxX > moving.min.x - wallReach) {
            lines.yLines.push_back({start.y - half, minX, maxX, false});
            lines.yLines.push_back({start.y + half, minX, maxX, false});
        }
    }
}

struct LineAlignment {
    double offset;
    SnapLine line;
};

// The nearest line within the tolerance, the first of equals winning: a centre line aligns the box's centre,
// an edge line either of its sides.
std::optional<LineAlignment> alignBox(const std::vector<SnapLine>& lines, double low, double high,
                                      double tolerance) {
    std::optional<LineAlignment> best;
    const auto offer = [&](const SnapLine& line, double offset) {
        if (std::abs(offset) <= tolerance && (!best || std::abs(offset) < std::abs(best->offset)))
            best = LineAlignment{offset, line};
    };
    for (const SnapLine& line : lines) {
        if (line.isCenter) {
            offer(line, line.at - (low + high) / 2);
        } else {
            offer(line, line.at - low);
            offer(line, line.at - high);
        }
    }
    return best;
}

} // namespace

SnappedDrag snapPoints(const Level& level, const std::set<Uuid>& movingPoints, Vec2 displacement,
                       double tolerance, double gridStep) {
    std::vector<Vec2> movers;
    std::vector<Vec2> others;
    for (const PlanPoint& point : level.points) {
        (movingPoints.contains(point.id) ? movers : others).push_back(point.position);
    }
    if (movers.empty()) return {displacement, {}};

    const auto alongX = alignPoints(movers, others, displacement.x, tolerance, &Vec2::x);
    const auto alongY = alignPoints(movers, others, displacement.y, tolerance, &Vec2::y);
    Vec2 snapped = displacement;
    if (alongX)
        snapped.x += alongX->offset;
    else if (gridStep > 0)
        snapped.x = ontoGrid(movers.front().x, displacement.x, gridStep);
    if (alongY)
        snapped.y += alongY->offset;
    else if (gridStep > 0)
        snapped.y = ontoGrid(movers.front().y, displacement.y, gridStep);

    SnappedDrag result{snapped, {}};
    if (alongX) result.guides.push_back({others[alongX->other], movers[alongX->mover] + snapped});
    if (alongY) result.guides.push_back({others[alongY->other], movers[alongY->mover] + snapped});
    return result;
}

SnappedDrag snapFurniture(const Level& level, const std::map<Uuid, Vec2>& movingFurniture, Vec2 displacement,
                          double tolerance) {
    std::vector<Vec2> movingCorners;
    for (const Furniture& piece : level.furniture) {
        const auto start = movingFurniture.find(piece.id);
        if (start == movingFurniture.end()) continue;
        Furniture placed = piece;
        placed.position = start->second + displacement;
        const auto corners = footprintCorners(placed);
        movingCorners.insert(movingCorners.end(), corners.begin(), corners.end());
    }
    const auto moving = boundingBox(movingCorners);
    if (!moving) return {displacement, {}};

    LineSet lines;
    for (const Furniture& piece : level.furniture) {
        if (movingFurniture.contains(piece.id)) continue;
        addFurnitureLines(lines, *boundingBox(footprintCorners(piece)));
    }
    addWallFaces(lines, level, *moving);

    SnappedDrag result{displacement, {}};
    if (const auto best = alignBox(lines.xLines, moving->min.x, moving->max.x, tolerance)) {
        result.displacement.x += best->offset;
        result.guides.push_back({{best->line.at, std::min(moving->min.y, best->line.from)},
                                 {best->line.at, std::max(moving->max.y, best->line.to)}});
    }
    if (const auto best = alignBox(lines.yLines, moving->min.y, moving->max.y, tolerance)) {
        result.displacement.y += best->offset;
        result.guides.push_back({{std::min(moving->min.x, best->line.from), best->line.at},
                                 {std::max(moving->max.x, best->line.to), best->line.at}});
    }
    return result;
}

} // namespace tavrelo
