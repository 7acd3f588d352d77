/*
 * Checks the two ready-made projects as finished data, without drawing them. The sample house is
 * furnished in place, then its counts, list order and a few exact values are compared, once with
 * the full catalogue and once with none. The line-up is built anew for each activity and compared
 * person by person with the catalogue of looks. Two smaller tests cover the placing of a single
 * item and the reading of the activity from the launch arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "catalog/Catalog.hpp"
#include "catalog/Facade.hpp"
#include "geometry/SampleHouse.hpp"
#include "people/PersonLook.hpp"
#include "scene/CameraClips.hpp"
#include "store/Demonstration.hpp"

namespace tavrelo {
namespace {

std::size_t countKind(const Level& level, OpeningKind kind) {
    return static_cast<std::size_t>(
        std::count_if(level.openings.begin(), level.openings.end(),
                      [kind](const Opening& opening) { return opening.kind == kind; }));
}

// Gives the first piece made from that item, or null. The pointer leads into the level's own
// vector, so it holds only while no furniture is added or removed.
const Furniture* findPlaced(const Level& level, std::string_view item) {
    for (const Furniture& piece : level.furniture)
        if (piece.item == item) return &piece;
    return nullptr;
}

TEST(Demonstration, FurnishesTheSampleHouseWithItsGardenStoreyRoofAndTour) {
    Project project = sampleHouse();
    // Counted beforehand because furnishing changes the project in place; the two added walls
    // could not be told from the house's own afterwards.
    const std::size_t houseWalls = project.levels[0].walls.size();
    const auto& items = Catalog::allItems();
    furnishDemonstration(project, items);

    ASSERT_EQ(project.levels.size(), 2u);
    const Level& ground = project.levels[0];
    EXPECT_EQ(ground.openings.size(), 14u); // twelve, the front door and the garden gate
    EXPECT_EQ(countKind(ground, OpeningKind::gate), 1u);
    EXPECT_EQ(countKind(ground, OpeningKind::door), 6u);
    // An id the list lacks is skipped silently when placed, so a misspelt or removed id shows up
    // only as a lower total here. The next three checks pin the order as well: indices 0 to 22
    // hold the 23 pieces of one table, and index 23 starts the 81 of the other.
    EXPECT_EQ(ground.furniture.size(), 23u + 81u); // every catalogue id of both tables is shipped
    EXPECT_EQ(ground.furniture[0].item, "rug");
    EXPECT_EQ(ground.furniture[22].item, "toilet");
    EXPECT_EQ(ground.furniture[23].item, "p-olivier");
    const Furniture* chimney = findPlaced(ground, "p-cheminee");
    ASSERT_NE(chimney, nullptr);
    EXPECT_EQ(chimney->elevation, 6.25);
    EXPECT_EQ(chimney->width, Catalog::findItem(items, "p-cheminee")->width);

    EXPECT_EQ(ground.walls.size(), houseWalls + 2); // the hedge and the wire fence, each one wall
    EXPECT_EQ(ground.people.size(), 7u);
    EXPECT_EQ(ground.people[0].look, "dad");
    EXPECT_EQ(ground.people[0].path, (std::vector<Vec2>{{5.5, 10.5}}));

    ASSERT_TRUE(project.roof);
    EXPECT_EQ(project.roof->kind, RoofKind::gable);
    EXPECT_EQ(project.roof->pitch, 24);
    EXPECT_EQ(project.roof->overhang, 0.5);
    EXPECT_EQ(project.zones.size(), 20u);
    // The order of the zones is part of the result: the plot comes first and the pool last, with
    // eighteen others between them.
    EXPECT_EQ(project.zones.front().kind, OutdoorKind::plot);
    EXPECT_EQ(project.zones.back().kind, OutdoorKind::pool);
    EXPECT_EQ(project.zones.back().polygon.size(), 14u);
    EXPECT_EQ(project.relief.size(), 1u);

    EXPECT_EQ(project.levels[1].name, "Étage");
    EXPECT_EQ(countKind(project.levels[1], OpeningKind::window), 10u);
    ASSERT_EQ(project.clips.size(), 1u);
    EXPECT_EQ(project.clips[0].name, "Tour de la maison");
    EXPECT_DOUBLE_EQ(duration(project.clips[0]), 8);

    const Facade::Ambiance& first = Facade::ambiances().front();
    // The house takes the shutters and the wall paint of the first ambiance in the list, so
    // reordering that list changes the demonstration. Paint is compared on the bearing walls of
    // both storeys; walls of other kinds are passed over.
    EXPECT_EQ(project.shutters, first.shutters);
    for (const Level& level : project.levels)
        for (const Wall& wall : level.walls)
            if (wall.kind == WallKind::bearing) {
                EXPECT_EQ(wall.paint, first.paint);
            }
}

TEST(Demonstration, FloorsFollowTheRoomNamesAndARoomWithoutLabelGetsOak) {
    Project project = sampleHouse();
    // The entrance loses its label: it is given a new one, in oak.
    auto& labels = project.levels[0].labels;
    labels.erase(
        std::remove_if(labels.begin(), labels.end(), [](const RoomLabel& l) { return l.name == "Entrée"; }),
        labels.end());
    furnishDemonstration(project, {});
    std::map<std::string, std::string> floors;
    // A label without a floor is entered as "none", so it fails the comparison by name instead of
    // dropping out. Labels sharing a name would fall into one entry, the last one winning.
    for (const RoomLabel& label : project.levels[0].labels) floors[label.name] = label.floor.value_or("none");
    EXPECT_EQ(floors, (std::map<std::string, std::string>{{"", "oak"},
                                                          {"Chambre 1", "oak"},
                                                          {"Chambre 2", "oak"},
                                                          {"Cuisine", "tile-light"},
                                                          {"Salle de bain", "tile-slate"},
                                                          {"Séjour", "oak"}}));
    EXPECT_TRUE(project.levels[0].furniture.empty()); // no catalogue: nothing placed, the rest still done
    // The same number as the windows counted upstairs in the test above, so the upper storey's
    // openings do not depend on the catalogue.
    EXPECT_EQ(project.levels[1].openings.size(), 10u);
}

TEST(Demonstration, PlacingAnItemTakesItsSizesAndSkipsUnknownIds) {
    const auto& items = Catalog::allItems();
    Level level;
    // The unknown id goes first: a single piece after both calls shows that it added nothing and
    // did not hinder the next one.
    placeCatalogItem(items, "no-such-item", level, 1, 2, 0);
    placeCatalogItem(items, "sofa3", level, 1, 2, 90);
    ASSERT_EQ(level.furniture.size(), 1u);
    const CatalogItem& sofa = *Catalog::findItem(items, "sofa3");
    const Furniture& placed = level.furniture[0];
    EXPECT_EQ(placed.position, (Vec2{1, 2}));
    EXPECT_EQ(placed.rotation, 90);
    EXPECT_EQ(std::tie(placed.width, placed.depth, placed.height, placed.elevation),
              std::tie(sofa.width, sofa.depth, sofa.height, sofa.elevation));
    EXPECT_EQ(placed.group, std::nullopt);
}

TEST(Demonstration, TheLineUpStandsEveryLookInTwoRows) {
    const auto& looks = PersonLook::catalog();
    ASSERT_EQ(looks.size(), 10u);
    for (const PersonActivity activity :
         {PersonActivity::stand, PersonActivity::walk, PersonActivity::play}) {
        const Project project = peopleLineup(activity);
        EXPECT_EQ(project.name, "Personnages");
        ASSERT_EQ(project.levels.size(), 1u);
        const auto& people = project.levels[0].people;
        ASSERT_EQ(people.size(), 10u);
        // Person k must carry look k, so a look added to or moved in the catalogue shifts everyone
        // after it. Only walkers get a path, of a single point; the other activities leave it
        // empty.
        for (std::size_t k = 0; k < people.size(); ++k) {
            EXPECT_EQ(people[k].look, looks[k].id);
            EXPECT_EQ(people[k].kind, looks[k].kind);
            EXPECT_EQ(people[k].activity, activity);
            EXPECT_EQ(people[k].path.size(), activity == PersonActivity::walk ? 1u : 0u);
        }
        EXPECT_EQ(people[0].position, (Vec2{-3.2, -1.2}));
        // Compared with a tolerance because the position is reached by steps: -3.2 + 4 × 1.6 gives
        // 3.2 only up to rounding. The sixth person, index 5, starts the second row back at x
        // -3.2.
        EXPECT_NEAR(people[4].position.x, 3.2, 1e-12);
        EXPECT_EQ(people[5].position, (Vec2{-3.2, 1.2}));
        if (activity == PersonActivity::walk) {
            // South is towards greater y: from 1.2, two metres on is 3.2.
            EXPECT_EQ(people[5].path[0], (Vec2{-3.2, 3.2}));
        }
        ASSERT_EQ(project.zones.size(), 1u);
        EXPECT_EQ(project.zones[0].kind, OutdoorKind::plot);
    }
}

TEST(Demonstration, TheLineUpActivityIsTheWordAfterTheFlag) {
    // Positions count from 0 with the program name included, so position 1 is the first flag and
    // its word is at 2. Position 6 is the last argument, where looking one further must give none
    // and not read past the end.
    const LaunchArgs launch({"app", "-lineupActivity", "walk", "-lineupActivity", "play", "x", "Walk"});
    EXPECT_EQ(lineupActivity(launch, 1), PersonActivity::walk);
    EXPECT_EQ(lineupActivity(launch, 3), PersonActivity::play);
    EXPECT_EQ(lineupActivity(launch, 4), std::nullopt); // "x"
    EXPECT_EQ(lineupActivity(launch, 5), std::nullopt); // "Walk": case counts
    EXPECT_EQ(lineupActivity(launch, 6), std::nullopt); // nothing after
}

} // namespace
} // namespace tavrelo
