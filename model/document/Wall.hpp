#pragma once
// One straight wall between two points of the same storey.

#include <optional>
#include <string>

#include "core/Hasher.hpp"
#include "core/Uuid.hpp"
#include "document/WallKind.hpp"

namespace tavrelo {

struct Wall {
    Uuid id;
    Uuid start; // point ids; the openings' offsets run from start towards end
    Uuid end;
    double thickness = 0; // metres, centred on the line from start to end
    double height = 0;    // metres above the storey's floor
    WallKind kind = WallKind::bearing;
    std::optional<std::string> paint; // paint id; absent or unknown: the fallback colour
    std::optional<bool> existing;     // true: the wall already stands

    static Wall init(Uuid id, Uuid start, Uuid end, double thickness, double height, WallKind kind) {
        return {id, start, end, thickness, height, kind, std::nullopt, std::nullopt};
    }

    friend bool operator==(const Wall&, const Wall&) = default;
    void hashInto(Hasher& hasher) const {
        hashFields(hasher, id, start, end, thickness, height, kind, paint, existing);
    }
};

} // namespace tavrelo
