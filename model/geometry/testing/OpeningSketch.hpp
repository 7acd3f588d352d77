#pragma once
// Plans for the tests of openings, furniture and snapping: walls drawn between positions, openings hung on
// them.

#include "geometry/testing/PlanSketch.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace tavrelo::testing {

struct OpeningSketch : PlanSketch {
    using PlanSketch::point;
    using PlanSketch::wall;

    // The point at exactly this position, made when there is none yet.
    Uuid point(Vec2 position) {
        for (const PlanPoint& existing : level.points) {
            if (existing.position == position) return existing.id;
        }
        return point(position.x, position.y);
    }

    // A wall of the kind's default size, or of the given height.
    Uuid wall(Vec2 a, Vec2 b, WallKind kind = WallKind::bearing,
              std::optional<double> height = std::nullopt) {
        const Uuid id = wall(point(a), point(b), kind);
        if (height) level.walls.back().height = *height;
        return id;
    }

    Uuid opening(const Uuid& wallId, double offset, double width = 1.2,
                 OpeningKind kind = OpeningKind::window) {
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

inline void expectNear(Vec2 actual, Vec2 expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of " << ::testing::PrintToString(actual);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of " << ::testing::PrintToString(actual);
}

} // namespace tavrelo::testing
