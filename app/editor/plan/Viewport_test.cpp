// The placement's pure functions on their edge cases: the fit, the pinch, the scale bar's length, the centre.

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

#include "plan/Viewport.hpp"

namespace tavrelo {
namespace {

struct FitCase {
    const char* name;
    std::optional<Box2> bounds;
    ViewSize size;
    double bottomInset;
    Viewport expected;
};

TEST(FitViewport, FramesTheBoundsOrFallsBackToTheCentre) {
    const FitCase cases[] = {
        // 1120 × 694 available: the height decides (694 / 9), the box centred across.
        {"house", Box2{{0, 0}, {12, 9}}, {1200, 800}, 0, {694.0 / 9, {40 + (1120 - 12 * 694.0 / 9) / 2, 66}}},
        // The bottom inset takes 150 more points off the height.
        {"inset", Box2{{0, 0}, {12, 9}}, {1200, 800}, 150, {544.0 / 9, {40 + (1120 - 12 * 544.0 / 9) / 2, 66}}},
        {"nothing", std::nullopt, {1200, 800}, 0, {40, {600, 400}}},
        // A single point is a 1 m box from its minimum, at most 200 points per metre.
        {"point", Box2{{3, 2}, {3, 2}}, {1200, 800}, 0, {200, {40 + (1120 - 200) / 2.0 - 600, 66 + (694 - 200) / 2.0 - 400}}},
        // Points on one line: the narrow axis is a metre wide.
        {"line", Box2{{0, 5}, {10, 5}}, {1200, 800}, 0, {112, {40, 66 + (694 - 112) / 2.0 - 5 * 112}}},
        // A very large plan stays at 8 points per metre, overflowing.
        {"huge", Box2{{0, 0}, {1000, 1000}}, {1200, 800}, 0, {8, {40 + (1120 - 8000) / 2.0, 66 + (694 - 8000) / 2.0}}},
        // 120 points wide leaves exactly 40: not enough.
        {"narrow", Box2{{0, 0}, {12, 9}}, {120, 800}, 0, {40, {60, 400}}},
        {"low", Box2{{0, 0}, {12, 9}}, {1200, 146}, 0, {40, {600, 73}}},
        {"just wide enough", Box2{{0, 0}, {1, 1}}, {120.5, 800}, 0, {40.5, {40, 66 + (694 - 40.5) / 2}}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Viewport fitted = fitViewport(c.bounds, c.size, c.bottomInset);
        EXPECT_NEAR(fitted.scale, c.expected.scale, 1e-9);
        EXPECT_NEAR(fitted.offset.x, c.expected.offset.x, 1e-9);
        EXPECT_NEAR(fitted.offset.y, c.expected.offset.y, 1e-9);
    }
}

TEST(FitViewport, MakesRoomForTheOuterDimensionsOnlyWhereTheyWouldReachTheCornerControls) {
    const Box2 building{{0, 0}, {12, 9}};
    const Box2 plotAbove{{0, -5}, {12, 9}}; // a plot 5 m deep north of the building
    struct Case {
        const char* name;
        Box2 bounds;
        ViewSize size;
        double bottomInset;
        Viewport expected;
    };
    const Case cases[] = {
        // The width line would stand at 44, under the storey menu: the top margin grows by 30 to 96.
        {"a storey alone at 800 × 600 over the panel", building, {800, 600}, 150,
         {314.0 / 9, {40 + (720 - 12 * 314.0 / 9) / 2, 96}}},
        // The building's foot would reach the bottom controls' band (434 and below) as well.
        {"a storey alone at 800 × 500, no panel", building, {800, 500}, 0,
         {338.0 / 9, {40 + (720 - 12 * 338.0 / 9) / 2, 96}}},
        // The plot keeps the width line low enough; only the foot of the height line needs the bottom band.
        {"a plot above, no panel", plotAbove, {800, 500}, 0,
         {368.0 / 14, {40 + (720 - 12 * 368.0 / 14) / 2, 66 + 5 * 368.0 / 14}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Viewport fitted = fitViewport(c.bounds, c.size, c.bottomInset, building);
        EXPECT_NEAR(fitted.scale, c.expected.scale, 1e-9);
        EXPECT_NEAR(fitted.offset.x, c.expected.offset.x, 1e-9);
        EXPECT_NEAR(fitted.offset.y, c.expected.offset.y, 1e-9);
        // Clear of the top controls' band, and of the bottom one unless the panel's inset keeps it away.
        EXPECT_GE(fitted.toScreen(building.min).y - PlanFit::outerDimensionRoom, PlanFit::marginTop - 1e-9);
        EXPECT_LE(fitted.toScreen(building.max).y, c.size.height - PlanFit::bottomControlsBand + 1e-9);
    }

    // Already clear (a plot all round at 1200 × 800), or no room to spare (a view 150 high): the plain fit.
    const Box2 plot{{-5, -5}, {15, 13}};
    EXPECT_EQ(fitViewport(plot, {1200, 800}, 0, building), fitViewport(plot, {1200, 800}, 0));
    EXPECT_EQ(fitViewport(building, {200, 150}, 0, building), fitViewport(building, {200, 150}, 0));
}

struct PinchCase {
    const char* name;
    Viewport base;
    double magnification;
    double expectedScale;
};

TEST(PinchedViewport, ZoomsByAPowerAboutTheAnchorWithinItsLimits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const PinchCase cases[] = {
        {"double", {50, {100, 80}}, 2, 50 * std::pow(2, 1.6)},
        {"half", {50, {100, 80}}, 0.5, 50 * std::pow(0.5, 1.6)},
        {"one", {50, {100, 80}}, 1, 50},
        {"down to the floor", {8, {0, 0}}, 0.01, 4},
        {"up to the ceiling", {300, {0, 0}}, 3, 400},
        {"zero is ignored", {50, {100, 80}}, 0, 50},
        {"negative is ignored", {50, {100, 80}}, -1, 50},
        {"not a number is ignored", {50, {100, 80}}, nan, 50},
        {"infinity is ignored", {50, {100, 80}}, infinity, 50},
    };
    const Vec2 anchor{400, 300};
    for (const PinchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Viewport zoomed = pinchedViewport(c.base, c.magnification, anchor);
        EXPECT_NEAR(zoomed.scale, c.expectedScale, 1e-9);
        // The plan point under the anchor stays under it.
        const Vec2 before = c.base.toPlan(anchor);
        const Vec2 after = zoomed.toScreen(before);
        EXPECT_NEAR(after.x, anchor.x, 1e-9);
        EXPECT_NEAR(after.y, anchor.y, 1e-9);
    }
}

TEST(ScaleBarLength, TakesTheFirstLengthOfTwentyEightPoints) {
    const std::pair<double, double> cases[] = {
        {400, 0.25}, {112, 0.25}, {111.9, 0.5}, {56, 0.5}, {55.9, 1}, {28, 1},
        {27.9, 2},   {14, 2},     {8, 5},       {5.6, 5},  {4, 10},   {1.4, 20}, {1.39, 50},
    };
    for (const auto& [scale, length] : cases) {
        EXPECT_EQ(scaleBarLength(scale), length) << "at " << scale << " points per metre";
    }
}

TEST(ViewportMapping, PanPlanCentreAndRoundTrip) {
    const Viewport viewport{40, {100, 50}};
    const Vec2 plan{2.5, -1};
    const Vec2 screen = viewport.toScreen(plan);
    EXPECT_EQ(screen, (Vec2{200, 10}));
    EXPECT_EQ(viewport.toPlan(screen), plan);
    const Viewport panned = pannedViewport(viewport, {30, -20});
    EXPECT_EQ(panned.scale, 40);
    EXPECT_EQ(panned.offset, (Vec2{130, 30}));
    // The view's centre (600, 400) lies (500, 350) points from the origin: 12.5 m by 8.75 m.
    EXPECT_EQ(planCenter(viewport, {1200, 800}), (Vec2{12.5, 8.75}));
}

} // namespace
} // namespace tavrelo
