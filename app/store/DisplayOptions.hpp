#pragma once
// How the plan and the 3D view are drawn; stored whole as one JSON object.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrelo {

struct DisplayOptions {
    bool roomNames = true;
    bool roomAreas = true;
    bool wallLengths = false;
    bool outerDimensions = true;
    bool furniture = true;
    bool reference = true;
    bool grid = true;
    bool magnetism = true;
    bool wallsLocked = false;
    bool levelBelow = true;
    bool interior = false;
    bool roof = true;
    std::optional<bool> realisticRender;  // none reads as on
    std::optional<double> sunHour;        // none reads as 10.5
    std::optional<std::int64_t> sunMonth; // 1 to 12; none reads as 6

    // The twelve switches always, each optional key only when set. Throws EncodeError on a non-finite hour.
    std::string encode() const;
    // All twelve switches required as JSON booleans; the optional keys absent, null or of their type; other
    // keys ignored. Anything else throws DecodeError: there are no per-key defaults.
    static DisplayOptions decode(std::string_view json);

    friend bool operator==(const DisplayOptions&, const DisplayOptions&) = default;
};

} // namespace tavrelo
