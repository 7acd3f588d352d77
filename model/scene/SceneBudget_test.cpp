// The scene budget: what of the building and which pieces a scene leaves out, the estimate it weighs, and a
// build that draws only the rest.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "geometry/SampleHouse.hpp"
#include "people/PersonLook.hpp"
#include "scene/SceneBudget.hpp"
#include "scene/SceneBuild.hpp"
#include "scene/TestFixtures.hpp"

namespace tavrelo {
namespace {

using namespace tavrelo::testing;

CatalogItem budgetItem(std::string id, std::size_t boxes, std::size_t meshTriangles = 0) {
    CatalogItem item;
    item.id = std::move(id);
    item.width = item.depth = item.height = 1;
    for (std::size_t k = 0; k < boxes; ++k) item.parts.push_back({0, 0, 0, 1, 1, 1, 0x808080});
    if (meshTriangles > 0) {
        MeshGroup group;
        group.v = {0, 0, 0, 1000, 0, 0, 0, 1000, 0};
        for (std::size_t t = 0; t < meshTriangles; ++t) group.i.insert(group.i.end(), {0, 1, 2});
        group.i.insert(group.i.end(), {0, 1, 9}); // names a vertex it has not: never drawn, never counted
        item.mesh = CatalogMesh{{group}};
    }
    return item;
}

Furniture budgetPiece(const std::string& item, double x, double elevation = 0) {
    return Furniture::init(Uuid::random(), item, {x, 1}, 0, 1, 1, 1, elevation);
}

// Two storeys of pieces of a one-box chair (12 triangles), a two-box table (24), a one-triangle lamp and an
// item the catalogue does not hold (its grey box: 12).
struct BudgetScene {
    std::vector<CatalogItem> catalogue{budgetItem("chair", 1), budgetItem("table", 2),
                                       budgetItem("lamp", 0, 1)};
    Project project = Project::init(Uuid::random(), "Maison", {emptyLevel(), emptyLevel()});

    SceneBuilder::CatalogItems items() const { return SceneBuilder::itemsById(catalogue, {}); }
};

TEST(SceneBudget, PiecesAreTakenWholeInOrderAndALaterOneMayStillFit) {
    BudgetScene scene;
    scene.project.levels[0].furniture = {budgetPiece("chair", 0), budgetPiece("table", 1),
                                         budgetPiece("chair", 2)};
    scene.project.levels[1].furniture = {budgetPiece("table", 0), budgetPiece("lamp", 1),
                                         budgetPiece("unknown", 2), budgetPiece("chair", 3, 2.0)};
    struct Case {
        const char* what;
        std::size_t budget;
        std::optional<double> cut;
        std::vector<SceneBuilder::LeftOutPieces> leftOut;
        std::size_t pieces;
    };
    const Case cases[] = {
        {"everything fits", 1000, std::nullopt, {{}, {}}, 7},
        {"exactly everything", 12 + 24 + 12 + 24 + 1 + 12 + 12, std::nullopt, {{}, {}}, 7},
        // 48 on the ground floor leaves 2: the table and the boxes upstairs do not fit, the lamp does.
        {"the ground floor first", 50, std::nullopt, {{}, {0, 2, 3}}, 7},
        // The first chair takes 12 of 20: the table is left out, the next chair no longer fits.
        {"a piece too large is passed over", 20, std::nullopt, {{1, 2}, {0, 2, 3}}, 7},
        // The chair upstairs stands above the cut: left out by the cut, not counted.
        {"the cut goes first", 50, 1.0, {{}, {0, 2}}, 6},
        {"nothing at all", 0, std::nullopt, {{0, 1, 2}, {0, 1, 2, 3}}, 7},
    };
    for (const Case& c : cases) {
        const SceneBuilder::FurnitureFit fit =
            SceneBuilder::fitFurniture(scene.project, 1, c.cut, scene.items(), c.budget);
        EXPECT_EQ(fit.leftOut, c.leftOut) << c.what;
        EXPECT_EQ(fit.pieces, c.pieces) << c.what;
        std::size_t leftOut = 0;
        for (const auto& storey : c.leftOut) leftOut += storey.size();
        EXPECT_EQ(fit.leftOutPieces, leftOut) << c.what;
    }
}

std::size_t furnitureTriangles(const std::vector<Solid>& solids) {
    std::size_t triangles = 0;
    for (const Solid& solid : solids)
        if (solid.role == Solid::Role::furniture) triangles += solid.triangleCount();
    return triangles;
}

TEST(SceneBudget, ABuildDrawsWhatFitsAndSaysHowMuchItLeftOut) {
    BudgetScene scene;
    for (int k = 0; k < 5; ++k) scene.project.levels[0].furniture.push_back(budgetPiece("chair", k));
    for (int k = 0; k < 3; ++k) scene.project.levels[1].furniture.push_back(budgetPiece("chair", k));
    SceneOptions options;
    options.extraItems = scene.catalogue;

    const SceneBuilder::BuildParts all = SceneBuilder::buildParts(scene.project, 1, options);
    EXPECT_EQ(all.furniturePieces, 8u);
    EXPECT_EQ(all.furnitureLeftOut, 0u);
    const SceneBuilder::BuildParts fitted = SceneBuilder::buildParts(scene.project, 1, options, {}, 6 * 12);
    EXPECT_EQ(fitted.furniturePieces, 8u);
    EXPECT_EQ(fitted.furnitureLeftOut, 2u);
    EXPECT_EQ(furnitureTriangles(fitted.storeys[0].solids), 5u * 12);
    EXPECT_EQ(furnitureTriangles(fitted.storeys[1].solids), 12u);
    // The ground floor is the same either way and keeps its key; the storey above is another.
    EXPECT_EQ(fitted.storeys[0].key, all.storeys[0].key);
    EXPECT_NE(fitted.storeys[1].key, all.storeys[1].key);
    // Without furniture shown nothing is counted, nothing left out.
    options.showsFurniture = false;
    EXPECT_EQ(SceneBuilder::buildParts(scene.project, 1, options, {}, 0).furnitureLeftOut, 0u);
}

TEST(SceneBudget, FurnitureSolidsHoldWhatTheyDrawAndNothingMore) {
    BudgetScene scene;
    Level level = emptyLevel();
    level.furniture = {budgetPiece("table", 0), budgetPiece("lamp", 1), budgetPiece("chair", 2)};
    for (const Solid& solid :
         SceneBuilder::furniture(level, scene.items(), std::nullopt, SceneOptions{}, {}, 0, {1})) {
        EXPECT_EQ(solid.positions.capacity(), solid.positions.size());
        EXPECT_EQ(solid.indices.capacity(), solid.indices.size());
        EXPECT_EQ(solid.triangleCount(), 3u * 12); // the table and the chair; the lamp was left out
    }
}

TEST(SceneBudget, TheBuildingFitsFromTheGroundFloorUpThenTheZonesThenTheFurniture) {
    using SceneBuilder::fitBuilding;
    struct Case {
        const char* what;
        SceneBuilder::BuildingTriangles building;
        std::size_t budget;
        std::size_t storeys;
        bool zones;
        std::size_t furniture;
    };
    constexpr std::size_t big = 10 * SceneBuilder::furnitureTriangleBudget;
    const Case cases[] = {
        {"everything fits", {12, 30, {100, 50}}, 1000, 2, true, 808},
        {"exactly", {12, 30, {100, 50}}, 192, 2, true, 0},
        {"the zones go last", {12, 30, {100, 50}}, 191, 2, false, 29},
        {"the top storey does not fit", {12, 30, {100, 50}}, 150, 1, true, 8},
        // The first storey that does not fit takes every one above it along, even one that would fit.
        {"a storey too large in the middle", {0, 0, {100, 5000, 10}}, 1000, 1, true, 900},
        {"not even the ground floor", {12, 0, {100}}, 50, 0, true, 38},
        {"the zones after the storeys", {0, 500, {100, 100}}, 600, 2, false, 400},
        {"the slab alone is always drawn", {12, 30, {100}}, 5, 0, false, 0},
        {"no storey at all", {0, 30, {}}, 100, 0, true, 70},
        {"the furniture keeps its own cap", {0, 0, {100}}, big, 1, true,
         SceneBuilder::furnitureTriangleBudget},
    };
    for (const Case& c : cases) {
        const SceneBuilder::BuildingFit fit = fitBuilding(c.building, c.budget);
        EXPECT_EQ(fit.storeys, c.storeys) << c.what;
        EXPECT_EQ(fit.zones, c.zones) << c.what;
        EXPECT_EQ(fit.furnitureBudget, c.furniture) << c.what;
    }
}

// A small deterministic source of numbers for the projects below (the same on every library).
struct BudgetDice {
    std::uint64_t state;
    double uniform(double low, double high) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return low + (high - low) * static_cast<double>(state >> 11) / static_cast<double>(1ull << 53);
    }
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(uniform(0, static_cast<double>(n))) % n; }
    bool coin() { return below(2) == 0; }
    template <typename E> E any() {
        constexpr auto cases = allCases<E>();
        return cases[below(cases.size())];
    }
};

// A house of one to three storeys drawn at random: a box of bearing walls with partitions, low and invisible
// walls, every kind of opening of any size anywhere along its wall (past its ends too), stairs, room heights,
// garden walls with gates, people, outdoor zones, relief and a roof of any kind.
Project randomHouse(BudgetDice& dice) {
    std::vector<Level> levels;
    const double width = dice.uniform(4, 16), depth = dice.uniform(4, 12);
    const std::size_t storeys = 1 + dice.below(3);
    for (std::size_t k = 0; k < storeys; ++k) {
        Level level = boxLevel(0, 0, width, depth, dice.uniform(2.2, 3.2));
        const double x = dice.uniform(1, width - 1);
        addWall(level, {x, 0}, {x, depth}, WallKind::partition, dice.uniform(0.05, 0.15));
        if (dice.coin()) addWall(level, {0, depth / 2}, {x, depth / 2}, WallKind::low, 0.1, 1);
        if (dice.coin()) addWall(level, {x, depth / 2}, {width, depth / 2}, WallKind::invisible, 0.05);
        if (k == 0) {
            for (int g = 0; g < 2; ++g) {
                const double y = -2 - 2.0 * g;
                const Wall& wall = addWall(level, {-3, y}, {width + dice.uniform(0, 20), y},
                                           dice.any<WallKind>(), dice.uniform(0.05, 0.4), dice.uniform(0.5, 2));
                level.openings.push_back(Opening::init(Uuid::random(), wall.id,
                                                       dice.coin() ? OpeningKind::gate : OpeningKind::wicket,
                                                       dice.uniform(0, 6), dice.uniform(0.5, 3)));
            }
        }
        const std::size_t walls = level.walls.size();
        for (std::size_t n = dice.below(14); n > 0; --n) {
            const Wall& wall = level.walls[dice.below(walls)];
            level.openings.push_back(Opening::init(Uuid::random(), wall.id, dice.any<OpeningKind>(),
                                                   dice.uniform(-0.5, width + 0.5), dice.uniform(0.3, 3.5),
                                                   dice.uniform(0.3, 3), dice.uniform(0, 2), dice.coin(),
                                                   dice.coin()));
        }
        level.labels.push_back(label("Pièce", {x / 2, depth / 4}, std::nullopt,
                                     dice.coin() ? std::optional<double>(dice.uniform(2, 4)) : std::nullopt));
        if (k + 1 < storeys && dice.coin()) {
            level.furniture.push_back(Furniture::init(Uuid::random(), "stairs-straight",
                                                      {x + 1, depth / 2}, dice.uniform(0, 90), 1, 2.5, 2.7, 0));
        }
        for (std::size_t n = dice.below(3); n > 0; --n) {
            const auto& looks = PersonLook::catalog();
            const std::optional<std::string> look =
                dice.coin() ? std::optional<std::string>(looks[dice.below(looks.size())].id) : std::nullopt;
            level.people.push_back(Person::init(Uuid::random(), dice.any<PersonKind>(), {x / 2, depth / 2},
                                                dice.uniform(0, 360), dice.any<PersonActivity>(), {}, look));
        }
        levels.push_back(std::move(level));
    }
    Project project = projectWith(std::move(levels));
    for (std::size_t n = dice.below(5); n > 0; --n) {
        const double x0 = dice.uniform(-30, 30), y0 = dice.uniform(-30, 30), size = dice.uniform(0.5, 25);
        std::vector<Vec2> polygon{{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size * dice.uniform(0.2, 2)}};
        if (dice.coin()) polygon.push_back({x0 - size / 3, y0 + size});
        project.zones.push_back(zone(dice.any<OutdoorKind>(), std::move(polygon)));
    }
    if (dice.coin()) project.relief.push_back(mound({dice.uniform(-20, 20), 15}, dice.uniform(1, 8), 1));
    if (dice.below(4) > 0) {
        Roof roof = Roof::init(dice.any<RoofKind>(), dice.uniform(5, 55), dice.uniform(0, 1.2));
        roof.attic = dice.coin();
        if (dice.coin()) roof.kneeWall = dice.uniform(0, 2);
        if (dice.coin()) roof.skylights = static_cast<std::int64_t>(dice.below(4));
        if (roof.kind == RoofKind::custom) {
            std::vector<double> sides;
            for (int side = 0; side < 4; ++side) sides.push_back(dice.coin() ? dice.uniform(10, 50) : -1);
            roof.sides = sides;
        }
        project.roof = roof;
    }
    return project;
}

std::size_t buildingTrianglesOf(const std::vector<Solid>& solids) {
    std::size_t triangles = 0;
    for (const Solid& solid : solids)
        if (solid.role != Solid::Role::furniture) triangles += solid.triangleCount();
    return triangles;
}

// The estimate holds every part the build draws, the furniture aside: the ground and the zones, each storey
// and the roof with the top one.
void expectWithinEstimate(const Project& project, int levelIndex, const SceneOptions& options,
                          const std::string& what) {
    const SceneBuilder::BuildingTriangles estimate = SceneBuilder::buildingTriangles(project, levelIndex, options);
    const SceneBuilder::BuildParts parts =
        SceneBuilder::buildParts(project, levelIndex, options, {}, std::numeric_limits<std::size_t>::max());
    ASSERT_EQ(estimate.storeys.size(), parts.storeys.size()) << what;
    EXPECT_GE(estimate.ground + estimate.zones, buildingTrianglesOf(parts.outside)) << what;
    for (std::size_t i = 0; i < parts.storeys.size(); ++i) {
        std::size_t drawn = buildingTrianglesOf(parts.storeys[i].solids);
        if (i + 1 == parts.storeys.size()) drawn += buildingTrianglesOf(parts.roof);
        EXPECT_GE(estimate.storeys[i], drawn) << what << ", storey " << i;
    }
}

// The ways the program builds a scene: a photo (people drawn), the orbit, the visit, the cut and no roof.
std::vector<std::pair<std::string, SceneOptions>> everyWayOfBuilding() {
    SceneOptions orbit;
    orbit.peopleTime = std::nullopt;
    SceneOptions visit;
    visit.showsCeilings = true;
    visit.openDoors = true;
    SceneOptions bare;
    bare.showsRoof = false;
    return {{"photo", SceneOptions{}}, {"orbit", orbit}, {"visit", visit}, {"cut", SceneOptions::init(1.3)},
            {"no roof", bare}};
}

TEST(SceneBudget, TheEstimateIsNeverBelowWhatIsBuilt) {
    std::vector<std::pair<std::string, Project>> projects;
    for (const RoofKind kind : allCases<RoofKind>()) {
        for (const bool attic : {false, true}) {
            Project house = sampleHouse();
            Roof roof = Roof::init(kind, 35, 0.6);
            roof.attic = attic;
            roof.skylights = 2;
            if (kind == RoofKind::custom) roof.sides = std::vector<double>{40, -1, 30, 45};
            house.roof = roof;
            projects.emplace_back(std::string(rawValue(kind)) + (attic ? " attic" : ""), house);
        }
    }
    projects.emplace_back("two storeys with stairs", twoStoreyHouse());
    BudgetDice dice{20260101};
    for (int k = 0; k < 40; ++k) projects.emplace_back("random house " + std::to_string(k), randomHouse(dice));

    for (const auto& [name, project] : projects) {
        const int last = static_cast<int>(project.levels.size()) - 1;
        for (const auto& [way, options] : everyWayOfBuilding()) {
            for (const int level : {last, 0}) {
                expectWithinEstimate(project, level, options, name + ", " + way + " up to " + std::to_string(level));
            }
        }
    }
}

// A storey of a thousand windows over two storeys of a house and a roof.
Project towerOfWindows() {
    Level ground = boxLevel(0, 0, 10, 8);
    ground.furniture = {budgetPiece("chair", 1), budgetPiece("chair", 2)};
    Level windows = boxLevel(0, 0, 10, 8);
    for (int k = 0; k < 1000; ++k) {
        const Wall& wall = addWall(windows, {20.0 + k, 0}, {21.0 + k, 0}, WallKind::bearing);
        windows.openings.push_back(Opening::init(Uuid::random(), wall.id, OpeningKind::window, 0.5, 0.6));
    }
    windows.name = "Étage des fenêtres";
    Level top = boxLevel(0, 0, 10, 8);
    Project project = projectWith({ground, windows, top});
    project.roof = Roof::init(RoofKind::gable, 35, 0.5);
    project.zones.push_back(zone(OutdoorKind::lawn, rectangle(-5, -5, 15, 13)));
    return project;
}

TEST(SceneBudget, AProjectTooLargeDrawsItsLowerStoreysAndKeepsThePlanWhole) {
    BudgetScene scene;
    const Project project = towerOfWindows();
    const Project before = project;
    SceneOptions options;
    options.extraItems = scene.catalogue;
    const SceneBuilder::BuildingTriangles estimate = SceneBuilder::buildingTriangles(project, 2, options);
    // Room for the ground floor, the lawn and one chair; the storey of windows is far larger.
    const std::size_t budget = estimate.ground + estimate.storeys[0] + estimate.zones + 12;
    ASSERT_GT(estimate.storeys[1], budget);

    const SceneBuilder::BuildParts parts = SceneBuilder::buildParts(project, 2, options, {}, budget);
    ASSERT_EQ(parts.storeys.size(), 1u);
    EXPECT_EQ(parts.storeysLeftOut, 2u);
    EXPECT_TRUE(parts.roofLeftOut);
    EXPECT_FALSE(parts.roofKey);
    EXPECT_TRUE(parts.roof.empty());
    EXPECT_FALSE(parts.zonesLeftOut);
    EXPECT_EQ(parts.furniturePieces, 2u);
    EXPECT_EQ(parts.furnitureLeftOut, 1u);
    // The ground floor's building is drawn as in the whole build.
    const SceneBuilder::BuildParts whole = SceneBuilder::buildParts(project, 2, options);
    EXPECT_EQ(whole.storeysLeftOut, 0u);
    EXPECT_FALSE(whole.roofLeftOut);
    EXPECT_EQ(buildingTrianglesOf(parts.storeys[0].solids), buildingTrianglesOf(whole.storeys[0].solids));
    EXPECT_TRUE(project == before);
    // The roof the house's height is read from does not depend on the storeys under it.
    EXPECT_EQ(buildingTrianglesOf(SceneBuilder::houseRoof(project)), buildingTrianglesOf(whole.roof));
}

} // namespace
} // namespace tavrelo
