/*
 * Checks export naming, folder handling, plan bounds and the print set-up of the plan painter. The
 * tests that touch files work in real folders and construct a RuntimeFolder before the first
 * export call, because the private folder is looked up from XDG_RUNTIME_DIR at the time of the
 * call. The bounds tests use plain projects, while the painter and file name tests go through an
 * EditorStore. Expected values are written out rather than computed with the code under test.
 */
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

// Builds a level of loose points without walls. The fresh random id matters: the first level is
// recognised by its id, so two levels with the same name and height must still differ.
Level storey(std::vector<Vec2> points) {
    Level level;
    level.id = Uuid::random();
    level.name = "Niveau";
    level.ceilingHeight = 2.5;
    for (const Vec2& position : points) level.points.push_back(PlanPoint{Uuid::random(), position});
    return level;
}

TEST(ExportFiles, BaseNameTurnsForbiddenAndControlCharactersIntoOneSpace) {
    // "<>" is two forbidden characters, and the second finds a space already at the end, so one
    // space is left; as the input was not empty, "Plan" does not step in. The DEL after "neuve"
    // leaves a trailing space, which stays because only a cut removes one. The NUL case passes its
    // length of 3, otherwise the literal would end after "a".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Maison", "Maison"},
        {"a/b", "a b"},
        {"Maison: neuve", "Maison neuve"},
        {"<>", " "},
        {"", "Plan"},
        {"a\\b:c?d%e*f|g\"h<i>j", "a b c d e f g h i j"},
        {" trim ", " trim "},
        {"Été à Nîmes", "Été à Nîmes"},
        {"Maison\nneuve", "Maison neuve"},
        {"Maison\r\n\tneuve\x7f", "Maison neuve "},
        {"a\u0085b\u2028c\u2029d", "a b c d"}, // C1 next line, line and paragraph separators
        {std::string("a\0b", 3), "a b"},
        {"Maison   à   étages", "Maison à étages"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(Export::exportBaseName(name), expected) << name;
}

TEST(ExportFiles, ALongNameIsCutAtACharacterBoundary) {
    EXPECT_EQ(Export::exportBaseName(std::string(10000, 'a')), std::string(Export::longestNamePart, 'a'));
    // "é" is two bytes: 119 bytes of "a" and one "é" would end past the limit, so the "é" goes whole.
    const std::string cutInside = std::string(119, 'a') + "ééé";
    // The loop stops at 121 bytes: 119 of "a" and both bytes of the first "é". Byte 120 is a
    // continuation byte, so the cut steps back to 119, where the "é" begins.
    EXPECT_EQ(Export::exportBaseName(cutInside), std::string(119, 'a'));
    const std::string fits = std::string(118, 'a') + "é";
    // Here the "é" fills bytes 118 and 119, and byte 120 is the first byte of "€". That is not a
    // continuation byte, so the cut stays at exactly 120.
    EXPECT_EQ(Export::exportBaseName(fits + "€"), fits);
    // A cut just after a word leaves no space before the extension.
    EXPECT_EQ(Export::exportBaseName(std::string(119, 'a') + " suite"), std::string(119, 'a'));
    // Spaces collapse before the cut, so the limit holds what is left of them.
    std::string spaced;
    for (int i = 0; i < 5000; ++i) spaced += "b\n\n";
    // Sixty pairs of "b" and a space make 120 bytes. The cut falls after the last pair, and
    // dropping its space leaves 119.
    EXPECT_EQ(Export::exportBaseName(spaced).size(), Export::longestNamePart - 1); // "b b … b", the last space cut
}

TEST(ExportFiles, FileNamesLieInTheExportsFolderOfThePrivateFolder) {
    RuntimeFolder runtime;
    TestEnvironment environment;
    EditorStore store(environment.environment(), Project::init(Uuid::random(), "", {storey({})}));
    // The empty project name gives "Plan". Asking for the path also creates both folders, which
    // the directory and mode checks below depend on.
    EXPECT_EQ(Export::fileURL(store, "png"), runtime.path() / "tavrelo3d" / "exports" / "Plan.png");
    EXPECT_TRUE(std::filesystem::is_directory(runtime.path() / "tavrelo3d" / "exports"));
    struct stat status {};
    ASSERT_EQ(::lstat((runtime.path() / "tavrelo3d").c_str(), &status), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also carries.
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    Project named = store.project();
    named.name = "a/b";
    store.setProject(named);
    // The name is read from the store at the call, so the changed project shows in the next path
    // without further set-up.
    EXPECT_EQ(Export::fileURL(store, "usdz").filename(), "a b.usdz");

    // A name of ten thousand characters on many lines still gives a file that can be written.
    std::string huge;
    for (int line = 0; line < 1000; ++line) huge += "Maison n°" + std::to_string(line) + "\n";
    named.name = huge;
    store.setProject(named);
    const auto path = Export::fileURL(store, "png");
    // The base name is at most 120 bytes, so with ".png" it stays at or under 124, well inside
    // what a file system accepts. Writing the file proves it in practice.
    EXPECT_TRUE(Export::replaceFile(path, "bytes"));
    EXPECT_EQ(path.filename().string().find('\n'), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

TEST(ExportFiles, APrivateFolderThatIsALinkIsNeverUsed) {
    RuntimeFolder runtime;
    const auto elsewhere = runtime.path() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    std::filesystem::create_directory_symlink(elsewhere, runtime.path() / "tavrelo3d");
    // mkdir reports that the name exists, and lstat then describes the link itself rather than the
    // folder it leads to, so the directory test refuses it.
    EXPECT_FALSE(Export::privateFolder());
    // Without a private folder this is a path under /nonexistent. replaceFile finds no parent
    // folder there and returns false, and the empty "elsewhere" shows that nothing went through
    // the link.
    const auto folder = Export::exportsFolder();
    EXPECT_FALSE(Export::replaceFile(folder / "Plan.png", "bytes"));
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

TEST(ExportFiles, ReplacingAFileReplacesALinkRatherThanWritingThroughIt) {
    RuntimeFolder runtime;
    const auto folder = Export::exportsFolder();
    const auto target = runtime.path() / "target";
    // The temporary stream closes at the end of the statement, so "keep" is on disk before the
    // link is made.
    std::ofstream(target) << "keep";
    std::filesystem::create_symlink(target, folder / "Plan.png");
    ASSERT_TRUE(Export::replaceFile(folder / "Plan.png", "new"));
    // The rename takes over the name "Plan.png" itself, so the link disappears while the file it
    // led to keeps its text.
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "Plan.png"));
    std::ifstream kept(target);
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "keep");
    // A missing parent folder is refused, not created.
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
    // The points span only (1, -1) to (5, 4), inside the plot, so the result equals the plot's
    // box.
    EXPECT_EQ(*bounds, (Box2{{-2, -3}, {10, 9}}));
    // The upper level has no points and is not first, so the plot does not count and no box is
    // left.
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
    // The project still has zones, but an empty level list must be tested before its front is
    // read.
    EXPECT_FALSE(Export::levelPlanBounds(empty, noPoints));
}

TEST(ExportFiles, ThePrintSetUpShowsTheLevelAloneWithDimensionsAndNoGrid) {
    TestEnvironment environment;
    Level ground = storey({{0, 0}, {4, 0}});
    Level upper = storey({{0, 0}});
    Project project = Project::init(Uuid::random(), "Maison", {ground, upper});
    project.zones.push_back(OutdoorZone::init(Uuid::random(), OutdoorKind::plot, {{-2, -3}, {10, -3}, {10, 9}}));
    EditorStore store(environment.environment(), project);
    // The options start out opposite to what print forces, so the expectations below cannot pass
    // on values that were merely left alone. roomNames is turned off to show that an option print
    // does not force is kept.
    store.editOptions([](DisplayOptions& options) {
        options.grid = true;
        options.wallLengths = false;
        options.outerDimensions = false;
        options.roomNames = false;
    });
    store.setSelection(Selection::wall(Uuid::random()));
    // A named list, because the painter takes a span of it and the items must outlive both
    // renderers below.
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

    // For a level that is not first, the painter is made with an index past the end, 3 for these
    // two levels, and receives its level afterwards. The id and the missing zones check both
    // halves of that.
    const PlanRenderer second = Export::planRenderer(store, upper, items);
    EXPECT_EQ(second.level.id, upper.id);
    EXPECT_TRUE(second.zones.empty());
}

} // namespace
} // namespace tavrelo
