#include "geometry/WallGraph.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>

#include "geometry/IdNumbers.hpp"
#include "geometry/PlanMath.hpp"
#include "geometry/PointLookup.hpp"
#include "geometry/WallQueries.hpp"

namespace tavrelo {

namespace {

using detail::PointLookup;

// A crossing reuses a point this near to it (0.1 mm), or cuts the crossed wall there.
constexpr double crossingTolerance = 1e-4;
// Below this |cross product| two walls count as parallel and never cross.
constexpr double parallelLimit = 1e-6;
// A crossing or a point on the way must lie this far inside the new wall, as a fraction of its length.
constexpr double endFraction = 1e-6;
// The crossing searches of addWall only look at points and walls this near the new wall: ten times the
// crossing tolerance, so rounding in the distance tests can never leave out a candidate.
constexpr double corridorWidth = 10 * crossingTolerance;
constexpr double minRoomSide = 0.5;    // metres
constexpr double roomWallHeight = 2.5; // metres

// Indices of the points and walls a search looks at, ascending as in the level's lists, so that taking the
// first match among them finds what a scan of the whole list would.
struct SearchScope {
    std::vector<std::size_t> points;
    std::vector<std::size_t> walls;
};

SearchScope wholeLevel(const Level& level) {
    SearchScope scope;
    scope.points.resize(level.points.size());
    for (std::size_t i = 0; i < scope.points.size(); ++i) scope.points[i] = i;
    scope.walls.resize(level.walls.size());
    for (std::size_t i = 0; i < scope.walls.size(); ++i) scope.walls[i] = i;
    return scope;
}

double clampedParameter(double t) {
    if (!(t >= 0)) return 0; // also catches NaN
    return t > 1 ? 1 : t;
}

double distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    return Vec2::distance(p, closestPointOnSegment(p, a, b).point);
}

bool segmentsCross(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1) {
    const double s0 = cross(a1 - a0, b0 - a0), s1 = cross(a1 - a0, b1 - a0);
    const double s2 = cross(b1 - b0, a0 - b0), s3 = cross(b1 - b0, a1 - b0);
    return ((s0 < 0 && s1 > 0) || (s0 > 0 && s1 < 0)) && ((s2 < 0 && s3 > 0) || (s2 > 0 && s3 < 0));
}

double segmentDistance(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1) {
    if (segmentsCross(a0, a1, b0, b1)) return 0;
    return std::min({distanceToSegment(a0, b0, b1), distanceToSegment(a1, b0, b1),
                     distanceToSegment(b0, a0, a1), distanceToSegment(b1, a0, a1)});
}

// The new wall from a to b.
struct Segment {
    Vec2 a, b, d;
    double lengthSquared, length;
    Segment(Vec2 from, Vec2 to)
        : a(from), b(to), d(to - from), lengthSquared(dot(d, d)), length(d.length()) {}
};

// Where the wall from q0 to q1 crosses the new one, strictly inside the new one.
std::optional<Vec2> crossing(const Segment& segment, Vec2 q0, Vec2 q1) {
    const Vec2 e = q1 - q0;
    const double den = cross(segment.d, e);
    if (!(std::fabs(den) > parallelLimit)) return std::nullopt;
    const Vec2 w = q0 - segment.a;
    const double t = cross(w, e) / den;
    const double u = cross(w, segment.d) / den;
    if (t > endFraction && t < 1 - endFraction && u >= -endFraction && u <= 1 + endFraction) {
        return segment.a + segment.d * t;
    }
    return std::nullopt;
}

// Whether the wall from q0 to q1 comes within the corridor of the new one. Most walls lie wholly to one side
// of its line or beyond one of its ends, which two cheap tests tell before the exact distance.
bool inCorridor(const Segment& segment, Vec2 q0, Vec2 q1) {
    const double w = corridorWidth * segment.length;
    const double side0 = cross(segment.d, q0 - segment.a), side1 = cross(segment.d, q1 - segment.a);
    if ((side0 > w && side1 > w) || (side0 < -w && side1 < -w)) return false;
    const double along0 = dot(q0 - segment.a, segment.d), along1 = dot(q1 - segment.a, segment.d);
    const double beyond = segment.lengthSquared + w;
    if ((along0 < -w && along1 < -w) || (along0 > beyond && along1 > beyond)) return false;
    return segmentDistance(segment.a, segment.b, q0, q1) <= corridorWidth;
}

bool pointInCorridor(const Segment& segment, Vec2 p) {
    if (std::fabs(cross(segment.d, p - segment.a)) > corridorWidth * segment.length) return false;
    return distanceToSegment(p, segment.a, segment.b) <= corridorWidth;
}

// Where the new wall crosses a wall of the level as it was before the edit.
struct Crossing {
    Vec2 at;
    std::size_t wall; // index of the crossed wall
};

struct Survey {
    std::vector<Crossing> crossings; // in wall order
    SearchScope corridor; // every point and wall a crossing could reuse or cut, or a piece could double
};

// Flags, by point number, of the corridor's points and the new wall's ends: every point the new wall can be
// cut at.
std::vector<char> cutCandidates(const Level& level, const PointLookup& lookup, const SearchScope& corridor,
                                const Uuid& a, const Uuid& b) {
    std::vector<char> flags(lookup.size(), 0);
    const auto mark = [&](const Uuid& id) {
        if (const auto number = lookup.number(id)) flags[*number] = 1;
    };
    mark(a);
    mark(b);
    for (const std::size_t i : corridor.points) mark(level.points[i].id);
    return flags;
}

// One pass over the level before anything changes. A crossed wall, and a wall joining two points the new wall
// may be cut at, belong to the corridor even where rounding puts them outside (on plans of absurd size the
// distance tests lose every digit), so that the new wall never doubles them.
Survey survey(const Level& level, const PointLookup& lookup, const Segment& segment, const Uuid& a,
              const Uuid& b) {
    Survey result;
    for (std::size_t i = 0; i < level.points.size(); ++i) {
        if (pointInCorridor(segment, level.points[i].position)) result.corridor.points.push_back(i);
    }
    const std::vector<char> candidate = cutCandidates(level, lookup, result.corridor, a, b);
    for (std::size_t i = 0; i < level.walls.size(); ++i) {
        const auto n0 = lookup.number(level.walls[i].start);
        const auto n1 = lookup.number(level.walls[i].end);
        if (!n0 || !n1) continue;
        const Vec2 q0 = lookup.positionOf(*n0), q1 = lookup.positionOf(*n1);
        const auto at = crossing(segment, q0, q1);
        if (at) result.crossings.push_back({*at, i});
        if (at || (candidate[*n0] && candidate[*n1]) || inCorridor(segment, q0, q1)) {
            result.corridor.walls.push_back(i);
        }
    }
    return result;
}

Uuid appendPoint(Level& level, PointLookup& lookup, SearchScope& scope, Vec2 position) {
    level.points.push_back(PlanPoint::init(Uuid::random(), position));
    lookup.addLast();
    scope.points.push_back(level.points.size() - 1);
    return level.points.back().id;
}

std::optional<Uuid> nearestPointWithin(const Level& level, const SearchScope& scope, Vec2 p,
                                       double tolerance) {
    const PlanPoint* best = nullptr;
    double bestDistance = 0;
    for (const std::size_t i : scope.points) {
        const double distance = Vec2::distance(p, level.points[i].position);
        if (!best || distance < bestDistance) {
            best = &level.points[i];
            bestDistance = distance;
        }
    }
    if (best && bestDistance <= tolerance) return best->id;
    return std::nullopt;
}

// Where the wall would be cut for p: the foot of the perpendicular, when it lies within the tolerance of p
// and farther than the tolerance from both ends.
std::optional<Vec2> cutPosition(const Wall& wall, const PointLookup& lookup, Vec2 p, double tolerance) {
    const auto s = lookup.position(wall.start);
    const auto e = lookup.position(wall.end);
    if (!s || !e) return std::nullopt;
    const Vec2 d = *e - *s;
    const double lengthSquared = dot(d, d);
    if (!(lengthSquared > 0)) return std::nullopt;
    const double t = clampedParameter(dot(p - *s, d) / lengthSquared);
    if (!(t > 0 && t < 1)) return std::nullopt;
    const Vec2 foot = *s + d * t;
    if (Vec2::distance(foot, p) <= tolerance && Vec2::distance(foot, *s) > tolerance &&
        Vec2::distance(foot, *e) > tolerance) {
        return foot;
    }
    return std::nullopt;
}

bool joinedByAWall(const Level& level, const Uuid& a, const Uuid& b) {
    return std::any_of(level.walls.begin(), level.walls.end(), [&](const Wall& wall) {
        return (wall.start == a && wall.end == b) || (wall.start == b && wall.end == a);
    });
}

// Which wall of the level before the edit each wall comes from: cutting a wall appends its second piece.
class WallOrigins {
public:
    explicit WallOrigins(std::size_t wallCount) : before_(wallCount) {}
    // The wall at this index was just cut: the last wall is its second piece.
    void cut(std::size_t wallIndex) { added_.push_back(origin(wallIndex)); }
    std::size_t origin(std::size_t wallIndex) const {
        return wallIndex < before_ ? wallIndex : added_[wallIndex - before_];
    }
    // Calls visit with the index of every piece a wall of the level before the edit is in now.
    template <class Visit> void forEachPiece(std::size_t original, Visit visit) const {
        visit(original);
        for (std::size_t i = 0; i < added_.size(); ++i) {
            if (added_[i] == original) visit(before_ + i);
        }
    }

private:
    std::size_t before_;
    std::vector<std::size_t> added_; // origins of the walls appended since
};

// Cuts the wall there and keeps the corridor and the origins up to date.
void cutWallAt(Level& level, SearchScope& scope, WallOrigins* origins, std::size_t wallIndex,
               const Uuid& id) {
    detail::cutWall(level, wallIndex, id);
    scope.walls.push_back(level.walls.size() - 1);
    if (origins) origins->cut(wallIndex);
}

Uuid placePoint(Level& level, PointLookup& lookup, SearchScope& scope, Vec2 p, double tolerance,
                WallOrigins* origins = nullptr) {
    if (const auto existing = nearestPointWithin(level, scope, p, tolerance)) return *existing;
    for (const std::size_t wallIndex : scope.walls) {
        const auto foot = cutPosition(level.walls[wallIndex], lookup, p, tolerance);
        if (!foot) continue;
        const Uuid id = appendPoint(level, lookup, scope, *foot);
        cutWallAt(level, scope, origins, wallIndex, id);
        return id;
    }
    return appendPoint(level, lookup, scope, p);
}

// A crossing may reuse a point placed for a crossing just before, or one that stood near it, which need not
// lie on the crossed wall: the crossed wall is then cut at that point too, so that the plan stays planar.
void keepCrossedWallCut(Level& level, const PointLookup& lookup, SearchScope& scope, WallOrigins& origins,
                        std::size_t crossedWall, const Uuid& id) {
    bool endsThere = false;
    origins.forEachPiece(crossedWall, [&](std::size_t i) {
        endsThere = endsThere || level.walls[i].start == id || level.walls[i].end == id;
    });
    const auto p = lookup.position(id);
    if (endsThere || !p) return;
    std::optional<std::size_t> nearest;
    double nearestDistance = 0;
    origins.forEachPiece(crossedWall, [&](std::size_t i) {
        const auto s = lookup.position(level.walls[i].start);
        const auto e = lookup.position(level.walls[i].end);
        if (!s || !e) return;
        const Vec2 d = *e - *s;
        const double t = dot(*p - *s, d) / dot(d, d);
        if (!(t > 0 && t < 1)) return;
        const double distance = distanceToSegment(*p, *s, *e);
        if (!nearest || distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    });
    if (!nearest) return;
    // A stretch that another wall already covers (the point lies on a wall that leaves the same end) is not
    // doubled: the crossed wall then only runs from the point.
    Wall& piece = level.walls[*nearest];
    const bool startCovered = joinedByAWall(level, piece.start, id);
    const bool endCovered = joinedByAWall(level, id, piece.end);
    if (startCovered && endCovered) return;
    if (startCovered) {
        piece.start = id;
    } else if (endCovered) {
        piece.end = id;
    } else {
        cutWallAt(level, scope, &origins, *nearest, id);
    }
}

struct Cut {
    double t; // along the new wall, 0 at its start
    Uuid pointId;
};

// The points within the crossing tolerance of the new wall's inside, in point order; they all lie in the
// corridor, which holds the points placed at crossings too.
void addPointsOnTheWay(const Level& level, const SearchScope& corridor, const Uuid& a, const Uuid& b,
                       const Segment& segment, std::vector<Cut>& cuts) {
    for (const std::size_t i : corridor.points) {
        const PlanPoint& point = level.points[i];
        if (point.id == a || point.id == b) continue;
        const double t = clampedParameter(dot(point.position - segment.a, segment.d) / segment.lengthSquared);
        if (t > endFraction && t < 1 - endFraction &&
            Vec2::distance(segment.a + segment.d * t, point.position) <= crossingTolerance) {
            cuts.push_back({t, point.id});
        }
    }
}

using PointPair = std::pair<Uuid, Uuid>;

PointPair unordered(const Uuid& a, const Uuid& b) {
    return a < b ? PointPair{a, b} : PointPair{b, a};
}

// The pairs of cut points that some wall already joins; such a wall joins two points of the corridor (or the
// new wall's ends), so the survey put it in the corridor.
std::set<PointPair> joinedAmong(const Level& level, const SearchScope& corridor,
                                const std::vector<Cut>& cuts) {
    std::vector<Uuid> ids;
    ids.reserve(cuts.size());
    for (const Cut& cut : cuts) ids.push_back(cut.pointId);
    std::sort(ids.begin(), ids.end());
    const auto isCutPoint = [&](const Uuid& id) { return std::binary_search(ids.begin(), ids.end(), id); };
    std::set<PointPair> joined;
    for (const std::size_t i : corridor.walls) {
        const Wall& wall = level.walls[i];
        if (isCutPoint(wall.start) && isCutPoint(wall.end)) joined.insert(unordered(wall.start, wall.end));
    }
    return joined;
}

Uuid appendWall(Level& level, const Uuid& a, const Uuid& b, WallKind kind, double thickness, double height) {
    level.walls.push_back(Wall::init(Uuid::random(), a, b, thickness, height, kind));
    return level.walls.back().id;
}

bool validSize(double thickness, double height) {
    return std::isfinite(thickness) && std::isfinite(height);
}

double clamped(double value, double low, double high) {
    if (!(value >= low)) value = low; // NaN becomes the lower bound
    return value > high ? high : value;
}

} // namespace

void detail::cutWall(Level& level, std::size_t wallIndex, const Uuid& pointId) {
    Wall piece = level.walls[wallIndex];
    piece.id = Uuid::random();
    piece.start = pointId;
    level.walls[wallIndex].end = pointId;
    level.walls.push_back(std::move(piece));
}

std::optional<Uuid> pointForPosition(Level& level, Vec2 position, double tolerance) {
    if (!isFinite(position)) return std::nullopt;
    PointLookup lookup(level);
    SearchScope scope = wholeLevel(level);
    return placePoint(level, lookup, scope, position, tolerance);
}

std::vector<Uuid> addWall(Level& level, Uuid a, Uuid b, WallKind kind, double thickness, double height) {
    if (a == b || !validSize(thickness, height)) return {};
    PointLookup lookup(level);
    const auto start = lookup.position(a);
    const auto end = lookup.position(b);
    if (!start || !end) return {};
    const Segment segment(*start, *end);
    if (!(segment.lengthSquared > 0)) return {};

    // Every crossing is found before any wall is cut.
    Survey found = survey(level, lookup, segment, a, b);
    WallOrigins origins(level.walls.size());
    std::vector<Cut> cuts{{0, a}, {1, b}};
    for (const Crossing& crossed : found.crossings) {
        const Uuid id = placePoint(level, lookup, found.corridor, crossed.at, crossingTolerance, &origins);
        keepCrossedWallCut(level, lookup, found.corridor, origins, crossed.wall, id);
        cuts.push_back({dot(crossed.at - segment.a, segment.d) / segment.lengthSquared, id});
    }
    addPointsOnTheWay(level, found.corridor, a, b, segment, cuts);
    std::stable_sort(cuts.begin(), cuts.end(), [](const Cut& x, const Cut& y) { return x.t < y.t; });

    std::set<PointPair> joined = joinedAmong(level, found.corridor, cuts);
    std::vector<Uuid> created;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const Uuid& from = cuts[i].pointId;
        const Uuid& to = cuts[i + 1].pointId;
        if (from == to || !joined.insert(unordered(from, to)).second) continue;
        created.push_back(appendWall(level, from, to, kind, thickness, height));
    }
    return created;
}

std::optional<Uuid> connectPoints(Level& level, Uuid a, Uuid b, WallKind kind, double thickness,
                                  double height) {
    if (a == b || !validSize(thickness, height)) return std::nullopt;
    const auto start = pointPosition(level, a);
    const auto end = pointPosition(level, b);
    if (!start || !end || *start == *end || joinedByAWall(level, a, b)) return std::nullopt;
    return appendWall(level, a, b, kind, thickness, height);
}

void deleteWall(Level& level, Uuid wallId) {
    const auto removed = std::erase_if(level.walls, [&](const Wall& wall) { return wall.id == wallId; });
    if (removed > 0) removeUnusedPoints(level);
}

void removeUnusedPoints(Level& level) {
    detail::IdNumbers used(level.walls.size() * 2);
    for (const Wall& wall : level.walls) {
        used.insert(wall.start);
        used.insert(wall.end);
    }
    std::erase_if(level.points, [&](const PlanPoint& point) { return !used.contains(point.id); });
}

std::optional<Uuid> splitWall(Level& level, Uuid wallId) {
    const auto wall = std::find_if(level.walls.begin(), level.walls.end(),
                                   [&](const Wall& candidate) { return candidate.id == wallId; });
    if (wall == level.walls.end()) return std::nullopt;
    const auto ends = wallEnds(level, *wall);
    if (!ends || Vec2::distance(ends->first, ends->second) < wallLimits::minSplitLength) return std::nullopt;
    const std::size_t wallIndex = static_cast<std::size_t>(wall - level.walls.begin());
    const Vec2 middle = roundedToMillimetre(midpoint(ends->first, ends->second));
    level.points.push_back(PlanPoint::init(Uuid::random(), middle));
    const Uuid pointId = level.points.back().id;
    detail::cutWall(level, wallIndex, pointId);
    return pointId;
}

void updateWall(Level& level, Uuid wallId, const std::function<void(Wall&)>& change) {
    for (Wall& wall : level.walls) {
        if (wall.id != wallId) continue;
        change(wall);
        wall.thickness = clamped(wall.thickness, wallLimits::minThickness, wallLimits::maxThickness);
        wall.height = clamped(wall.height, wallLimits::minHeight, wallLimits::maxHeight);
        return;
    }
}

void addRectangleRoom(Level& level, Vec2 a, Vec2 b, double tolerance, double thickness) {
    if (!isFinite(a) || !isFinite(b) || !std::isfinite(thickness)) return;
    const Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    if (hi.x - lo.x < minRoomSide || hi.y - lo.y < minRoomSide) return;
    const std::array<Vec2, 4> corners{Vec2{lo.x, lo.y}, Vec2{hi.x, lo.y}, Vec2{hi.x, hi.y}, Vec2{lo.x, hi.y}};
    std::array<Uuid, 4> ids;
    for (std::size_t i = 0; i < corners.size(); ++i) ids[i] = *pointForPosition(level, corners[i], tolerance);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        addWall(level, ids[i], ids[(i + 1) % ids.size()], WallKind::partition, thickness, roomWallHeight);
    }
}

} // namespace tavrelo
