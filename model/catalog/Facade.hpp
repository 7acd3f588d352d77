#pragma once
// The outside of the house: shutter colours, named ambiances (wall paint, roof covering, shutters), which
// ambiance a project shows, and applying one.

#include <optional>
#include <string>
#include <vector>

#include "core/Hasher.hpp"
#include "core/Localization.hpp"
#include "core/RGB.hpp"
#include "document/Project.hpp"

namespace tavrelo::Facade {

struct ShutterColor {
    std::string id; // what Project::shutters stores
    LocalizedNames names;
    std::optional<RGB> color; // none: a facade without shutters

    friend bool operator==(const ShutterColor&, const ShutterColor&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, id, names, color); }
};

struct Ambiance {
    std::string id;
    LocalizedNames names;
    std::string paint;    // paint id for the bearing walls
    std::string cover;    // roof-covering id
    std::string shutters; // shutter-colour id

    friend bool operator==(const Ambiance&, const Ambiance&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, id, names, paint, cover, shutters); }
};

inline constexpr std::string_view defaultShutters = "lavender"; // what a project without shutters shows
inline constexpr std::string_view defaultCover = "brown";       // what a project without covering shows

const std::vector<ShutterColor>& shutterColors(); // 9 entries
const std::vector<Ambiance>& ambiances();         // 6 entries

// The colour of the shutters with this id (absent: "lavender"); none for "none" and for an unknown id.
std::optional<RGB> shutterColor(const std::optional<std::string>& id);

// The ambiance whose paint is that of the first bearing wall of the ground floor, and whose covering and
// shutters are the project's; none when that wall or its paint is missing, or nothing matches.
std::optional<Ambiance> currentAmbiance(const Project& project);

// Paints every bearing wall of every storey, sets the covering of an existing roof, and sets the shutters.
void apply(const Ambiance& ambiance, Project& project);

} // namespace tavrelo::Facade
