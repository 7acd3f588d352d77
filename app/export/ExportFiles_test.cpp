#include "export/ExportFiles.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "export/testing/RuntimeFolder.hpp"

#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"

namespace tavrelo {
namespace {

using exporttest::RuntimeFolder;

Level storey(std::vector<Vec2> points) {
    Level level;
    level.id = Uuid::random();
    level.name = "Niveau";
    level.ceilingHeight = 2.5;
    for (const Vec2& position : points) level.points.push_back(PlanPoint{Uuid::random(), position});
    return level;
}

TEST(ExportFiles, BaseNameTurnsEachForbiddenCharacterIntoOneSpace) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Maison", "Maison"},
        {"a/b", "a b"},
        {"Maison: neuve", "Maison  neuve"},
        {"<>", "  "},
        {"", "Plan"},
        {"a\\b:c?d%e*f|g\"h<i>j", "a b c d e f g h i j"},
        {" trim ", " trim "},
        {"Été à Nîmes", "Été à Nîmes"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(Export::exportBaseName(name), expected) << name;
}

TEST(ExportFiles, FileNamesLieInTheExportsFolderOfThePrivateFolder) {
    RuntimeFolder runtime;
    TestEnvironment environment;
    EditorStore store(environment.environment(), Project::init(Uuid::random(), "", {storey({})}));
    EXPECT_EQ(Export::fileURL(store, "png"), runtime.path() / "tavrelo3d" / "exports" / "Plan.png");
    EXPECT_TRUE(std::filesystem::is_directory(runtime.path() / "tavrelo3d" / "exports"));
    struct stat status {};
    ASSERT_EQ(::lstat((runtime.path() / "tavrelo3d").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    Project named = store.project();
    named.name = "a/b";
    store.setProject(named);
    EXPECT_EQ(Export::fileURL(store, "usdz").filename(), "a b.usdz");
}

TEST(ExportFiles, APrivateFolderThatIsALinkIsNeverUsed) {
    RuntimeFolder runtime;
    const auto elsewhere = runtime.path() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    std::filesystem::create_directory_symlink(elsewhere, runtime.path() / "tavrelo3d");
    EXPECT_FALSE(Export::privateFolder());
    const auto folder = Export::exportsFolder();
    EXPECT_FALSE(Export::replaceFile(folder / "Plan.png", "bytes"));
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

TEST(ExportFiles, ReplacingAFileReplacesALinkRatherThanWritingThroughIt) {
    RuntimeFolder runtime;
    const auto folder = Export::exportsFolder();
    const auto target = runtime.path() / "target";
    std::ofstream(target) << "keep";
    std::filesystem::create_symlink(target, folder / "Plan.png");
    ASSERT_TRUE(Export::replaceFile(folder / "Plan.png", "new"));
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "Plan.png"));
    std::ifstream kept(target);
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "keep");
    EXPECT_FALSE(Export::replaceFile(runtime.path() / "missing" / "Plan.png", "x"));
}

TEST(ExportFiles, PlanBoundsTakeTheZonesOnTheFirstLevelOnly) {
    Level ground = storey({{1, 2}, {5, -1}, {3, 4}});
    Level upper = storey({});
    Level noPoints = storey({});
    Project project = Project::init(Uuid::random(), "Maison", {ground, upper});
    project.zones.push_back(OutdoorZone::init(Uuid::random(), OutdoorKind::plot, {{-2, -3}, {10, -3}, {10, 9}}));

    auto bounds = Export::levelPlanBounds(project, ground);
    ASSERT_TRUE(bounds);
    EXPECT_EQ(*bounds, (Box2{{-2, -3}, {10, 9}}));
    EXPECT_FALSE(Export::levelPlanBounds(project, upper));

    // A ground floor without points but with a plot is bounded by the plot.
    Project plotOnly = Project::init(Uuid::random(), "", {noPoints});
    plotOnly.zones = project.zones;
    EXPECT_EQ(Export::levelPlanBounds(plotOnly, noPoints), (Box2{{-2, -3}, {10, 9}}));

    // Without zones: the points alone, no margin.
    project.zones.clear();
    EXPECT_EQ(Export::levelPlanBounds(project, ground), (Box2{{1, -1}, {5, 4}}));
    // Without levels nothing is the first level.
    Project empty;
    empty.zones = plotOnly.zones;
    EXPECT_FALSE(Export::levelPlanBounds(empty, noPoints));
}

TEST(ExportFiles, ThePrintSetUpShowsTheLevelAloneWithDimensionsAndNoGrid) {
    TestEnvironment environment;
    Level ground = storey({{0, 0}, {4, 0}});
    Level upper = storey({{0, 0}});
    Project project = Project::init(Uuid::random(), "Maison", {ground, upper});
    project.zones.push_back(OutdoorZone::init(Uuid::random(), OutdoorKind::plot, {{-2, -3}, {10, -3}, {10, 9}}));
    EditorStore store(environment.environment(), project);
    store.editOptions([](DisplayOptions& options) {
        options.grid = true;
        options.wallLengths = false;
        options.outerDimensions = false;
        options.roomNames = false;
    });
    store.setSelection(Selection::wall(Uuid::random()));
    const std::vector<CatalogItem> items = store.allCatalogItems();

    const PlanRenderer first = Export::planRenderer(store, ground, items);
    EXPECT_EQ(first.level.id, ground.id);
    EXPECT_EQ(first.zones.size(), 1u);
    EXPECT_FALSE(first.ghost);
    EXPECT_TRUE(first.relief.empty());
    EXPECT_FALSE(first.selection);
    EXPECT_FALSE(first.pathEditing);
    EXPECT_TRUE(first.options.wallLengths);
    EXPECT_TRUE(first.options.outerDimensions);
    EXPECT_FALSE(first.options.grid);
    EXPECT_FALSE(first.options.roomNames); // the user's other options stand
    EXPECT_EQ(first.items.size(), items.size());
    EXPECT_FALSE(first.showsPoints);
    EXPECT_FALSE(first.showsBackground);
    EXPECT_FALSE(first.chainStart || first.measure || first.roomDraft || first.reference);
    EXPECT_TRUE(first.guides.empty() && first.areaPoints.empty() && first.atticLimit.empty());
    EXPECT_TRUE(first.dragged.empty() && first.grouped.empty());

    const PlanRenderer second = Export::planRenderer(store, upper, items);
    EXPECT_EQ(second.level.id, upper.id);
    EXPECT_TRUE(second.zones.empty());
}

} // namespace
} // namespace tavrelo
