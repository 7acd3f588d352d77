// The build in parts: the same solids as the whole build, storeys left out when their key is known, and keys
// that change with what each storey is made from and nothing else.

#include <gtest/gtest.h>

#include <algorithm>

#include "geometry/SampleHouse.hpp"
#include "scene/SceneBuild.hpp"
#include "scene/TestProjects.hpp"

namespace tavrelo {
namespace {

using namespace tavrelo::testing;

Project threeStoreys() {
    Project project = sampleHouse();
    project.levels.push_back(project.levels.front());
    project.levels.push_back(project.levels.front());
    return project;
}

std::vector<std::uint64_t> keysOf(const Project& project, int top, const SceneOptions& options) {
    std::vector<std::uint64_t> keys;
    for (const SceneBuilder::StoreySolids& storey : SceneBuilder::buildParts(project, top, options).storeys)
        keys.push_back(storey.key);
    return keys;
}

TEST(SceneBuildParts, TogetherTheyAreTheWholeBuild) {
    const Project project = threeStoreys();
    for (const int top : {0, 1, 2, 5}) {
        const SceneBuilder::BuildParts parts = SceneBuilder::buildParts(project, top, SceneOptions{});
        std::vector<Solid> joined = parts.outside;
        for (const SceneBuilder::StoreySolids& storey : parts.storeys) {
            EXPECT_TRUE(storey.built);
            joined.insert(joined.end(), storey.solids.begin(), storey.solids.end());
        }
        joined.insert(joined.end(), parts.roof.begin(), parts.roof.end());
        const std::vector<Solid> whole = SceneBuilder::build(project, top, SceneOptions{});
        ASSERT_EQ(joined.size(), whole.size()) << top;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(joined[i].role, whole[i].role);
            EXPECT_EQ(joined[i].positions, whole[i].positions);
        }
    }
}

TEST(SceneBuildParts, AKnownStoreyIsNotBuilt) {
    const Project project = threeStoreys();
    const std::vector<std::uint64_t> keys = keysOf(project, 2, SceneOptions{});
    const SceneBuilder::BuildParts parts = SceneBuilder::buildParts(
        project, 2, SceneOptions{}, [&](std::uint64_t key) { return key == keys[1]; });
    ASSERT_EQ(parts.storeys.size(), 3u);
    EXPECT_TRUE(parts.storeys[0].built && parts.storeys[2].built);
    EXPECT_FALSE(parts.storeys[1].built);
    EXPECT_TRUE(parts.storeys[1].solids.empty());
    EXPECT_FALSE(parts.outside.empty());
}

TEST(SceneBuildParts, KeysFollowWhatEachStoreyIsMadeFrom) {
    const Project project = threeStoreys();
    const std::vector<std::uint64_t> before = keysOf(project, 2, SceneOptions{});
    EXPECT_EQ(keysOf(project, 2, SceneOptions{}), before);
    EXPECT_NE(before[1], before[2]); // the same storey at another height

    // An edit of the middle storey reaches it and the storey above (its slabs and stair holes), not the ground.
    Project edited = project;
    edited.levels[1].walls.pop_back();
    const std::vector<std::uint64_t> afterEdit = keysOf(edited, 2, SceneOptions{});
    EXPECT_EQ(afterEdit[0], before[0]);
    EXPECT_NE(afterEdit[1], before[1]);
    EXPECT_NE(afterEdit[2], before[2]);

    // A selected wall and a cut belong to the current storey only.
    SceneOptions selected;
    selected.selectedWall = project.levels[2].walls.front().id;
    selected.cutHeight = 1.3;
    const std::vector<std::uint64_t> afterSelection = keysOf(project, 2, selected);
    EXPECT_EQ(afterSelection[0], before[0]);
    EXPECT_EQ(afterSelection[1], before[1]);
    EXPECT_NE(afterSelection[2], before[2]);

    // The ground's zones reach the ground floor (its furniture stands on them); the roof the top storey.
    Project withZone = project;
    withZone.zones.push_back(zone(OutdoorKind::terrace, rectangle(20, 0, 24, 4)));
    const std::vector<std::uint64_t> afterZone = keysOf(withZone, 2, SceneOptions{});
    EXPECT_NE(afterZone[0], before[0]);
    EXPECT_EQ(afterZone[1], before[1]);
    Project roofed = project;
    roofed.roof = Roof{};
    const std::vector<std::uint64_t> afterRoof = keysOf(roofed, 2, SceneOptions{});
    EXPECT_EQ(afterRoof[1], before[1]);
    EXPECT_NE(afterRoof[2], before[2]);

    // The top storey shown decides which storey is current.
    EXPECT_NE(keysOf(project, 1, SceneOptions{})[1], before[1]);
}

// Each drawn wall names its body among its storey's solids: highlighting the wall there gives what a build
// with the wall selected gives. An invisible wall is not drawn and has no body.
TEST(SceneBuildParts, EachDrawnWallNamesItsBody) {
    Project project = threeStoreys();
    Level& top = project.levels[2];
    top.walls.push_back(Wall::init(Uuid::random(), top.walls[0].start, top.walls[0].end, 0.1, 2.5, WallKind::invisible));
    const SceneBuilder::BuildParts plain = SceneBuilder::buildParts(project, 2, SceneOptions{});
    for (const SceneBuilder::StoreySolids& storey : plain.storeys) {
        ASSERT_EQ(storey.wallBodies.size(), top.walls.size() - 1);
        for (const SceneBuilder::StoreySolids::WallBody& body : storey.wallBodies)
            EXPECT_EQ(storey.solids.at(body.solid).role, Solid::Role::wall);
    }
    for (const std::size_t chosen : {std::size_t{0}, top.walls.size() - 2}) {
        SceneOptions options;
        options.selectedWall = top.walls[chosen].id;
        const SceneBuilder::BuildParts parts = SceneBuilder::buildParts(project, 2, options);
        const SceneBuilder::StoreySolids& selected = parts.storeys[2];
        const SceneBuilder::StoreySolids& unselected = plain.storeys[2];
        ASSERT_EQ(selected.solids.size(), unselected.solids.size());
        const auto body = std::find_if(unselected.wallBodies.begin(), unselected.wallBodies.end(),
                                       [&](const auto& b) { return b.wall == top.walls[chosen].id; });
        ASSERT_NE(body, unselected.wallBodies.end());
        for (std::size_t i = 0; i < selected.solids.size(); ++i) {
            EXPECT_EQ(selected.solids[i].positions, unselected.solids[i].positions);
            EXPECT_EQ(selected.solids[i].color, i == body->solid ? options.accent : unselected.solids[i].color) << i;
        }
    }
}

// The roof is left out like a storey when its key is known, and its key follows what it is made from.
TEST(SceneBuildParts, AKnownRoofIsNotBuilt) {
    Project project = threeStoreys();
    project.roof = Roof::init(RoofKind::hip, 30, 0.6);
    const auto roofKey = [](const Project& p, int top, const SceneOptions& options = {}) {
        return SceneBuilder::buildParts(p, top, options).roofKey;
    };
    const SceneBuilder::BuildParts whole = SceneBuilder::buildParts(project, 2, SceneOptions{});
    ASSERT_TRUE(whole.roofKey);
    EXPECT_TRUE(whole.roofBuilt);
    EXPECT_FALSE(whole.roof.empty());
    const SceneBuilder::BuildParts known =
        SceneBuilder::buildParts(project, 2, SceneOptions{}, [&](std::uint64_t key) { return key == *whole.roofKey; });
    EXPECT_FALSE(known.roofBuilt);
    EXPECT_TRUE(known.roof.empty());
    EXPECT_TRUE(known.storeys.back().built);

    EXPECT_FALSE(roofKey(project, 1));                              // not the top storey: no roof
    EXPECT_FALSE(roofKey(project, 2, SceneOptions::init(1.3)));     // cut: no roof
    Project groundEdited = project;
    groundEdited.levels[0].walls.pop_back();
    EXPECT_EQ(roofKey(groundEdited, 2), whole.roofKey);             // nothing of the roof moved
    Project topEdited = project;
    topEdited.levels[2].walls.pop_back();
    EXPECT_NE(roofKey(topEdited, 2), whole.roofKey);
    Project steeper = project;
    steeper.roof->pitch = 40;
    EXPECT_NE(roofKey(steeper, 2), whole.roofKey);
}

} // namespace
} // namespace tavrelo
