#pragma once
// Positions of a level's points by id, found in constant time by the edits that look up the ends of every
// wall.

#include <cstddef>
#include <optional>
#include <unordered_map>

#include "core/Uuid.hpp"
#include "core/Vec2.hpp"
#include "document/Level.hpp"

namespace tavrelo::detail {

// Answers as a scan of the points would: the first point with an id wins. Valid while points are only
// appended to the level or moved; removing a point needs a new lookup.
class PointLookup {
public:
    explicit PointLookup(const Level& level) : level_(level) {
        firstIndex_.reserve(level.points.size());
        for (std::size_t i = 0; i < level.points.size(); ++i) firstIndex_.emplace(level.points[i].id, i);
    }

    std::optional<Vec2> position(const Uuid& pointId) const {
        const auto found = firstIndex_.find(pointId);
        if (found == firstIndex_.end()) return std::nullopt;
        return level_.points[found->second].position;
    }

    // Takes in the point just appended to the level.
    void addLast() {
        const std::size_t index = level_.points.size() - 1;
        firstIndex_.emplace(level_.points[index].id, index);
    }

private:
    const Level& level_;
    std::unordered_map<Uuid, std::size_t> firstIndex_;
};

} // namespace tavrelo::detail
