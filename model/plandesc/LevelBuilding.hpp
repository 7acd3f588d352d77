#pragma once
// The steps of building one storey that come after its walls, shared by the files that hold them.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "catalog/CatalogItem.hpp"
#include "document/Level.hpp"
#include "plandesc/PlanSpec.hpp"

namespace tavrelo::plandesc {

// The rooms of a storey by their exact identifier.
using RoomTable = std::map<std::string, const PlanSpec::RoomSpec*, std::less<>>;

const PlanSpec::RoomSpec* findRoom(const RoomTable& rooms, std::string_view id);

// "Niveau « name », what number": names one element of a storey in a message.
std::string levelElement(const Level& level, std::string_view what, std::size_t index);

void addDoors(Level& level, const PlanSpec::LevelSpec& spec, const RoomTable& rooms,
              std::vector<std::string>& warnings);
void addWindows(Level& level, const PlanSpec::LevelSpec& spec, const RoomTable& rooms,
                std::vector<std::string>& warnings);
void addFurniture(Level& level, const PlanSpec::LevelSpec& spec, const RoomTable& rooms,
                  const std::vector<CatalogItem>& items, std::vector<std::string>& warnings);
void addPeople(Level& level, const PlanSpec::LevelSpec& spec, const RoomTable& rooms,
               std::vector<std::string>& warnings);

} // namespace tavrelo::plandesc
