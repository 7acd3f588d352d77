#include "plan/BadgePlacement.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace tavrelo {
namespace {

// Between a badge moved aside and what it makes way for.
constexpr double slideGap = 4;

bool overlapsAny(const CanvasRect& rect, const std::vector<CanvasRect>& others) {
    return std::any_of(others.begin(), others.end(),
                       [&](const CanvasRect& other) { return rect.overlaps(other); });
}

bool inside(const CanvasRect& rect, const CanvasRect& pane) {
    return rect.x >= pane.x && rect.y >= pane.y && rect.x + rect.width <= pane.x + pane.width &&
           rect.y + rect.height <= pane.y + pane.height;
}

// Hidden (out of the pane, under a control) weighs most, then the dimensions, then an earlier badge.
int hindrance(const CanvasRect& rect, const BadgeSurroundings& around) {
    int weight = 0;
    if (!inside(rect, around.pane)) weight += 8;
    if (overlapsAny(rect, around.covered)) weight += 8;
    if (overlapsAny(rect, around.dimensions)) weight += 4;
    if (overlapsAny(rect, around.badges)) weight += 2;
    return weight;
}

// Moved along the wall (across for a wall that runs east–west, down for one that runs north–south) past what
// it meets, away from the middle of each; none when that would leave the piece's middle beyond its ends.
std::optional<CanvasRect> slidClear(CanvasRect rect, bool vertical, const BadgeSurroundings& around) {
    std::vector<CanvasRect> obstacles = around.covered;
    obstacles.insert(obstacles.end(), around.dimensions.begin(), around.dimensions.end());
    obstacles.insert(obstacles.end(), around.badges.begin(), around.badges.end());
    const double start = vertical ? rect.y : rect.x;
    const double size = vertical ? rect.height : rect.width;
    double& position = vertical ? rect.y : rect.x;
    // Each step clears one obstacle; a few are enough beside one wall.
    for (int step = 0; step < 4; ++step) {
        const auto met = std::find_if(obstacles.begin(), obstacles.end(),
                                      [&](const CanvasRect& obstacle) { return rect.overlaps(obstacle); });
        if (met == obstacles.end()) break;
        const double metPosition = vertical ? met->y : met->x;
        const double metSize = vertical ? met->height : met->width;
        if (position + size / 2 >= metPosition + metSize / 2) {
            position = metPosition + metSize + slideGap;
        } else {
            position = metPosition - slideGap - size;
        }
    }
    if (std::abs(position - start) > size / 2) return std::nullopt;
    return rect;
}

// Moved further out on its side of the wall (away from the wall) past the outer dimensions it meets; none
// when it meets none.
std::optional<CanvasRect> steppedPast(CanvasRect rect, Vec2 outwards,
                                      const std::vector<CanvasRect>& dimensions) {
    bool stepped = false;
    for (int step = 0; step < 2; ++step) {
        const auto met = std::find_if(dimensions.begin(), dimensions.end(),
                                      [&](const CanvasRect& band) { return rect.overlaps(band); });
        if (met == dimensions.end()) break;
        if (outwards.y < 0) rect.y = met->y - slideGap - rect.height;
        if (outwards.y > 0) rect.y = met->y + met->height + slideGap;
        if (outwards.x < 0) rect.x = met->x - slideGap - rect.width;
        if (outwards.x > 0) rect.x = met->x + met->width + slideGap;
        stepped = true;
    }
    if (!stepped) return std::nullopt;
    return rect;
}

double clampedInto(double position, double size, double start, double length) {
    return std::max(start, std::min(position, start + length - size));
}

CanvasRect pushedInside(CanvasRect rect, const CanvasRect& pane) {
    rect.x = clampedInto(rect.x, rect.width, pane.x, pane.width);
    rect.y = clampedInto(rect.y, rect.height, pane.y, pane.height);
    return rect;
}

} // namespace

Vec2 besideWall(Vec2 midpoint, bool vertical) {
    return vertical ? Vec2{midpoint.x + 34, midpoint.y} : Vec2{midpoint.x, midpoint.y - 22};
}

Vec2 placeBadgeBesideWall(Vec2 midpoint, bool vertical, CanvasSize badge, const BadgeSurroundings& around) {
    const Vec2 usual = besideWall(midpoint, vertical);
    const Vec2 other = midpoint * 2 - usual;
    const CanvasRect sides[] = {CanvasRect::centredOn(usual, badge.width, badge.height),
                                CanvasRect::centredOn(other, badge.width, badge.height)};
    std::vector<CanvasRect> candidates(std::begin(sides), std::end(sides));
    for (const CanvasRect& side : sides) {
        if (const auto slid = slidClear(side, vertical, around)) candidates.push_back(*slid);
    }
    for (const auto& [side, outwards] :
         {std::pair{sides[0], usual - midpoint}, std::pair{sides[1], other - midpoint}}) {
        if (const auto stepped = steppedPast(side, outwards, around.dimensions))
            candidates.push_back(*stepped);
    }
    // A badge follows its piece out of the pane: pushed in only while the piece's middle is in sight.
    if (around.pane.contains(midpoint)) {
        for (const CanvasRect& side : sides) candidates.push_back(pushedInside(side, around.pane));
    }
    const CanvasRect* best = nullptr;
    int bestWeight = std::numeric_limits<int>::max();
    for (const CanvasRect& candidate : candidates) {
        const int weight = hindrance(candidate, around);
        if (weight < bestWeight) {
            best = &candidate;
            bestWeight = weight;
        }
    }
    return {best->x + best->width / 2, best->y + best->height / 2};
}

} // namespace tavrelo
