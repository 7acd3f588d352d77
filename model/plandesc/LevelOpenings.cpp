// Doors between rooms or to the outside, and windows on a side of a room.

#include "geometry/OpeningPlacement.hpp"
#include "plandesc/BuildSupport.hpp"
#include "plandesc/LevelBuilding.hpp"

namespace tavrelo::plandesc {

namespace {

// Turns each described door or window into a point on a room's edge, then has one shared step open
// the wall found there. An inner door takes its point from the wall two rooms share; an exterior
// door or a window takes it from a named side of one room. A failed lookup adds a warning and
// skips that opening only. The walls must already be drawn and classified. They were rounded to
// the centimetre and may have been snapped to nearby corners, so the tolerance leaves room for
// points taken from the description.
constexpr double openingTolerance = 0.08; // metres between the point asked for and the wall that takes it
constexpr std::string_view outside = "outside";

// The opening of the kind on the wall under the point, with the given sizes where they fit.
void placeOpening(Level& level, OpeningKind kind, Vec2 point, const std::string& label,
                  std::optional<double> width, std::optional<double> height, std::optional<double> sill,
                  std::vector<std::string>& warnings) {
    // The result is empty when no wall takes the opening, and the sizes are then never looked at.
    const auto id = addOpening(level, kind, point, openingTolerance);
    if (!id) {
        warnings.push_back(label + " : pas de mur assez long à cet endroit.");
        return;
    }
    // The opening must exist before it is sized, because the sizes are applied through its id.
    // Doors leave the height and the sill empty here.
    updateOpeningSizes(level, *id, width, height, sill);
}

// ["a", "b"]
std::string listText(const std::vector<std::string>& names) {
    // Reads two names without checking, which holds because addDoor turns away lists of any other
    // length before addInnerDoor runs.
    return "[\"" + names[0] + "\", \"" + names[1] + "\"]";
}

// Takes the entry of between that names the room. The side is required here, since a single room
// does not tell which of its walls gets the door.
void addExteriorDoor(Level& level, const PlanSpec::DoorSpec& door, const std::string& roomId,
                     OpeningKind kind, double position, const RoomTable& rooms,
                     std::vector<std::string>& warnings) {
    const PlanSpec::RoomSpec* room = findRoom(rooms, roomId);
    // The test on room comes first, so a null pointer is never followed. The point is also empty
    // when pointOnSide yields none, and one warning covers all these cases.
    const auto point = room && door.side ? room->pointOnSide(*door.side, position) : std::nullopt;
    if (!point) {
        warnings.push_back(
            "Porte vers l'extérieur ignorée : pièce inconnue ou « side » manquant (north, south, "
            "east, west).");
        return;
    }
    placeOpening(level, kind, *point, "Porte de " + guillemets(roomId) + " vers l'extérieur", door.width,
                 std::nullopt, std::nullopt, warnings);
}

// Needs exactly two entries in between, as checked by addDoor. Any side given for the door is not
// read, because the shared wall settles the place.
void addInnerDoor(Level& level, const PlanSpec::DoorSpec& door, OpeningKind kind, double position,
                  const RoomTable& rooms, std::vector<std::string>& warnings) {
    const std::string& a = door.between[0];
    const std::string& b = door.between[1];
    const PlanSpec::RoomSpec* first = findRoom(rooms, a);
    const PlanSpec::RoomSpec* second = findRoom(rooms, b);
    // Both rooms are looked up before the test, so one warning quotes the whole pair whichever is
    // unknown.
    if (!first || !second) {
        warnings.push_back("Porte ignorée : pièce inconnue dans " + listText(door.between) + ".");
        return;
    }
    const auto point = first->sharedWallPoint(*second, position);
    // Known rooms may still have no usable common wall, for instance when they stand apart, so
    // this case has its own message.
    if (!point) {
        warnings.push_back("Porte ignorée : " + guillemets(a) + " et " + guillemets(b) +
                           " n'ont pas de mur commun d'au moins 60 cm.");
        return;
    }
    placeOpening(level, kind, *point, "Porte entre " + guillemets(a) + " et " + guillemets(b), door.width,
                 std::nullopt, std::nullopt, warnings);
}

void addDoor(Level& level, const PlanSpec::DoorSpec& door, const RoomTable& rooms,
             std::vector<std::string>& warnings) {
    // A missing kind and one that cannot be read both end as a plain door, without a warning.
    const OpeningKind kind = parseOpeningKind(door.kind.value_or("door")).value_or(OpeningKind::door);
    const double position = door.position.value_or(0.5);
    // Must come before the branches below, which read entries 0 and 1 directly.
    if (door.between.size() != 2) {
        warnings.push_back("Porte ignorée : « between » doit citer deux pièces.");
        return;
    }
    // When both sides are "outside", the second one is taken for a room id.
    if (lowercased(door.between[0]) == outside) {
        // The order of the two entries does not matter: ["Outside", "hall"] and ["hall",
        // "outside"] both open the hall to the exterior. Case is ignored for this word only, so
        // "Hall" would not find the room "hall". A room whose own identifier reads "outside"
        // cannot take part in an inner door.
        addExteriorDoor(level, door, door.between[1], kind, position, rooms, warnings);
    } else if (lowercased(door.between[1]) == outside) {
        addExteriorDoor(level, door, door.between[0], kind, position, rooms, warnings);
    } else {
        addInnerDoor(level, door, kind, position, rooms, warnings);
    }
}

void addWindow(Level& level, const PlanSpec::WindowSpec& window, const RoomTable& rooms,
               std::vector<std::string>& warnings) {
    const PlanSpec::RoomSpec* room = findRoom(rooms, window.room);
    // An unknown room skips the call on the null pointer and gives an empty point, as does a side
    // that pointOnSide does not accept. The warning therefore quotes both the room and the side.
    const auto point = room ? room->pointOnSide(window.side, window.position.value_or(0.5)) : std::nullopt;
    if (!point) {
        warnings.push_back("Fenêtre ignorée : pièce " + guillemets(window.room) + " inconnue ou côté " +
                           guillemets(window.side) + " invalide.");
        return;
    }
    // Falls back to a plain window in the same way as addDoor falls back to a door.
    const OpeningKind kind = parseOpeningKind(window.kind.value_or("window")).value_or(OpeningKind::window);
    // A window passes on all three sizes, whereas a door passes only its width.
    placeOpening(level, kind, *point, "Fenêtre de " + guillemets(window.room) + " côté " + window.side,
                 window.width, window.height, window.sill, warnings);
}

} // namespace

// A skipped door does not stop the loop, and the numbers in messages stay those of the
// description.
void addDoors(Level& level, const PlanSpec::LevelSpec& spec, const RoomTable& rooms,
              std::vector<std::string>& warnings) {
    const auto doors = firstElements(spec.doors, warnings,
                                     "Niveau " + guillemets(level.name) +
                                         " : plus de 1 000 portes, seules les 1 000 premières sont gardées.");
    for (std::size_t i = 0; i < doors.size(); ++i) {
        // Only the width is checked, as it is the one size a door hands on.
        checkMagnitude({doors[i].width}, levelElement(level, "porte", i));
        addDoor(level, doors[i], rooms, warnings);
    }
}

// Runs after addDoors in buildLevel, so the doors that could be placed are already in the walls.
void addWindows(Level& level, const PlanSpec::LevelSpec& spec, const RoomTable& rooms,
                std::vector<std::string>& warnings) {
    const auto windows =
        firstElements(spec.windows, warnings,
                      "Niveau " + guillemets(level.name) +
                          " : plus de 1 000 fenêtres, seules les 1 000 premières sont gardées.");
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const PlanSpec::WindowSpec& window = windows[i];
        // All three sizes are checked before addWindow looks up the room, so this check also
        // covers a window that is then skipped.
        checkMagnitude({window.width, window.height, window.sill}, levelElement(level, "fenêtre", i));
        addWindow(level, window, rooms, warnings);
    }
}

} // namespace tavrelo::plandesc
