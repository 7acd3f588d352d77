#pragma once
// The ready-made single-storey house of six rooms that a new user starts from.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "document/Project.hpp"

namespace tavrelo {

// The French texts of the sample, which are also the keys the interface translates them by.
namespace sampleHouseTexts {
constexpr std::string_view projectName = "Maison de plain-pied";
constexpr std::string_view levelName = "Rez-de-chaussée";
constexpr std::array<std::string_view, 6> roomNames{"Séjour", "Cuisine",   "Chambre 1",
                                                    "Entrée", "Chambre 2", "Salle de bain"};
} // namespace sampleHouseTexts

// A 12 × 9 m house: thirteen points, ten bearing walls around, eight partitions and one label per room,
// named in order by the room names (fewer names, fewer labels). Every id is new.
Project sampleHouse(std::string projectName, std::string levelName,
                    const std::vector<std::string>& roomNames);
// The sample with its French texts.
Project sampleHouse();

} // namespace tavrelo
