#pragma once
// Naming a room: editing the label inside it, or giving it one.

#include "document/Level.hpp"
#include "geometry/RoomDetection.hpp"

#include <functional>

namespace tavrelo {

// Applies the change to the first label inside the room; a room without one gets a new label at its centroid,
// unnamed, which then takes the change. A change that leaves a number a document cannot hold is undone.
void updateRoomLabel(Level& level, const Room& room, const std::function<void(RoomLabel&)>& change);

} // namespace tavrelo
