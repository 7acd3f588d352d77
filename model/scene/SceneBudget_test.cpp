// The furniture budget: which pieces a scene leaves out, and a build that draws only the others.

#include <gtest/gtest.h>

#include "scene/SceneBudget.hpp"
#include "scene/SceneBuild.hpp"
#include "scene/TestProjects.hpp"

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

} // namespace
} // namespace tavrelo
