/*
 * Holds the table of room kinds and the set of outdoor ids, and answers lookups by id from that
 * table. Both are built on first use and then shared by reference for the rest of the program, so
 * callers must not expect to change them. The last column of the table names a floor material by
 * id and has to match an entry of the floor table.
 */
#include "catalog/RoomKinds.hpp"

#include "catalog/Lookup.hpp"

namespace tavrelo::RoomKinds {

const std::vector<RoomKind>& all() {
    const auto kind = [](std::string id, std::string french, std::string english, std::string floor) {
        return RoomKind{
            std::move(id), {{"fr", std::move(french)}, {"en", std::move(english)}}, std::move(floor)};
    };
    // A function-local static is initialised once, even when several threads call at the same
    // time.
    static const std::vector<RoomKind> table{
        kind("living", "Séjour", "Living room", "oak"),
        kind("kitchen", "Cuisine", "Kitchen", "tile-light"),
        kind("dining", "Salle à manger", "Dining room", "oak"),
        kind("bedroom", "Chambre", "Bedroom", "oak"),
        kind("bathroom", "Salle de bain", "Bathroom", "tile-slate"),
        kind("toilet", "WC", "Toilet", "tile-grey"),
        kind("hall", "Entrée", "Hallway", "tile-grey"),
        kind("office", "Bureau", "Office", "oak"),
        kind("laundry", "Buanderie", "Laundry room", "tile-light"),
        kind("storage", "Cellier", "Storage", "concrete"),
        kind("garage", "Garage", "Garage", "concrete"),
        kind("terrace", "Terrasse", "Terrace", "terrace"),
        kind("balcony", "Balcon", "Balcony", "terrace"),
    };
    return table;
}

const std::set<std::string, std::less<>>& outdoor() {
    // These ids repeat ids of the table above; a new outdoor kind has to be entered in both
    // places.
    static const std::set<std::string, std::less<>> ids{"terrace", "balcony"};
    return ids;
}

std::optional<RoomKind> find(const std::optional<std::string>& id) {
    return findById(all(), id);
}

} // namespace tavrelo::RoomKinds
