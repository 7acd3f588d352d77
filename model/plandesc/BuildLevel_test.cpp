/*
 * Turns JSON descriptions of a single storey into a level through buildLevel, then inspects the
 * walls, labels, openings, furniture and people that come out, along with the warnings. The cases
 * fall into three groups: a storey that makes no sense is refused with an error whose text
 * buildErrorOf returns, a faulty element is dropped with a warning while the rest is kept, and a
 * value slightly out of range is corrected in silence. Warnings come in a fixed order, doors
 * first, then windows, furniture and people, and the tests compare whole lists, so a new or
 * reordered warning shows up here. The small string helpers only assemble the JSON.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "geometry/OpeningPlacement.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/WallQueries.hpp"
#include "geometry/testing/OpeningSketch.hpp"
#include "people/PersonLook.hpp"
#include "plandesc/PlanTestSupport.hpp"

namespace tavrelo {
namespace {

using testing::buildErrorOf;
using testing::buildLevel;

// Wraps room objects into a storey that holds nothing else. The helper shares its name with the
// function that detects rooms from walls, so the tests call that one as tavrelo::rooms.
std::string rooms(const std::string& list) {
    return R"({"rooms":[)" + list + "]}";
}

// Lays 3 m square rooms in a row, r0 at x 0, r1 at x 3, r2 at x 6 and so on. Neighbours touch
// without overlapping and the ids differ, so the number of rooms is the one thing that can be
// refused.
std::string manyRooms(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        if (i) list += ",";
        list += R"({"id":"r)" + std::to_string(i) + R"(","x":)" + std::to_string(i * 3) +
                R"(,"y":0,"width":3,"depth":3})";
    }
    return rooms(list);
}

TEST(BuildLevel, RefusesRoomsThatMakeNoPlan) {
    // When several rooms are wrong, the first one is named: the third case has a too narrow « a »
    // and a too deep « b », and the message speaks of « a ». The overlap case has the two rooms
    // run into each other by 3 cm in both directions.
    const struct {
        std::string level;
        const char* message;
    } cases[] = {
        {rooms(""), "Un niveau doit avoir de 1 à 60 pièces."},
        {manyRooms(61), "Un niveau doit avoir de 1 à 60 pièces."},
        {rooms(
             R"({"id":"a","x":0,"y":0,"width":0.59,"depth":3},{"id":"b","x":5,"y":0,"width":3,"depth":61})"),
         "Pièce « a » : largeur et profondeur doivent être entre 0,6 et 60 m."},
        {rooms(
             R"({"id":"a","x":0,"y":0,"width":3,"depth":3},{"id":"b","x":5,"y":0,"width":3,"depth":60.01})"),
         "Pièce « b » : largeur et profondeur doivent être entre 0,6 et 60 m."},
        {rooms(R"({"id":"a","x":0,"y":0,"width":3,"depth":3},{"id":"a","x":5,"y":0,"width":3,"depth":3})"),
         "Deux pièces portent l'identifiant « a »."},
        {rooms(
             R"({"id":"a","x":0,"y":0,"width":3,"depth":3},{"id":"b","x":2.97,"y":2.97,"width":3,"depth":3})"),
         "Les pièces « a » et « b » se chevauchent."},
        {rooms(R"({"id":"a","x":-10000.5,"y":0,"width":3,"depth":3})"),
         "Pièce « a » : une coordonnée ou une taille dépasse 10 000 m."},
        {R"({"ceilingHeight":1e300,"rooms":[{"id":"a","x":0,"y":0,"width":3,"depth":3}]})",
         "Niveau « RDC » : une coordonnée ou une taille dépasse 10 000 m."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(buildErrorOf([&] { buildLevel(c.level); }), c.message) << c.level;
    }
}

TEST(BuildLevel, AcceptsTheLimitsThemselves) {
    // Sixty rooms in and sixty detected: the count limit is inclusive, and each room of the row is
    // closed by walls it shares with its neighbours.
    EXPECT_EQ(tavrelo::rooms(buildLevel(manyRooms(60)).level).size(), 60u);
    // Overlaps of 2 by 2 cm, and of 50 by 1 cm, pass where 3 by 3 cm is refused, so a long but
    // thin overlap counts as touching. The last room starts at exactly 10,000 and ends at 10,003:
    // the limit applies to the numbers given, not to the far edge.
    const char* accepted[] = {
        R"({"id":"a","x":0,"y":0,"width":0.6,"depth":60})",
        R"({"id":"a","x":0,"y":0,"width":3,"depth":3},{"id":"b","x":2.98,"y":2.98,"width":3,"depth":3})",
        R"({"id":"a","x":0,"y":0,"width":3,"depth":3},{"id":"b","x":2.5,"y":2.99,"width":3,"depth":3})",
        R"({"id":"a","x":10000,"y":-10000,"width":3,"depth":3})",
    };
    for (const char* list : accepted) EXPECT_NO_THROW(buildLevel(rooms(list))) << list;
}

// Finds a wall by its two ends, in either order. Ends are compared exactly, so a wall that has
// been cut in pieces is not found by its outer corners, and the result is null. The pointer leads
// into the level's own list and is valid only while that level lives.
const Wall* wallBetween(const Level& level, Vec2 a, Vec2 b) {
    for (const Wall& wall : level.walls) {
        const auto ends = wallEnds(level, wall);
        if (ends && ((ends->first == a && ends->second == b) || (ends->first == b && ends->second == a)))
            return &wall;
    }
    return nullptr;
}

TEST(BuildLevel, OuterWallsBearAndCarryTheFacadePaintWhileSharedOnesStayPartitions) {
    const Level level = buildLevel(R"({"ceilingHeight":2.7,"rooms":[
        {"id":"salon","x":0,"y":0,"width":4,"depth":3},
        {"id":"cuisine","x":4,"y":0,"width":3,"depth":3}]})")
                            .level;
    ASSERT_EQ(tavrelo::rooms(level).size(), 2u);
    // Two rooms of four sides make eight, less the side they share, which exists once.
    ASSERT_EQ(level.walls.size(), 7u);
    for (const Wall& wall : level.walls) EXPECT_EQ(wall.height, 2.7);
    const Wall* shared = wallBetween(level, {4, 0}, {4, 3});
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->kind, WallKind::partition);
    EXPECT_EQ(shared->thickness, 0.1);
    EXPECT_FALSE(shared->paint);
    for (const Wall& wall : level.walls) {
        // The shared wall is told apart by its address, which works because wallBetween returned a
        // pointer into this same list.
        if (&wall == shared) continue;
        EXPECT_EQ(wall.kind, WallKind::bearing);
        EXPECT_EQ(wall.thickness, 0.2);
        EXPECT_EQ(wall.paint, "white");
    }
}

TEST(BuildLevel, ATerraceIsWalledLowExceptAgainstTheHouse) {
    const Level level = buildLevel(R"({"rooms":[
        {"id":"salon","type":"living","x":0,"y":0,"width":4,"depth":3},
        {"id":"terrasse","type":"terrace","x":4,"y":0,"width":3,"depth":3}]})")
                            .level;
    const Wall* shared = wallBetween(level, {4, 0}, {4, 3});
    ASSERT_TRUE(shared);
    // A wall between a terrace and an indoor room is an outer wall of the house, so it bears,
    // where the same wall between two indoor rooms would be a partition.
    EXPECT_EQ(shared->kind, WallKind::bearing);
    const Wall* free = wallBetween(level, {7, 0}, {7, 3});
    ASSERT_TRUE(free);
    EXPECT_EQ(free->kind, WallKind::low);
    // The free sides of the terrace get their own height of 1 m instead of the storey's ceiling
    // height, and no facade paint.
    EXPECT_EQ(free->height, 1.0);
    EXPECT_EQ(free->thickness, 0.1);
    EXPECT_FALSE(free->paint);
}

TEST(BuildLevel, CornersMergeWithinTwoCentimetresAndCutTheWallsTheyLieOn) {
    // b's west corners are 1 cm off a's east corners; c's corners lie on a's south edge.
    const Level level = buildLevel(R"({"rooms":[
        {"id":"a","x":0,"y":0,"width":4,"depth":3},
        {"id":"b","x":4.01,"y":0,"width":2,"depth":3},
        {"id":"c","x":1,"y":3,"width":2,"depth":2}]})")
                            .level;
    // Room a brings four corners. The west corners of b merge into two of them, so b adds two
    // more, and c adds four: 4 + 2 + 4 = 10. Without merging there would be twelve.
    EXPECT_EQ(level.points.size(), 10u);
    const auto found = tavrelo::rooms(level);
    ASSERT_EQ(found.size(), 3u);
    double total = 0;
    for (const Room& room : found) total += room.area;
    EXPECT_NEAR(total, 12 + 2.01 * 3 + 4, 1e-9); // b now runs from x 4 to 6.01
    // The south edge of a was cut at x 1 and x 3, where the corners of c lie. The middle piece is
    // therefore a wall of its own, shared by a and c, and can be found by its ends.
    EXPECT_TRUE(wallBetween(level, {1, 3}, {3, 3}));
}

TEST(BuildLevel, LabelsTakeTheirNameKindAndFloor) {
    // Room a gives everything itself. Room b relies on its type for both name and floor. Room c
    // has an unknown type and floor, so nothing is left to fall back on but its id. Room d has an
    // unknown floor with a known type, whose oak replaces it, though the warning is still given.
    const auto built = buildLevel(R"({"rooms":[
        {"id":"a","name":"Grand séjour","type":"living","floor":"tile-light","x":0,"y":0,"width":4,"depth":3},
        {"id":"b","type":"kitchen","x":4,"y":0,"width":3,"depth":3},
        {"id":"c","type":"atelier","floor":"marbre","x":7,"y":0,"width":3,"depth":3},
        {"id":"d","type":"bedroom","floor":"marbre","name":"ééééééééééééééééééééééééééééééééééééééééééééé","x":10,"y":0,"width":3,"depth":3}]})");
    const auto& labels = built.level.labels;
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0].name, "Grand séjour");
    EXPECT_EQ(labels[0].kind, "living");
    EXPECT_EQ(labels[0].floor, "tile-light");
    // The label sits in the middle of its room: half of 4 and half of 3.
    EXPECT_EQ(labels[0].position, (Vec2{2, 1.5}));
    EXPECT_EQ(labels[1].name, "Cuisine");
    EXPECT_EQ(labels[1].floor, "tile-light");
    EXPECT_EQ(labels[2].name, "c");
    EXPECT_FALSE(labels[2].kind);
    EXPECT_FALSE(labels[2].floor);
    // In UTF-8 an é takes two bytes, so this name of forty characters is 80 bytes long. A limit
    // counted in bytes would keep twenty of them.
    std::string forty;
    for (int i = 0; i < 40; ++i) forty += "é";
    EXPECT_EQ(labels[3].name, forty); // cut between whole characters
    EXPECT_EQ(labels[3].floor, "oak");
    EXPECT_FALSE(labels[3].height);
    EXPECT_EQ(built.warnings, (std::vector<std::string>{"Sol « marbre » inconnu pour « c ».",
                                                        "Sol « marbre » inconnu pour « d »."}));
}

// Two rooms side by side: a (0..4 × 0..3) and b (4..7 × 0..3), and c apart from both.
std::string withRooms(const std::string& lists) {
    // The lists are spliced in after the rooms, behind a comma, so they must hold at least one
    // complete JSON member.
    return R"({"rooms":[{"id":"a","x":0,"y":0,"width":4,"depth":3},{"id":"b","x":4,"y":0,"width":3,"depth":3},)"
           R"({"id":"c","x":10,"y":0,"width":3,"depth":3}],)" +
           lists + "}";
}

TEST(BuildLevel, DropsEachFaultyElementWithItsWarning) {
    // Sides and the word outside are read whatever their case: « North » is a valid side, and that
    // window is refused for its kind instead. Gates and wickets belong to fences, so on the walls
    // of a house they find no place, which gives the message about a wall that is too short.
    const auto built = buildLevel(withRooms(R"(
        "doors":[
            {"between":["a"]},
            {"between":["a","b","c"]},
            {"between":["outside","zzz"],"side":"north"},
            {"between":["a","outside"]},
            {"between":["a","outside"],"side":"up"},
            {"between":["a","zzz"]},
            {"between":["a","c"]},
            {"between":["a","b"],"kind":"gate"},
            {"between":["Outside","a"],"side":"north","kind":"wicket"}],
        "windows":[
            {"room":"zzz","side":"north"},
            {"room":"a","side":"top"},
            {"room":"a","side":"North","kind":"gate"}],
        "furniture":[
            {"item":"piano","x":1,"y":1},
            {"item":"sofa","room":"zzz","x":1,"y":1}],
        "people":[
            {"kind":"robot","x":1,"y":1},
            {"kind":"man","room":"zzz","x":1,"y":1}])"));
    // The sixteen faulty elements give sixteen warnings, in the order of the lists and of the
    // elements within them. Comparing the whole list catches a missing warning as well as a second
    // one for the same element.
    EXPECT_EQ(
        built.warnings,
        (std::vector<std::string>{
            "Porte ignorée : « between » doit citer deux pièces.",
            "Porte ignorée : « between » doit citer deux pièces.",
            "Porte vers l'extérieur ignorée : pièce inconnue ou « side » manquant (north, south, east, "
            "west).",
            "Porte vers l'extérieur ignorée : pièce inconnue ou « side » manquant (north, south, east, "
            "west).",
            "Porte vers l'extérieur ignorée : pièce inconnue ou « side » manquant (north, south, east, "
            "west).",
            "Porte ignorée : pièce inconnue dans [\"a\", \"zzz\"].",
            "Porte ignorée : « a » et « c » n'ont pas de mur commun d'au moins 60 cm.",
            "Porte entre « a » et « b » : pas de mur assez long à cet endroit.",
            "Porte de « a » vers l'extérieur : pas de mur assez long à cet endroit.",
            "Fenêtre ignorée : pièce « zzz » inconnue ou côté « north » invalide.",
            "Fenêtre ignorée : pièce « a » inconnue ou côté « top » invalide.",
            "Fenêtre de « a » côté North : pas de mur assez long à cet endroit.",
            "Meuble « piano » inconnu du catalogue.",
            "Meuble « sofa » ignoré : pièce « zzz » inconnue.",
            "Personnage « robot » inconnu : man, woman, child, ou dad, mom, grandma, boy, girl, toddler, "
            "grandpa, teen.",
            "Personnage ignoré : pièce « zzz » inconnue.",
        }));
    EXPECT_TRUE(built.level.openings.empty());
    EXPECT_TRUE(built.level.furniture.empty());
    EXPECT_TRUE(built.level.people.empty());
}

// The centre of the level's only opening, with the opening.
std::pair<Vec2, Opening> onlyOpening(const Level& level) {
    // A wrong count is noted here, and at(0) then throws if the level has no opening at all. The
    // opening is returned as a copy, so it can outlive the level.
    EXPECT_EQ(level.openings.size(), 1u);
    const Opening& opening = level.openings.at(0);
    return {*openingCentre(level, opening), opening};
}

TEST(BuildLevel, PlacesADoorAlongTheStretchTwoRoomsShare) {
    struct Case {
        const char* door;
        Vec2 centre;
    };
    // b (4..7 × 1..11) shares x = 4 from y 1 to 11 with a.
    const Case cases[] = {
        {R"({"between":["a","b"]})", {4, 6}},
        {R"({"between":["b","a"],"position":0})", {4, 1.5}},
        {R"({"between":["a","b"],"position":1})", {4, 10.5}},
    };
    for (const Case& c : cases) {
        const Level level =
            buildLevel(std::string(R"({"rooms":[{"id":"a","x":0,"y":0,"width":4,"depth":12},)"
                                   R"({"id":"b","x":4,"y":1,"width":3,"depth":10}],"doors":[)") +
                       c.door + "]}")
                .level;
        const auto [centre, opening] = onlyOpening(level);
        testing::expectNear(centre, c.centre, 1e-9);
        EXPECT_EQ(opening.kind, OpeningKind::door);
        EXPECT_EQ(opening.width, 0.83);
        EXPECT_EQ(opening.height, 2.04);
    }
}

TEST(BuildLevel, ADoorAcrossAGapOfTwoAndAHalfCentimetresIsPlaced) {
    // At 2.5 cm the corners are too far apart to merge, so the two rooms keep separate walls
    // instead of sharing one. They still count as neighbours and the door gets a wall.
    const auto built = buildLevel(R"({"rooms":[{"id":"a","x":0,"y":0,"width":4,"depth":3},
        {"id":"b","x":4.025,"y":0,"width":3,"depth":3}],"doors":[{"between":["a","b"]}]})");
    EXPECT_TRUE(built.warnings.empty());
    EXPECT_EQ(built.level.openings.size(), 1u);
}

TEST(BuildLevel, ExteriorDoorsAndWindowsSitOnTheSideAskedFor) {
    const auto built = buildLevel(withRooms(R"(
        "doors":[{"between":["OUTSIDE","a"],"side":"SOUTH","kind":"slidingDoor","width":10,"position":0.25}],
        "windows":[{"room":"b","side":"east","width":1.5,"height":1,"sill":1.1},
                   {"room":"b","side":"north","kind":"hublot","position":0.9}])"));
    // Neither the excessive width nor the unknown kind of window deserves a warning: both are
    // corrected in silence.
    EXPECT_TRUE(built.warnings.empty());
    const Level& level = built.level;
    ASSERT_EQ(level.openings.size(), 3u);
    const Opening& door = level.openings[0];
    EXPECT_EQ(door.kind, OpeningKind::slidingDoor);
    EXPECT_EQ(door.width, 3.9); // 10 is clamped to 6, then to the 4 m wall less 10 cm
    // A quarter of the way along would be x 1, but a door of 3.9 m fits a 4 m wall in one place
    // only. With 5 cm left at both ends, its centre has to be 0.05 + 1.95 = 2.
    testing::expectNear(*openingCentre(level, door), {2, 3}, 1e-9);
    const Opening& window = level.openings[1];
    EXPECT_EQ(window.kind, OpeningKind::window);
    EXPECT_EQ(window.width, 1.5);
    EXPECT_EQ(window.height, 1.0);
    EXPECT_EQ(window.sill, 1.1);
    testing::expectNear(*openingCentre(level, window), {7, 1.5}, 1e-9);
    // An unknown kind becomes a plain window. Its asked centre is 4 + 0.9 × 3 = 6.7, too close to
    // the corner at 7, so the window is moved back until it fits.
    const Opening& unknownKind = level.openings[2];
    EXPECT_EQ(unknownKind.kind, OpeningKind::window);
    testing::expectNear(*openingCentre(level, unknownKind), {6.35, 0}, 1e-9); // 0.9 of 4 .. 7, refitted
}

TEST(BuildLevel, PlacesFurnitureFromItsRoomAtMostOneAndAHalfMetresOut) {
    const auto built = buildLevel(withRooms(R"(
        "furniture":[{"item":"chair","room":"b","x":-4,"y":1,"rotation":-450},
                     {"item":"chair","x":-4,"y":1,"rotation":400},
                     {"item":"shelf","room":"a","x":1,"y":9,"rotation":-30}])"));
    EXPECT_TRUE(built.warnings.empty());
    const auto& furniture = built.level.furniture;
    ASSERT_EQ(furniture.size(), 3u);
    // Coordinates count from the room's corner when a room is named. For b, which starts at x 4,
    // the -4 is first limited to -1.5, which gives 4 - 1.5 = 2.5.
    EXPECT_EQ(furniture[0].position, (Vec2{2.5, 1}));
    // Whole turns are removed and the sign is kept: -450 + 360 = -90, and 400 - 360 = 40.
    EXPECT_EQ(furniture[0].rotation, -90);
    EXPECT_EQ(furniture[0].item, "chair");
    // The description gives no size, so the width comes from the catalogue, as does the shelf's
    // elevation further down.
    EXPECT_EQ(furniture[0].width, 0.45);
    // Without a room the same numbers are storey coordinates, and nothing pulls them back towards
    // a wall.
    EXPECT_EQ(furniture[1].position, (Vec2{-4, 1}));
    EXPECT_EQ(furniture[1].rotation, 40);
    // The limit also applies past the far side: a is 3 m deep, so 9 becomes 3 + 1.5 = 4.5.
    EXPECT_EQ(furniture[2].position, (Vec2{1, 4.5}));
    EXPECT_EQ(furniture[2].rotation, -30);
    EXPECT_EQ(furniture[2].elevation, 1.5);
    EXPECT_FALSE(furniture[2].group);
}

TEST(BuildLevel, PeopleTakeAKindOrALookAndWalkTheirPath) {
    std::string path;
    // Thirty-five good points followed by one with a single number. The first thirty are kept, and
    // the surplus causes no warning.
    for (int i = 0; i < 35; ++i) path += "[" + std::to_string(i) + ",1],";
    const auto built = buildLevel(withRooms(R"("people":[
        {"kind":"dad","room":"b","x":1,"y":1,"path":[)" +
                                            path + R"([1]]},
        {"kind":"woman","x":1,"y":2,"rotation":400},
        {"kind":"child","x":1,"y":2,"path":[[1,1]],"activity":"play"},
        {"kind":"teen","x":1,"y":2,"path":[[1,1]],"activity":"dance"},
        {"kind":"Dad","x":1,"y":2}])"));
    const auto& people = built.level.people;
    ASSERT_EQ(people.size(), 4u);
    EXPECT_EQ(people[0].kind, PersonKind::man);
    EXPECT_EQ(people[0].look, "dad");
    EXPECT_EQ(people[0].position, (Vec2{5, 1}));
    EXPECT_EQ(people[0].activity, PersonActivity::walk);
    ASSERT_EQ(people[0].path.size(), 30u);
    // Path points count from the person's room as the position does, so 0 becomes 4 in room b. The
    // thirtieth point, 29, becomes 33: a path may lead far out of its room, unlike furniture.
    EXPECT_EQ(people[0].path.front(), (Vec2{4, 1}));
    EXPECT_EQ(people[0].path.back(), (Vec2{33, 1}));
    EXPECT_EQ(people[1].kind, PersonKind::woman);
    EXPECT_FALSE(people[1].look);
    // A person's rotation is kept as written, where furniture has whole turns removed.
    EXPECT_EQ(people[1].rotation, 400);
    // With no activity given, a person with a path walks and one without stands. An unknown
    // activity, as for the teen below, ends in standing too when the path is a single point.
    EXPECT_EQ(people[1].activity, PersonActivity::stand);
    EXPECT_EQ(people[2].activity, PersonActivity::play);
    EXPECT_EQ(people[3].activity, PersonActivity::stand);
    EXPECT_EQ(people[3].look, "teen");
    ASSERT_EQ(built.warnings.size(), 1u); // looks are named exactly: "Dad" is none
}

// People are cut at forty without a word, unlike doors, windows and furniture, whose limit is a
// thousand and gives a warning.
TEST(BuildLevel, ReadsTheFirstFortyPeopleSilently) {
    std::string people;
    for (int i = 0; i < 45; ++i) people += std::string(i ? "," : "") + R"({"kind":"man","x":1,"y":1})";
    const auto built = buildLevel(withRooms(R"("people":[)" + people + "]"));
    EXPECT_EQ(built.level.people.size(), 40u);
    EXPECT_TRUE(built.warnings.empty());
}

// A look matches when its id equals the person's kind letter for letter, so DAD is not dad. The
// words for kinds are set apart: even a look whose id is man does not match, so « man » in a
// description means the kind and never a look.
TEST(BuildLevel, PersonSpecMatchesALookByItsIdButNeverAKind) {
    PersonLook look;
    look.id = "dad";
    PlanSpec::PersonSpec person{"dad", std::nullopt, 0, 0, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_TRUE(person.matchesLook(look));
    person.kind = "DAD";
    EXPECT_FALSE(person.matchesLook(look));
    look.id = person.kind = "man";
    EXPECT_FALSE(person.matchesLook(look));
}

// Joins copies of an element with commas, and with none before the first, to fill a JSON array.
std::string repeated(const std::string& element, std::size_t count) {
    std::string list;
    for (std::size_t i = 0; i < count; ++i) list += (i ? "," : "") + element;
    return list;
}

TEST(BuildLevel, ReadsAtMostAThousandElementsOfEachList) {
    const auto built =
        buildLevel(withRooms(R"("doors":[)" + repeated(R"({"between":["a","b"]})", 1001) +
                             R"(],"windows":[)" + repeated(R"({"room":"a","side":"north"})", 1001) +
                             R"(],"furniture":[)" + repeated(R"({"item":"chair","x":1,"y":1})", 1001) + "]"));
    EXPECT_EQ(built.warnings,
              (std::vector<std::string>{
                  "Niveau « RDC » : plus de 1 000 portes, seules les 1 000 premières sont gardées.",
                  "Niveau « RDC » : plus de 1 000 fenêtres, seules les 1 000 premières sont gardées.",
                  "Niveau « RDC » : plus de 1 000 meubles, seuls les 1 000 premiers sont gardés.",
              }));
    // A thousand doors and a thousand windows. All the doors are asked for at the same place, and
    // so are the windows, so openings that coincide are not refused or merged.
    EXPECT_EQ(built.level.openings.size(), 2000u);
    EXPECT_EQ(built.level.furniture.size(), 1000u);
}

TEST(BuildLevel, RefusesCoordinatesAndSizesBeyondTenKilometres) {
    // These errors stop the build instead of dropping the element. The range is checked before
    // anything else is looked up: the piano is not in the catalogue, yet it is refused for its y
    // and not merely skipped. The size of a number counts, not its sign, and elements are numbered
    // from 1 in the messages.
    const struct {
        const char* lists;
        const char* message;
    } cases[] = {
        {R"("doors":[{"between":["a","b"]},{"between":["a","b"],"width":-2e4}])",
         "Niveau « RDC », porte 2 : une coordonnée ou une taille dépasse 10 000 m."},
        {R"("windows":[{"room":"a","side":"north","sill":1e308}])",
         "Niveau « RDC », fenêtre 1 : une coordonnée ou une taille dépasse 10 000 m."},
        {R"("furniture":[{"item":"piano","x":1,"y":10000.01}])",
         "Niveau « RDC », meuble 1 : une coordonnée ou une taille dépasse 10 000 m."},
        {R"("people":[{"kind":"man","x":1e5,"y":1}])",
         "Niveau « RDC », personnage 1 : une coordonnée ou une taille dépasse 10 000 m."},
        {R"("people":[{"kind":"man","x":1,"y":1},{"kind":"man","x":1,"y":1,"path":[[0,0],[1,-1e9]]}])",
         "Niveau « RDC », personnage 2 : une coordonnée ou une taille dépasse 10 000 m."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(buildErrorOf([&] { buildLevel(withRooms(c.lists)); }), c.message) << c.lists;
    }
}

} // namespace
} // namespace tavrelo
