#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
        {"all corners on one line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{1, 2, 3}}},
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

} // namespace
} // namespace tavrelo
