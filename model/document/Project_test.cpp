/*
 * Checks how a project is built, how its outdoor zones are found and whether equality and hash
 * follow its content. The zone tests build a project from a list of zones, because the list order
 * decides which of several overlapping zones wins. The equality tests take one sample project and
 * compare changed copies with it.
 */
#include "document/Project.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tavrelo {
namespace {

OutdoorZone zone(OutdoorKind kind, Vec2 a, Vec2 b) {
    return OutdoorZone::initRectangle(kind, a, b);
}

Project projectWithZones(std::vector<OutdoorZone> zones) {
    Project project = Project::initWithOneLevel("Jardin", "Rez-de-chaussée");
    project.zones = std::move(zones);
    return project;
}

TEST(Project, InitWithOneLevelMakesOneEmptyStorey) {
    const Project project = Project::initWithOneLevel("Maison", "Rez-de-chaussée");
    ASSERT_EQ(project.levels.size(), 1u);
    const Level& level = project.levels[0];
    EXPECT_EQ(project.name, "Maison");
    EXPECT_EQ(level.name, "Rez-de-chaussée");
    EXPECT_NE(level.id, project.id);
    EXPECT_EQ(level.ceilingHeight, 2.5);
    EXPECT_TRUE(level.points.empty() && level.walls.empty() && level.people.empty());
    EXPECT_FALSE(project.roof || project.updatedAt || project.shareID || project.permit || project.shutters);
    // A second call with the same project name must still draw another id.
    EXPECT_NE(Project::initWithOneLevel("Maison", "RDC").id, project.id);
}

TEST(Project, ZoneAtPrefersTheLatestZoneOverThePlot) {
    const OutdoorZone terrace = zone(OutdoorKind::terrace, {0, 0}, {4, 4});
    const OutdoorZone laterTerrace = zone(OutdoorKind::terrace, {2, 2}, {6, 6});
    const OutdoorZone plot = zone(OutdoorKind::plot, {-10, -10}, {10, 10});
    // The second plot encloses the first, so a point in both is settled by order alone: the first
    // match for plots, the last for other zones.
    const OutdoorZone secondPlot = zone(OutdoorKind::plot, {-20, -20}, {20, 20});
    const Project project = projectWithZones({terrace, laterTerrace, plot, secondPlot});

    struct Case {
        Vec2 point;
        std::optional<OutdoorZone> expected;
    };
    const Case cases[] = {
        {{1, 1}, terrace},        // inside the terrace, even though the plot comes later in the list
        {{3, 3}, laterTerrace},   // inside both terraces: the one added last
        {{8, 8}, plot},           // only inside the plots: the first plot that contains it
        {{15, 15}, secondPlot},   // only inside the second plot
        {{30, 30}, std::nullopt}, // outside every zone
    };
    for (const Case& c : cases) {
        EXPECT_EQ(project.zoneAt(c.point), c.expected) << c.point.x << ", " << c.point.y;
    }
}

TEST(Project, ZoneAtSkipsRingsThatEncloseNothing) {
    OutdoorZone empty = zone(OutdoorKind::pool, {0, 0}, {1, 1});
    // The rings are cut down after construction: the pool keeps no points and the lawn keeps two.
    empty.polygon.clear();
    OutdoorZone segment = zone(OutdoorKind::lawn, {0, 0}, {1, 1});
    segment.polygon.resize(2);
    const OutdoorZone gravel = zone(OutdoorKind::gravel, {-1, -1}, {2, 2});
    // Gravel stands first in the list, so the backward search meets the empty pool and the
    // two-point lawn before it and must pass over both.
    EXPECT_EQ(projectWithZones({gravel, segment, empty}).zoneAt({0.5, 0.5}), gravel);
    EXPECT_EQ(projectWithZones({}).zoneAt({0, 0}), std::nullopt);
}

TEST(Project, ZoneAtFollowsTheEvenOddRuleOnAnyRing) {
    // A concave L shape: the notch is outside.
    const OutdoorZone shape = OutdoorZone::init(Uuid::random(), OutdoorKind::paving,
                                                {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
    const Project project = projectWithZones({shape});
    // The point (0.5, 3) lies in the upright of the L and (3, 0.5) in its foot. The point (3, 3)
    // lies in the notch, which a test against the bounding box from 0 to 4 would wrongly accept.
    EXPECT_TRUE(project.zoneAt({0.5, 3}));
    EXPECT_TRUE(project.zoneAt({3, 0.5}));
    EXPECT_FALSE(project.zoneAt({3, 3}));
}

TEST(Project, PlotZoneIsTheFirstPlot) {
    const OutdoorZone first = zone(OutdoorKind::plot, {0, 0}, {1, 1});
    const OutdoorZone second = zone(OutdoorKind::plot, {0, 0}, {2, 2});
    const OutdoorZone lawn = zone(OutdoorKind::lawn, {0, 0}, {1, 1});
    // The lawn in front shows that the kind is checked, and the two plots differ in size, so the
    // result tells which one was returned.
    EXPECT_EQ(projectWithZones({lawn, first, second}).plotZone(), first);
    EXPECT_EQ(projectWithZones({lawn}).plotZone(), std::nullopt);
}

// The ids are random, so two calls give different projects. A test that needs equal projects must
// copy one sample.
Project sampleProject() {
    Project project = Project::initWithOneLevel("Maison", "Rez-de-chaussée");
    Level& level = project.levels[0];
    const Uuid a = Uuid::random(), b = Uuid::random(), c = Uuid::random();
    level.points = {{a, {0, 0}}, {b, {5, 0}}, {c, {5, 4}}};
    level.walls = {Wall::init(Uuid::random(), a, b, 0.2, 2.5, WallKind::bearing),
                   Wall::init(Uuid::random(), b, c, 0.2, 2.5, WallKind::bearing)};
    project.roof = Roof::init(RoofKind::gable, 35, 0.4);
    project.updatedAt = Date{1000.5};
    project.zones = {zone(OutdoorKind::plot, {-5, -5}, {10, 10})};
    return project;
}

TEST(Project, EqualProjectsHashEqual) {
    const Project project = sampleProject();
    Project copy = project;
    EXPECT_EQ(copy, project);
    EXPECT_EQ(hashOf(copy), hashOf(project));

    // 0 and -0 are the same length.
    copy.levels[0].points[0].position = {-0.0, -0.0};
    copy.roof->overhang = 0.4;
    EXPECT_EQ(copy, project);
    // The bits of 0.0 and -0.0 differ although the values compare equal, so the hash must treat
    // both as one value; hashing the raw bits would fail here.
    EXPECT_EQ(hashOf(copy), hashOf(project));
}

TEST(Project, EveryFieldTakesPartInEqualityAndHash) {
    const Project project = sampleProject();
    // Eight copies with one change each, so the index printed on a failure names the change that
    // went unnoticed.
    std::vector<Project> changed(8, project);
    // The sample has 1000.5, so a quarter of a second must be enough to tell the two apart.
    changed[0].updatedAt = Date{1000.75};
    changed[1].updatedAt.reset();
    changed[2].permit = PermitFile{};
    changed[3].shareID = "abc";
    // Both walls stay as they were and only their order changes, which must count as well.
    std::swap(changed[4].levels[0].walls[0], changed[4].levels[0].walls[1]);
    changed[5].roof->attic = false; // present and false differs from absent
    changed[6].levels[0].walls[0].existing = false;
    changed[7].shutters = "";
    for (std::size_t i = 0; i < changed.size(); ++i) {
        EXPECT_NE(changed[i], project) << i;
        EXPECT_NE(hashOf(changed[i]), hashOf(project)) << i;
    }
}

} // namespace
} // namespace tavrelo
