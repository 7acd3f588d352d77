#include "plan/AreaCut.hpp"

#include <cmath>

namespace tavrelo {

namespace {

// One side of the area: the half-plane where x (or y) is at least, or at most, a value.
struct Side {
    bool onX;
    double value;
    bool atLeast;

    double coordinate(Vec2 p) const { return onX ? p.x : p.y; }
    bool keeps(Vec2 p) const { return atLeast ? coordinate(p) >= value : coordinate(p) <= value; }
    // Where the edge from a to b, one end kept and the other not, crosses the side: from the end nearer to it,
    // so that the cut is exact however far the other end lies.
    Vec2 crossing(Vec2 a, Vec2 b) const {
        const bool fromA = std::abs(coordinate(a) - value) <= std::abs(coordinate(b) - value);
        const Vec2 near = fromA ? a : b;
        const Vec2 far = fromA ? b : a;
        const double t = (value - coordinate(near)) / (coordinate(far) - coordinate(near));
        const double other = onX ? near.y + (far.y - near.y) * t : near.x + (far.x - near.x) * t;
        const double kept = std::isfinite(other) ? other : (onX ? near.y : near.x);
        return onX ? Vec2{value, kept} : Vec2{kept, value};
    }
};

std::vector<Side> sidesOf(const CanvasRect& area) {
    return {{true, area.x, true},
            {true, area.x + area.width, false},
            {false, area.y, true},
            {false, area.y + area.height, false}};
}

struct Subpath {
    std::vector<Vec2> points;
    bool closed = false;
};

// The straight subpaths of the path (a rectangle is a closed one); none when it has curves.
std::optional<std::vector<Subpath>> straightSubpaths(const CanvasPath& path) {
    std::vector<Subpath> subpaths;
    for (const CanvasPath::Element& e : path.elements()) {
        switch (e.op) {
        case CanvasPath::Op::move: subpaths.push_back({{e.point}, false}); break;
        case CanvasPath::Op::line:
            if (subpaths.empty() || subpaths.back().closed) {
                subpaths.push_back({{subpaths.empty() ? e.point : subpaths.back().points.front()}, false});
            }
            subpaths.back().points.push_back(e.point);
            break;
        case CanvasPath::Op::close:
            if (!subpaths.empty()) subpaths.back().closed = true;
            break;
        case CanvasPath::Op::rect: {
            const CanvasRect& r = e.rect;
            subpaths.push_back(
                {{{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}}, true});
            break;
        }
        case CanvasPath::Op::cubic:
        case CanvasPath::Op::ellipse:
        case CanvasPath::Op::roundedRect: return std::nullopt;
        }
    }
    return subpaths;
}

// Sutherland–Hodgman against one side.
std::vector<Vec2> cutPolygon(const std::vector<Vec2>& polygon, const Side& side) {
    std::vector<Vec2> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 previous = polygon[(i + polygon.size() - 1) % polygon.size()];
        const Vec2 current = polygon[i];
        const bool keepsCurrent = side.keeps(current);
        if (keepsCurrent != side.keeps(previous)) kept.push_back(side.crossing(previous, current));
        if (keepsCurrent) kept.push_back(current);
    }
    return kept;
}

struct RunPoint {
    Vec2 at;
    double along; // the length of the subpath before this point
};
using Run = std::vector<RunPoint>;

// The length before the point c of the edge from p to q, measured from the nearer end.
double alongAt(const RunPoint& p, const RunPoint& q, Vec2 c) {
    const double fromP = Vec2::distance(p.at, c);
    const double fromQ = Vec2::distance(q.at, c);
    return fromP <= fromQ ? p.along + fromP : q.along - fromQ;
}

// The pieces of the run on the kept side, appended in order.
void cutRun(const Run& run, const Side& side, std::vector<Run>& pieces) {
    Run piece;
    for (std::size_t i = 0; i < run.size(); ++i) {
        const bool keeps = side.keeps(run[i].at);
        if (i > 0 && keeps != side.keeps(run[i - 1].at)) {
            const Vec2 c = side.crossing(run[i - 1].at, run[i].at);
            piece.push_back({c, alongAt(run[i - 1], run[i], c)});
            if (!keeps) {
                if (piece.size() >= 2) pieces.push_back(std::move(piece));
                piece = {};
            }
        }
        if (keeps) piece.push_back(run[i]);
    }
    if (piece.size() >= 2) pieces.push_back(std::move(piece));
}

} // namespace

std::optional<CanvasPath> cutFill(const CanvasPath& path, const CanvasRect& area) {
    const auto subpaths = straightSubpaths(path);
    if (!subpaths) return std::nullopt;
    CanvasPath cut;
    for (const Subpath& subpath : *subpaths) {
        std::vector<Vec2> polygon = subpath.points;
        for (const Side& side : sidesOf(area)) polygon = cutPolygon(polygon, side);
        if (polygon.size() < 3) continue;
        cut.move(polygon.front());
        for (std::size_t i = 1; i < polygon.size(); ++i) cut.line(polygon[i]);
        cut.close();
    }
    return cut;
}

std::optional<std::vector<CutRun>> cutStroke(const CanvasPath& path, const CanvasRect& area, bool keepStartJoins) {
    const auto subpaths = straightSubpaths(path);
    if (!subpaths) return std::nullopt;
    std::vector<CutRun> cut;
    for (const Subpath& subpath : *subpaths) {
        bool inside = true;
        for (const Vec2& p : subpath.points) inside = inside && area.contains(p);
        if (inside) {
            cut.push_back({subpath.points, 0, subpath.closed});
            continue;
        }
        Run whole;
        double along = 0;
        for (std::size_t i = 0; i < subpath.points.size(); ++i) {
            if (i > 0) along += Vec2::distance(subpath.points[i - 1], subpath.points[i]);
            whole.push_back({subpath.points[i], along});
        }
        if (subpath.closed) whole.push_back({subpath.points.front(), along + Vec2::distance(subpath.points.back(), subpath.points.front())});
        std::vector<Run> runs{whole};
        for (const Side& side : sidesOf(area)) {
            std::vector<Run> pieces;
            for (const Run& run : runs) cutRun(run, side, pieces);
            runs = std::move(pieces);
        }
        // The closing edge's last piece and the first piece meet at the subpath's first point: one run.
        if (keepStartJoins && subpath.closed && runs.size() >= 2 && runs.front().front().along == 0 &&
            runs.back().back().along == whole.back().along) {
            runs.back().insert(runs.back().end(), runs.front().begin() + 1, runs.front().end());
            runs.erase(runs.begin());
        }
        for (const Run& run : runs) {
            CutRun piece{{}, run.front().along, false};
            for (const RunPoint& p : run) piece.points.push_back(p.at);
            cut.push_back(std::move(piece));
        }
    }
    return cut;
}

} // namespace tavrelo
