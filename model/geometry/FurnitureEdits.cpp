/*
 * Places furniture on the plan and edits it there. footprintCorners turns offsets from the piece's
 * axes into the plan, while holds turns a plan point the opposite way, which reduces the hit test
 * to comparing with half the width and depth.
 */
#include "geometry/FurnitureEdits.hpp"

#include "geometry/PlanVectors.hpp"

#include <cmath>

namespace tavrelo {

namespace {

// Rejects NaN and infinity but not negative sizes. A new numeric field has to be added here for
// updateFurniture to guard it.
bool isFinite(const Furniture& piece) {
    return std::isfinite(piece.position.x) && std::isfinite(piece.position.y) &&
           std::isfinite(piece.rotation) && std::isfinite(piece.width) && std::isfinite(piece.depth) &&
           std::isfinite(piece.height) && std::isfinite(piece.elevation);
}

bool holds(const Furniture& piece, Vec2 position, double margin) {
    // The position in the piece's own axes: the offset from its centre turned back by its rotation.
    const Vec2 local = rotated(position - piece.position, -piece.rotation);
    // Edges count as inside: width 2 with margin 0.1 accepts x from -1.1 to 1.1.
    return std::abs(local.x) <= piece.width / 2 + margin && std::abs(local.y) <= piece.depth / 2 + margin;
}

} // namespace

std::array<Vec2, 4> footprintCorners(const Furniture& furniture) {
    const double halfWidth = furniture.width / 2;
    const double halfDepth = furniture.depth / 2;
    const auto corner = [&](double u, double v) {
        return furniture.position + rotated({u, v}, furniture.rotation);
    };
    return {corner(-halfWidth, -halfDepth), corner(halfWidth, -halfDepth), corner(halfWidth, halfDepth),
            corner(-halfWidth, halfDepth)};
}

std::optional<Furniture> furnitureAt(const Level& level, Vec2 position, double margin) {
    for (auto piece = level.furniture.rbegin(); piece != level.furniture.rend(); ++piece) {
        if (holds(*piece, position, margin)) return *piece;
    }
    return std::nullopt;
}

void updateFurniture(Level& level, const Uuid& furnitureId, const std::function<void(Furniture&)>& change) {
    for (Furniture& piece : level.furniture) {
        if (piece.id != furnitureId) continue;
        // A full copy, so that undoing also restores the finite fields set by the same change.
        const Furniture saved = piece;
        change(piece);
        if (!isFinite(piece)) piece = saved;
        return;
    }
}

} // namespace tavrelo
