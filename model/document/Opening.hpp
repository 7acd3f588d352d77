#pragma once
// A door, window or gate set in one wall of the same storey.

#include <optional>

#include "core/Hasher.hpp"
#include "core/Uuid.hpp"
#include "document/OpeningKind.hpp"

namespace tavrelo {

struct Opening {
    Uuid id;
    Uuid wallID;
    double offset = 0; // metres from the wall's start point to the opening's centre
    double width = 0;  // the opening spans offset - width/2 to offset + width/2
    double height = 0;
    double sill = 0; // metres from the storey's floor to the bottom of the opening
    OpeningKind kind = OpeningKind::door;
    bool flipped = false;  // the leaf hinges at the other end
    bool reversed = false; // the leaf opens towards the other face of the wall

    // Each size that is not given takes the kind's default.
    static Opening init(Uuid id, Uuid wallID, OpeningKind kind, double offset, std::optional<double> width = {},
                        std::optional<double> height = {}, std::optional<double> sill = {}, bool flipped = false,
                        bool reversed = false);

    // Sets each given size, clamped: width to [0.4, 6], height to [0.3, 3], sill to [0, 2.5].
    void setSize(std::optional<double> width, std::optional<double> height, std::optional<double> sill);

    friend bool operator==(const Opening&, const Opening&) = default;
    void hashInto(Hasher& hasher) const {
        hashFields(hasher, id, wallID, offset, width, height, sill, kind, flipped, reversed);
    }
};

} // namespace tavrelo
