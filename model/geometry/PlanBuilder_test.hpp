#pragma once
// Small storeys for the geometry tests, built point by point and wall by wall.

#include <stdexcept>

#include "document/Level.hpp"
#include "geometry/WallQueries.hpp"

namespace tavrelo::testing {

struct PlanBuilder {
    Level level = Level::init(Uuid::random(), "Test", {}, {}, {}, {}, {}, Level::defaultCeilingHeight);

    // The point at exactly this position, made when there is none yet.
    Uuid point(Vec2 position) {
        for (const PlanPoint& point : level.points) {
            if (point.position == position) return point.id;
        }
        level.points.push_back(PlanPoint::init(Uuid::random(), position));
        return level.points.back().id;
    }

    Uuid wall(Vec2 a, Vec2 b, WallKind kind = WallKind::bearing, double height = 2.5) {
        const Uuid start = point(a);
        const Uuid end = point(b);
        level.walls.push_back(Wall::init(Uuid::random(), start, end, defaultSize(kind).thickness, height, kind));
        return level.walls.back().id;
    }

    Uuid opening(const Uuid& wallId, double offset, double width = 1.2, OpeningKind kind = OpeningKind::window) {
        level.openings.push_back(Opening::init(Uuid::random(), wallId, kind, offset, width));
        return level.openings.back().id;
    }
};

inline const Opening& openingWithId(const Level& level, const Uuid& id) {
    for (const Opening& opening : level.openings) {
        if (opening.id == id) return opening;
    }
    throw std::logic_error("no opening with this id");
}

} // namespace tavrelo::testing
