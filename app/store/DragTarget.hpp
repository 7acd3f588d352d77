#pragma once
// What a running pointer drag moves, with the values it had when the drag began. Only the store reads it;
// drag targets are never compared.

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "core/Uuid.hpp"
#include "core/Vec2.hpp"

namespace tavrelo {

struct DragTarget {
    enum class Kind { points, furniture, zone, person, mound, opening };

    Kind kind = Kind::points;
    std::set<Uuid> points;                 // points
    std::map<Uuid, Vec2> furnitureOrigins; // furniture: each item's position at the start
    Uuid id;                               // zone, person, mound, opening
    std::vector<Vec2> polygonOrigin;       // zone: its polygon at the start
    std::optional<std::size_t> vertex;     // zone: the corner moved, else the whole zone
    Vec2 origin;                           // person, mound: the position or centre at the start
    std::vector<Vec2> pathOrigin;          // person: its walking path at the start
};

} // namespace tavrelo
