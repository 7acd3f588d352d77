#pragma once
// Doors, windows and gates on their walls: where they stand, fitting them to their wall, adding, duplicating,
// moving and resizing them, and the hit test.

#include "core/Uuid.hpp"
#include "core/Vec2.hpp"
#include "document/Level.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>

namespace tavrelo {

// At least this much wall stays on each side of an opening, in metres.
constexpr double openingEndMargin = 0.05;

// The first wall with the id; callers pass an opening's wallID.
std::optional<Wall> wallOfOpening(const Level& level, const Uuid& wallId);

// The point of the opening's centre on the plan; absent when its wall, a point of it, or its length is
// missing.
std::optional<Vec2> openingCentre(const Level& level, const Opening& opening);
// The plan positions of the opening's two ends, absent in the same cases as its centre.
std::optional<std::pair<Vec2, Vec2>> openingEnds(const Level& level, const Opening& opening);

// The point at this distance from start along start → end; absent when the two coincide.
std::optional<Vec2> pointAlongSegment(Vec2 start, Vec2 end, double distance);

// Narrows the opening (floored to the centimetre) and pulls it back so that it fits a wall of this length;
// false, with the opening unchanged, when the wall is too short for any opening (or too long to measure).
bool fitOpeningToLength(Opening& opening, double wallLength);
// The same on the opening at this index and its wall; false for an index past the level's openings.
bool fitOpeningToWall(Level& level, std::size_t index);

// Adds an opening of the kind, with its default sizes, on the nearest wall within the tolerance that takes
// it.
std::optional<Uuid> addOpening(Level& level, OpeningKind kind, Vec2 position, double tolerance);
// Copies the opening to the nearest free place on its wall; absent when there is none.
std::optional<Uuid> duplicateOpening(Level& level, const Uuid& openingId);
// Slides the opening along its wall under the position, or onto another wall near it.
void moveOpening(Level& level, const Uuid& openingId, Vec2 position, double tolerance);
// Sets the given sizes within their limits and refits; an opening that no longer fits keeps its old sizes.
void updateOpeningSizes(Level& level, const Uuid& openingId, std::optional<double> width,
                        std::optional<double> height, std::optional<double> sill);
void updateOpening(Level& level, const Uuid& openingId, const std::function<void(Opening&)>& change);

// The opening nearest the position within the tolerance; the first of equals wins.
std::optional<Opening> openingAt(const Level& level, Vec2 position, double tolerance);

} // namespace tavrelo
