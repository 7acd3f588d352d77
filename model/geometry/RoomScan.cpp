#include "geometry/RoomScan.hpp"

#include "core/Angles.hpp"
#include "core/Rounding.hpp"
#include "geometry/OpeningPlacement.hpp"
#include "geometry/PlanMath.hpp"
#include "geometry/PlanVectors.hpp"
#include "geometry/WallGraph.hpp"
#include "geometry/WallQueries.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace tavrelo {

namespace {

constexpr double shortestWall = 0.2;    // metres; shorter scanned walls are scraps
constexpr double weldRadius = 0.3;      // metres within which wall ends become one point
constexpr double gapReach = 1.5;        // metres across which two open ends are joined
constexpr double extensionReach = 2.0;  // metres each wall may grow to meet the other at their crossing
constexpr double parallelSine = 0.2;    // walls nearer parallel than this sine meet halfway instead
constexpr double squaringSlack = 0.15;  // metres by which a wall's ends may differ and still be squared
constexpr double pointTolerance = 0.02; // metres within which two welded points become one plan point
constexpr double openingReach = 0.5;    // metres from a scanned opening to the wall that takes it
constexpr double lowestCeiling = 2.0;
constexpr double highestCeiling = 5.0;
constexpr double wallThickness = 0.2;

struct KeptWall {
    Vec2 a;
    Vec2 b;
    double height;
};

struct Cluster {
    Vec2 position;
    int count;
};

// The welded scan: clusters of wall ends, and for each kept wall the clusters of its two ends.
struct ScanGraph {
    std::vector<Cluster> clusters;
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
};

std::vector<KeptWall> keptWalls(const std::vector<ScannedWall>& walls) {
    std::vector<KeptWall> kept;
    for (const ScannedWall& wall : walls) {
        if (!isFinite(wall.a) || !isFinite(wall.b) || !std::isfinite(wall.height)) continue;
        if (Vec2::distance(wall.a, wall.b) >= shortestWall) kept.push_back({wall.a, wall.b, wall.height});
    }
    return kept;
}

// The direction of the first longest wall, in degrees from east.
double longestWallDegrees(const std::vector<KeptWall>& walls) {
    const KeptWall* longest = &walls.front();
    for (const KeptWall& wall : walls) {
        if (Vec2::distance(wall.a, wall.b) > Vec2::distance(longest->a, longest->b)) longest = &wall;
    }
    const Vec2 d = longest->b - longest->a;
    return toDegrees(std::atan2(d.y, d.x));
}

std::size_t weldEnd(std::vector<Cluster>& clusters, Vec2 end) {
    for (std::size_t i = 0; i < clusters.size(); ++i) {
        Cluster& cluster = clusters[i];
        if (Vec2::distance(cluster.position, end) <= weldRadius) {
            cluster.position = (cluster.position * cluster.count + end) * (1.0 / (cluster.count + 1));
            ++cluster.count;
            return i;
        }
    }
    clusters.push_back({end, 1});
    return clusters.size() - 1;
}

ScanGraph weldEnds(const std::vector<KeptWall>& walls) {
    ScanGraph graph;
    for (const KeptWall& wall : walls) {
        const std::size_t a = weldEnd(graph.clusters, wall.a);
        const std::size_t b = weldEnd(graph.clusters, wall.b);
        graph.pairs.emplace_back(a, b);
    }
    return graph;
}

std::vector<int> endCounts(const ScanGraph& graph) {
    std::vector<int> counts(graph.clusters.size(), 0);
    for (const auto& [a, b] : graph.pairs) {
        ++counts[a];
        ++counts[b];
    }
    return counts;
}

bool joined(const ScanGraph& graph, std::size_t i, std::size_t j) {
    return std::any_of(graph.pairs.begin(), graph.pairs.end(), [&](const auto& pair) {
        return (pair.first == i && pair.second == j) || (pair.first == j && pair.second == i);
    });
}

// The two nearest open ends within reach that no wall joins already; the first found among equals.
std::optional<std::pair<std::size_t, std::size_t>> nearestGap(const ScanGraph& graph) {
    const std::vector<int> counts = endCounts(graph);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] == 1) open.push_back(i);
    }
    std::optional<std::pair<std::size_t, std::size_t>> best;
    double bestDistance = 0;
    for (std::size_t m = 0; m < open.size(); ++m) {
        for (std::size_t n = m + 1; n < open.size(); ++n) {
            const std::size_t i = open[m], j = open[n];
            const double distance = Vec2::distance(graph.clusters[i].position, graph.clusters[j].position);
            if (distance <= gapReach && (!best || distance < bestDistance) && !joined(graph, i, j)) {
                best = std::pair{i, j};
                bestDistance = distance;
            }
        }
    }
    return best;
}

// The far end of the one wall that ends at this open end.
Vec2 farEnd(const ScanGraph& graph, std::size_t cluster) {
    for (const auto& [a, b] : graph.pairs) {
        if (a == cluster) return graph.clusters[b].position;
        if (b == cluster) return graph.clusters[a].position;
    }
    return graph.clusters[cluster].position;
}

// Where two open ends meet: where their walls cross when they are far from parallel and the crossing is near
// both ends, else halfway between them.
Vec2 meetingPoint(const ScanGraph& graph, std::size_t i, std::size_t j) {
    const Vec2 pi = graph.clusters[i].position, pj = graph.clusters[j].position;
    const Vec2 oi = farEnd(graph, i), oj = farEnd(graph, j);
    const Vec2 d1 = pi - oi, d2 = pj - oj;
    const double c = cross(d1, d2);
    if (std::abs(c) > parallelSine * d1.length() * d2.length()) {
        const Vec2 crossing = oi + d1 * (cross(oj - oi, d2) / c);
        if (Vec2::distance(crossing, pi) <= extensionReach && Vec2::distance(crossing, pj) <= extensionReach)
            return crossing;
    }
    return midpoint(pi, pj);
}

void closeGaps(ScanGraph& graph) {
    for (std::size_t round = 0; round < graph.pairs.size(); ++round) {
        const auto gap = nearestGap(graph);
        if (!gap) return;
        const auto [i, j] = *gap;
        graph.clusters[i].position = meetingPoint(graph, i, j);
        for (auto& [a, b] : graph.pairs) {
            if (a == j) a = i;
            if (b == j) b = i;
        }
    }
}

void squareWalls(ScanGraph& graph) {
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [i, j] : graph.pairs) {
            if (i == j) continue;
            Vec2& p = graph.clusters[i].position;
            Vec2& q = graph.clusters[j].position;
            if (std::abs(p.x - q.x) < squaringSlack)
                p.x = q.x = (p.x + q.x) / 2;
            else if (std::abs(p.y - q.y) < squaringSlack)
                p.y = q.y = (p.y + q.y) / 2;
        }
    }
}

// Clusters that a closed gap emptied stay out of the plan: as plan points they would cut the walls that were
// extended through their old place.
std::vector<bool> usedClusters(const ScanGraph& graph) {
    std::vector<bool> used(graph.clusters.size(), false);
    for (const auto& [a, b] : graph.pairs)
        used[a] = used[b] = true;
    return used;
}

Vec2 lowestCorner(const ScanGraph& graph, const std::vector<bool>& used) {
    std::optional<Vec2> corner;
    for (std::size_t i = 0; i < graph.clusters.size(); ++i) {
        const Vec2 p = graph.clusters[i].position;
        if (!used[i] || !isFinite(p)) continue;
        corner = corner ? Vec2{std::min(corner->x, p.x), std::min(corner->y, p.y)} : p;
    }
    return corner.value_or(Vec2{});
}

// The median height of the kept walls, to the centimetre, within a storey's bounds.
double scannedCeilingHeight(const std::vector<KeptWall>& walls) {
    std::vector<double> heights;
    for (const KeptWall& wall : walls)
        heights.push_back(wall.height);
    std::sort(heights.begin(), heights.end());
    return std::clamp(roundToCentimetre(heights[heights.size() / 2]), lowestCeiling, highestCeiling);
}

void addScannedOpening(Level& level, const ScannedOpening& scanned, Vec2 position) {
    const auto id =
        addOpening(level, scanned.isDoor ? OpeningKind::door : OpeningKind::window, position, openingReach);
    if (!id) return;
    const auto placed = std::find_if(level.openings.begin(), level.openings.end(),
                                     [&](const Opening& opening) { return opening.id == *id; });
    const Opening added = *placed;
    placed->width = std::max(roundToCentimetre(scanned.width), 0.4);
    placed->height = std::max(roundToCentimetre(scanned.height), 0.3);
    placed->sill =
        (scanned.isDoor || !(scanned.sill > 0)) ? 0 : std::max(roundToCentimetre(scanned.sill), 0.0);

    // A scanned size that the wall cannot hold as measured is not trusted: the opening keeps the size it was
    // added with rather than being narrowed to the wall.
    const auto wall = wallOfOpening(level, placed->wallID);
    const bool fitsAsScanned = std::isfinite(placed->width) && std::isfinite(placed->height) &&
                               std::isfinite(placed->sill) && wall &&
                               placed->width <= wallLength(level, *wall) - 2 * openingEndMargin;
    const auto index = static_cast<std::size_t>(placed - level.openings.begin());
    if (!fitsAsScanned || !fitOpeningToWall(level, index)) level.openings[index] = added;
}

} // namespace

Level initFromScan(const std::vector<ScannedWall>& walls, const std::vector<ScannedOpening>& openings,
                   const std::string& name) {
    Level level = Level::init(Uuid::random(), name, {}, {}, {}, {}, {}, Level::defaultCeilingHeight);
    std::vector<KeptWall> kept = keptWalls(walls);
    if (kept.empty()) return level;

    const double turn = -longestWallDegrees(kept);
    for (KeptWall& wall : kept) {
        wall.a = rotated(wall.a, turn);
        wall.b = rotated(wall.b, turn);
    }
    ScanGraph graph = weldEnds(kept);
    closeGaps(graph);
    squareWalls(graph);

    const std::vector<bool> used = usedClusters(graph);
    const Vec2 corner = lowestCorner(graph, used);
    const auto toPlan = [&](Vec2 turned) {
        const Vec2 p = turned - corner;
        return Vec2{roundToCentimetre(p.x), roundToCentimetre(p.y)};
    };

    std::vector<std::optional<Uuid>> pointIds(graph.clusters.size());
    for (std::size_t i = 0; i < graph.clusters.size(); ++i) {
        if (used[i])
            pointIds[i] = pointForPosition(level, toPlan(graph.clusters[i].position), pointTolerance);
    }
    for (const auto& [a, b] : graph.pairs) {
        // A point is missing only where a far-flung scan overflowed to a number that is not finite.
        if (pointIds[a] && pointIds[b] && *pointIds[a] != *pointIds[b])
            addWall(level, *pointIds[a], *pointIds[b], WallKind::bearing, wallThickness,
                    Level::defaultCeilingHeight);
    }

    level.ceilingHeight = scannedCeilingHeight(kept);
    for (Wall& wall : level.walls)
        wall.height = level.ceilingHeight;

    for (const ScannedOpening& opening : openings) {
        addScannedOpening(level, opening, toPlan(rotated(opening.center, turn)));
    }
    removeUnusedPoints(level);
    return level;
}

} // namespace tavrelo
