#pragma once
// The built-in floor materials and wall paints, their lookups and the fallback colours.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enum.hpp"
#include "core/Localization.hpp"
#include "core/Paint.hpp"
#include "core/RGB.hpp"

namespace tavrelo {

struct FloorMaterial {
    enum class Pattern { plain, planks, tiles };

    std::string id; // what RoomLabel::floor stores
    LocalizedNames names;
    RGB color;
    Pattern pattern = Pattern::plain;
    double size = 1; // metres: board width (planks), tile side (tiles), 1 for plain finishes

    friend bool operator==(const FloorMaterial&, const FloorMaterial&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, id, names, color, pattern, size); }
};

template <> struct EnumTraits<FloorMaterial::Pattern> {
    static constexpr std::array<std::string_view, 3> names{"plain", "planks", "tiles"};
};

inline std::optional<FloorMaterial::Pattern> parseFloorPattern(std::string_view text) {
    return parseEnum<FloorMaterial::Pattern>(text);
}

namespace Materials {

inline constexpr RGB defaultWallColor = RGB::fromBytes(243, 242, 238);   // the paint "white"
inline constexpr RGB defaultFacadeColor = RGB::fromBytes(239, 221, 184); // an unpainted facade
inline constexpr RGB defaultFloorColor = RGB::fromBytes(228, 217, 198);

const std::vector<FloorMaterial>& floors(); // 11 entries
const std::vector<Paint>& paints();         // 13 entries

// The first entry with exactly this id; none for an absent id or one that names nothing. The short forms are
// the same lookups under the names the editor's views use.
std::optional<FloorMaterial> findFloor(const std::optional<std::string>& id);
std::optional<Paint> findPaint(const std::optional<std::string>& id);
inline std::optional<FloorMaterial> floor(const std::optional<std::string>& id) {
    return findFloor(id);
}
inline std::optional<Paint> paint(const std::optional<std::string>& id) {
    return findPaint(id);
}

} // namespace Materials
} // namespace tavrelo
