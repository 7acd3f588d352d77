#pragma once
// One placed item of the catalogue.

#include <optional>
#include <string>

#include "core/Hasher.hpp"
#include "core/Uuid.hpp"
#include "core/Vec2.hpp"

namespace tavrelo {

struct Furniture {
    Uuid id;
    std::string item;  // catalogue item id
    Vec2 position;     // centre of the footprint
    double rotation = 0; // degrees, clockwise as seen on the plan (the width axis turns from east to south)
    double width = 0;
    double depth = 0;
    double height = 0;
    double elevation = 0; // metres from the storey's floor to the underside
    std::optional<Uuid> group; // items of one group are selected, moved and scaled together

    static Furniture init(Uuid id, std::string item, Vec2 position, double rotation, double width, double depth,
                          double height, double elevation) {
        return {id, std::move(item), position, rotation, width, depth, height, elevation, std::nullopt};
    }

    friend bool operator==(const Furniture&, const Furniture&) = default;
    void hashInto(Hasher& hasher) const {
        hashFields(hasher, id, item, position, rotation, width, depth, height, elevation, group);
    }
};

} // namespace tavrelo
