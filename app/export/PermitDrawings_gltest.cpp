/*
 * Makes whole PDFs with the real renderer and reads them back: page count and size, text, images,
 * and for one facade the width of the house in ink. That last check ties together camera, frame
 * and page, as an error in one of them would shift the measured width. The fixture serves both the
 * permit drawings and the project PDF.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>

#include "export/PageText.hpp"
#include "export/PermitDrawings.hpp"
#include "export/ProjectPdf.hpp"
#include "store/Analytics.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "geometry/SampleHouse.hpp"
#include "testing/PdfProbe.hpp"

namespace tavrelo {
namespace {

using Export::DrawingView;

class PermitDrawingsPages : public ::testing::Test {
protected:
    // Runs before each test's body, so the variable already points to this test's own folder when
    // the export begins.
    void SetUp() override { setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1); }
    QTemporaryDir runtime;
};

// The widest run of dark pixels on a row of the page, in points.
double darkRun(const QImage& page, int row, double pixelsPerPoint) {
    // Measures from the first dark pixel to the last, gaps included, so light windows in a facade
    // do not shorten it. Pixels 10 to 19 at 4 a point give 2.5 points.
    int first = -1, last = -1;
    for (int x = 0; x < page.width(); ++x) {
        if (qGray(page.pixel(x, row)) < 235) {
            if (first < 0) first = x;
            last = x;
        }
    }
    return first < 0 ? 0 : (last - first + 1) / pixelsPerPoint;
}

TEST_F(PermitDrawingsPages, theFacadesAndRoofPlanAreFivePagesToScale) {
    // The outer walls as plain walls: bearing walls get corner stones, which stand 3 cm out of the walls.
    Project house = sampleHouse();
    for (Wall& wall : house.levels[0].walls) {
        if (wall.kind == WallKind::bearing) wall.kind = WallKind::partition;
    }
    const auto made = Export::permitDrawingsPDF(house, {}, "PCMI5", "Façades et toitures",
                                                {DrawingView::north, DrawingView::east, DrawingView::south,
                                                 DrawingView::west, DrawingView::roofPlan});
    ASSERT_TRUE(made);
    testing::keepForLooking(*made);
    EXPECT_EQ(made->filename(), "PCMI5 - Façades et toitures.pdf");
    ASSERT_EQ(testing::pdfPageCount(*made), 5);
    EXPECT_EQ(testing::pdfPageSize(*made), "842 x 595 pts");
    // In the order of the views asked for, which is the order of the pages.
    const char* titles[] = {"Façade nord", "Façade est", "Façade sud", "Façade ouest", "Plan des toitures"};
    for (int page = 1; page <= 5; ++page) {
        const QString text = testing::pdfText(*made, page);
        EXPECT_TRUE(text.contains(QStringLiteral("Maison de plain-pied · ") + QString::fromUtf8(titles[page - 1]))) << page;
        EXPECT_TRUE(text.contains("Échelle 1:100")) << page << text.toStdString();
        // The eaves height stands on the four facades and is missing from the roof plan, page 5.
        EXPECT_EQ(text.contains("Égout"), page != 5) << page;
        // The north mark is an N alone on its line. The multiline option lets ^ and $ match at
        // each line rather than at the ends of the whole text.
        EXPECT_EQ(text.contains(QRegularExpression("^N$", QRegularExpression::MultilineOption)), page == 5) << page;
    }

    // The south facade's 12.2 m outside width at mid-height of the walls: 12.2 × 2834.645669291339 / 100 points.
    const QImage south = testing::pdfPageImage(*made, 3, 288);
    ASSERT_FALSE(south.isNull());
    // 288 dots per inch over the page's 72 points per inch.
    const double perPoint = 4;
    // The frame starts 14 points under the heading; the ground lies 1 m above its bottom, the walls' middle
    // 1.25 m higher.
    const double top = 24 + QFontMetricsF(Export::pageFont(16, TextWeight::bold)).height() + 14;
    // Counted up from the frame's bottom: 2.25 m at 1:100 is 63.8 points. The row must cross the
    // walls, as the ground or the roof could give another width.
    const double row = (top + 440 - (1 + 1.25) * 2834.645669291339 / 100) * perPoint;
    // The width comes to 345.8 points. The tolerance of one point is 3.5 cm of the house, so
    // corner stones of 3 cm on both sides, 1.7 points together, would fail it.
    EXPECT_NEAR(darkRun(south, int(row), perPoint), 12.2 * 2834.645669291339 / 100, 1.0);
}

TEST_F(PermitDrawingsPages, theSectionIsOnePageAndNoRenderMeansNoFile) {
    const auto made = Export::permitDrawingsPDF(sampleHouse(), {}, "PCMI3", "Plan en coupe", {DrawingView::section});
    ASSERT_TRUE(made);
    testing::keepForLooking(*made);
    EXPECT_EQ(testing::pdfPageCount(*made), 1);
    EXPECT_TRUE(testing::pdfText(*made).contains("Coupe est-ouest, vue vers le nord"));
    // Without views the document opens but gets no page, so finish() gives none.
    EXPECT_FALSE(Export::permitDrawingsPDF(sampleHouse(), {}, "PCMI3", "Vide", {}));
    Project none = sampleHouse();
    // Without storeys the call returns before it builds a scene or opens a file.
    none.levels.clear();
    EXPECT_FALSE(Export::permitDrawingsPDF(none, {}, "PCMI3", "Plan en coupe", {DrawingView::section}));
}

} // namespace
} // namespace tavrelo

namespace tavrelo {
namespace {

TEST_F(PermitDrawingsPages, theProjectPDFRendersItsViewsWithTheExportScene) {
    TestEnvironment environment;
    RecordingAnalytics analytics;
    EditorStore store(environment.environment(), sampleHouse());
    // Connected before the export, so that its event reaches the recorder.
    store.connectAnalytics(analytics);
    const auto made = Export::projectPDF(store);
    ASSERT_TRUE(made);
    testing::keepForLooking(*made);
    EXPECT_EQ(made->filename(), "Maison de plain-pied.pdf");
    EXPECT_EQ(testing::pdfPageCount(*made), 4);
    EXPECT_EQ(testing::pdfPageSize(*made), "842 x 595 pts");
    // Counted over the whole document, not on one page.
    EXPECT_EQ(testing::pdfImageCount(*made), 9);
    EXPECT_TRUE(testing::pdfText(*made, 3).contains("Façade ouest"));
    ASSERT_FALSE(analytics.events.empty());
    // Only the first event is compared, so later ones do not matter here.
    EXPECT_EQ(analytics.events.front(), (RecordingAnalytics::Event{"export", {{"format", "projet_pdf"}}}));
}

} // namespace
} // namespace tavrelo
