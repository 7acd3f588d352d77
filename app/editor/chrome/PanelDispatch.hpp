#pragma once
// Which content the bottom panel shows: the first row that applies wins (group editing, then the inspector of
// the selected wall, opening, furniture, person, mound, zone or room, then the measure panel, nothing for the
// select tool, the hint of any other tool), and whether the panel exists at all.

#include <vector>

#include "store/ViewMode.hpp"

namespace tavrelo {

class EditorStore;
struct Room;

enum class PanelRow { groupEdit, wall, opening, furniture, person, mound, zone, room, measure, nothing, hint };

// `rooms` are the rooms of the current storey.
PanelRow panelRow(const EditorStore& store, const std::vector<Room>& rooms);
// The tool is not select, or a group is edited, or something is selected (a room only while its index is within
// the rooms).
bool hasBottomContent(const EditorStore& store, const std::vector<Room>& rooms);
// From 560 high, not in the 3D-only mode, and only with content.
bool bottomPanelExists(double areaHeight, ViewMode shownMode, bool hasContent);

} // namespace tavrelo
