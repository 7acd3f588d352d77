/*
 * Prints sample projects to PDF files and examines the results: page count and size, the text on
 * the pages, the absence of images, and the distance between two walls measured on a rendered
 * page. Tests that write files use a fixture that points the exports folder to a temporary one.
 * The choice of scale and the site annotations are checked directly, without a file.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "export/ExportFiles.hpp"
#include "export/PageAndScale.hpp"
#include "export/PlanPdf.hpp"
#include "geometry/SampleHouse.hpp"
#include "geometry/Storeys.hpp"
#include "store/Analytics.hpp"
#include "testing/PdfProbe.hpp"

namespace tavrelo {
namespace {

using testing::pdfImageCount;
using testing::pdfPageCount;
using testing::pdfPageSize;
using testing::pdfText;

// Exports go to a private temporary folder of the test's own.
class ExportFolderTest : public ::testing::Test {
protected:
    // The folder belongs to the fixture object, so a test starts with an empty one that is removed
    // afterwards. The variable has to be set before the test body first asks for the exports
    // folder.
    void SetUp() override { setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1); }
    QTemporaryDir runtime;
};

// The plot is the last zone added; the sample house brings no zones, so it is zones[0] in the
// tests below.
Project houseWithPlot(Vec2 plotMin, Vec2 plotMax) {
    Project project = sampleHouse();
    project.zones.push_back(OutdoorZone::initRectangle(OutdoorKind::plot, plotMin, plotMax));
    return project;
}

// The source refers to the project without copying it, so the project must outlive the export
// call.
Export::PlanSource source(const Project& project) { return {project, DisplayOptions{}, {}}; }

TEST_F(ExportFolderTest, aPieceIsNamedByItsCodeAndName) {
    EXPECT_EQ(Export::pieceFileURL("PCMI2", "Plan de masse"), Export::exportsFolder() / "PCMI2 - Plan de masse.pdf");
}

TEST(PageAndScale, choosesTheOrientationAndTheFirstScaleThatFits) {
    // A project with nothing to fit takes landscape and the first scale, 1:50.
    EXPECT_EQ(Export::pageAndScale(Project{}), (Export::PageAndScale{842, 595, 50}));
    EXPECT_EQ(Export::pageAndScale(sampleHouse()), (Export::PageAndScale{842, 595, 75}));
    // 30 × 12 m with its plot: 1:150.
    EXPECT_EQ(Export::pageAndScale(houseWithPlot({-9, -1.5}, {21, 10.5})), (Export::PageAndScale{842, 595, 150}));
    // Deeper than wide: portrait.
    EXPECT_EQ(Export::pageAndScale(houseWithPlot({0, -10}, {12, 19})).width, 595);
    // 12.74 m wide does not fit at 1:50 (722.2 points).
    Project wide = houseWithPlot({0, 0}, {12.74, 2});
    // The next scale after 1:50 is 1:75, where the same 12.74 m take 481.5 points.
    EXPECT_EQ(Export::pageAndScale(wide).denominator, 75);
    // Beyond 1:1000's reach it stays at 1:1000.
    EXPECT_EQ(Export::pageAndScale(houseWithPlot({0, 0}, {400, 10})).denominator, 1000);
    // An upper storey without points does not count; the ground floor's plot does even without points.
    Project plotOnly = Project::initWithOneLevel("P", "RDC");
    plotOnly.zones.push_back(OutdoorZone::initRectangle(OutdoorKind::plot, {0, 0}, {30, 12}));
    // A level without points still has an extent here, since the ground floor includes the plot.
    EXPECT_EQ(Export::levelPlanBounds(plotOnly, plotOnly.levels[0]), (Box2{{0, 0}, {30, 12}}));
    addStorey(plotOnly, "Étage");
    // With its points and walls gone the upper storey has nothing left to measure, and the plot is
    // not counted for it.
    plotOnly.levels[1].points.clear();
    plotOnly.levels[1].walls.clear();
    EXPECT_FALSE(Export::levelPlanBounds(plotOnly, plotOnly.levels[1]));
}

TEST_F(ExportFolderTest, theSampleHousePrintsOnOneVectorPageAtOneToSeventyFive) {
    RecordingAnalytics analytics;
    const Project house = sampleHouse();
    const auto made = Export::planPDF(source(house), std::nullopt, &analytics);
    ASSERT_TRUE(made);
    testing::keepForLooking(*made);
    EXPECT_EQ(made->filename(), "Maison de plain-pied.pdf");
    EXPECT_EQ(analytics.events, (std::vector<RecordingAnalytics::Event>{{"export", {{"format", "plan_pdf"}}}}));
    EXPECT_EQ(pdfPageCount(*made), 1);
    EXPECT_EQ(pdfPageSize(*made), "842 x 595 pts");
    // No embedded images means that the plan was drawn as vectors rather than pasted as a bitmap.
    EXPECT_EQ(pdfImageCount(*made), 0);
    const QString text = pdfText(*made);
    EXPECT_TRUE(text.contains("Maison de plain-pied · Rez-de-chaussée")) << text.toStdString();
    EXPECT_TRUE(text.contains("Échelle 1:75 · Surface 108,0 m² · Fidrel3D")) << text.toStdString();

    // The west and east walls' axes, 12 m apart, lie 12 × 2834.645669291339 / 75 points apart on paper.
    const QImage page = testing::pdfPageImage(*made, 1, 288);
    ASSERT_FALSE(page.isNull());
    // A point is 1/72 inch, so a page rendered at 288 dpi has 4 pixels to the point.
    const double perPoint = 4;
    // The row 1 m below the north wall's axis: the plan's extent is centred in the canvas under the title.
    std::vector<std::pair<int, int>> runs; // dark runs at least 3 points wide
    double bestRow = -1;
    // Tries rows one point apart in the upper part of the page and stops at the first one that
    // crosses two wide dark runs, the cuts through the west and east walls. Thinner runs, such as
    // lines and letters, are dropped.
    for (int row = int(page.height() * 0.3); row < int(page.height() * 0.45) && runs.size() < 2; row += 4) {
        runs.clear();
        int start = -1;
        // Goes one step past the last pixel, which counts as light, so that a run touching the
        // right edge is closed as well.
        for (int x = 0; x <= page.width(); ++x) {
            const bool dark = x < page.width() && qGray(page.pixel(x, row)) < 90;
            if (dark && start < 0) start = x;
            if (!dark && start >= 0) {
                if (x - start >= 3 * perPoint) runs.emplace_back(start, x);
                start = -1;
            }
        }
        // Ends up as the last row tried, for the failure message.
        bestRow = row;
    }
    ASSERT_GE(runs.size(), 2u) << bestRow;
    // The middle of a dark run is the wall's axis whatever its thickness; dividing by the pixels
    // per point gives a position on paper.
    const double west = (runs.front().first + runs.front().second) / 2.0 / perPoint;
    const double east = (runs.back().first + runs.back().second) / 2.0 / perPoint;
    // 12 m at 1:75 are 453.5 points. Half a point of tolerance is two pixels of the rendered page.
    EXPECT_NEAR(east - west, 12 * 2834.645669291339 / 75, 0.5);
}

TEST_F(ExportFolderTest, everyStoreyGetsItsPageAndOnlyTheGroundFloorItsZones) {
    Project house = houseWithPlot({-4, -4}, {16, 13});
    // The lawn is labelled "Pelouse" on the plan, which makes it easy to find in a page's text.
    // The upper storey must not show it.
    house.zones.push_back(OutdoorZone::initRectangle(OutdoorKind::lawn, {-3, 10}, {15, 12.5}));
    addStorey(house, "Étage");
    const auto made = Export::planPDF(source(house), std::nullopt, nullptr);
    ASSERT_TRUE(made);
    testing::keepForLooking(*made);
    ASSERT_EQ(pdfPageCount(*made), 2);
    EXPECT_TRUE(pdfText(*made, 1).contains("Maison de plain-pied · Rez-de-chaussée"));
    EXPECT_TRUE(pdfText(*made, 2).contains("Maison de plain-pied · Étage"));
    EXPECT_TRUE(pdfText(*made, 1).contains("Pelouse"));
    EXPECT_FALSE(pdfText(*made, 2).contains("Pelouse"));
    EXPECT_EQ(pdfImageCount(*made), 0);
}

TEST_F(ExportFolderTest, theSitePlanPieceIsOneGroundFloorPageWithDistancesAndTheEavesHeight) {
    // The plot cuts the house's west side: the west distance is 0, never negative.
    Project house = houseWithPlot({1, -3}, {20, 14});
    // A second storey, to show that a piece still gets a single page.
    addStorey(house, "Étage");
    const auto made = Export::planPDF(source(house), Export::PieceName{"PCMI2", "Plan de masse"}, nullptr);
    ASSERT_TRUE(made);
    testing::keepForLooking(*made);
    EXPECT_EQ(made->filename(), "PCMI2 - Plan de masse.pdf");
    EXPECT_EQ(pdfPageCount(*made), 1);
    EXPECT_EQ(pdfImageCount(*made), 0);
    // The caption wraps over several lines; simplified() turns the breaks into single spaces so it
    // can be searched as one sentence.
    const QString text = pdfText(*made).simplified();
    EXPECT_TRUE(text.contains("Maison de plain-pied · Plan de masse")) << text.toStdString();
    // The building box spans 0 to 12 m by 0 to 9 m. With the plot from (1, −3) to (20, 14) that
    // gives 3 m north, 20 − 12 = 8 m east and 14 − 9 = 5 m south; the west difference is −1 and
    // shows as 0.
    EXPECT_TRUE(text.contains("PCMI2 · Plan de masse · Échelle 1:150 · Nord en haut du plan · Distances aux limites : "
                              "nord 3,00 m, est 8,00 m, sud 5,00 m, ouest 0,00 m · Hauteur à l'égout 5,20 m"))
        << text.toStdString();
    // These texts come from the site plan drawing and the legend, not from the caption.
    for (const char* shown : {"Égout +5,20 m", "Terrain naturel ±0,00", "Construction projetée", "Coupe A–A'", "N"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
    }
}

TEST(SiteAnnotations, areEmptyWithoutAPlotOrABuilding) {
    EXPECT_EQ(Export::siteAnnotations(sampleHouse()), "");
    Project empty = houseWithPlot({0, 0}, {10, 10});
    // Without walls the ground floor has no building box to measure from.
    empty.levels[0].walls.clear();
    EXPECT_EQ(Export::siteAnnotations(empty), "");
    Project ringless = houseWithPlot({0, 0}, {10, 10});
    // The plot is still there but has no vertices, so there are no limits to measure to.
    ringless.zones[0].polygon.clear();
    EXPECT_EQ(Export::siteAnnotations(ringless), "");
}

TEST_F(ExportFolderTest, aProjectWithoutStoreysGivesNoFileAndAnUnwritableFolderNone) {
    Project none = sampleHouse();
    none.levels.clear();
    EXPECT_FALSE(Export::planPDF(source(none), std::nullopt, nullptr));
    // A project without storeys adds no page, and no empty file may be left behind either.
    EXPECT_FALSE(std::filesystem::exists(Export::exportsFolder() / "Maison de plain-pied.pdf"));
    // A folder that is a file.
    const std::filesystem::path file = Export::exportsFolder() / "a file";
    { std::ofstream(file) << "x"; }
    // A path below a regular file can't be opened for writing. The temporary project lives until
    // the end of this statement, long enough for the source that refers to it.
    EXPECT_FALSE(Export::planPDFAt(file / "x.pdf", source(sampleHouse()), std::nullopt));
}

} // namespace
} // namespace tavrelo
