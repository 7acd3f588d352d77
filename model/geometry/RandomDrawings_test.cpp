// Random drawings, seeded so that a failure names the drawing that shows it: the graph stays consistent after
// every edit, and on grids the rooms tile exactly the area the outline encloses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "geometry/PointWelding.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/WallGraph.hpp"
#include "geometry/testing/PlanSketch.hpp"

namespace tavrelo {
namespace {

using testing::graphProblems;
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
        if (chance(20)) p = p + Vec2{0.001 * static_cast<double>(below(200)), 0.001 * static_cast<double>(below(200))};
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
    case 3: addRectangleRoom(level, dice.position(), dice.position(), pickTolerance, 0.1); return "add a room";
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
        const auto moved = dice.chance(50) ? rotateWall(level, id, 15.0 * static_cast<double>(dice.below(24)))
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
            ASSERT_THAT(graphProblems(level), IsEmpty()) << "seed " << seed << ", step " << step << ": " << edit;
            for (const Room& room : rooms(level)) {
                ASSERT_GT(room.area, Room::minRoomArea) << "seed " << seed << ", step " << step;
                ASSERT_TRUE(std::isfinite(room.centroid.x) && std::isfinite(room.centroid.y));
            }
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
    GridDrawing grid{2 + dice.below(6), 2 + dice.below(6), {}, {}, 0.3 + 0.1 * static_cast<double>(dice.below(15)),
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
