#pragma once
// Positions of a level's points by id, found in constant time by the edits that look up the ends of every
// wall.

#include <cstddef>
#include <optional>
#include <vector>

#include "core/Uuid.hpp"
#include "core/Vec2.hpp"
#include "document/Level.hpp"
#include "geometry/IdNumbers.hpp"

namespace tavrelo::detail {

// Answers as a scan of the points would: the first point with an id wins. Valid while points are only
// appended to the level or moved; removing a point needs a new lookup.
class PointLookup {
public:
    explicit PointLookup(const Level& level) : level_(level), numbers_(level.points.size()) {
        firstIndex_.reserve(level.points.size());
        for (std::size_t i = 0; i < level.points.size(); ++i) add(i);
    }

    std::optional<Vec2> position(const Uuid& pointId) const {
        const auto number = numbers_.find(pointId);
        if (!number) return std::nullopt;
        return level_.points[firstIndex_[*number]].position;
    }

    // The dense number of the point's id (the first point with that id), for flags kept by point.
    std::optional<std::uint32_t> number(const Uuid& pointId) const { return numbers_.find(pointId); }
    Vec2 positionOf(std::uint32_t number) const { return level_.points[firstIndex_[number]].position; }
    std::size_t size() const { return firstIndex_.size(); }

    // Takes in the point just appended to the level.
    void addLast() { add(level_.points.size() - 1); }

private:
    void add(std::size_t index) {
        if (numbers_.number(level_.points[index].id) == firstIndex_.size()) firstIndex_.push_back(index);
    }

    const Level& level_;
    IdNumbers numbers_;
    std::vector<std::size_t> firstIndex_; // by the id's number
};

} // namespace tavrelo::detail
