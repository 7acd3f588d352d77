/*
 * Builds whole projects from JSON text with buildPlan and checks what surrounds the storeys:
 * names, roof, paint, plot, fences, relief and clips. Most tests splice a few members into a
 * description of one small house, then look at the project and at its warnings. Unreadable text, a
 * wrong number of storeys or a number out of range makes the build fail; an unknown word usually
 * costs only its own part, and values beyond a limit are clamped. Later tests push the lists to
 * their limits, where the elements that come first are the ones kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "catalog/Facade.hpp"
#include "geometry/OpeningPlacement.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/WallQueries.hpp"
#include "geometry/testing/OpeningSketch.hpp"
#include "plandesc/PlanTestSupport.hpp"

namespace tavrelo {
namespace {

using testing::buildErrorOf;
using testing::buildPlan;

// One room of 4 by 3 m from the origin. The plot test relies on this size, and with a single room
// all its walls are outer ones.
constexpr const char* house = R"({"rooms":[{"id":"a","x":0,"y":0,"width":4,"depth":3}]})";

// A description of one small storey with the members given after it.
std::string plan(const std::string& members = "") {
    // The members are given without a leading comma, which is added here when there are any, so
    // plan() alone is valid JSON too.
    return std::string(R"({"name":"Maison","levels":[)") + house + "]" + (members.empty() ? "" : ",") +
           members + "}";
}

// Repeats the same storey count times. When extra is given it takes the place of the third one, so
// it has no effect with fewer than three.
std::string levels(int count, const std::string& extra = "") {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += std::string(i ? "," : "") + (i == 2 && !extra.empty() ? extra : house);
    return R"({"name":"M","levels":[)" + list + "]}";
}

TEST(BuildPlan, FailsOnUnreadableTextAndOnTheStoreyCount) {
    // Missing members and wrong types are reported with their path, counted from 0. The last case
    // has no storeys either, but its number is too large to be read, and that is found before the
    // storeys are counted.
    const std::pair<const char*, const char*> unreadable[] = {
        {"{", "JSON illisible : le texte n'est pas du JSON valide (caractère 2)."},
        {R"({"name":"M"})", "JSON illisible : « levels » manque."},
        {R"({"name":"M","levels":[{"rooms":[{"id":"a"}]}]})", "JSON illisible : « levels[0].rooms[0].x » manque."},
        {R"({"name":"M","levels":[{"rooms":[{"id":"a","x":"0"}]}]})",
         "JSON illisible : « levels[0].rooms[0].x » n'a pas le bon type."},
        {"[]", "JSON illisible : le document n'a pas le bon type."},
        {R"({"name":"M","levels":[],"roof":{"kind":"flat","pitch":1e400}})", "JSON illisible : un nombre est trop grand."},
    };
    for (const auto& [text, expected] : unreadable) {
        EXPECT_EQ(buildErrorOf([&] { buildPlan(text); }), expected) << text;
    }
    // The filler alone fills the 4 MiB, so the few characters around it bring the text over the
    // limit.
    const std::string huge = plan(R"("filler":")" + std::string(4 * 1024 * 1024, 'x') + "\"");
    EXPECT_EQ(buildErrorOf([&] { buildPlan(huge); }), "JSON illisible : la description dépasse 4 Mio.");
    EXPECT_EQ(buildErrorOf([&] { buildPlan(levels(0)); }), "Le plan doit avoir de 1 à 6 niveaux.");
    EXPECT_EQ(buildErrorOf([&] { buildPlan(levels(7)); }), "Le plan doit avoir de 1 à 6 niveaux.");
    EXPECT_EQ(buildPlan(levels(6)).project.levels.size(), 6u);
    // The faulty storey is the third of three. It fails the whole plan and is not dropped as a
    // faulty door would be.
    EXPECT_EQ(buildErrorOf([&] { buildPlan(levels(3, R"({"rooms":[]})")); }),
              "Un niveau doit avoir de 1 à 60 pièces.");
}

TEST(BuildPlan, NamesTheProjectAndItsStoreys) {
    const auto built = buildPlan(
        R"({"name":"","levels":[)" + std::string(house) + "," + house +
        R"(,{"name":"Combles","rooms":[{"id":"a","x":0,"y":0,"width":4,"depth":3}]},)" + house + "]}");
    const auto& project = built.project;
    EXPECT_EQ(project.name, "Plan");
    ASSERT_EQ(project.levels.size(), 4u);
    EXPECT_EQ(project.levels[0].name, "Rez-de-chaussée");
    // Unnamed storeys are numbered by their place, not by how many unnamed ones came before: after
    // Combles, which is storey 2, comes Étage 3.
    EXPECT_EQ(project.levels[1].name, "Étage 1");
    EXPECT_EQ(project.levels[2].name, "Combles");
    EXPECT_EQ(project.levels[3].name, "Étage 3");
    EXPECT_TRUE(project.updatedAt);
    EXPECT_FALSE(project.roof || project.shareID || project.permit || project.shutters);
    EXPECT_TRUE(project.zones.empty() && project.relief.empty() && project.clips.empty());
    EXPECT_TRUE(built.warnings.empty());

    const std::string long100(100, 'n');
    const std::string longLevel(70, 'e');
    const auto named = buildPlan(R"({"name":")" + long100 + R"(","levels":[{"name":")" + longLevel +
                                 R"(","rooms":[{"id":"a","x":0,"y":0,"width":4,"depth":3}]}]})");
    // The two limits differ: a project name keeps 80 characters, a storey name 60.
    EXPECT_EQ(named.project.name, std::string(80, 'n'));
    EXPECT_EQ(named.project.levels[0].name, std::string(60, 'e'));
}

TEST(BuildPlan, WarnsAboutEveryUnknownPartAndGoesOn) {
    // Nearly every part is wrong in its own way. A plot is a real kind of zone but comes from
    // plotMargin, so it is not accepted in the list, and neither is a lawn of zero width. The gate
    // lies 70 cm from its fence, too far to be drawn onto it.
    const auto built = buildPlan(plan(R"(
        "facadePaint":"fuchsia",
        "roof":{"kind":"dome"},
        "ambiance":"tropical",
        "shutters":"gold",
        "outdoor":{
            "zones":[{"kind":"moat","x":0,"y":0,"width":2,"depth":2},
                     {"kind":"plot","x":0,"y":0,"width":2,"depth":2},
                     {"kind":"lawn","x":0,"y":0,"width":0,"depth":2}],
            "fences":[{"kind":"bearing","points":[[0,0],[5,0]]},
                      {"kind":"hedge","points":[[0,-5]]},
                      {"kind":"fence","points":[[-5,-5],[-5,5]],"gates":[{"x":-5.7,"y":0}]}],
            "relief":[{"x":20,"y":20,"height":1}]},
        "clips":[{"preset":"spiral"}])"));
    // Warnings follow a fixed order: paint, roof, ambiance, shutters, then zones, fences with
    // their gates, relief, and clips last.
    EXPECT_EQ(
        built.warnings,
        (std::vector<std::string>{
            "Couleur de façade « fuchsia » inconnue.",
            "Toit « dome » inconnu : flat, gable, hip ou custom.",
            "Ambiance « tropical » inconnue.",
            "Volets « gold » inconnus.",
            "Zone extérieure « moat » ignorée.",
            "Zone extérieure « plot » ignorée.",
            "Zone extérieure « lawn » ignorée.",
            "Clôture « bearing » ignorée : garden, stoneLow, fence, wireFence ou hedge, avec au moins deux "
            "points.",
            "Clôture « hedge » ignorée : garden, stoneLow, fence, wireFence ou hedge, avec au moins deux "
            "points.",
            "Portail ignoré : pas de clôture assez longue à cet endroit.",
            "Relief ignoré dans la vue 3D : il faut un terrain (« plotMargin »).",
            "Clip « spiral » inconnu : orbit, flyover, walkthrough, ou une liste « views ».",
        }));
    const Project& project = built.project;
    EXPECT_FALSE(project.roof);
    EXPECT_FALSE(project.shutters);
    EXPECT_TRUE(project.zones.empty());
    EXPECT_EQ(project.relief.size(), 1u); // kept, though the 3D view has no ground to raise
    EXPECT_TRUE(project.clips.empty());
    for (const Wall& wall : project.levels[0].walls) {
        // An unknown paint leaves the outer walls bare instead of giving them a default one. The
        // fence is in the same list of walls, so the check is kept to bearing ones.
        if (wall.kind == WallKind::bearing) {
            EXPECT_FALSE(wall.paint);
        }
    }
}

TEST(BuildPlan, MakesTheRoofWithinItsLimits) {
    // The pitch is 30 when missing and is held between 5 and 60: 2 becomes 5 and 80 becomes 60.
    // The sides of a custom roof run north, east, south, west, are 0 when missing and are not
    // clamped, so -3 and 70 stay. Their names must be in lower case, unlike the sides of doors: «
    // North » counts for nothing, so that roof has no slope and gets the warning. An unknown cover
    // is dropped in silence.
    const struct {
        const char* roof;
        Roof expected;
        bool warns;
    } cases[] = {
        {R"({"kind":"gable"})", Roof{RoofKind::gable, 30, 0.4}, false},
        {R"({"kind":"flat","pitch":2,"attic":false})", Roof{RoofKind::flat, 5, 0.4, {}, false}, false},
        {R"({"kind":"hip","pitch":80,"attic":true,"cover":"slate"})",
         Roof{RoofKind::hip, 60, 0.4, {}, true, {}, {}, "slate"}, false},
        {R"({"kind":"hip","cover":"thatch"})", Roof{RoofKind::hip, 30, 0.4}, false},
        {R"({"kind":"custom","sides":{"north":30}})",
         Roof{RoofKind::custom, 30, 0.4, {}, {}, {}, std::vector<double>{30, 0, 0, 0}}, false},
        {R"({"kind":"custom","pitch":45,"sides":{"west":20,"east":-3,"south":70,"up":9}})",
         Roof{RoofKind::custom, 45, 0.4, {}, {}, {}, std::vector<double>{0, -3, 70, 20}}, false},
        {R"({"kind":"custom","sides":{"North":30}})",
         Roof{RoofKind::custom, 30, 0.4, {}, {}, {}, std::vector<double>{0, 0, 0, 0}}, true},
        {R"({"kind":"custom"})", Roof{RoofKind::custom, 30, 0.4, {}, {}, {}, std::vector<double>{0, 0, 0, 0}},
         true},
    };
    for (const auto& c : cases) {
        const auto built = buildPlan(plan(std::string(R"("roof":)") + c.roof));
        EXPECT_EQ(built.project.roof, c.expected) << c.roof;
        const std::vector<std::string> warning{"Toit « custom » sans aucun pan : donnez « sides »."};
        EXPECT_EQ(built.warnings, c.warns ? warning : std::vector<std::string>{}) << c.roof;
    }
}

TEST(BuildPlan, AnExplicitFacadePaintAndShuttersWinOverTheAmbiance) {
    const auto ambianceOnly = buildPlan(plan(R"("roof":{"kind":"gable"},"ambiance":"provence")"));
    const Facade::Ambiance& provence = Facade::ambiances().at(0);
    // The test takes the first ambiance of the catalogue, so this stops it if the order changes,
    // before the values below are compared with the wrong entry.
    ASSERT_EQ(provence.id, "provence");
    EXPECT_EQ(ambianceOnly.project.roof->cover, provence.cover);
    EXPECT_EQ(ambianceOnly.project.shutters, provence.shutters);
    for (const Wall& wall : ambianceOnly.project.levels[0].walls) EXPECT_EQ(wall.paint, provence.paint);

    const auto explicitToo = buildPlan(
        plan(R"("roof":{"kind":"gable","cover":"zinc"},"ambiance":"provence","facadePaint":"white",)"
             R"("shutters":"blue")"));
    // For the cover it is the other way round: the ambiance's own replaces the zinc that was asked
    // for, while the paint and shutters given in the description stay.
    EXPECT_EQ(explicitToo.project.roof->cover, provence.cover);
    EXPECT_EQ(explicitToo.project.shutters, "blue");
    for (const Wall& wall : explicitToo.project.levels[0].walls) EXPECT_EQ(wall.paint, "white");
    EXPECT_TRUE(explicitToo.warnings.empty());
}

TEST(BuildPlan, SurroundsTheHouseWithItsPlot) {
    const auto wide = buildPlan(plan(R"("outdoor":{"plotMargin":250})")).project;
    ASSERT_EQ(wide.zones.size(), 1u);
    EXPECT_EQ(wide.zones[0].kind, OutdoorKind::plot);
    // The margin of 250 is limited to 100 and applied around the 4 by 3 m house, hence 4 + 100 =
    // 104 and 3 + 100 = 103.
    EXPECT_EQ(wide.zones[0].polygon, (std::vector<Vec2>{{-100, -100}, {104, -100}, {104, 103}, {-100, 103}}));
    EXPECT_TRUE(buildPlan(plan(R"("outdoor":{"plotMargin":0})")).project.zones.empty());

    const auto zoned = buildPlan(plan(R"("outdoor":{"plotMargin":5,"zones":[
        {"kind":"terrace","x":4,"y":0,"width":3,"depth":2.5}]})"))
                           .project;
    ASSERT_EQ(zoned.zones.size(), 2u);
    // The plot comes first whatever the description lists, so listed zones start at index 1 when
    // there is a margin.
    EXPECT_EQ(zoned.zones[0].kind, OutdoorKind::plot);
    EXPECT_EQ(zoned.zones[1].kind, OutdoorKind::terrace);
    EXPECT_EQ(zoned.zones[1].polygon, (std::vector<Vec2>{{4, 0}, {7, 0}, {7, 2.5}, {4, 2.5}}));
}

// The count is converted to an unsigned type so that it compares with the unsigned literals in the
// tests.
std::size_t wallsOfKind(const Level& level, WallKind kind) {
    return static_cast<std::size_t>(std::count_if(level.walls.begin(), level.walls.end(),
                                                  [&](const Wall& wall) { return wall.kind == kind; }));
}

TEST(BuildPlan, DrawsFencesAndSetsTheirGates) {
    const auto built = buildPlan(plan(R"("outdoor":{"fences":[
        {"kind":"wireFence","points":[[-5,-5],[-5,5]],"closed":true},
        {"kind":"hedge","points":[[10,-5],[20,-5],[20,5],[10,5]],"closed":true,
         "gates":[{"x":15,"y":-5.5},{"kind":"wicket","x":20.4,"y":0},{"kind":"door","x":15,"y":5},
                  {"x":15,"y":-5.7}]},
        {"kind":"stoneLow","points":[[30,0],[31],[35,0,9]]}]})"));
    const Level& ground = built.project.levels[0];
    // Closing a fence of two points would draw the same wall back again, so it stays a single
    // wall. The hedge, with four points, does get its closing side.
    EXPECT_EQ(wallsOfKind(ground, WallKind::wireFence), 1u);
    EXPECT_EQ(wallsOfKind(ground, WallKind::hedge), 4u);
    // The point with one number is skipped and the third number of the last one is ignored, which
    // leaves one wall from 30 to 35.
    EXPECT_EQ(wallsOfKind(ground, WallKind::stoneLow), 1u);
    for (const Wall& wall : ground.walls) {
        if (!isGardenType(wall.kind)) continue;
        EXPECT_EQ(wall.thickness, defaultSize(wall.kind).thickness);
        EXPECT_EQ(wall.height, defaultSize(wall.kind).height);
    }
    // Of the four gates two are placed. The one of kind door is dropped without a warning, since a
    // fence takes only gates and wickets, and the one 70 cm away gives the warning checked below.
    ASSERT_EQ(ground.openings.size(), 2u);
    EXPECT_EQ(ground.openings[0].kind, OpeningKind::gate);
    EXPECT_EQ(ground.openings[0].height, 1.6); // a gate is as high as its hedge
    EXPECT_EQ(ground.openings[1].kind, OpeningKind::wicket);
    // The gate was asked for at y -5.5 and has been drawn onto the fence at y -5. Half a metre is
    // still near enough.
    testing::expectNear(*openingCentre(ground, ground.openings[0]), {15, -5}, 1e-9);
    EXPECT_EQ(built.warnings,
              (std::vector<std::string>{"Portail ignoré : pas de clôture assez longue à cet endroit."}));
    EXPECT_EQ(rooms(ground).size(), 1u); // fences close no room
}

// The radius is held between 1 and 30 and is 4 when missing; the height is held between -4 and 8,
// so a mound may also be a hollow. The margin is there because relief without a plot would add a
// warning.
TEST(BuildPlan, ClampsMoundsIntoTheirRange) {
    const auto built = buildPlan(plan(R"("outdoor":{"plotMargin":10,"relief":[
        {"x":1,"y":2,"radius":0.2,"height":12},{"x":3,"y":4,"height":-9},{"x":5,"y":6,"radius":50,"height":1}]})"));
    const auto& relief = built.project.relief;
    ASSERT_EQ(relief.size(), 3u);
    EXPECT_EQ(relief[0].center, (Vec2{1, 2}));
    EXPECT_EQ(relief[0].radius, 1);
    EXPECT_EQ(relief[0].height, 8);
    EXPECT_EQ(relief[1].radius, 4);
    EXPECT_EQ(relief[1].height, -4);
    EXPECT_EQ(relief[2].radius, 30);
    EXPECT_TRUE(built.warnings.empty());
}

TEST(BuildPlan, MakesClipsFromViewsOrPresets) {
    std::string clips;
    for (int i = 0; i < 15; ++i) clips += std::string(i ? "," : "") + R"({"preset":"orbit","seconds":8})";
    const auto many = buildPlan(plan(R"("clips":[)" + clips + "]")).project.clips;
    ASSERT_EQ(many.size(), 12u);
    EXPECT_EQ(many[0].name, "Clip 1");
    EXPECT_EQ(many[11].name, "Clip 12");
    // An orbit has nine keys and so eight legs between them, which share the 8 s: one second each.
    EXPECT_EQ(many[0].keys.size(), 9u);
    EXPECT_EQ(many[0].keys[0].seconds, 1);

    const auto made = buildPlan(plan(R"("clips":[
        {"name":"Une vue","views":[{"eye":[0,0,2],"target":[1,1,1]}]},
        {"name":"Courte","views":[{"eye":[0,0],"target":[1,1,1]},{"eye":[1,2,3,4],"target":[5,6,7],"seconds":0.1}]},
        {"views":[{"eye":[0,0,2],"target":[1,1,1],"seconds":99},{"eye":[1,1,2],"target":[2,2,1]}]},
        {"preset":"flyover","seconds":1},
        {"preset":"walkthrough","seconds":200}])"))
                          .project.clips;
    ASSERT_EQ(made.size(), 5u);
    EXPECT_EQ(made[0].keys.size(), 9u); // one view is no path: the orbit instead
    ASSERT_EQ(made[1].keys.size(), 1u);
    // Two views were listed, so the clip counts as a path even though the first has an incomplete
    // eye and is dropped. The second keeps its first three eye numbers, and its 0.1 s is raised to
    // 0.5.
    EXPECT_EQ(made[1].keys[0], CameraKey::init(1, 2, 3, 5, 6, 7, 0.5));
    // An unnamed clip is numbered by its place in the list, counting the named ones before it.
    EXPECT_EQ(made[2].name, "Clip 3");
    ASSERT_EQ(made[2].keys.size(), 2u);
    // A view lasts 30 s at most, and 3 s when nothing is said.
    EXPECT_EQ(made[2].keys[0].seconds, 30);
    EXPECT_EQ(made[2].keys[1].seconds, 3);
    ASSERT_EQ(made[3].keys.size(), 4u);
    // The length of 1 s is raised to 4, then shared among the three legs between four keys.
    EXPECT_NEAR(made[3].keys[0].seconds, 4.0 / 3, 1e-12);
    ASSERT_EQ(made[4].keys.size(), 1u);
    // The length of 200 s is cut to 90. A walkthrough divides by its rooms and not by the legs
    // between them, so its single room gets all of it.
    EXPECT_EQ(made[4].keys[0].seconds, 90);
}

TEST(BuildPlan, AWalkthroughSharesItsLengthAmongTheGroundFloorRooms) {
    const auto built = buildPlan(R"({"name":"M","levels":[{"rooms":[
        {"id":"a","x":0,"y":0,"width":4,"depth":3},{"id":"b","x":4,"y":0,"width":4,"depth":3},
        {"id":"c","x":0,"y":3,"width":4,"depth":3},{"id":"d","x":4,"y":3,"width":4,"depth":3}]}],
        "clips":[{"preset":"walkthrough"}]})");
    const auto& keys = built.project.clips.at(0).keys;
    ASSERT_EQ(keys.size(), 4u);
    for (const CameraKey& key : keys) {
        // The default length of 16 s over four rooms.
        EXPECT_EQ(key.seconds, 4);
        EXPECT_EQ(key.z, 1.6);
    }
}

TEST(BuildPlan, ReadsAtMostAThousandOutdoorElements) {
    const auto repeated = [](const std::string& element, int count) {
        std::string list;
        for (int i = 0; i < count; ++i) list += (i ? "," : "") + element;
        return list;
    };
    std::string points;
    // The points lie 10 cm apart along y -20, clear of the house, so the fence is not cut by other
    // walls and its walls can be counted.
    for (int i = 0; i <= 1000; ++i) points += (i ? "," : "") + ("[" + std::to_string(i * 0.1) + ",-20]");
    const auto built =
        buildPlan(plan(R"("outdoor":{"plotMargin":30,"zones":[)" +
                       repeated(R"({"kind":"lawn","x":0,"y":5,"width":1,"depth":1})", 1001) +
                       R"(],"fences":[{"kind":"fence","points":[)" + points + R"(],"gates":[)" +
                       repeated(R"({"kind":"door","x":0,"y":0})", 1001) + "]}," +
                       repeated(R"({"kind":"fence","points":[]})", 1000) + R"(],"relief":[)" +
                       repeated(R"({"x":0,"y":0,"height":1})", 1001) + "]}"));
    const std::vector<std::string>& w = built.warnings;
    // Four limits on zones, fences, points and gates, then 999 fences without points, then the
    // limit on relief: 4 + 999 + 1 = 1004. The first fence takes one of the thousand places, hence
    // 999. The gates of kind door are dropped in silence and add nothing.
    ASSERT_EQ(w.size(), 1004u);
    EXPECT_EQ(w[0], "Plus de 1 000 zones extérieures : seules les 1 000 premières sont gardées.");
    EXPECT_EQ(w[1], "Plus de 1 000 clôtures : seules les 1 000 premières sont gardées.");
    EXPECT_EQ(w[2], "Plus de 1 000 points de clôture : seuls les 1 000 premiers sont gardés.");
    EXPECT_EQ(w[3], "Plus de 1 000 portails : seuls les 1 000 premiers sont gardés.");
    EXPECT_EQ(w[1003], "Plus de 1 000 reliefs : seuls les 1 000 premiers sont gardés.");
    EXPECT_EQ(built.project.zones.size(), 1001u); // the plot and a thousand lawns
    EXPECT_EQ(built.project.relief.size(), 1000u);
    // A thousand points kept in an open line make 999 walls.
    EXPECT_EQ(wallsOfKind(built.project.levels[0], WallKind::fence), 999u);
}

TEST(BuildPlan, FencesShareOneBudgetOfPointsAndWalls) {
    const auto line = [](int count, double y) {
        std::string points;
        for (int i = 0; i < count; ++i)
            points += (i ? "," : "") + ("[" + std::to_string(i * 0.1) + "," + std::to_string(y) + "]");
        return R"({"kind":"fence","points":[)" + points + "]}";
    };
    const auto shared =
        buildPlan(plan(R"("outdoor":{"fences":[)" + line(600, -10) + "," + line(600, -20) + "]}"));
    EXPECT_EQ(shared.warnings,
              (std::vector<std::string>{
                  "Plus de 1 000 points de clôture : seuls les 1 000 premiers sont gardés."}));
    // The first fence uses 600 of the thousand points and leaves 400 to the second; an open line
    // has one wall fewer than it has points.
    EXPECT_EQ(wallsOfKind(shared.project.levels[0], WallKind::fence), 599u + 399u);

    // Every edge of a star crosses most others, and each crossing cuts two walls.
    std::string star;
    // Steps of 99 out of 200 visit all the points once, as the two numbers have no common divisor.
    // A step is nearly half a turn, so an edge passes close to the centre and crosses 196 others.
    // Drawn in full, the star would make tens of thousands of walls.
    for (int i = 0; i < 200; ++i) {
        const double angle = 2 * 3.141592653589793 * (i * 99 % 200) / 200;
        star += (i ? "," : "") + ("[" + std::to_string(50 * std::cos(angle)) + "," +
                                  std::to_string(50 * std::sin(angle)) + "]");
    }
    const auto crossed = buildPlan(plan(R"("outdoor":{"fences":[{"kind":"fence","closed":true,"points":[)" +
                                        star + R"(]},{"kind":"hedge","points":[[0,-60],[9,-60]]}]})"));
    EXPECT_EQ(crossed.warnings,
              (std::vector<std::string>{"Clôtures arrêtées : le premier niveau compte déjà 2 000 murs."}));
    const Level& ground = crossed.project.levels[0];
    // The limit is checked between edges, so the last edge drawn may go past it. Crossing up to
    // about 200 others, with two more walls at each crossing, it can add some 400, which gives the
    // upper bound.
    EXPECT_GE(ground.walls.size(), 2000u);
    EXPECT_LT(ground.walls.size(), 2400u);
    // The hedge lies apart from the star and would be a single wall, but it comes after the limit
    // was reached, so nothing of it is drawn.
    EXPECT_EQ(wallsOfKind(ground, WallKind::hedge), 0u);
}

TEST(BuildPlan, RefusesOutdoorCoordinatesBeyondTenKilometres) {
    // As on a storey, such numbers stop the build and are not clamped: a margin of 250 becomes
    // 100, but -1e5 is refused. Fences, gates, clips and views are numbered from 1, and a gate is
    // named together with its fence.
    const struct {
        const char* members;
        const char* message;
    } cases[] = {
        {R"("outdoor":{"plotMargin":-1e5})",
         "Terrain (« plotMargin ») : une coordonnée ou une taille dépasse 10 000 m."},
        {R"("outdoor":{"zones":[{"kind":"lawn","x":0,"y":0,"width":1,"depth":1},)"
         R"({"kind":"lawn","x":0,"y":0,"width":1.7e308,"depth":1}]})",
         "Zone extérieure 2 : une coordonnée ou une taille dépasse 10 000 m."},
        {R"("outdoor":{"fences":[{"kind":"fence","points":[[0,0],[1e300,1e300]]}]})",
         "Clôture 1 : une coordonnée ou une taille dépasse 10 000 m."},
        {R"("outdoor":{"fences":[{"kind":"fence","points":[[0,0],[1,0]],"gates":[{"x":0,"y":2e4}]}]})",
         "Clôture 1, portail 1 : une coordonnée ou une taille dépasse 10 000 m."},
        {R"("outdoor":{"relief":[{"x":-1e10,"y":0,"height":1}]})",
         "Relief 1 : une coordonnée ou une taille dépasse 10 000 m."},
        {R"("clips":[{"views":[{"eye":[0,0,0],"target":[0,0,0]},{"eye":[0,0,0],"target":[0,0,-1e6]}]}])",
         "Clip 1, vue 2 : une coordonnée ou une taille dépasse 10 000 m."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(buildErrorOf([&] { buildPlan(plan(c.members)); }), c.message) << c.members;
    }
}

} // namespace
} // namespace tavrelo
