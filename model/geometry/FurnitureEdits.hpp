#pragma once
// Furniture on the plan: its rotated footprint, the piece under the pointer, and editing one piece.

#include "core/Uuid.hpp"
#include "core/Vec2.hpp"
#include "document/Level.hpp"

#include <array>
#include <functional>
#include <optional>

namespace tavrelo {

// The corners of the piece's width × depth rectangle turned by its rotation: back left, back right, front
// right, front left in the piece's own axes.
std::array<Vec2, 4> footprintCorners(const Furniture& furniture);

// The piece whose footprint, grown by the margin, holds the position; the piece drawn last (on top) wins.
std::optional<Furniture> furnitureAt(const Level& level, Vec2 position, double margin);

// Applies the change to the first piece with the id. A change that leaves a number a document cannot hold is
// undone.
void updateFurniture(Level& level, const Uuid& furnitureId, const std::function<void(Furniture&)>& change);

} // namespace tavrelo
