#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "geometry/OpeningPlacement.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/WallQueries.hpp"
#include "plandesc/PlanTestSupport.hpp"

namespace tavrelo {
namespace {

using testing::buildErrorOf;
using testing::buildLevel;

std::string rooms(const std::string& list) { return R"({"rooms":[)" + list + "]}"; }

std::string manyRooms(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        if (i) list += ",";
        list += R"({"id":"r)" + std::to_string(i) + R"(","x":)" + std::to_string(i * 3) + R"(,"y":0,"width":3,"depth":3})";
    }
    return rooms(list);
}

TEST(BuildLevel, RefusesRoomsThatMakeNoPlan) {
    const struct {
        std::string level;
        const char* message;
    } cases[] = {
        {rooms(""), "Un niveau doit avoir de 1 à 60 pièces."},
        {manyRooms(61), "Un niveau doit avoir de 1 à 60 pièces."},
        {rooms(R"({"id":"a","x":0,"y":0,"width":0.59,"depth":3},{"id":"b","x":5,"y":0,"width":3,"depth":61})"),
         "Pièce « a » : largeur et profondeur doivent être entre 0,6 et 60 m."},
        {rooms(R"({"id":"a","x":0,"y":0,"width":3,"depth":3},{"id":"b","x":5,"y":0,"width":3,"depth":60.01})"),
         "Pièce « b » : largeur et profondeur doivent être entre 0,6 et 60 m."},
        {rooms(R"({"id":"a","x":0,"y":0,"width":3,"depth":3},{"id":"a","x":5,"y":0,"width":3,"depth":3})"),
         "Deux pièces portent l'identifiant « a »."},
        {rooms(R"({"id":"a","x":0,"y":0,"width":3,"depth":3},{"id":"b","x":2.97,"y":2.97,"width":3,"depth":3})"),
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
    EXPECT_EQ(tavrelo::rooms(buildLevel(manyRooms(60)).level).size(), 60u);
    const char* accepted[] = {
        R"({"id":"a","x":0,"y":0,"width":0.6,"depth":60})",
        R"({"id":"a","x":0,"y":0,"width":3,"depth":3},{"id":"b","x":2.98,"y":2.98,"width":3,"depth":3})",
        R"({"id":"a","x":0,"y":0,"width":3,"depth":3},{"id":"b","x":2.5,"y":2.99,"width":3,"depth":3})",
        R"({"id":"a","x":10000,"y":-10000,"width":3,"depth":3})",
    };
    for (const char* list : accepted) EXPECT_NO_THROW(buildLevel(rooms(list))) << list;
}

const Wall* wallBetween(const Level& level, Vec2 a, Vec2 b) {
    for (const Wall& wall : level.walls) {
        const auto ends = wallEnds(level, wall);
        if (ends && ((ends->first == a && ends->second == b) || (ends->first == b && ends->second == a))) return &wall;
    }
    return nullptr;
}

TEST(BuildLevel, OuterWallsBearAndCarryTheFacadePaintWhileSharedOnesStayPartitions) {
    const Level level = buildLevel(R"({"ceilingHeight":2.7,"rooms":[
        {"id":"salon","x":0,"y":0,"width":4,"depth":3},
        {"id":"cuisine","x":4,"y":0,"width":3,"depth":3}]})").level;
    ASSERT_EQ(tavrelo::rooms(level).size(), 2u);
    ASSERT_EQ(level.walls.size(), 7u);
    for (const Wall& wall : level.walls) EXPECT_EQ(wall.height, 2.7);
    const Wall* shared = wallBetween(level, {4, 0}, {4, 3});
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->kind, WallKind::partition);
    EXPECT_EQ(shared->thickness, 0.1);
    EXPECT_FALSE(shared->paint);
    for (const Wall& wall : level.walls) {
        if (&wall == shared) continue;
        EXPECT_EQ(wall.kind, WallKind::bearing);
        EXPECT_EQ(wall.thickness, 0.2);
        EXPECT_EQ(wall.paint, "white");
    }
}

TEST(BuildLevel, ATerraceIsWalledLowExceptAgainstTheHouse) {
    const Level level = buildLevel(R"({"rooms":[
        {"id":"salon","type":"living","x":0,"y":0,"width":4,"depth":3},
        {"id":"terrasse","type":"terrace","x":4,"y":0,"width":3,"depth":3}]})").level;
    const Wall* shared = wallBetween(level, {4, 0}, {4, 3});
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->kind, WallKind::bearing);
    const Wall* free = wallBetween(level, {7, 0}, {7, 3});
    ASSERT_TRUE(free);
    EXPECT_EQ(free->kind, WallKind::low);
    EXPECT_EQ(free->height, 1.0);
    EXPECT_EQ(free->thickness, 0.1);
    EXPECT_FALSE(free->paint);
}

TEST(BuildLevel, CornersMergeWithinTwoCentimetresAndCutTheWallsTheyLieOn) {
    // b's west corners are 1 cm off a's east corners; c's corners lie on a's south edge.
    const Level level = buildLevel(R"({"rooms":[
        {"id":"a","x":0,"y":0,"width":4,"depth":3},
        {"id":"b","x":4.01,"y":0,"width":2,"depth":3},
        {"id":"c","x":1,"y":3,"width":2,"depth":2}]})").level;
    EXPECT_EQ(level.points.size(), 10u);
    const auto found = tavrelo::rooms(level);
    ASSERT_EQ(found.size(), 3u);
    double total = 0;
    for (const Room& room : found) total += room.area;
    EXPECT_NEAR(total, 12 + 2.01 * 3 + 4, 1e-9); // b now runs from x 4 to 6.01
    EXPECT_TRUE(wallBetween(level, {1, 3}, {3, 3}));
}

TEST(BuildLevel, LabelsTakeTheirNameKindAndFloor) {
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
    EXPECT_EQ(labels[0].position, (Vec2{2, 1.5}));
    EXPECT_EQ(labels[1].name, "Cuisine");
    EXPECT_EQ(labels[1].floor, "tile-light");
    EXPECT_EQ(labels[2].name, "c");
    EXPECT_FALSE(labels[2].kind);
    EXPECT_FALSE(labels[2].floor);
    std::string forty;
    for (int i = 0; i < 40; ++i) forty += "é";
    EXPECT_EQ(labels[3].name, forty); // cut between whole characters
    EXPECT_EQ(labels[3].floor, "oak");
    EXPECT_FALSE(labels[3].height);
    EXPECT_EQ(built.warnings, (std::vector<std::string>{"Sol « marbre » inconnu pour « c ».",
                                                        "Sol « marbre » inconnu pour « d »."}));
}

} // namespace
} // namespace tavrelo
