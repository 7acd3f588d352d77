/*
 * Checks the shutter lookup, the recognition of an ambiance and its application to a project. The
 * helpers build projects in which only wall kinds, paints, roof covering and shutters matter, and
 * ids are random. The apply tests read the project back through currentAmbiance, so they also show
 * where the two functions agree and where a missing roof parts them.
 */
#include <gtest/gtest.h>

#include "catalog/Facade.hpp"

namespace tavrelo {
namespace {

Wall wallOfKind(WallKind kind, std::optional<std::string> paint = std::nullopt) {
    Wall wall = Wall::init(Uuid::random(), Uuid::random(), Uuid::random(), 0.2, 2.5, kind);
    wall.paint = std::move(paint);
    return wall;
}

// Each inner list becomes one level, in order, so the first list is the ground floor. An empty
// outer list gives a project without levels.
Project projectWith(std::vector<std::vector<Wall>> wallsPerLevel, std::optional<Roof> roof,
                    std::optional<std::string> shutters) {
    std::vector<Level> levels;
    for (auto& walls : wallsPerLevel) {
        levels.push_back(Level::init(Uuid::random(), "Niveau", {}, std::move(walls), {}, {}, {}, 2.5));
    }
    Project project = Project::init(Uuid::random(), "Maison", std::move(levels));
    project.roof = std::move(roof);
    project.shutters = std::move(shutters);
    return project;
}

Roof roofCovered(std::optional<std::string> cover) {
    Roof roof = Roof::init(RoofKind::gable, 30, 0.4);
    roof.cover = std::move(cover);
    return roof;
}

// The reference points into the static table and so outlives the call. A misspelt id throws and
// fails the test at once.
const Facade::Ambiance& ambiance(std::string_view id) {
    for (const auto& entry : Facade::ambiances()) {
        if (entry.id == id) return entry;
    }
    throw std::logic_error("no such ambiance");
}

TEST(Facade, ShutterColours) {
    EXPECT_EQ(Facade::shutterColors().size(), 9u);
    EXPECT_EQ(Facade::shutterColor(std::nullopt), RGB::fromBytes(143, 175, 208));
    EXPECT_EQ(Facade::shutterColor("red"), RGB::fromBytes(168, 50, 50));
    // Three ways to get no colour: a known entry without one, an unknown id, and a known id in the
    // wrong case.
    EXPECT_FALSE(Facade::shutterColor("none"));
    EXPECT_FALSE(Facade::shutterColor("mauve"));
    EXPECT_FALSE(Facade::shutterColor("Lavender"));
}

TEST(Facade, CurrentAmbianceReadsTheFirstBearingWallOfTheGroundFloor) {
    struct Case {
        const char* what;
        Project project;
        std::optional<std::string> expected;
    };
    // The partition has the "ochre" that "provence" needs, so a search that ignored the wall kind
    // would find a match in the cases meant to have none.
    const Wall partition = wallOfKind(WallKind::partition, "ochre");
    // The cases without a match keep the terracotta roof and absent shutters of "provence" where
    // they can, so that only the wall stands in the way. Absent shutters are read as "lavender",
    // and an absent roof or covering as "brown", which lets "country" and "chalet" match.
    const Case cases[] = {
        {"no level", projectWith({}, roofCovered("terracotta"), std::nullopt), std::nullopt},
        {"partitions only below, bearing above",
         projectWith({{partition}, {wallOfKind(WallKind::bearing, "ochre")}}, roofCovered("terracotta"),
                     std::nullopt),
         std::nullopt},
        {"unpainted first bearing wall",
         projectWith({{partition, wallOfKind(WallKind::bearing), wallOfKind(WallKind::bearing, "ochre")}},
                     roofCovered("terracotta"), std::nullopt),
         std::nullopt},
        {"no shutters counts as lavender",
         projectWith({{partition, wallOfKind(WallKind::bearing, "ochre")}}, roofCovered("terracotta"),
                     std::nullopt),
         "provence"},
        {"no roof counts as brown",
         projectWith({{wallOfKind(WallKind::bearing, "linen")}}, std::nullopt, "olive"), "country"},
        {"roof without covering counts as brown",
         projectWith({{wallOfKind(WallKind::bearing, "sand")}}, roofCovered(std::nullopt), "wood"), "chalet"},
        {"shutters tell modern from seaside",
         projectWith({{wallOfKind(WallKind::bearing, "white")}}, roofCovered("slate"), "blue"), "seaside"},
        {"no match", projectWith({{wallOfKind(WallKind::bearing, "white")}}, roofCovered("zinc"), "blue"),
         std::nullopt},
    };
    for (const Case& c : cases) {
        const auto current = Facade::currentAmbiance(c.project);
        // Only the id is compared, wrapped in an optional so that finding no ambiance can be an
        // expected result too.
        EXPECT_EQ(current ? std::optional(current->id) : std::nullopt, c.expected) << c.what;
    }
}

TEST(Facade, ApplyRepaintsBearingWallsOfEveryStoreyOnly) {
    const WallKind others[] = {WallKind::partition, WallKind::low,   WallKind::invisible, WallKind::garden,
                               WallKind::fence,     WallKind::hedge, WallKind::wireFence, WallKind::stoneLow};
    std::vector<Wall> ground{wallOfKind(WallKind::bearing, "sage")};
    // No ambiance uses "navy", so a wall of another kind that was repainted by mistake would show.
    for (const WallKind kind : others)
        ground.push_back(wallOfKind(kind, "navy"));
    // The upper storey has an unpainted bearing wall, which checks that apply goes beyond the
    // ground floor and also sets a paint where there was none.
    Project project = projectWith({ground, {wallOfKind(WallKind::bearing)}}, roofCovered("zinc"), "red");

    Facade::apply(ambiance("modern"), project);
    EXPECT_EQ(project.levels[0].walls[0].paint, "white");
    EXPECT_EQ(project.levels[1].walls[0].paint, "white");
    // Index 0 is the bearing wall checked above; the walls of the other kinds start at 1.
    for (std::size_t k = 1; k < project.levels[0].walls.size(); ++k) {
        EXPECT_EQ(project.levels[0].walls[k].paint, "navy") << rawValue(project.levels[0].walls[k].kind);
    }
    EXPECT_EQ(project.roof->cover, "slate");
    EXPECT_EQ(project.shutters, "none");
    EXPECT_FALSE(Facade::shutterColor(project.shutters));
    // Reading back works here because the project has a roof to hold "slate".
    EXPECT_EQ(Facade::currentAmbiance(project)->id, "modern");
}

TEST(Facade, ApplyCreatesNoRoof) {
    Project project = projectWith({{wallOfKind(WallKind::bearing, "linen")}}, std::nullopt, "olive");
    Facade::apply(ambiance("provence"), project);
    EXPECT_FALSE(project.roof);
    EXPECT_EQ(project.shutters, "lavender");
    // The project now reads as ochre, brown and lavender, and no row of the table has these three
    // together.
    EXPECT_FALSE(Facade::currentAmbiance(project)); // the missing roof still counts as brown
}

} // namespace
} // namespace tavrelo
