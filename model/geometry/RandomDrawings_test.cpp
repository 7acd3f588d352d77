// Random drawings, seeded so that a failure names the drawing that shows it: the graph stays consistent after
// every edit, the indexed searches of addWall answer as plain scans of the lists would, and on grids the rooms
// tile exactly the area the outline encloses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "geometry/PointWelding.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/WallGraph.hpp"
#include "geometry/WallQueries.hpp"
#include "geometry/testing/PlanSketch.hpp"

namespace tavrelo {
namespace {

using testing::graphProblems;
using testing::uncutCrossings;
using ::testing::IsEmpty;

constexpr double pickTolerance = 0.15;
constexpr double weldTolerance = 0.01;

// The engine's output is fixed by the standard; the reductions below are ours, so every library draws alike.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
    // A position on a half-metre lattice, now and then a little off it, so that walls meet, cross, overlap
    // and pass near points.
    Vec2 position() {
        Vec2 p{0.5 * static_cast<double>(below(13)), 0.5 * static_cast<double>(below(13))};
        if (chance(20))
            p = p + Vec2{0.001 * static_cast<double>(below(200)), 0.001 * static_cast<double>(below(200))};
        return p;
    }

private:
    std::mt19937_64 engine_;
};

const Wall* anyWall(const Level& level, Dice& dice) {
    return level.walls.empty() ? nullptr : &level.walls[dice.below(level.walls.size())];
}

// One edit as the editor makes it; returns its name for the failure message.
std::string randomEdit(Level& level, Dice& dice) {
    switch (dice.below(8)) {
    case 0:
    case 1:
    case 2: {
        const auto a = pointForPosition(level, dice.position(), pickTolerance);
        const auto b = pointForPosition(level, dice.position(), pickTolerance);
        const auto kind = dice.chance(15) ? WallKind::fence : WallKind::bearing;
        addWall(level, *a, *b, kind, 0.2, 2.5);
        removeUnusedPoints(level); // the wall tool drops a point that no wall took
        return "draw a wall";
    }
    case 3:
        addRectangleRoom(level, dice.position(), dice.position(), pickTolerance, 0.1);
        return "add a room";
    case 4:
        if (const Wall* wall = anyWall(level, dice)) deleteWall(level, wall->id);
        return "delete a wall";
    case 5:
        if (const Wall* wall = anyWall(level, dice)) splitWall(level, wall->id);
        return "split a wall";
    case 6: {
        if (level.points.empty()) return "drag nothing";
        const Uuid id = level.points[dice.below(level.points.size())].id;
        movePoint(level, id, dice.position());
        weldMovedPoints(level, {id}, weldTolerance);
        return "drag a point";
    }
    default: {
        const Wall* wall = anyWall(level, dice);
        if (!wall) return "turn nothing";
        const Uuid id = wall->id;
        const auto moved = dice.chance(50)
                               ? rotateWall(level, id, 15.0 * static_cast<double>(dice.below(24)))
                               : setWallLength(level, id, 0.5 * static_cast<double>(dice.below(10)));
        if (!moved.empty()) weldMovedPoints(level, moved, weldTolerance);
        return "turn or stretch a wall";
    }
    }
}

TEST(RandomDrawings, EveryEditKeepsTheGraphConsistent) {
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        Dice dice(seed);
        Level level;
        for (int step = 0; step < 30; ++step) {
            const std::string edit = randomEdit(level, dice);
            ASSERT_THAT(graphProblems(level), IsEmpty())
                << "seed " << seed << ", step " << step << ": " << edit;
            for (const Room& room : rooms(level)) {
                ASSERT_GT(room.area, Room::minRoomArea) << "seed " << seed << ", step " << step;
                ASSERT_TRUE(std::isfinite(room.centroid.x) && std::isfinite(room.centroid.y));
            }
        }
    }
}

// The rules for placing a point and drawing a wall read plainly, scanning whole lists: what the indexed
// searches of the wall graph must answer alike.
namespace plain {

double clamp01(double t) {
    return !(t >= 0) ? 0 : (t > 1 ? 1 : t);
}

Uuid newPoint(Level& level, Vec2 p) {
    level.points.push_back(PlanPoint::init(Uuid::random(), p));
    return level.points.back().id;
}

// Cuts wall i at the point: it now ends there, and its second piece is appended. origins, when given, names
// for each wall the wall of the level before the edit it comes from.
void cut(Level& level, std::size_t i, const Uuid& id, std::vector<std::size_t>* origins) {
    Wall piece = level.walls[i];
    piece.id = Uuid::random();
    piece.start = id;
    level.walls[i].end = id;
    level.walls.push_back(piece);
    if (origins) origins->push_back((*origins)[i]);
}

bool joined(const Level& level, const Uuid& from, const Uuid& to) {
    return std::any_of(level.walls.begin(), level.walls.end(), [&](const Wall& wall) {
        return (wall.start == from && wall.end == to) || (wall.start == to && wall.end == from);
    });
}

Uuid pointForPosition(Level& level, Vec2 p, double tol, std::vector<std::size_t>* origins = nullptr) {
    if (const auto near = nearestPoint(level, p, tol)) return near->id;
    for (std::size_t i = 0; i < level.walls.size(); ++i) {
        const auto ends = wallEnds(level, level.walls[i]);
        if (!ends) continue;
        const auto [s, e] = *ends;
        const Vec2 d = e - s;
        const double l2 = d.x * d.x + d.y * d.y;
        if (!(l2 > 0)) continue;
        const double t = clamp01(((p.x - s.x) * d.x + (p.y - s.y) * d.y) / l2);
        if (!(t > 0 && t < 1)) continue;
        const Vec2 f = s + d * t;
        if (Vec2::distance(f, p) <= tol && Vec2::distance(f, s) > tol && Vec2::distance(f, e) > tol) {
            const Uuid id = newPoint(level, f);
            cut(level, i, id, origins);
            return id;
        }
    }
    return newPoint(level, p);
}

void addWall(Level& level, Uuid a, Uuid b) {
    const auto pa = pointPosition(level, a), pb = pointPosition(level, b);
    if (a == b || !pa || !pb) return;
    const Vec2 d = *pb - *pa;
    const double l2 = d.x * d.x + d.y * d.y;
    if (!(l2 > 0)) return;
    const auto crossProduct = [](Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; };
    std::vector<std::pair<Vec2, std::size_t>> crossings; // where, and which wall
    for (std::size_t i = 0; i < level.walls.size(); ++i) {
        const auto ends = wallEnds(level, level.walls[i]);
        if (!ends) continue;
        const Vec2 e = ends->second - ends->first, w = ends->first - *pa;
        const double den = crossProduct(d, e);
        if (!(std::fabs(den) > 1e-6)) continue;
        const double t = crossProduct(w, e) / den, u = crossProduct(w, d) / den;
        if (t > 1e-6 && t < 0.999999 && u >= -1e-6 && u <= 1.000001) crossings.push_back({*pa + d * t, i});
    }
    std::vector<std::size_t> origins(level.walls.size());
    for (std::size_t i = 0; i < origins.size(); ++i) origins[i] = i;
    std::vector<std::pair<double, Uuid>> cuts{{0, a}, {1, b}};
    for (const auto& [c, crossed] : crossings) {
        const Uuid id = plain::pointForPosition(level, c, 1e-4, &origins);
        cuts.push_back({((c.x - pa->x) * d.x + (c.y - pa->y) * d.y) / l2, id});
        // The crossed wall must pass through the point the crossing took: cut the nearest of its pieces
        // there, unless one of its pieces ends there already; a stretch another wall covers is not doubled.
        bool throughPoint = false;
        std::optional<std::size_t> nearest;
        double nearestDistance = 0;
        const Vec2 q = *pointPosition(level, id);
        for (std::size_t i = 0; i < level.walls.size(); ++i) {
            if (origins[i] != crossed) continue;
            const Wall& piece = level.walls[i];
            if (piece.start == id || piece.end == id) throughPoint = true;
            const auto [s, e] = *wallEnds(level, piece);
            const Vec2 v = e - s;
            const double t = ((q.x - s.x) * v.x + (q.y - s.y) * v.y) / (v.x * v.x + v.y * v.y);
            if (!(t > 0 && t < 1)) continue;
            const double distance = Vec2::distance(q, closestPointOnSegment(q, s, e).point);
            if (!nearest || distance < nearestDistance) {
                nearest = i;
                nearestDistance = distance;
            }
        }
        if (throughPoint || !nearest) continue;
        Wall& piece = level.walls[*nearest];
        const bool startCovered = joined(level, piece.start, id), endCovered = joined(level, id, piece.end);
        if (startCovered && !endCovered) piece.start = id;
        if (endCovered && !startCovered) piece.end = id;
        if (!startCovered && !endCovered) cut(level, *nearest, id, &origins);
    }
    for (const PlanPoint& point : level.points) {
        if (point.id == a || point.id == b) continue;
        const Vec2 q = point.position;
        const double t = clamp01(((q.x - pa->x) * d.x + (q.y - pa->y) * d.y) / l2);
        if (t > 1e-6 && t < 0.999999 && Vec2::distance(*pa + d * t, q) <= 1e-4) cuts.push_back({t, point.id});
    }
    std::stable_sort(cuts.begin(), cuts.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const Uuid from = cuts[i].second, to = cuts[i + 1].second;
        if (from != to && !joined(level, from, to))
            level.walls.push_back(Wall::init(Uuid::random(), from, to, 0.2, 2.5, WallKind::bearing));
    }
}

} // namespace plain

// The level with new ids replaced by the place their element takes, so that two edits that made the same
// changes compare equal.
std::vector<std::string> shape(const Level& level, const Level& before) {
    std::vector<std::string> lines;
    std::map<Uuid, std::size_t> firstIndex;
    for (std::size_t i = 0; i < level.points.size(); ++i) firstIndex.emplace(level.points[i].id, i);
    std::set<Uuid> oldWalls;
    for (const Wall& wall : before.walls) oldWalls.insert(wall.id);
    const auto pointName = [&](const Uuid& id) {
        const auto found = firstIndex.find(id);
        return found == firstIndex.end() ? std::string("?") : std::to_string(found->second);
    };
    for (const PlanPoint& point : level.points) {
        lines.push_back(std::to_string(point.position.x) + "," + std::to_string(point.position.y));
    }
    for (const Wall& wall : level.walls) {
        const bool old = oldWalls.contains(wall.id);
        lines.push_back((old ? wall.id.toString() : std::string("new")) + " " + pointName(wall.start) + "-" +
                        pointName(wall.end) + " " + std::string(rawValue(wall.kind)) +
                        (wall.paint ? *wall.paint : ""));
    }
    return lines;
}

TEST(RandomDrawings, IndexedSearchesAnswerAsPlainScans) {
    for (std::uint64_t seed = 1; seed <= 120; ++seed) {
        Dice dice(seed);
        Level level;
        for (int step = 0; step < 25; ++step) {
            // Positions on the lattice, or off it by steps of 0.05 mm, so that crossings land near the
            // tolerances of points and wall ends.
            const auto position = [&] {
                Vec2 p = dice.position();
                if (dice.chance(30))
                    p = p + Vec2{0.00005 * static_cast<double>(dice.below(5)),
                                 0.00005 * static_cast<double>(dice.below(5))};
                return p;
            };
            const Level before = level;
            Level expected = level;
            const Vec2 from = position(), to = position();
            const Uuid a = plain::pointForPosition(expected, from, pickTolerance);
            const Uuid b = plain::pointForPosition(expected, to, pickTolerance);
            plain::addWall(expected, a, b);
            const Uuid fastA = *pointForPosition(level, from, pickTolerance);
            const Uuid fastB = *pointForPosition(level, to, pickTolerance);
            addWall(level, fastA, fastB, WallKind::bearing, 0.2, 2.5);
            ASSERT_EQ(shape(level, before), shape(expected, before)) << "seed " << seed << ", step " << step;
            ASSERT_THAT(uncutCrossings(level), IsEmpty()) << "seed " << seed << ", step " << step;
            if (dice.chance(20)) removeUnusedPoints(level);
        }
    }
}

// Walls drawn as the wall tool draws them, densely on the editor's 0.1 m grid: each end the point under the
// pick, the kind's own size, then the points no wall took dropped. However near two crossings fall, every
// crossing stays a shared point.
TEST(RandomDrawings, DenseDrawingsCutEveryCrossing) {
    constexpr WallKind kinds[] = {WallKind::bearing, WallKind::partition, WallKind::invisible};
    constexpr double picks[] = {0.01, 0.05, 0.1, 0.15};
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        Dice dice(seed);
        const double pick = picks[dice.below(std::size(picks))];
        const auto position = [&] {
            return Vec2{0.1 * static_cast<double>(dice.below(81)), 0.1 * static_cast<double>(dice.below(81))};
        };
        Level level;
        for (int step = 0; step < 8; ++step) {
            const Vec2 from = position(), to = position();
            const WallKind kind = kinds[dice.below(std::size(kinds))];
            const auto a = pointForPosition(level, from, pick);
            const auto b = pointForPosition(level, to, pick);
            const WallSize size = defaultSize(kind);
            addWall(level, *a, *b, kind, size.thickness, size.height);
            removeUnusedPoints(level);
            ASSERT_THAT(graphProblems(level), IsEmpty()) << "seed " << seed << ", step " << step;
            ASSERT_THAT(uncutCrossings(level), IsEmpty()) << "seed " << seed << ", step " << step;
        }
    }
}

// A W × H grid of cells, some of its inner lines drawn across the whole outline, every line in pieces drawn
// in a random order and direction, the whole turned and scaled so that the arithmetic is not exact.
struct GridDrawing {
    std::size_t width, height;
    std::vector<std::size_t> columns, rows; // inner lines drawn
    double scale, angle;

    Vec2 at(double i, double j) const {
        const double c = std::cos(angle), s = std::sin(angle);
        return {scale * (c * i - s * j) + 3, scale * (s * i + c * j) - 2};
    }
};

GridDrawing randomGrid(Dice& dice) {
    GridDrawing grid{2 + dice.below(6),
                     2 + dice.below(6),
                     {},
                     {},
                     0.3 + 0.1 * static_cast<double>(dice.below(15)),
                     std::numbers::pi / 180 * static_cast<double>(dice.below(90))};
    for (std::size_t i = 1; i < grid.width; ++i) {
        if (dice.chance(60)) grid.columns.push_back(i);
    }
    for (std::size_t j = 1; j < grid.height; ++j) {
        if (dice.chance(60)) grid.rows.push_back(j);
    }
    return grid;
}

struct Piece {
    Vec2 from, to;
};

// Each line cut at random lattice points into pieces.
std::vector<Piece> pieces(const GridDrawing& grid, Dice& dice) {
    std::vector<Piece> result;
    const auto addLine = [&](Vec2 start, Vec2 step, std::size_t cells) {
        std::size_t from = 0;
        for (std::size_t k = 1; k <= cells; ++k) {
            if (k < cells && dice.chance(60)) continue;
            const double a = static_cast<double>(from), b = static_cast<double>(k);
            const Vec2 p = grid.at(start.x + step.x * a, start.y + step.y * a);
            const Vec2 q = grid.at(start.x + step.x * b, start.y + step.y * b);
            result.push_back(dice.chance(50) ? Piece{p, q} : Piece{q, p});
            from = k;
        }
    };
    const double w = static_cast<double>(grid.width), h = static_cast<double>(grid.height);
    addLine({0, 0}, {1, 0}, grid.width);
    addLine({0, h}, {1, 0}, grid.width);
    addLine({0, 0}, {0, 1}, grid.height);
    addLine({w, 0}, {0, 1}, grid.height);
    for (const std::size_t i : grid.columns) addLine({static_cast<double>(i), 0}, {0, 1}, grid.height);
    for (const std::size_t j : grid.rows) addLine({0, static_cast<double>(j)}, {1, 0}, grid.width);
    for (std::size_t i = result.size(); i > 1; --i) std::swap(result[i - 1], result[dice.below(i)]);
    return result;
}

TEST(RandomDrawings, GridRoomsTileTheOutline) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Dice dice(seed);
        const GridDrawing grid = randomGrid(dice);
        Level level;
        for (const Piece& piece : pieces(grid, dice)) {
            const auto a = pointForPosition(level, piece.from, 0.05);
            const auto b = pointForPosition(level, piece.to, 0.05);
            addWall(level, *a, *b, WallKind::partition, 0.1, 2.5);
            ASSERT_THAT(graphProblems(level), IsEmpty()) << "seed " << seed;
            ASSERT_THAT(uncutCrossings(level), IsEmpty()) << "seed " << seed;
        }

        const auto found = rooms(level);
        const double enclosed = static_cast<double>(grid.width * grid.height) * grid.scale * grid.scale;
        EXPECT_EQ(found.size(), (grid.columns.size() + 1) * (grid.rows.size() + 1)) << "seed " << seed;
        EXPECT_NEAR(totalRoomArea(level), enclosed, 1e-9 * enclosed) << "seed " << seed;
        const std::size_t lattice = (grid.width + 1) * (grid.height + 1);
        EXPECT_LE(level.points.size(), lattice) << "seed " << seed; // crossings reuse the lattice points
    }
}

} // namespace
} // namespace tavrelo
