/*
 * Checks the text of permitFacts line by line, together with the heights it prints. Most tests
 * start from extensionProject and extensionFile, which fill each kind of line, and then change one
 * thing to see which line changes or goes away. Bare projects show which lines remain when there
 * is little to say. Lines are compared whole, so numbers, units and punctuation count. The locale
 * test switches process-wide settings and has to put them back before it ends, since the other
 * tests run in the same process.
 */
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "geometry/SampleHouse.hpp"
#include "geometry/testing/PlanSketch.hpp"
#include "permit/PermitFacts.hpp"
#include "permit/PermitHeights.hpp"

namespace tavrelo {
namespace {

using testing::PlanSketch;

// getline gives the same lines with or without a final line feed, so a test that cares about the
// end of the text has to look at the text itself.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::string factsOf(const Project& project, const PermitFile& file) { return permitFacts(project, file); }

// Whether some line of the facts is exactly this one.
bool hasLine(const std::string& facts, const std::string& line) {
    // Compares whole lines, so a longer line that merely contains the expected text does not pass.
    const auto lines = linesOf(facts);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The random id is harmless here, because the facts print the name and never the id.
Project factsProjectOf(std::vector<Level> levels) {
    return Project::init(Uuid::random(), "Projet", std::move(levels));
}

// A storey without walls, rooms or openings, for the cases where the building has no outline.
Level namedEmptyLevel(std::string name) {
    Level level;
    level.id = Uuid::random();
    level.name = std::move(name);
    return level;
}

// A two-storey extension on a 20 m × 30 m plot, with something for every line of the facts.
Project extensionProject() {
    PlanSketch ground;
    ground.level.name = "Rez-de-chaussée";
    // The outline is 10 m by 8 m, so the room inside measures 80 m². It stands 4 m from the north
    // edge of the plot and 5 m from the west edge.
    ground.ring({{5, 4}, {15, 4}, {15, 12}, {5, 12}});
    ground.level.walls[0].paint = "sage";
    ground.level.walls[1].paint = "navy"; // only the first bearing wall speaks for the facades
    ground.label("Séjour", {10, 8});
    // The hedge is drawn as two walls of 4 m and 6 m that share their middle point; the facts must
    // report them as one length of 10 m.
    const Uuid hedgeStart = ground.point(0, 30), hedgeMiddle = ground.point(4, 30);
    const Uuid hedgeEnd = ground.point(10, 30);
    ground.wall(hedgeStart, hedgeMiddle, WallKind::hedge);
    ground.wall(hedgeMiddle, hedgeEnd, WallKind::hedge);
    // Drawn after the hedge but expected before it, which shows that the lines follow the order of
    // the kinds and not that of the walls.
    ground.wall(ground.point(20, 0), ground.point(20, 3), WallKind::fence);
    const Uuid facade = ground.level.walls[0].id;
    // Three doors, a passage that counts in neither figure, and three windows. They all hang on
    // one wall with the same values, since the facts look at the kind alone.
    for (const OpeningKind kind : {OpeningKind::door, OpeningKind::slidingDoor, OpeningKind::garageDoor,
                                   OpeningKind::passage, OpeningKind::window, OpeningKind::bay,
                                   OpeningKind::frenchWindow}) {
        ground.level.openings.push_back(Opening::init(Uuid::random(), facade, kind, 2));
    }
    // The first three cover the ways to be a tree: the plain word, the word in capitals, and the
    // French name. The car makes the parking line, and the bench must count for nothing.
    for (const char* item : {"tree_oak", "Palm-TREE", "olivier_pot", "car_red", "bench"}) {
        ground.level.furniture.push_back(Furniture::init(Uuid::random(), item, {2, 20}, 0, 1, 1, 1, 0));
    }

    PlanSketch upper;
    upper.level.name = "Étage";
    upper.ring({{5, 4}, {15, 4}, {15, 12}, {5, 12}});
    upper.label("Chambre", {10, 8});
    // The fourth window is upstairs, so the expected count is reached only if the openings of both
    // storeys are counted.
    upper.level.openings.push_back(
        Opening::init(Uuid::random(), upper.level.walls[2].id, OpeningKind::roundWindow, 5));

    Project project = Project::init(Uuid::random(), "Extension Martin", {ground.level, upper.level});
    // The pitch has a fraction so that cutting to 35 can be told from rounding to 36.
    project.roof = Roof::init(RoofKind::gable, 35.9, 0.5);
    project.roof->cover = "slate";
    // The plot must stay first, because a later test replaces zones[0]. The areas are 20 × 30 =
    // 600, 4 × 5 = 20 and 3 × 8 = 24 m².
    project.zones = {OutdoorZone::initRectangle(OutdoorKind::plot, {0, 0}, {20, 30}),
                     OutdoorZone::initRectangle(OutdoorKind::terrace, {5, 12}, {9, 17}),
                     OutdoorZone::initRectangle(OutdoorKind::pool, {12, 18}, {15, 26})};
    return project;
}

PermitFile extensionFile() {
    PermitFile file = PermitFile::init(WorkKind::houseExtension);
    file.urbanZone = true;
    // The declared figure, printed as long as no walls are marked as existing.
    file.existingFloorArea = 90;
    file.address = "12 chemin des Vignes, 26000 Valence";
    file.parcel = "ZA 147";
    // The two leading spaces are deliberate: the expected line keeps them.
    file.details = "  Bardage bois sur le garage.";
    file.site = PermitSite::init(44.93, 4.89, "12 Chemin des Vignes", "Valence", false, "PLU de Valence",
                                 "UB", "Zone pavillonnaire", "U", false, {"AC1", "PT2"}, {}, std::nullopt);
    return file;
}

// Both the words and the order are checked. The distances come from the plot of 20 m by 30 m: 20 -
// 15 = 5 m to the east and 30 - 12 = 18 m to the south. For the surfaces, the room's outline of 36
// m times 0.1 m is 3.6 m²: each storey has 80 - 3.6 = 76.4 m² of floor, 152.8 m² for two, and the
// footprint is 80 + 3.6 = 83.6 m².
const std::vector<std::string> extensionFacts{
    "Projet : Extension Martin",
    "Nature des travaux : extension",
    "Adresse du terrain : 12 chemin des Vignes, 26000 Valence",
    "Document d'urbanisme : PLU de Valence, zone UB, Zone pavillonnaire",
    "Servitudes : AC1 ; PT2",
    "Références cadastrales : ZA 147",
    "Zone urbaine d'un PLU : oui ; secteur protégé : non",
    "Terrain : 600.0 m², environ 20.00 m sur 30.00 m",
    "Distances de la construction aux limites : nord 4.00 m, est 5.00 m, sud 18.00 m, ouest 5.00 m",
    "Emprise de la construction : 10.00 m sur 8.00 m",
    "Surface de plancher : 152.8 m² ; emprise au sol : 83.6 m²",
    "Surface de plancher existante avant travaux : 90.0 m²",
    "Niveaux : 2 ; hauteur à l'égout 5.20 m, au faîtage 7.35 m",
    "Rez-de-chaussée : Séjour (80.0 m²)",
    "Étage : Chambre (80.0 m²)",
    "Toiture : gable, pente 35°, couverture « Ardoise »",
    "Teinte des façades dans la maquette : Vert sauge",
    "Ouvertures : 3 portes, 4 fenêtres et baies",
    "Aménagement extérieur : terrace, 20.0 m²",
    "Aménagement extérieur : pool, 24.0 m²",
    "Clôture ou mur extérieur : fence, 3.00 m de long",
    "Clôture ou mur extérieur : hedge, 10.00 m de long",
    "Arbres sur le plan : 3",
    "Stationnement : un véhicule représenté sur le terrain",
    "Précisions du demandeur :   Bardage bois sur le garage.",
};

TEST(PermitFacts, SampleHouse) {
    const Project house = sampleHouse();
    const std::string facts = factsOf(house, PermitFile::init(WorkKind::house));
    // Walls 0.2 m and 0.1 m thick, t = 2.8 / 18 m; 108 m² of rooms along 102.4 m of room outlines. The
    // rooms come in the order the plan finds them.
    EXPECT_EQ(linesOf(facts),
              (std::vector<std::string>{
                  "Projet : Maison de plain-pied",
                  "Nature des travaux : house",
                  "Zone urbaine d'un PLU : non ; secteur protégé : non",
                  "Emprise de la construction : 12.00 m sur 9.00 m",
                  "Surface de plancher : 100.0 m² ; emprise au sol : 116.0 m²",
                  "Niveaux : 1 ; hauteur à l'égout 2.50 m, au faîtage 2.50 m",
                  "Rez-de-chaussée : Séjour (34.6 m²), Chambre 1 (20.2 m²), Cuisine (23.0 m²), "
                  "Entrée (10.1 m²), Chambre 2 (11.5 m²), Salle de bain (8.6 m²)",
              }));
    // Checked on the raw text, since linesOf would hide a final line feed.
    EXPECT_EQ(facts.back(), ')'); // no line feed after the last line
}

TEST(PermitFacts, EveryLineInItsOrder) {
    // The ridge height is handed in, so the expected 7.35 m does not depend on how the roof is
    // computed.
    EXPECT_EQ(linesOf(permitFacts(extensionProject(), extensionFile(), 7.35)), extensionFacts);
}

// Every kind goes through the wording's names and every number takes its decimal separator; texts of the user
// keep their full stops.
TEST(PermitFacts, AWordingNamesTheKindsAndWritesTheDecimals) {
    // Each name puts a word before the raw value, so a kind that bypassed the wording would show
    // up without it.
    FactsWording wording;
    wording.workKind = [](WorkKind kind) { return "travaux " + std::string(rawValue(kind)); };
    wording.roofKind = [](RoofKind kind) { return "toit " + std::string(rawValue(kind)); };
    wording.zoneKind = [](OutdoorKind kind) { return "zone " + std::string(rawValue(kind)); };
    wording.wallKind = [](WallKind kind) { return "mur " + std::string(rawValue(kind)); };
    wording.decimalSeparator = ',';
    const std::string facts = permitFacts(extensionProject(), extensionFile(), 7.35, wording);
    // The wording may change how a line reads but not whether it is there.
    EXPECT_EQ(linesOf(facts).size(), extensionFacts.size());
    for (const char* line : {
             "Nature des travaux : travaux extension",
             "Terrain : 600,0 m², environ 20,00 m sur 30,00 m",
             "Niveaux : 2 ; hauteur à l'égout 5,20 m, au faîtage 7,35 m",
             "Étage : Chambre (80,0 m²)",
             "Toiture : toit gable, pente 35°, couverture « Ardoise »",
             "Aménagement extérieur : zone pool, 24,0 m²",
             "Clôture ou mur extérieur : mur hedge, 10,00 m de long",
             "Précisions du demandeur :   Bardage bois sur le garage.",
         })
        EXPECT_TRUE(hasLine(facts, line)) << line;
}

TEST(PermitFacts, AnEmptyStoreyGivesFiveLines) {
    // The whole text is compared, which also fixes the order and rules out a final line feed.
    // There is no line for the size of the building, because a storey without walls has no
    // outline.
    const std::string facts =
        factsOf(factsProjectOf({namedEmptyLevel("Rez-de-chaussée")}), PermitFile::init(WorkKind::house));
    EXPECT_EQ(facts, "Projet : Projet\n"
                     "Nature des travaux : house\n"
                     "Zone urbaine d'un PLU : non ; secteur protégé : non\n"
                     "Surface de plancher : 0.0 m² ; emprise au sol : 0.0 m²\n"
                     "Niveaux : 1 ; hauteur à l'égout 2.50 m, au faîtage 2.50 m");
}

TEST(PermitFacts, WithoutStoreysTheZonesStillSpeak) {
    Project project = extensionProject();
    // Everything that hangs on a level goes with it: rooms, openings, paint, fences and trees. The
    // plot, the roof and the other zones belong to the project and keep their lines. Without
    // storeys the heights still read 2.50 m.
    project.levels.clear();
    const auto lines = linesOf(factsOf(project, PermitFile::init(WorkKind::pool)));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Projet : Extension Martin",
                         "Nature des travaux : pool",
                         "Zone urbaine d'un PLU : non ; secteur protégé : non",
                         "Terrain : 600.0 m², environ 20.00 m sur 30.00 m",
                         "Surface de plancher : 0.0 m² ; emprise au sol : 0.0 m²",
                         "Niveaux : 0 ; hauteur à l'égout 2.50 m, au faîtage 2.50 m",
                         "Toiture : gable, pente 35°, couverture « Ardoise »",
                         "Aménagement extérieur : terrace, 20.0 m²",
                         "Aménagement extérieur : pool, 24.0 m²",
                     }));
}

TEST(PermitFacts, SiteLines) {
    struct Case {
        const char* name;
        std::optional<std::string> document;
        bool rnu;
        std::optional<std::string> zone;
        std::optional<std::string> zoneLabel;
        std::string line;
    };
    // The cases follow the choices made for the line: national rules, no document but a zone, an
    // empty zone beside a label, and a named document that wins although the national rules flag
    // is set.
    const Case cases[] = {
        {"national rules", std::nullopt, true, std::nullopt, std::nullopt,
         "Document d'urbanisme : règlement national d'urbanisme"},
        {"nothing published", std::nullopt, false, "N", "",
         "Document d'urbanisme : aucun document publié, zone N"},
        {"label alone", "PLU", false, "", "Zone naturelle",
         "Document d'urbanisme : PLU, zone Zone naturelle"},
        {"document alone", "PLUi du Grand Lyon", true, std::nullopt, std::nullopt,
         "Document d'urbanisme : PLUi du Grand Lyon"},
    };
    for (const Case& c : cases) {
        PermitFile file = PermitFile::init(WorkKind::house);
        file.site = PermitSite::init(0, 0, std::nullopt, std::nullopt, c.rnu, c.document, c.zone, c.zoneLabel,
                                     std::nullopt, false, {}, {}, std::nullopt);
        // The project has no levels, so this also runs the facts without a ground floor.
        const std::string facts = factsOf(factsProjectOf({}), file);
        EXPECT_TRUE(hasLine(facts, c.line)) << c.name << "\n" << facts;
        EXPECT_EQ(facts.find("Servitudes"), std::string::npos) << c.name;
    }
}

TEST(PermitFacts, RoofCoverAndPitch) {
    struct Case {
        double pitch;
        std::optional<std::string> cover;
        std::string line;
    };
    // A known cover is named; an unknown one and a missing one both fall back to the first of the
    // list. The negative pitch must come out as 0 and not as -0.
    const Case cases[] = {
        {35.9, "zinc", "Toiture : hip, pente 35°, couverture « Zinc »"},
        {12, "thatch", "Toiture : hip, pente 12°, couverture « Tuiles brunes »"},
        {-0.5, std::nullopt, "Toiture : hip, pente 0°, couverture « Tuiles brunes »"},
    };
    for (const Case& c : cases) {
        Project project = factsProjectOf({});
        project.roof = Roof::init(RoofKind::hip, c.pitch, 0.3);
        project.roof->cover = c.cover;
        EXPECT_TRUE(hasLine(factsOf(project, PermitFile::init(WorkKind::house)), c.line)) << c.line;
    }
}

TEST(PermitFacts, BlankDetailsAndUnknownPaintsGiveNoLine) {
    Project project = extensionProject();
    // The second wall keeps its navy paint, so the missing line shows that the search does not
    // move on to it.
    project.levels[0].walls[0].paint = "unknown";
    // The third text mixes spaces of several bytes with a line break, which a test of single bytes
    // would take for content.
    for (const char* details : {"", "  \n\t ", "\xC2\xA0\xE2\x80\xAF\r\n"}) {
        PermitFile file = extensionFile();
        file.details = details;
        const std::string facts = factsOf(project, file);
        EXPECT_EQ(facts.find("Précisions"), std::string::npos);
        EXPECT_EQ(facts.find("Teinte"), std::string::npos);
    }
}

TEST(PermitFacts, AHouseOverTheLimitGetsANegativeDistance) {
    Project project = extensionProject();
    // The plot now runs from x = 6.5 to 14 while the house runs from 5 to 15: 14 - 15 = -1 m to
    // the east and 5 - 6.5 = -1.5 m to the west. North and south stay as they were.
    project.zones[0] = OutdoorZone::initRectangle(OutdoorKind::plot, {6.5, 0}, {14, 30});
    EXPECT_TRUE(hasLine(factsOf(project, extensionFile()),
                        "Distances de la construction aux limites : nord 4.00 m, est -1.00 m, sud 18.00 m, "
                        "ouest -1.50 m"));
}

TEST(PermitFacts, ExistingAreaMeasuredFromStandingWallsWins) {
    Project project = extensionProject();
    // Marks the ground floor alone, so the measured 76.4 m² of one storey replaces the declared 90
    // m².
    for (Wall& wall : project.levels[0].walls) wall.existing = true;
    EXPECT_TRUE(
        hasLine(factsOf(project, extensionFile()), "Surface de plancher existante avant travaux : 76.4 m²"));
}

// Makes the locales available to setlocale, generating them under the folder when the system lacks one.
// glibc remembers a locale it failed to find, so every locale is generated before it is first looked up
// there.
bool prepareLocales(const std::vector<std::string>& names, const std::filesystem::path& folder) {
    // Asking for a locale with setlocale also switches to it, so each use is followed by a return
    // to "C". Without that, the expected texts would be built under a foreign locale.
    const auto installed = [&] {
        return std::all_of(names.begin(), names.end(),
                           [](const std::string& name) { return std::setlocale(LC_ALL, name.c_str()); });
    };
    const bool ready = installed();
    std::setlocale(LC_ALL, "C");
    if (ready) return true;
    std::filesystem::create_directories(folder);
    for (const std::string& name : names) {
        // localedef takes the part before the dot as its source, so "fr_FR.UTF-8" is built from
        // fr_FR. The output is a path with the full name, so the locale lands in the folder and
        // not in the system's archive.
        const std::string command = "localedef -i " + name.substr(0, name.find('.')) + " -f UTF-8 '" +
                                    (folder / name).string() + "' >/dev/null 2>&1";
        [[maybe_unused]] const int status = std::system(command.c_str()); // 1 on mere warnings
    }
    // Has to come before the second check, which would otherwise search the system's folders
    // again. That check, and not the exit status above, decides whether the locales are usable.
    setenv("LOCPATH", folder.c_str(), 1);
    const bool generated = installed();
    std::setlocale(LC_ALL, "C");
    return generated;
}

TEST(PermitHeights, RidgeFromTheRoofSolidsAndEavesFromTheStoreys) {
    EXPECT_EQ(permitHeights(factsProjectOf({})), 2.5);
    // The same storey twice: one gives 2.5 m and two give 5.2 m, so the second adds 2.7 m.
    Project house = factsProjectOf({sampleHouse().levels[0], sampleHouse().levels[0]});
    EXPECT_NEAR(eavesHeight(house), 5.2, 1e-12);
    EXPECT_NEAR(permitHeights(house), 5.2, 1e-12); // no roof: the eaves are the top
    house.roof = Roof::init(RoofKind::gable, 35, 0.4);
    // A 9 m deep house under 35° panes rises about tan(35°) × 4.5 m above its eaves.
    EXPECT_GT(permitHeights(house), 5.2 + 2.5);
    EXPECT_LT(permitHeights(house), 5.2 + 4.5);
}

TEST(PermitFacts, TheSameUnderAFrenchOrGermanLocale) {
    // Both texts are made before a locale is switched, so they serve as the reference for each
    // one.
    const std::string expected = permitFacts(extensionProject(), extensionFile(), 7.35);
    const std::string sample = factsOf(sampleHouse(), PermitFile::init(WorkKind::house));
    const std::vector<std::string> names{"fr_FR.UTF-8", "de_DE.UTF-8"};
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("tavrelo-locales-" + std::to_string(getpid()));
    const bool ready = prepareLocales(names, folder);
    for (const std::string& name : names) {
        if (!ready) break;
        // The C and the C++ locale are both set, because printf follows the first and new streams
        // follow the second.
        std::setlocale(LC_ALL, name.c_str());
        std::locale::global(std::locale(name));
        char printed[16];
        // Proves that the locale has taken hold. If printf still wrote a full stop, the
        // comparisons below would pass without showing anything.
        std::snprintf(printed, sizeof printed, "%.1f", 1.5);
        EXPECT_STREQ(printed, "1,5") << name << " writes a decimal comma";
        EXPECT_EQ(permitFacts(extensionProject(), extensionFile(), 7.35), expected) << name;
        EXPECT_EQ(factsOf(sampleHouse(), PermitFile::init(WorkKind::house)), sample) << name;
    }
    // Put back before the test ends, whether or not the loop ran, so that later tests do not
    // inherit a decimal comma.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    std::error_code ignored;
    // The error_code form does not throw when the folder cannot be removed, and a folder that was
    // never created is no error.
    std::filesystem::remove_all(folder, ignored);
    // The skip returns from the test, so it stands after the clean-up.
    if (!ready) GTEST_SKIP() << "the French and German locales cannot be made here";
}

} // namespace
} // namespace tavrelo
