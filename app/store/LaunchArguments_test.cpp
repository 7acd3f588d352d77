/*
 * Checks how command-line arguments shape a freshly started editor: the view mode, the selection,
 * the display options, the plan or project that opens, and the sample content added on request. A
 * test passes an argument list to the fixture's start and reads the resulting store, the saved
 * defaults or the project folder. Storage outlives a start, so an earlier launch in the same test
 * can influence a later one. Where that matters, the test clears a default or removes the folder
 * first.
 */
#include "store/testing/StorageFixture.hpp"

#include "catalog/Catalog.hpp"
#include "scene/CameraClips.hpp"

namespace tavrelo::testing {
namespace {

namespace fs = std::filesystem;

using LaunchArguments = StorageTest;

// Two storeys of one room each.
constexpr const char* twoStoreyPlan =
    R"({"name":"Deux niveaux","levels":[{"rooms":[{"id":"a","type":"living","x":0,"y":0,"width":5,"depth":4}]},)"
    R"({"rooms":[{"id":"b","type":"bedroom","x":0,"y":0,"width":5,"depth":4}]}]})";

// A value counts only if it directly follows the flag and matches exactly. "Plan" with a capital
// and "3d" fall back to the split view, and so does "-mode" as the last argument. In the last case
// the word after "-mode" is "-library", and the later "plan" is not searched for.
TEST_F(LaunchArguments, ModeTakesOnlyAViewModeThatFollowsIt) {
    const std::vector<std::pair<std::vector<std::string>, ViewMode>> cases{
        {{"-mode", "plan"}, ViewMode::plan},  {{"-mode", "model"}, ViewMode::model},
        {{"-mode", "Plan"}, ViewMode::split}, {{"-mode", "3d"}, ViewMode::split},
        {{"-mode"}, ViewMode::split},         {{"-mode", "-library", "plan"}, ViewMode::split},
    };
    for (const auto& [arguments, expected] : cases) EXPECT_EQ(start(arguments).mode(), expected) << arguments.size();
}

TEST_F(LaunchArguments, SelectFirstPartitionLibraryAndInterior) {
    EditorStore& store = start({"-selectFirstPartition", "-interior"});
    const auto& walls = store.currentLevel().walls;
    const auto partition = std::find_if(walls.begin(), walls.end(), [](const Wall& w) { return w.kind == WallKind::partition; });
    ASSERT_NE(partition, walls.end());
    EXPECT_EQ(store.selection(), Selection::wall(partition->id));
    EXPECT_TRUE(store.options().interior);
    // The options set by a launch argument are also saved, so the encoded default must decode to
    // what the store shows.
    EXPECT_EQ(DisplayOptions::decode(*defaults_.data("optionsAffichage")), store.options());

    // With a remembered project the store opens straight on it and the library stays hidden,
    // unless "-library" asks for it. The same remembered project serves the last check, where
    // there is no partition to select and the selection stays empty.
    const Project remembered = datedProject("Gardé", 1e9);
    storeProject(remembered);
    defaults_.setData("projetOuvert", remembered.id.toString());
    EXPECT_FALSE(start().showsLibrary());
    EXPECT_TRUE(start({"-library"}).showsLibrary());
    EXPECT_EQ(start({"-selectFirstPartition"}).selection(), std::nullopt) << "a plan without partitions";
}

// The text must be a number to its last character, with a point as the decimal sign. "14,5" and
// "14.5h" are refused whole instead of being read as 14, and "nan" is refused although it parses
// as a floating-point value.
TEST_F(LaunchArguments, SunTakesAWholeCLocaleNumber) {
    const std::vector<std::pair<std::vector<std::string>, std::optional<double>>> cases{
        {{"-sun", "14.5"}, 14.5}, {{"-sun", "14,5"}, std::nullopt}, {{"-sun", "14.5h"}, std::nullopt},
        {{"-sun", "nan"}, std::nullopt}, {{"-sun"}, std::nullopt},
    };
    for (const auto& [arguments, expected] : cases) {
        // Options persist between starts, so the 14.5 accepted by the first case would otherwise
        // still be there when the refused values expect no sun hour.
        defaults_.remove("optionsAffichage");
        EXPECT_EQ(start(arguments).options().sunHour, expected) << arguments.back();
    }
}

TEST_F(LaunchArguments, OpenPlanBuildsTheDescriptionAndClampsTheLevel) {
    writeFile(root_ / "plan.json", twoStoreyPlan);
    const std::string plan = (root_ / "plan.json").string();
    // The plan has two levels, so valid indices are 0 and 1: 5 is lowered to 1 and -3 raised to 0.
    // A leading plus sign is accepted, while "1.0" is not a whole number and leaves level 0, as
    // does a missing value.
    const std::vector<std::pair<std::vector<std::string>, int>> cases{
        {{"-openPlan", plan, "-level", "5"}, 1},   {{"-openPlan", plan, "-level", "-3"}, 0},
        {{"-openPlan", plan, "-level", "+1"}, 1},  {{"-openPlan", plan, "-level", "1.0"}, 0},
        {{"-openPlan", plan, "-level"}, 0},        {{"-openPlan", plan}, 0},
    };
    for (const auto& [arguments, level] : cases) {
        EditorStore& store = start(arguments);
        EXPECT_EQ(store.project().name, "Deux niveaux");
        EXPECT_EQ(store.levelIndex(), level) << arguments.back();
        EXPECT_EQ(store.aiReport(), std::nullopt);
        EXPECT_TRUE(store.options().interior);
        EXPECT_FALSE(store.showsLibrary());
    }
    // Opening a plan turns the interior view on by itself, as the loop shows; "-whole" is what
    // turns it off again.
    EXPECT_FALSE(start({"-openPlan", plan, "-whole"}).options().interior);
    stop();
    fs::remove_all(root_); // a fresh start, on a file that cannot be read: nothing of the plan happens
    EditorStore& fresh = start({"-openPlan", (root_ / "missing.json").string(), "-level", "1", "-whole"});
    EXPECT_EQ(fresh.project().name, "Maison de plain-pied");
    EXPECT_EQ(fresh.levelIndex(), 0);
    EXPECT_FALSE(fresh.options().interior);
    EXPECT_TRUE(fresh.showsLibrary());
}

// The project lies outside the project folder and is only displayed: no copy is stored and it is
// not remembered for the next start. "-interior" has no effect on this path, unlike in a start
// without a project file.
TEST_F(LaunchArguments, OpenProjectShowsAFileAsItIsWithoutStoringIt) {
    const Project outside = datedProject("Dehors", 42);
    writeFile(root_ / "ailleurs" / "p.json", encodeProjectFile(outside));
    writeFile(root_ / "ailleurs" / "vide.json", "{}");
    EditorStore& store = start({"-openProject", (root_ / "ailleurs" / "p.json").string(), "-interior"});
    EXPECT_EQ(store.project(), outside);
    EXPECT_FALSE(store.options().interior);
    EXPECT_FALSE(fs::exists(projectFile(projects(), outside.id)));
    EXPECT_EQ(defaults_.data("projetOuvert"), std::nullopt);
    // "{}" is valid JSON but no project, so the start falls back to the sample house.
    EXPECT_EQ(start({"-openProject", (root_ / "ailleurs" / "vide.json").string()}).project().name,
              "Maison de plain-pied");
}

// The roof becomes part of the project in both runs, with the same shape and measures; "-roof"
// changes only whether it is displayed. Both runs expect exactly two levels, with the added one
// current.
TEST_F(LaunchArguments, AtticAddsARoofStoreyAndShowsTheRoofOnlyWhenAsked) {
    for (const bool roof : {false, true}) {
        std::vector<std::string> arguments{"-attic"};
        if (roof) arguments.push_back("-roof");
        EditorStore& store = start(arguments);
        ASSERT_EQ(store.project().levels.size(), 2u);
        EXPECT_EQ(store.project().levels[1].name, "Combles");
        EXPECT_EQ(store.levelIndex(), 1);
        ASSERT_TRUE(store.project().roof);
        EXPECT_EQ(store.project().roof->kind, RoofKind::gable);
        EXPECT_EQ(store.project().roof->pitch, 35);
        EXPECT_EQ(store.project().roof->overhang, 0.4);
        EXPECT_EQ(store.project().roof->attic, true);
        EXPECT_EQ(store.options().roof, roof);
        EXPECT_FALSE(store.options().interior);
    }
}

TEST_F(LaunchArguments, DemoFurnishesTheFreshSampleAndRewritesItsFile) {
    EditorStore& store = start({"-demo"});
    const Project& project = store.project();
    ASSERT_EQ(project.levels.size(), 2u);
    EXPECT_EQ(project.levels[0].openings.size(), 14u);
    EXPECT_EQ(project.levels[0].furniture.size(), 23u + 81u);
    EXPECT_EQ(project.levels[0].people.size(), 7u);
    EXPECT_EQ(project.zones.size(), 20u);
    EXPECT_EQ(project.levels[1].name, "Étage");
    EXPECT_EQ(project.levels[1].openings.size(), 10u);
    ASSERT_EQ(project.clips.size(), 1u);
    EXPECT_DOUBLE_EQ(duration(project.clips[0]), 8);
    // The furnished project must already be on disk and in the library card, yet it leaves no
    // trace of a user edit: no date, no remembered project and nothing to undo.
    EXPECT_EQ(readStoredProject(projects(), project.id), project);
    EXPECT_EQ(store.library().size(), 1u);
    EXPECT_EQ(store.library()[0].levels, 2);
    EXPECT_EQ(project.updatedAt, std::nullopt); // not stamped
    EXPECT_EQ(defaults_.data("projetOuvert"), std::nullopt);
    EXPECT_FALSE(store.canUndo());
}

// The activity flag works before or after "-lineup". An unknown activity or a missing value leaves
// people standing.
TEST_F(LaunchArguments, LineupOpensThePeopleProjectAfterTheDemo) {
    const std::vector<std::pair<std::vector<std::string>, PersonActivity>> cases{
        {{"-lineup"}, PersonActivity::stand},
        {{"-lineup", "-lineupActivity", "walk"}, PersonActivity::walk},
        {{"-lineupActivity", "play", "-lineup"}, PersonActivity::play},
        {{"-lineup", "-lineupActivity", "dance"}, PersonActivity::stand},
        {{"-lineup", "-lineupActivity"}, PersonActivity::stand},
    };
    for (const auto& [arguments, activity] : cases) {
        EditorStore& store = start(arguments);
        ASSERT_EQ(store.project().name, "Personnages");
        for (const Person& person : store.project().levels[0].people) EXPECT_EQ(person.activity, activity);
    }
    stop();
    fs::remove_all(root_);
    EditorStore& store = start({"-demo", "-lineup"});
    // Files are written in the background, so the folder can be counted only once the writes are
    // finished.
    files_->waitUntilWritten();
    EXPECT_EQ(store.project().name, "Personnages");
    EXPECT_EQ(projectFileNames().size(), 2u); // the demonstration, then the line-up in its own file
    EXPECT_EQ(readStoredProject(projects(), store.project().id), store.project());
}

} // namespace
} // namespace tavrelo::testing
