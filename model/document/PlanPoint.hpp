#pragma once
// A node of a storey's wall graph.

#include "core/Hasher.hpp"
#include "core/Uuid.hpp"
#include "core/Vec2.hpp"

namespace tavrelo {

struct PlanPoint {
    Uuid id;
    Vec2 position;

    static PlanPoint init(Uuid id, Vec2 position) { return {id, position}; }

    friend bool operator==(const PlanPoint&, const PlanPoint&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, id, position); }
};

} // namespace tavrelo
