#include <gtest/gtest.h>

#include <cmath>

#include "core/Ring.hpp"
#include "plan/AreaCut.hpp"

namespace tavrelo {
namespace {

const CanvasRect area{-100, -100, 1200, 800}; // x -100 ... 1100, y -100 ... 700

std::vector<Vec2> pointsOf(const CanvasPath& path) {
    std::vector<Vec2> points;
    for (const auto& e : path.elements()) {
        if (e.op != CanvasPath::Op::close) points.push_back(e.point);
    }
    return points;
}

double areaOf(const CanvasPath& path) {
    return std::abs(ringSignedArea(pointsOf(path)));
}

TEST(AreaCut, FillsKeepWhatLiesInTheArea) {
    const CanvasPath inside = CanvasPath::polygon({{0, 0}, {100, 0}, {50, 80}}, true);
    EXPECT_TRUE(withinArea(inside, area));
    EXPECT_EQ(pointsOf(*cutFill(inside, area)), pointsOf(inside));

    // A spike a million points long: in the area, its part between y = 100 and y = 700.
    const CanvasPath spike = CanvasPath::polygon({{100, 100}, {120, 100}, {110, 1e6 + 100}}, true);
    EXPECT_FALSE(withinArea(spike, area));
    const CanvasPath cut = *cutFill(spike, area);
    EXPECT_TRUE(withinArea(cut, area));
    const double narrowing = 600 / 1e6; // the width lost over 600 points of a 20-point base over a million
    EXPECT_NEAR(areaOf(cut), 600 * (20 + 20 * (1 - narrowing)) / 2, 1e-6);

    // A square around the whole area is the area.
    const CanvasPath around = CanvasPath().rect({-1e30, -1e30, 2e30, 2e30});
    EXPECT_NEAR(areaOf(*cutFill(around, area)), 1200.0 * 800, 1e-6);
    // A shape wholly outside leaves nothing; curves are not cut.
    EXPECT_TRUE(cutFill(CanvasPath::polygon({{5000, 0}, {6000, 0}, {5500, 50}}, true), area)->empty());
    EXPECT_FALSE(cutFill(CanvasPath::circle({0, 0}, 1e9), area).has_value());
}

TEST(AreaCut, StrokesKeepTheirVisiblePartExactlyAndWhereTheyStandAlongTheirLine) {
    const struct {
        const char* what;
        Vec2 from;
        Vec2 to;
        Vec2 first;
        Vec2 last;
        double along;
    } cases[] = {
        {"out to 1e26", {0, 50}, {1e26, 50}, {0, 50}, {1100, 50}, 0},
        // Cut from the far end, the visible part would round away to nothing.
        {"in from 1e26", {1e26, 50}, {0, 50}, {1100, 50}, {0, 50}, 1e26 - 1100},
        {"a diagonal in from 1e26", {1e26, 1e26}, {0, 0}, {700, 700}, {0, 0}, std::sqrt(2.0) * (1e26 - 700)},
        {"in from the left", {-1000, 10}, {500, 10}, {-100, 10}, {500, 10}, 900},
        {"across, both ends out", {-1e9, 300}, {1e9, 300}, {-100, 300}, {1100, 300}, 1e9 - 100},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        const auto runs = cutStroke(CanvasPath::segment(entry.from, entry.to), area, true);
        ASSERT_TRUE(runs.has_value());
        ASSERT_EQ(runs->size(), 1u);
        const std::vector<Vec2>& points = runs->front().points;
        EXPECT_NEAR(points.front().x, entry.first.x, 1e-9);
        EXPECT_NEAR(points.front().y, entry.first.y, 1e-9);
        EXPECT_NEAR(points.back().x, entry.last.x, 1e-9);
        EXPECT_NEAR(points.back().y, entry.last.y, 1e-9);
        EXPECT_NEAR(runs->front().along, entry.along, std::abs(entry.along) * 1e-12);
        EXPECT_FALSE(runs->front().closed);
    }
}

TEST(AreaCut, AClosedOutlineKeepsTheJoinAtItsFirstPointWhenAsked) {
    // A triangle from (0, 0) out past the right edge and back.
    const CanvasPath outline = CanvasPath::polygon({{0, 0}, {5000, 100}, {0, 200}}, true);
    const auto joined = *cutStroke(outline, area, true);
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined.front().points.size(), 4u); // in from the edge, (0, 200), (0, 0), out to the edge
    EXPECT_EQ(joined.front().points[2], (Vec2{0, 0}));
    const auto apart = *cutStroke(outline, area, false);
    EXPECT_EQ(apart.size(), 2u);
    EXPECT_EQ(apart.front().along, 0);
    // A whole outline inside stays closed and whole.
    const auto whole = *cutStroke(CanvasPath::polygon({{0, 0}, {10, 0}, {0, 10}}, true), area, true);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_TRUE(whole.front().closed);
    EXPECT_EQ(whole.front().points.size(), 3u);
}

} // namespace
} // namespace tavrelo
