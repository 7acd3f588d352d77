#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "geometry/PlanVectors.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/WallGraph.hpp"
#include "scene/Triangulation.hpp"

namespace tavrelo {
namespace {

using SceneBuilder::IndexTriple;
using SceneBuilder::triangulate;
using Triangles = std::vector<IndexTriple>;

std::vector<Vec2> reversed(std::vector<Vec2> polygon) {
    std::reverse(polygon.begin(), polygon.end());
    return polygon;
}

TEST(Triangulation, ClipsEarsInTheirOrder) {
    const std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<Vec2> triangle{{0, 0}, {1, 0}, {0, 1}};
    // An L with its notch at the top right; corner 3 lies on the edge of the first candidate ear, blocking
    // it.
    const std::vector<Vec2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // A rectangle with an extra corner in the middle of its bottom side.
    const std::vector<Vec2> flatCorner{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}};
    struct Case {
        const char* name;
        std::vector<Vec2> polygon;
        Triangles expected;
    };
    const std::vector<Case> cases{
        {"counter-clockwise triangle", triangle, {{0, 1, 2}}},
        {"clockwise triangle", reversed(triangle), {{2, 1, 0}}},
        {"counter-clockwise square", square, {{3, 0, 1}, {1, 2, 3}}},
        {"clockwise square", reversed(square), {{0, 3, 2}, {2, 1, 0}}},
        {"L shape", ell, {{0, 1, 2}, {0, 2, 3}, {5, 0, 3}, {3, 4, 5}}},
        {"collinear corner", flatCorner, {{4, 0, 1}, {4, 1, 2}, {2, 3, 4}}},
        {"all corners on one line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {}}, // a flat triple covers nothing
        {"two corners", {{0, 0}, {1, 0}}, {}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(triangulate(c.polygon), c.expected) << c.name;
}

double signedArea(Vec2 a, Vec2 b, Vec2 c) {
    return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

TEST(Triangulation, CoversAConcavePolygonWithCounterClockwiseTriangles) {
    // A comb: a 9 m by 1 m back with five teeth 1 m wide reaching 3 m further, 9 + 5 · 3 = 24 m².
    const std::vector<Vec2> comb{{0, 0}, {9, 0}, {9, 4}, {8, 4}, {8, 1}, {7, 1}, {7, 4},
                                 {6, 4}, {6, 1}, {5, 1}, {5, 4}, {4, 4}, {4, 1}, {3, 1},
                                 {3, 4}, {2, 4}, {2, 1}, {1, 1}, {1, 4}, {0, 4}};
    for (const auto& polygon : {comb, reversed(comb)}) {
        const Triangles triangles = triangulate(polygon);
        EXPECT_EQ(triangles.size(), polygon.size() - 2);
        double area = 0;
        for (const IndexTriple& t : triangles) {
            const double a = signedArea(polygon[t[0]], polygon[t[1]], polygon[t[2]]);
            EXPECT_GT(a, 0);
            area += a;
        }
        EXPECT_NEAR(area, 24, 1e-9);
    }
}

// Every triple turns counter-clockwise and the triangles hold the outline's area; what is wrong otherwise.
std::string coverageProblem(const std::vector<Vec2>& polygon, const Triangles& triangles) {
    double sum = 0;
    for (const IndexTriple& t : triangles) {
        const double a = signedArea(polygon[t[0]], polygon[t[1]], polygon[t[2]]);
        if (!(a > 0)) return "a triple that does not turn counter-clockwise";
        sum += a;
    }
    double area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        area += (p.x * q.y - q.x * p.y) / 2;
    }
    if (std::fabs(sum - std::fabs(area)) > 1e-9 * std::fabs(area))
        return "triangles of " + std::to_string(sum) + " m² for " + std::to_string(std::fabs(area)) + " m²";
    return {};
}

std::vector<Vec2> turned(std::vector<Vec2> polygon, double degrees) {
    for (Vec2& p : polygon) p = rotated(p, degrees);
    return polygon;
}

TEST(Triangulation, CoversOutlinesThatRunAlongAWallAndBack) {
    // A 4.5 m × 3 m room with a partition from (0, 1) to (2.5, 1): its outline goes out along the partition
    // and back, meeting (0, 1) twice.
    const std::vector<Vec2> partitioned{{0, 0}, {4.5, 0}, {4.5, 3}, {0, 3}, {0, 1}, {2.5, 1}, {0, 1}};
    // A partition with a bend, and a stub from a corner.
    const std::vector<Vec2> bent{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 2}, {2, 2}, {2, 3}, {2, 2}, {0, 2}};
    const std::vector<Vec2> fromCorner{{0, 0}, {1, 1}, {0, 0}, {3, 0}, {3, 3}, {0, 3}};
    // Two squares meeting at one corner.
    const std::vector<Vec2> pinched{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}};
    for (const auto& [name, polygon] : {std::pair{"partition", partitioned},
                                        {"bent partition", bent},
                                        {"stub from a corner", fromCorner},
                                        {"pinched", pinched}}) {
        for (const double degrees : {0.0, 17.0, 30.0, 143.0}) {
            for (const auto& outline : {turned(polygon, degrees), reversed(turned(polygon, degrees))}) {
                EXPECT_EQ(coverageProblem(outline, triangulate(outline)), "")
                    << name << ", " << degrees << "°";
            }
        }
    }
}

TEST(Triangulation, NeverEmitsAFlatOrClockwiseLastTriple) {
    // Outlines through every lattice corner on them, turned: the clipper keeps three corners of one side for
    // last. Three exactly collinear ones make a flat triple, dropped; the others stay as they were.
    const std::vector<Vec2> bar{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {2, 1}, {1, 1}, {0, 1}};
    EXPECT_EQ(triangulate(turned(bar, 45)), (Triangles{{7, 0, 1}, {7, 1, 2}, {7, 2, 3}, {7, 3, 4}}));
    // Three nearly collinear ones turn clockwise, reaching outside the outline over a corner the ears left.
    const std::vector<Vec2> polyomino{{-1, -1}, {0, -1}, {1, -1}, {2, -1}, {2, 0}, {2, 1},
                                      {1, 1},   {1, 2},  {0, 2},  {0, 1},  {0, 0}, {-1, 0}};
    for (const double degrees : {45.0, 134.0}) {
        const std::vector<Vec2> outline = turned(polyomino, degrees);
        EXPECT_EQ(coverageProblem(outline, triangulate(outline)), "") << degrees << "°";
    }
}

// Seeded random outlines; a failure names the kind and the seed.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
    double uniform(double low, double high) {
        return low + (high - low) * static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    }

private:
    std::mt19937_64 engine_;
};

std::vector<Vec2> convexOutline(Dice& dice) {
    std::vector<double> angles;
    for (std::size_t i = 0, n = 3 + dice.below(20); i < n; ++i)
        angles.push_back(dice.uniform(0, 2 * std::numbers::pi));
    std::sort(angles.begin(), angles.end());
    std::vector<Vec2> outline;
    const double radius = dice.uniform(0.5, 20);
    for (const double a : angles) outline.push_back({radius * std::cos(a) + 3, radius * std::sin(a) - 1});
    return outline;
}

std::vector<Vec2> starOutline(Dice& dice) {
    std::vector<Vec2> outline;
    const std::size_t n = 5 + dice.below(30);
    for (std::size_t i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        const double r = dice.uniform(0.3, 8);
        outline.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return outline;
}

std::vector<Vec2> combOutline(Dice& dice, std::optional<double> degrees = std::nullopt) {
    const std::size_t teeth = 1 + dice.below(12);
    const double width = dice.uniform(0.2, 2), gap = dice.uniform(0.2, 2), back = dice.uniform(0.2, 2);
    const double length = dice.uniform(0.5, 6);
    const double span = static_cast<double>(teeth) * (width + gap) - gap;
    std::vector<Vec2> outline{{0, 0}, {span, 0}};
    for (std::size_t i = teeth; i-- > 0;) {
        const double right = static_cast<double>(i) * (width + gap) + width, left = right - width;
        outline.push_back({right, back + length});
        outline.push_back({left, back + length});
        if (i > 0) {
            outline.push_back({left, back});
            outline.push_back({left - gap, back});
        }
    }
    return turned(outline, degrees ? *degrees : dice.uniform(0, 360));
}

// A polyomino grown cell by cell, its outline through every lattice corner on it (so with collinear corners),
// turned by any angle; none when it has a hole or cells meeting only at a corner.
std::optional<std::vector<Vec2>> polyominoOutline(Dice& dice, std::optional<double> degrees = std::nullopt) {
    std::set<std::pair<int, int>> cells{{0, 0}};
    for (std::size_t n = 1 + dice.below(12); cells.size() < n;) {
        auto cell = *std::next(cells.begin(), static_cast<std::ptrdiff_t>(dice.below(cells.size())));
        const int step = static_cast<int>(dice.below(4));
        cell.first += step == 0 ? 1 : step == 1 ? -1 : 0;
        cell.second += step == 2 ? 1 : step == 3 ? -1 : 0;
        cells.insert(cell);
    }
    // Counter-clockwise unit edges of the cells that border no other cell, by their start.
    std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> edges;
    std::size_t edgeCount = 0;
    for (const auto& [x, y] : cells) {
        const std::pair<int, int> corners[] = {{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}};
        const std::pair<int, int> across[] = {{x, y - 1}, {x + 1, y}, {x, y + 1}, {x - 1, y}};
        for (int k = 0; k < 4; ++k) {
            if (cells.contains(across[k])) continue;
            edges[corners[k]].push_back(corners[(k + 1) % 4]);
            ++edgeCount;
        }
    }
    std::vector<Vec2> outline;
    auto at = edges.begin()->first;
    for (std::size_t k = 0; k < edgeCount; ++k) {
        const auto& next = edges[at];
        if (next.size() != 1) return std::nullopt; // cells meeting at a corner
        outline.push_back({static_cast<double>(at.first), static_cast<double>(at.second)});
        at = next.front();
        if (at == edges.begin()->first && k + 1 < edgeCount) return std::nullopt; // a hole
    }
    return turned(outline, degrees ? *degrees : dice.uniform(0, 360));
}

// The rooms of a storey turned by any angle.
std::vector<std::vector<Vec2>> roomOutlines(const Level& level) {
    std::vector<std::vector<Vec2>> outlines;
    for (const Room& room : rooms(level)) outlines.push_back(room.polygon);
    return outlines;
}

void turnLevel(Level& level, double degrees) {
    for (PlanPoint& point : level.points) point.position = rotated(point.position, degrees);
}

void drawWall(Level& level, Vec2 from, Vec2 to) {
    const auto a = pointForPosition(level, from, 0.05);
    const auto b = pointForPosition(level, to, 0.05);
    if (a && b) addWall(level, *a, *b, WallKind::partition, 0.1, 2.5);
}

// A grid of cells with its outline whole and each inner unit wall left out now and then: rooms of many
// shapes, with walls standing into them.
std::vector<std::vector<Vec2>> gridPlanRooms(Dice& dice) {
    const int width = 2 + static_cast<int>(dice.below(5)), height = 2 + static_cast<int>(dice.below(5));
    const double cell = dice.uniform(0.6, 3);
    const auto at = [&](int i, int j) { return Vec2{cell * i, cell * j}; };
    Level level;
    for (int i = 0; i <= width; ++i) {
        for (int j = 0; j <= height; ++j) {
            const bool inner = i > 0 && i < width;
            if (j < height && (!inner || dice.below(100) < 55)) drawWall(level, at(i, j), at(i, j + 1));
            const bool innerRow = j > 0 && j < height;
            if (i < width && (!innerRow || dice.below(100) < 55)) drawWall(level, at(i, j), at(i + 1, j));
        }
    }
    turnLevel(level, dice.uniform(0, 360));
    return roomOutlines(level);
}

// A rectangle room from the room tool with one to three walls drawn into it from its sides.
std::vector<std::vector<Vec2>> roomWithStubs(Dice& dice) {
    const double w = dice.uniform(1, 8), h = dice.uniform(1, 8);
    Level level;
    addRectangleRoom(level, {0, 0}, {w, h}, 0.05, 0.1);
    for (std::size_t i = 0, n = 1 + dice.below(3); i < n; ++i) {
        const double along = dice.uniform(0.2, 0.8), depth = dice.uniform(0.1, 0.45);
        switch (dice.below(4)) {
        case 0:
            drawWall(level, {w * along, 0}, {w * along, h * depth});
            break;
        case 1:
            drawWall(level, {w, h * along}, {w * (1 - depth), h * along});
            break;
        case 2:
            drawWall(level, {w * along, h}, {w * along, h * (1 - depth)});
            break;
        default:
            drawWall(level, {0, h * along}, {w * depth, h * along});
            break;
        }
    }
    turnLevel(level, dice.uniform(0, 360));
    return roomOutlines(level);
}

// Ear clipping read plainly, on exact tests: the triples every simple outline with exact coordinates keeps.
Triangles plainEarClipping(const std::vector<Vec2>& polygon) {
    std::vector<std::size_t> ring(polygon.size());
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    double doubledArea = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        doubledArea += p.x * q.y - q.x * p.y;
    }
    if (doubledArea < 0) std::reverse(ring.begin(), ring.end());
    const auto turn = [](Vec2 a, Vec2 b, Vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    Triangles triangles;
    for (int pass = 0; ring.size() >= 4 && pass < 10000; ++pass) {
        bool clipped = false;
        for (std::size_t j = 0; j < ring.size() && !clipped; ++j) {
            const std::size_t p = ring[(j + ring.size() - 1) % ring.size()], c = ring[j],
                              n = ring[(j + 1) % ring.size()];
            const Vec2 a = polygon[p], b = polygon[c], d = polygon[n];
            if (turn(a, b, d) <= 1e-12) continue;
            const bool blocked = std::any_of(ring.begin(), ring.end(), [&](std::size_t k) {
                const Vec2 q = polygon[k];
                return k != p && k != c && k != n && turn(a, b, q) >= 0 && turn(b, d, q) >= 0 &&
                       turn(d, a, q) >= 0;
            });
            if (blocked) continue;
            triangles.push_back({p, c, n});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(j));
            clipped = true;
        }
        if (!clipped) ring.erase(ring.begin());
    }
    if (ring.size() == 3) triangles.push_back({ring[0], ring[1], ring[2]});
    return triangles;
}

TEST(Triangulation, SimpleOutlinesWithExactCoordinatesKeepTheirTriples) {
    std::size_t outlines = 0;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        Dice dice(seed);
        std::vector<std::vector<Vec2>> exact;
        if (auto polyomino = polyominoOutline(dice, 0)) exact.push_back(std::move(*polyomino));
        exact.push_back(combOutline(dice, 0));
        // A star along the eight compass directions, at whole distances.
        std::vector<Vec2> star;
        const Vec2 directions[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
        for (const Vec2 direction : directions)
            star.push_back(direction * static_cast<double>(1 + dice.below(8)));
        exact.push_back(star);
        for (const auto& outline : exact) {
            for (const auto& polygon : {outline, reversed(outline)}) {
                EXPECT_EQ(triangulate(polygon), plainEarClipping(polygon)) << "seed " << seed;
                ++outlines;
            }
        }
    }
    EXPECT_GT(outlines, 1000u);
}

TEST(Triangulation, RandomOutlinesOfEveryKindAreCovered) {
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        Dice dice(seed);
        std::vector<std::pair<std::string, std::vector<Vec2>>> outlines{
            {"convex", convexOutline(dice)}, {"star", starOutline(dice)}, {"comb", combOutline(dice)}};
        if (const auto polyomino = polyominoOutline(dice)) outlines.emplace_back("polyomino", *polyomino);
        for (auto& room : gridPlanRooms(dice)) outlines.emplace_back("room of a grid plan", std::move(room));
        for (auto& room : roomWithStubs(dice))
            outlines.emplace_back("room with walls into it", std::move(room));
        for (const auto& [kind, outline] : outlines) {
            for (const auto& polygon : {outline, reversed(outline)}) {
                ASSERT_EQ(coverageProblem(polygon, triangulate(polygon)), "") << kind << ", seed " << seed;
            }
        }
    }
}

} // namespace
} // namespace tavrelo
