// A whole two-storey house, from its description to the project the editor opens.

#include <gtest/gtest.h>

#include <algorithm>

#include "geometry/OpeningPlacement.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/WallQueries.hpp"
#include "geometry/testing/OpeningSketch.hpp"
#include "plandesc/PlanTestSupport.hpp"

namespace tavrelo {
namespace {

// The house is built on the first call and kept for the whole run, so the tests below read one
// shared result. It goes out as a const reference, so one test cannot change what another sees; a
// test that needs a different house has to build its own.
const PlanSpec::Built& builtHouse() {
    static const PlanSpec::Built built = testing::buildPlan(testing::readFixture("two-storey-house.json"));
    return built;
}

struct RoomExpectation {
    const char* name;
    double area;
};

// Both lists are sorted by name before they are compared, so the order in which rooms are detected
// does not matter. Rooms with the same name may land in either order, which works as long as their
// areas agree, as with the two upstairs rooms of 25 m².
void expectRooms(const Level& level, std::vector<RoomExpectation> expected) {
    std::vector<RoomExpectation> found;
    for (const Room& room : rooms(level)) found.push_back({room.name ? room.name->c_str() : "", room.area});
    const auto byName = [](const RoomExpectation& a, const RoomExpectation& b) {
        return std::string_view(a.name) < std::string_view(b.name);
    };
    std::sort(found.begin(), found.end(), byName);
    std::sort(expected.begin(), expected.end(), byName);
    // A different count ends the helper here, because the loop indexes both lists with the same i.
    // It does not end the calling test, which goes on to its next check.
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(std::string(found[i].name), expected[i].name);
        EXPECT_NEAR(found[i].area, expected[i].area, 1e-9) << expected[i].name;
    }
}

// The opening at the point, and the names of the rooms on either side of its wall.
struct OpeningThere {
    Opening opening;
    std::vector<std::string> rooms;
};

// Searches within 5 cm of the point, then follows the opening's wallID to its wall to name the
// rooms along it. When nothing is found, it records a failure and hands back an empty result.
OpeningThere openingThere(const Level& level, Vec2 point) {
    const auto opening = openingAt(level, point, 0.05);
    if (!opening) {
        ADD_FAILURE() << "no opening at " << point.x << ", " << point.y;
        return {};
    }
    const Wall* wall = findWall(level, opening->wallID);
    std::vector<std::string> names;
    for (const Room& room : roomsAlongWall(level, *wall, rooms(level)))
        names.push_back(room.name.value_or("?"));
    // Sorting lets the expectations list names in one fixed order, whichever side of the wall a
    // room lies on. A single name means the other side is outdoors: the door at 2, 8 is on the
    // edge of the house and gives Entrée alone.
    std::sort(names.begin(), names.end());
    return {*opening, names};
}

TEST(BuildHouse, BuildsWithoutAWarning) {
    EXPECT_TRUE(builtHouse().warnings.empty()) << ::testing::PrintToString(builtHouse().warnings);
    const Project& project = builtHouse().project;
    EXPECT_EQ(project.name, "Maison des Tilleuls");
    ASSERT_EQ(project.levels.size(), 2u);
    EXPECT_EQ(project.levels[0].name, "Rez-de-chaussée");
    EXPECT_EQ(project.levels[0].ceilingHeight, 2.6);
    EXPECT_EQ(project.levels[1].name, "Étage");
    EXPECT_EQ(project.levels[1].ceilingHeight, 2.5);
    EXPECT_EQ(project.shutters, "olive");
}

TEST(BuildHouse, EveryStoreyHasItsRooms) {
    const Project& project = builtHouse().project;
    // The four indoor rooms add up to 30 + 20 + 12 + 18 = 80 m², the full 10 by 8 m of the
    // building, and so do the four upstairs. The terrace's 18 m² come on top.
    expectRooms(project.levels[0],
                {{"Séjour", 30}, {"Cuisine", 20}, {"Entrée", 12}, {"Chambre parents", 18}, {"Terrasse", 18}});
    expectRooms(project.levels[1], {{"Chambre", 25}, {"Chambre", 25}, {"Entrée", 12}, {"Salle de bain", 18}});
    // Labels follow the order of the rooms in the description, not the sorted order used just
    // above, so these indexes depend on how the fixture lists its rooms.
    const auto& labels = project.levels[0].labels;
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels[1].floor, "tile-light"); // the kitchen's own floor
    EXPECT_EQ(labels[3].floor, "oak");
}

TEST(BuildHouse, DoorsJoinTheRoomsTheyNameAndWindowsSitOnEverySide) {
    const Level& ground = builtHouse().project.levels[0];
    ASSERT_EQ(ground.openings.size(), 11u); // with the gate and the wicket of the fence
    const struct {
        Vec2 at;
        OpeningKind kind;
        std::vector<std::string> rooms;
    } expected[] = {
        {{6, 2.5}, OpeningKind::door, {"Cuisine", "Séjour"}},
        {{2, 8}, OpeningKind::door, {"Entrée"}},
        {{1.2, 5}, OpeningKind::door, {"Entrée", "Séjour"}},
        {{4, 6.5}, OpeningKind::door, {"Chambre parents", "Entrée"}},
        {{3, 0}, OpeningKind::slidingDoor, {"Séjour", "Terrasse"}},
        {{0, 2.5}, OpeningKind::frenchWindow, {"Séjour"}},
        {{8, 0}, OpeningKind::window, {"Cuisine"}},
        {{10, 2.5}, OpeningKind::window, {"Cuisine"}},
        {{7, 8}, OpeningKind::bay, {"Chambre parents"}},
    };
    for (const auto& e : expected) {
        const OpeningThere there = openingThere(ground, e.at);
        EXPECT_EQ(there.opening.kind, e.kind) << e.at.x << ", " << e.at.y;
        EXPECT_EQ(there.rooms, e.rooms) << e.at.x << ", " << e.at.y;
        // The lookup forgives 5 cm, so finding an opening does not prove that it is well placed.
        // This check holds its centre to the exact point.
        testing::expectNear(*openingCentre(ground, there.opening), e.at, 1e-9);
    }
    const Opening kitchen = openingThere(ground, {8, 0}).opening;
    EXPECT_EQ(kitchen.width, 1.0);
    EXPECT_EQ(kitchen.height, 1.0);
    EXPECT_EQ(kitchen.sill, 1.1);
    // A door described without a width gets 0.83, so 0.9 here shows that a given width is kept.
    EXPECT_EQ(openingThere(ground, {1.2, 5}).opening.width, 0.9);
    EXPECT_EQ(openingThere(ground, {3, 0}).opening.width, 2.4);

    const Level& upper = builtHouse().project.levels[1];
    EXPECT_EQ(upper.openings.size(), 8u);
    EXPECT_EQ(openingThere(upper, {6, 5}).rooms, (std::vector<std::string>{"Chambre", "Salle de bain"}));
}

TEST(BuildHouse, OuterWallsBearTheFacadePaintAndTheTerraceIsLow) {
    const Level& ground = builtHouse().project.levels[0];
    for (const Wall& wall : ground.walls) {
        const auto [a, b] = *wallEnds(ground, wall);
        // The house covers y from 0 to 8 and the terrace lies at negative y. The wall they share
        // runs along y = 0, so it does not count as a terrace edge and must be a painted bearing
        // wall like the other outer ones.
        const bool terraceEdge = std::min(a.y, b.y) < 0;
        // The plot's fence reaches y = -8 and would pass for a terrace edge, so garden walls are
        // left out before the kinds are checked.
        if (isGardenType(wall.kind)) continue;
        if (terraceEdge) {
            EXPECT_EQ(wall.kind, WallKind::low);
        } else if (wall.kind == WallKind::bearing) {
            EXPECT_EQ(wall.paint, "white");
            EXPECT_EQ(wall.height, 2.6);
        } else {
            EXPECT_EQ(wall.kind, WallKind::partition);
        }
    }
    const Box2 box = *buildingBox(ground);
    // Neither the low terrace walls at negative y nor the fence around the plot widen the box. The
    // plot is measured from it, so this matters beyond the walls.
    EXPECT_EQ(box, (Box2{{0, 0}, {10, 8}}));
}

TEST(BuildHouse, FurnitureAndPeopleStandInTheirRooms) {
    const Project& project = builtHouse().project;
    const auto& furniture = project.levels[0].furniture;
    ASSERT_EQ(furniture.size(), 3u);
    EXPECT_EQ(furniture[0].item, "sofa");
    EXPECT_EQ(furniture[0].position, (Vec2{3, 2.5}));
    // Positions are in the storey's own coordinates, whichever room the piece stands in. The third
    // one has a negative y because it is out on the terrace.
    EXPECT_EQ(furniture[1].position, (Vec2{7, 6.5}));
    EXPECT_EQ(furniture[1].rotation, 90);
    EXPECT_EQ(furniture[2].position, (Vec2{2, -1.5}));
    EXPECT_EQ(project.levels[1].furniture.at(0).position, (Vec2{2.5, 2.5}));

    const auto& people = project.levels[0].people;
    ASSERT_EQ(people.size(), 2u);
    EXPECT_EQ(people[0].look, "dad");
    EXPECT_EQ(people[0].activity, PersonActivity::walk);
    EXPECT_EQ(people[0].path, (std::vector<Vec2>{{5, 1}, {5, 4}}));
    EXPECT_EQ(people[1].kind, PersonKind::child);
    EXPECT_EQ(people[1].position, (Vec2{8, 2}));
    EXPECT_EQ(people[1].activity, PersonActivity::play);
    EXPECT_EQ(project.levels[1].people.at(0).kind, PersonKind::woman);
}

TEST(BuildHouse, TheRoofKeepsItsCustomSides) {
    // The four sides run north, east, south, west. North and south slope at 40 here while east and
    // west stay at 0, and the general pitch of 35 is kept beside them without replacing any side.
    const Roof expected{RoofKind::custom, 35, 0.4, {}, {}, {}, std::vector<double>{40, 0, 40, 0}, "slate"};
    EXPECT_EQ(builtHouse().project.roof, expected);
}

TEST(BuildHouse, ThePlotIsFencedWithItsGatesAndTheGroundRaised) {
    const Project& project = builtHouse().project;
    ASSERT_EQ(project.zones.size(), 2u);
    // The plot is the building box of 0..10 by 0..8 grown by 8 m all round: 0 - 8 = -8, 10 + 8 =
    // 18 and 8 + 8 = 16. It comes before the zones listed in the description.
    EXPECT_EQ(project.zones[0].polygon, (std::vector<Vec2>{{-8, -8}, {18, -8}, {18, 16}, {-8, 16}}));
    EXPECT_EQ(project.zones[1].kind, OutdoorKind::lawn);
    EXPECT_EQ(project.zones[1].area(), 100);

    const Level& ground = project.levels[0];
    // One wall for each side of the plot: the gate and the wicket sit in their walls as openings
    // and do not cut them in two.
    EXPECT_EQ(std::count_if(ground.walls.begin(), ground.walls.end(),
                            [](const Wall& wall) { return wall.kind == WallKind::fence; }),
              4);
    EXPECT_EQ(openingThere(ground, {5, 16}).opening.kind, OpeningKind::gate);
    EXPECT_EQ(openingThere(ground, {-8, 3}).opening.kind, OpeningKind::wicket);

    ASSERT_EQ(project.relief.size(), 2u);
    EXPECT_EQ(project.relief[0].radius, 3);
    EXPECT_EQ(project.relief[1].radius, 4);
    EXPECT_EQ(project.relief[1].height, -0.5);
}

TEST(BuildHouse, ClipsFollowThePresetsOrTheViews) {
    const auto& clips = builtHouse().project.clips;
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0].name, "Tour");
    ASSERT_EQ(clips[0].keys.size(), 9u);
    EXPECT_EQ(clips[0].keys[0].seconds, 3);
    EXPECT_EQ(clips[1].name, "Visite");
    ASSERT_EQ(clips[1].keys.size(), 5u); // one per ground-floor room, terrace included
    // A walkthrough without a length lasts 16 s, shared equally among the rooms it visits, so five
    // rooms get 3.2 s each.
    EXPECT_EQ(clips[1].keys[0].seconds, 16.0 / 5);
    // Given views are taken over as they stand: three numbers for the eye, three for the target,
    // then the seconds.
    EXPECT_EQ(clips[2].keys, (std::vector<CameraKey>{CameraKey::init(5, 20, 1.7, 5, 8, 1.5, 4),
                                                     CameraKey::init(2, 9, 1.7, 2, 6, 1.5, 3)}));
}

} // namespace
} // namespace tavrelo
