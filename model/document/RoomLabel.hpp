#pragma once
// The name of a room, placed inside it, with the room's floor material, kind and own height.

#include <optional>
#include <string>

#include "core/Hasher.hpp"
#include "core/Uuid.hpp"
#include "core/Vec2.hpp"

namespace tavrelo {

struct RoomLabel {
    Uuid id;
    std::string name;
    Vec2 position; // names the room whose outline contains this point
    std::optional<std::string> floor; // floor material id
    std::optional<std::string> kind;  // room kind id
    std::optional<double> height;     // overrides the storey's ceiling height for this room

    static RoomLabel init(Uuid id, std::string name, Vec2 position) {
        return {id, std::move(name), position, std::nullopt, std::nullopt, std::nullopt};
    }

    friend bool operator==(const RoomLabel&, const RoomLabel&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, id, name, position, floor, kind, height); }
};

} // namespace tavrelo
