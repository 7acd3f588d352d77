#pragma once
// The two ready-made projects of the demonstration launch arguments: the sample house furnished with a garden,
// a pool, people, an upper storey, a roof, relief and a camera tour ("-demo"), and every person look standing in
// two rows ("-lineup").

#include <optional>
#include <string_view>
#include <vector>

#include "catalog/CatalogItem.hpp"
#include "document/Person.hpp"
#include "document/Project.hpp"
#include "store/LaunchArgs.hpp"

namespace tavrelo {

// Appends one item of the list (the first with that id) to the level at (x, y) turned by the degrees, with the
// item's sizes and elevation and a new id; nothing for an id the list lacks.
void placeCatalogItem(const std::vector<CatalogItem>& items, std::string_view itemId, Level& level, double x,
                      double y, double rotation);

// Furnishes the project in place, laid out on the sample house of a fresh start (outline (0, 0)-(12, 9), inner
// walls at x = 6.4 and 9.6, y = 3.6 and 5.4). Expects at least one level.
void furnishDemonstration(Project& project, const std::vector<CatalogItem>& items);

// One storey holding every built-in look, in catalogue order, in rows of five 1.6 m apart from x -3.2 to 3.2,
// inside a plot; walkers head 2 m south.
Project peopleLineup(PersonActivity activity);

// The activity named by the argument after position ("stand", "walk" or "play"); none otherwise.
std::optional<PersonActivity> lineupActivity(const LaunchArgs& arguments, std::size_t position);

} // namespace tavrelo
