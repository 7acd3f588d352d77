#pragma once
// The built-in room kinds, with the floor each receives by default, and the kinds that are outdoor spaces.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Hasher.hpp"
#include "core/Localization.hpp"

namespace tavrelo {

struct RoomKind {
    std::string id; // what RoomLabel::kind stores
    LocalizedNames names;
    std::optional<std::string> floor; // floor-material id given to a room of this kind when none is chosen

    friend bool operator==(const RoomKind&, const RoomKind&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, id, names, floor); }
};

namespace RoomKinds {

const std::vector<RoomKind>& all();                  // 13 entries
const std::set<std::string, std::less<>>& outdoor(); // room-kind ids of outdoor spaces

std::optional<RoomKind> find(const std::optional<std::string>& id);
inline std::optional<RoomKind> kind(const std::optional<std::string>& id) {
    return find(id);
}

} // namespace RoomKinds
} // namespace tavrelo
