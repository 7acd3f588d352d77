#pragma once
// The whole saved document.

#include <optional>
#include <string>
#include <vector>

#include "core/Hasher.hpp"
#include "core/Date.hpp"
#include "core/Uuid.hpp"
#include "document/Clip.hpp"
#include "document/Level.hpp"
#include "document/Mound.hpp"
#include "document/OutdoorZone.hpp"
#include "document/PermitFile.hpp"
#include "document/Roof.hpp"

namespace tavrelo {

struct Project {
    Uuid id;
    std::string name;
    std::vector<Level> levels; // ground floor first
    std::optional<Roof> roof;
    std::optional<Date> updatedAt; // set by storage on every save
    std::optional<std::string> shareID;
    std::vector<OutdoorZone> zones;
    std::vector<Mound> relief;
    std::vector<Clip> clips;
    std::optional<PermitFile> permit;
    std::optional<std::string> shutters; // shutter-colour id

    static Project init(Uuid id, std::string name, std::vector<Level> levels);
    // A new project with one empty storey of the default ceiling height, both with new ids.
    static Project initWithOneLevel(std::string name, std::string levelName);

    // The first zone of kind plot.
    std::optional<OutdoorZone> plotZone() const;
    // The zone under a plan point: the latest non-plot zone that contains it, else the first plot that does.
    std::optional<OutdoorZone> zoneAt(Vec2 point) const;

    friend bool operator==(const Project&, const Project&) = default;
    void hashInto(Hasher& hasher) const {
        hashFields(hasher, id, name, levels, roof);
        hasher.word(updatedAt ? 1 : 0);
        if (updatedAt) hasher.real(updatedAt->seconds);
        hashFields(hasher, shareID, zones, relief, clips, permit, shutters);
    }
};

} // namespace tavrelo
