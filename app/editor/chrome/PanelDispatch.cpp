/*
 * Chooses the content of the bottom panel from the selection, the active tool and the detected
 * rooms, without changing the store. Both queries use the same room check, so they agree on when a
 * room counts as selected.
 */
#include "chrome/PanelDispatch.hpp"

#include "geometry/RoomDetection.hpp"
#include "store/EditorStore.hpp"

namespace tavrelo {
namespace {

// A room is selected by its index in a list passed in separately, so the index may no longer fit.
// With two rooms, index 2 is refused; with none, every index is.
bool roomSelected(const EditorStore& store, const std::vector<Room>& rooms) {
    const auto& selection = store.selection();
    return selection && selection->is(Selection::Kind::room) && selection->room >= 0 &&
           selection->room < static_cast<int>(rooms.size());
}

} // namespace

PanelRow panelRow(const EditorStore& store, const std::vector<Room>& rooms) {
    if (store.groupEditing()) return PanelRow::groupEdit;
    if (store.selectedWall()) return PanelRow::wall;
    if (store.selectedOpening()) return PanelRow::opening;
    if (store.selectedFurniture()) return PanelRow::furniture;
    if (store.selectedPerson()) return PanelRow::person;
    if (store.selectedMound()) return PanelRow::mound;
    if (store.selectedZone()) return PanelRow::zone;
    if (roomSelected(store, rooms)) return PanelRow::room;
    // The tool counts only once no inspector applies: with a wall selected, the measure tool still
    // shows the wall.
    if (store.tool().is(EditorTool::Kind::measure)) return PanelRow::measure;
    if (store.tool().is(EditorTool::Kind::select)) return PanelRow::nothing;
    return PanelRow::hint;
}

bool hasBottomContent(const EditorStore& store, const std::vector<Room>& rooms) {
    if (!store.tool().is(EditorTool::Kind::select)) return true;
    if (store.groupEditing()) return true;
    const auto& selection = store.selection();
    if (!selection) return false;
    return !selection->is(Selection::Kind::room) || roomSelected(store, rooms);
}

bool bottomPanelExists(double areaHeight, ViewMode shownMode, bool hasContent) {
    return areaHeight >= 560 && shownMode != ViewMode::model && hasContent;
}

} // namespace tavrelo
