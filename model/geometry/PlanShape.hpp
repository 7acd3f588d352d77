#pragma once
// The outlines a new plan can start from, and the first storey built from one of them.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enum.hpp"
#include "core/Vec2.hpp"
#include "document/Level.hpp"

namespace tavrelo {

enum class PlanShape { rectangle, l, t, u };

template <> struct EnumTraits<PlanShape> {
    static constexpr std::array<std::string_view, 4> names{"rectangle", "l", "t", "u"};
};

inline std::optional<PlanShape> parsePlanShape(std::string_view text) {
    return parseEnum<PlanShape>(text);
}

constexpr double minShapeSide = 2; // metres

// The outline's corners in drawing order, x from 0 to the width towards the east and y from 0 to the depth
// towards the south, each side at least minShapeSide.
std::vector<Vec2> shapeCorners(PlanShape shape, double width, double depth);

// A storey whose bearing walls close the outline, its points rounded to the millimetre.
Level initFromShape(PlanShape shape, std::string name, double width, double depth);

} // namespace tavrelo
