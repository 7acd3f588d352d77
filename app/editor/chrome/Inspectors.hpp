#pragma once
// The inspectors of the bottom panel, one per kind of selection, each built afresh from the store and the
// element handed to it; each control calls one store operation (or raises one of the window's prompts), which
// looks the selection up again when it runs.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "document/Furniture.hpp"
#include "document/Mound.hpp"
#include "document/Opening.hpp"
#include "document/OutdoorZone.hpp"
#include "document/Person.hpp"
#include "document/RoomLabel.hpp"
#include "document/Wall.hpp"

class QWidget;

namespace tavrelo {

class ChromeHost;
class EditorStore;
struct Level;
struct Room;

// --- Wall ----------------------------------------------------------------------------------------------------
QString wallTitle(WallKind kind);
QString wallKindLabel(WallKind kind);
// "Mur extérieur · Cuisine", "Entre Cuisine et Pièce", or "Mur isolé" for no room or more than two.
QString wallSides(const Wall& wall, const std::vector<Room>& rooms, const Level& level);
// The kind change: sets the kind, then the thickness and height the kind asks for (before the wall's clamps).
void setWallKind(Wall& wall, WallKind kind);
QWidget* wallInspector(EditorStore& store, ChromeHost& host, const Wall& wall, const std::vector<Room>& rooms,
                       QWidget* parent = nullptr);

// --- Opening -------------------------------------------------------------------------------------------------
// The kind with its default width, height and sill.
void setOpeningKind(Opening& opening, OpeningKind kind);
QWidget* openingInspector(EditorStore& store, ChromeHost& host, const Opening& opening, QWidget* parent = nullptr);

// --- Furniture -----------------------------------------------------------------------------------------------
// The catalogue item's name in the catalogue language, else its id; "Objet" when no pack has the item.
QString furnitureTitle(const EditorStore& store, const Furniture& furniture);
struct ButtonLabel {
    QString title;
    std::string symbol;
};
ButtonLabel groupButtonLabel(const Furniture& furniture);
ButtonLabel ungroupButtonLabel();
QWidget* furnitureInspector(EditorStore& store, ChromeHost& host, const QString& title, const Furniture& furniture,
                            QWidget* parent = nullptr);

// --- Person --------------------------------------------------------------------------------------------------
QString activityName(PersonActivity activity);
QWidget* personInspector(EditorStore& store, ChromeHost& host, const Person& person, bool isEditingPath,
                         QWidget* parent = nullptr);

// --- Relief and zone -----------------------------------------------------------------------------------------
QWidget* moundInspector(EditorStore& store, ChromeHost& host, const Mound& mound, QWidget* parent = nullptr);
QWidget* zoneInspector(EditorStore& store, ChromeHost& host, const OutdoorZone& zone, QWidget* parent = nullptr);

// --- Room ----------------------------------------------------------------------------------------------------
// The room's name when it is not empty, else "Pièce".
QString roomTitle(const Room& room);
QWidget* roomInspector(EditorStore& store, ChromeHost& host, const Room& room, int index,
                       const std::optional<RoomLabel>& label, QWidget* parent = nullptr);

// The remainder of the division by 360 with the sign of the dividend (−90 + 45 gives −45).
double turnedDegrees(double rotation, double degrees);

} // namespace tavrelo
