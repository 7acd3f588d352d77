/*
 * Changes the label inside a room, or adds one. An existing label is edited in place and restored
 * from a copy if a number is not finite; a new label joins the level only after passing the same
 * check.
 */
#include "geometry/LabelEdits.hpp"

#include "core/Ring.hpp"
#include "geometry/PlanMath.hpp"

#include <cmath>

namespace tavrelo {

namespace {

bool isFinite(const RoomLabel& label) {
    return tavrelo::isFinite(label.position) && (!label.height || std::isfinite(*label.height));
}

} // namespace

void updateRoomLabel(Level& level, const Room& room, const std::function<void(RoomLabel&)>& change) {
    for (RoomLabel& label : level.labels) {
        if (!ringContains(room.polygon, label.position)) continue;
        const RoomLabel saved = label;
        change(label);
        if (!isFinite(label)) label = saved;
        return;
    }
    RoomLabel label = RoomLabel::init(Uuid::random(), "", room.centroid);
    change(label);
    if (isFinite(label)) level.labels.push_back(std::move(label));
}

} // namespace tavrelo
