// Furniture and people of a storey, placed by plan coordinates or from a room's north-west corner.

#include <algorithm>
#include <cmath>

#include "catalog/Catalog.hpp"
#include "people/PersonLook.hpp"
#include "plandesc/BuildSupport.hpp"
#include "plandesc/LevelBuilding.hpp"

namespace tavrelo {

namespace {

using plandesc::guillemets;

// Places furniture and people by adding the corner of the named room to their coordinates, or by
// using the coordinates as they are when no room is named. The entry points limit the lists and
// check positions, then hand each element to a helper. That helper either appends it to the level
// or writes a warning and drops that element alone. Positions start from the described rooms, not
// from the walls as drawn.
constexpr double furnitureReach = 1.5; // metres a piece may stand outside the room it is placed from
constexpr std::size_t mostPeople = 40;
constexpr std::size_t longestPath = 30; // points

// Lets matchesLook give the plain kind words precedence over look identifiers.
bool isPersonKind(std::string_view kind) {
    return parsePersonKind(kind).has_value();
}

// The first match in catalogue order wins. The look is returned as a copy, empty when none
// matches.
std::optional<PersonLook> lookOf(const PlanSpec::PersonSpec& person) {
    for (const PersonLook& look : PersonLook::catalog()) {
        if (person.matchesLook(look)) return look;
    }
    return std::nullopt;
}

// Only the place and the rotation come from the description; the sizes and the elevation are the
// catalogue item's.
void addPiece(Level& level, const PlanSpec::FurnitureSpec& piece, const plandesc::RoomTable& rooms,
              const std::vector<CatalogItem>& items, std::vector<std::string>& warnings) {
    const CatalogItem* item = Catalog::findItem(items, piece.item);
    if (!item) {
        warnings.push_back("Meuble " + guillemets(piece.item) + " inconnu du catalogue.");
        return;
    }
    // Without a room these are plan coordinates and no limit applies.
    Vec2 position{piece.x, piece.y};
    if (piece.room) {
        const PlanSpec::RoomSpec* room = plandesc::findRoom(rooms, *piece.room);
        if (!room) {
            warnings.push_back("Meuble " + guillemets(piece.item) + " ignoré : pièce " +
                               guillemets(*piece.room) + " inconnue.");
            return;
        }
        // In a room at x = 4 and 3 wide, an x of 10 is held to 4.5 and lands at 8.5, while -2 is
        // held to -1.5 and lands at 2.5. roomTable guarantees positive sides, so the lower limit
        // stays below the upper one, as std::clamp requires.
        position = {room->x + std::clamp(piece.x, -furnitureReach, room->width + furnitureReach),
                    room->y + std::clamp(piece.y, -furnitureReach, room->depth + furnitureReach)};
    }
    // The remainder keeps the sign of the rotation given: -30 stays -30, 400 gives 40.
    const double rotation = std::fmod(piece.rotation.value_or(0), 360.0);
    level.furniture.push_back(Furniture::init(Uuid::random(), item->id, position, rotation, item->width,
                                              item->depth, item->height, item->elevation));
}

void addPerson(Level& level, const PlanSpec::PersonSpec& person, const std::string& element,
               const plandesc::RoomTable& rooms, std::vector<std::string>& warnings) {
    const std::optional<PersonLook> look = lookOf(person);
    std::optional<PersonKind> kind = parsePersonKind(person.kind);
    // A word that is itself a kind has no look, so the look supplies the kind only when the word
    // failed to parse.
    if (!kind && look) kind = look->kind;
    if (!kind) {
        warnings.push_back(
            "Personnage " + guillemets(person.kind) +
            " inconnu : man, woman, child, ou dad, mom, grandma, boy, girl, toddler, grandpa, teen.");
        return;
    }
    // A zero origin leaves plan coordinates unchanged when no room is named.
    Vec2 origin{0, 0};
    if (person.room) {
        const PlanSpec::RoomSpec* room = plandesc::findRoom(rooms, *person.room);
        // Drops the person, since going on with the zero origin would put them at a wrong place in
        // the plan.
        if (!room) {
            warnings.push_back("Personnage ignoré : pièce " + guillemets(*person.room) + " inconnue.");
            return;
        }
        origin = {room->x, room->y};
    }
    std::vector<Vec2> path;
    if (person.path) path = plandesc::planPoints(*person.path, longestPath);
    // Points are changed in place. Each is checked as written, before the room's corner is added,
    // just as addPeople checks the position.
    for (Vec2& point : path) {
        plandesc::checkMagnitude({point.x, point.y}, element);
        point = point + origin;
    }
    PersonActivity activity = path.empty() ? PersonActivity::stand : PersonActivity::walk;
    // A path makes the person walk unless an activity is given. One that cannot be read gives
    // stand, even with a path.
    if (person.activity) activity = parsePersonActivity(*person.activity).value_or(PersonActivity::stand);
    // Unlike furniture, a person is not held near the room, and the rotation is not reduced to one
    // turn.
    level.people.push_back(Person::init(Uuid::random(), *kind, origin + Vec2{person.x, person.y},
                                        person.rotation.value_or(0), activity, std::move(path),
                                        look ? std::optional<std::string>(look->id) : std::nullopt));
}

} // namespace

// A look whose identifier is also a kind word never matches: the word then means the kind alone.
bool PlanSpec::PersonSpec::matchesLook(const PersonLook& look) const {
    return look.id == kind && !isPersonKind(kind);
}

// The index is the place in the description, so a dropped piece does not shift the numbers in
// later messages.
void plandesc::addFurniture(Level& level, const PlanSpec::LevelSpec& spec, const RoomTable& rooms,
                            const std::vector<CatalogItem>& items, std::vector<std::string>& warnings) {
    const auto pieces = firstElements(spec.furniture, warnings,
                                      "Niveau " + guillemets(level.name) +
                                          " : plus de 1 000 meubles, seuls les 1 000 premiers sont gardés.");
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Runs on the coordinates as written, before addPiece limits them to the room's
        // surroundings.
        checkMagnitude({pieces[i].x, pieces[i].y}, levelElement(level, "meuble", i));
        addPiece(level, pieces[i], rooms, items, warnings);
    }
}

void plandesc::addPeople(Level& level, const PlanSpec::LevelSpec& spec, const RoomTable& rooms,
                         std::vector<std::string>& warnings) {
    if (!spec.people) return;
    // People after the fortieth are left out without a word.
    const std::size_t count = std::min(spec.people->size(), mostPeople);
    for (std::size_t i = 0; i < count; ++i) {
        const PlanSpec::PersonSpec& person = (*spec.people)[i];
        const std::string element = levelElement(level, "personnage", i);
        checkMagnitude({person.x, person.y}, element);
        addPerson(level, person, element, rooms, warnings);
    }
}

} // namespace tavrelo
