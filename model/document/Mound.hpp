#pragma once
// A bump (positive height) or a hollow (negative) of the terrain.

#include "core/Hasher.hpp"
#include "core/Uuid.hpp"
#include "core/Vec2.hpp"

namespace tavrelo {

struct Mound {
    Uuid id;
    Vec2 center;
    double radius = 0; // horizontal reach from the centre, metres
    double height = 0; // rise of the ground at the centre, metres

    static Mound init(Uuid id, Vec2 center, double radius, double height) { return {id, center, radius, height}; }

    friend bool operator==(const Mound&, const Mound&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, id, center, radius, height); }
};

} // namespace tavrelo
