#pragma once
// Constant-time lookups of a storey's walls and wall ends by id, for operations that visit every opening or
// wall of a large storey. It reads the level it was built from, which must outlive it and keep its walls and
// points.

#include "core/Uuid.hpp"
#include "core/Vec2.hpp"
#include "document/Level.hpp"
#include "geometry/IdNumbers.hpp"
#include "geometry/PointLookup.hpp"

#include <optional>
#include <utility>
#include <vector>

namespace tavrelo {

class LevelIndex {
public:
    explicit LevelIndex(const Level& level);

    // The first wall with the id, as findWall answers.
    const Wall* wall(const Uuid& wallId) const;
    // The position of the first point with the id, as pointPosition answers.
    std::optional<Vec2> position(const Uuid& pointId) const;
    std::optional<std::pair<Vec2, Vec2>> ends(const Wall& wall) const;
    // 0 when either point is missing.
    double length(const Wall& wall) const;
    // The nearest wall within the tolerance, the first of equals winning, as nearestWall answers.
    const Wall* nearestWall(Vec2 position, double tolerance) const;

private:
    const Level& level_;
    detail::IdNumbers wallNumbers_;
    std::vector<const Wall*> firstWalls_; // by the id's number
    detail::PointLookup points_;
};

} // namespace tavrelo
