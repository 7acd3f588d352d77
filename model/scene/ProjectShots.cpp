/*
 * Works out the centre, extent, ground rectangle and height with which a project is shown. Each of
 * the first three has its own chain of fallbacks over the plot, the buildings and the points, so
 * one may come from the first storey and another from the current one. Where nothing is found,
 * defaults apply.
 */
#include "scene/ProjectShots.hpp"

#include <algorithm>

#include "geometry/Storeys.hpp"
#include "geometry/WallQueries.hpp"

namespace tavrelo::ProjectShots {

namespace {

std::optional<Box2> polygonBox(const std::vector<Vec2>& polygon) {
    std::optional<Box2> box;
    for (const Vec2& point : polygon) widenBox(box, point);
    return box;
}

double largerSide(const Box2& box) { return std::max(box.max.x - box.min.x, box.max.y - box.min.y); }

Vec2 middle(const Box2& box) { return {(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2}; }

} // namespace

Framing framing(const Project& project, const Level& level) {
    Framing result;
    std::optional<Box2> firstBuilding;
    if (!project.levels.empty()) firstBuilding = buildingBox(project.levels.front());
    const std::optional<Box2> levelBuilding = buildingBox(level);
    const std::optional<Box2> levelPoints = pointsBox(level);

    // The first storey's building comes before the current level, so changing storeys does not
    // move the centre while there is one.
    if (firstBuilding) {
        result.center = middle(*firstBuilding);
    } else if (levelPoints) {
        result.center = middle(*levelPoints);
    }

    const std::optional<OutdoorZone> plot = project.plotZone();
    const std::optional<Box2> plotBox = plot ? polygonBox(plot->polygon) : std::nullopt;
    // A plot without corners still takes this branch and gives 4, while the rectangle below falls
    // back on the house.
    if (plot) {
        result.size = std::max(4.0, plotBox ? largerSide(*plotBox) : 0.0);
    } else if (levelBuilding) {
        result.size = std::max(4.0, largerSide(*levelBuilding));
    } else if (levelPoints) {
        result.size = std::max(4.0, largerSide(*levelPoints));
    }

    if (plotBox) {
        result.min = plotBox->min;
        result.max = plotBox->max;
    } else {
        Box2 ground{{0, 0}, {10, 8}};
        if (firstBuilding) {
            ground = *firstBuilding;
        } else if (levelPoints) {
            ground = *levelPoints;
        }
        result.min = {ground.min.x - 1.2, ground.min.y - 1.2};
        result.max = {ground.max.x + 1.2, ground.max.y + 1.2};
    }

    if (!project.levels.empty()) {
        // The last level is taken as the highest; its elevation plus its ceiling height gives the
        // top.
        const std::size_t last = project.levels.size() - 1;
        result.height = levelElevation(project, last) + project.levels[last].ceilingHeight;
    }
    return result;
}

} // namespace tavrelo::ProjectShots
