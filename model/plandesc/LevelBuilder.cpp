// A storey from its description: the room rectangles drawn as walls, the walls told apart by the rooms they
// bound, the room labels, then the openings and the occupants.

#include <algorithm>
#include <cmath>
#include <vector>

#include "catalog/Materials.hpp"
#include "catalog/RoomKinds.hpp"
#include "core/Ring.hpp"
#include "core/Rounding.hpp"
#include "geometry/LevelIndex.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/WallGraph.hpp"
#include "plandesc/BuildSupport.hpp"
#include "plandesc/LevelBuilding.hpp"

namespace tavrelo {

namespace {

using plandesc::guillemets;
using plandesc::RoomTable;

// Turns the description of one storey into a Level that the steps fill in place. The rooms are
// checked first, since drawing and classifying the walls rely on bounded, non-overlapping
// rectangles. Rooms are then detected afresh from the drawn walls, and what lies along a wall
// decides its kind. A faulty room throws and ends the build, while an unknown floor only adds to
// the warnings list handed from step to step. The room table points into the description, which
// must stay unchanged while the storey is built.
constexpr std::size_t mostRooms = 60;
constexpr double smallestSide = 0.6;     // metres
constexpr double largestSide = 60;       // metres
constexpr double overlapSlack = 0.02;    // metres two rooms may overlap on both axes
constexpr double decimalSlack = 1e-9;    // metres: an overlap of 3 - 2.98 is one of 2 cm
constexpr double cornerTolerance = 0.02; // metres within which a corner reuses a point or cuts a wall
constexpr double roomWallThickness = 0.1;
constexpr double bearingThickness = 0.2;
constexpr double lowWallThickness = 0.1;
constexpr double lowWallHeight = 1.0;
constexpr std::size_t longestLevelName = 60; // characters
constexpr std::size_t longestLabelName = 40; // characters

// Both bounds are accepted, so 0.6 and 60 pass. A NaN fails both comparisons and is refused.
bool isSide(double extent) {
    return extent >= smallestSide && extent <= largestSide;
}

// Stops at the first faulty room it meets. The table stores addresses of the vector's elements, so
// the vector must outlive it and must not grow meanwhile.
RoomTable roomTable(const std::vector<PlanSpec::RoomSpec>& rooms) {
    if (rooms.empty() || rooms.size() > mostRooms) {
        throw PlanSpec::BuildError::invalid("Un niveau doit avoir de 1 à 60 pièces.");
    }
    RoomTable table;
    for (const PlanSpec::RoomSpec& room : rooms) {
        if (!isSide(room.width) || !isSide(room.depth)) {
            throw PlanSpec::BuildError::invalid("Pièce " + guillemets(room.id) +
                                                " : largeur et profondeur doivent être entre 0,6 et 60 m.");
        }
        // The side test bounds width and depth but says nothing of the position, so x and y get a
        // check of their own.
        plandesc::checkMagnitude({room.x, room.y}, "Pièce " + guillemets(room.id));
        // emplace keeps the first entry and returns false when the identifier is taken, so a
        // duplicate is reported instead of silently hiding a room. Case counts: "Salon" and
        // "salon" are two identifiers.
        if (!table.emplace(room.id, &room).second) {
            throw PlanSpec::BuildError::invalid("Deux pièces portent l'identifiant " + guillemets(room.id) +
                                                ".");
        }
    }
    return table;
}

// Length two intervals share on one axis. 0 to 4 and 3 to 5 give 4 - 3 = 1, touching intervals
// give 0, and a negative result is the gap between them.
double overlap(double aStart, double aExtent, double bStart, double bExtent) {
    return std::min(aStart + aExtent, bStart + bExtent) - std::max(aStart, bStart);
}

// Compares each pair once and throws at the first clash. roomTable has already capped the count at
// 60, which keeps this to 1,770 pairs at the most.
void checkOverlaps(const std::vector<PlanSpec::RoomSpec>& rooms) {
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        for (std::size_t j = i + 1; j < rooms.size(); ++j) {
            const auto& a = rooms[i];
            const auto& b = rooms[j];
            // Both axes must exceed the slack, because neighbours side by side share their whole
            // depth yet no width. With a from x = 0 and 3 wide, b at 2.98 is accepted and b at
            // 2.95 clashes if their depths overlap too.
            if (overlap(a.x, a.width, b.x, b.width) > overlapSlack + decimalSlack &&
                overlap(a.y, a.depth, b.y, b.depth) > overlapSlack + decimalSlack) {
                throw PlanSpec::BuildError::invalid("Les pièces " + guillemets(a.id) + " et " +
                                                    guillemets(b.id) + " se chevauchent.");
            }
        }
    }
}

Level emptyLevel(const std::string& name, const std::optional<double>& ceilingHeight) {
    Level level;
    level.id = Uuid::random();
    level.name = plandesc::firstCharacters(name, longestLevelName);
    // The name is shortened before this call, so the message quotes the name the level really
    // carries.
    plandesc::checkMagnitude({ceilingHeight}, "Niveau " + guillemets(level.name));
    // The default passes through the same limits as a given height: 1.8 becomes 2 and 7 becomes 5.
    level.ceilingHeight = std::clamp(ceilingHeight.value_or(Level::defaultCeilingHeight), 2.0, 5.0);
    return level;
}

// Edges of two neighbours may come from different sums, and 0.1 + 0.2 is not exactly 0.3 in
// doubles. Rounding each axis brings them to one value before corners are matched.
Vec2 roundedToCentimetre(Vec2 v) {
    return {roundToCentimetre(v.x), roundToCentimetre(v.y)};
}

// Each room's four edges as partitions; corners within 2 cm of a point or a wall reuse it.
void drawRoomWalls(Level& level, const std::vector<PlanSpec::RoomSpec>& rooms) {
    for (const PlanSpec::RoomSpec& room : rooms) {
        // The far corner is rounded from the exact sum, not from the rounded near corner, so
        // errors do not add up: x = 1.004 with a width of 2.004 ends at 3.008, drawn at 3.01.
        addRectangleRoom(level, roundedToCentimetre({room.x, room.y}),
                         roundedToCentimetre({room.x + room.width, room.y + room.depth}), cornerTolerance,
                         roomWallThickness);
    }
}

// Taken from the description, not from the drawn walls. It ties a described room to a detected one
// and also places the label.
Vec2 centre(const PlanSpec::RoomSpec& room) {
    return {room.x + room.width / 2, room.y + room.depth / 2};
}

// A room without a type counts as indoor.
bool isOutdoorType(const std::optional<std::string>& type) {
    return type && RoomKinds::outdoor().contains(*type);
}

// Per detected room: whether the centre of a terrace or balcony description lies in it.
std::vector<bool> outdoorRooms(const std::vector<Room>& found, const std::vector<PlanSpec::RoomSpec>& rooms) {
    std::vector<bool> outdoor(found.size(), false);
    for (std::size_t i = 0; i < found.size(); ++i) {
        // One outdoor centre inside the polygon is enough, even if centres of indoor rooms lie
        // there too. Testing the type first spares the polygon test for the others.
        outdoor[i] = std::any_of(rooms.begin(), rooms.end(), [&](const PlanSpec::RoomSpec& room) {
            return isOutdoorType(room.type) && ringContains(found[i].polygon, centre(room));
        });
    }
    return outdoor;
}

// The outer walls of the house bear and take the facade paint; walls around terraces only are low.
void classifyWalls(Level& level, const std::vector<PlanSpec::RoomSpec>& rooms,
                   const std::optional<std::string>& facadePaint) {
    // The namespace is spelled out because the parameter rooms hides the function of that name.
    const std::vector<Room> found = tavrelo::rooms(level);
    const std::vector<bool> outdoor = outdoorRooms(found, rooms);
    const LevelIndex index(level); // walls change below, their ends do not
    for (Wall& wall : level.walls) {
        // Set ahead of the branches, since the low branch below replaces it.
        wall.height = level.ceilingHeight;
        const std::vector<Room> along = roomsAlongWall(index, wall, found);
        // The room id serves as an index into outdoor, which follows the order of found. This
        // holds only while detection numbers its rooms by their position in that list.
        const auto indoor = std::count_if(along.begin(), along.end(), [&](const Room& room) {
            return !outdoor[static_cast<std::size_t>(room.id)];
        });
        // A single indoor room means open air or a terrace on the other side, so the wall between
        // a living room and its terrace bears. A wall between two indoor rooms matches neither
        // branch and stays the 0.1 partition that was drawn.
        if (indoor == 1) {
            wall.kind = WallKind::bearing;
            wall.thickness = bearingThickness;
            wall.paint = facadePaint;
        } else if (indoor == 0 && !along.empty()) {
            // Reached when rooms lie along the wall and none is indoor. A wall with no room along
            // it is not made low: it keeps its drawn kind and thickness.
            wall.kind = WallKind::low;
            wall.thickness = lowWallThickness;
            wall.height = lowWallHeight;
        }
    }
}

// Falls back from the given name to the French name of the kind, then to the identifier. A name
// given as empty text still counts as given.
std::string labelName(const PlanSpec::RoomSpec& room, const std::optional<RoomKind>& kind) {
    if (room.name) return plandesc::firstCharacters(*room.name, longestLabelName);
    if (kind) {
        if (const auto french = kind->names.find("fr"); french != kind->names.end()) {
            return plandesc::firstCharacters(french->second, longestLabelName);
        }
    }
    return plandesc::firstCharacters(room.id, longestLabelName);
}

// Makes one label per described room, whatever detection found. An unknown type passes without a
// warning, unlike an unknown floor.
void addRoomLabels(Level& level, const std::vector<PlanSpec::RoomSpec>& rooms,
                   std::vector<std::string>& warnings) {
    for (const PlanSpec::RoomSpec& room : rooms) {
        const std::optional<RoomKind> kind = RoomKinds::find(room.type);
        RoomLabel label = RoomLabel::init(Uuid::random(), labelName(room, kind), centre(room));
        if (kind) label.kind = kind->id;
        if (const auto floor = Materials::findFloor(room.floor)) {
            label.floor = floor->id;
        } else {
            // The kind's own floor stands in both when none was given and when the given one is
            // unknown; only the second case warns.
            if (kind) label.floor = kind->floor;
            if (room.floor) {
                warnings.push_back("Sol " + guillemets(*room.floor) + " inconnu pour " + guillemets(room.id) +
                                   ".");
            }
        }
        level.labels.push_back(std::move(label));
    }
}

} // namespace

// Returns null for an unknown identifier, which callers must test. The table's transparent
// comparison lets a string_view be looked up without building a string.
const PlanSpec::RoomSpec* plandesc::findRoom(const RoomTable& rooms, std::string_view id) {
    const auto found = rooms.find(id);
    return found == rooms.end() ? nullptr : found->second;
}

// The index counts from 0 and the message from 1, so index 0 reads as number 1.
std::string plandesc::levelElement(const Level& level, std::string_view what, std::size_t index) {
    return "Niveau " + guillemets(level.name) + ", " + std::string(what) + " " + std::to_string(index + 1);
}

// If a step throws, no level is returned, but warnings added before it stay in the caller's list.
Level PlanSpec::buildLevel(const LevelSpec& spec, const std::string& name,
                           const std::optional<std::string>& facadePaint,
                           const std::vector<CatalogItem>& items, std::vector<std::string>& warnings) {
    const RoomTable table = roomTable(spec.rooms);
    checkOverlaps(spec.rooms);
    Level level = emptyLevel(name, spec.ceilingHeight);
    drawRoomWalls(level, spec.rooms);
    // Openings come after the classification: their heights and fitting follow the walls' kinds and heights.
    classifyWalls(level, spec.rooms, facadePaint);
    addRoomLabels(level, spec.rooms, warnings);
    plandesc::addDoors(level, spec, table, warnings);
    plandesc::addWindows(level, spec, table, warnings);
    plandesc::addFurniture(level, spec, table, items, warnings);
    plandesc::addPeople(level, spec, table, warnings);
    return level;
}

} // namespace tavrelo
