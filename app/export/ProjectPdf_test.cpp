/*
 * Checks the project PDF without a 3D renderer: paintedShots stands in for the rendered views with
 * plain coloured pictures of the requested sizes, and projectPDFAt writes them to a temporary
 * folder, where the PDF is read back for its pages, text and images. The sizes and camera factors
 * are checked as plain numbers.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

#include "export/ProjectPdf.hpp"
#include "geometry/SampleHouse.hpp"
#include "testing/PdfProbe.hpp"

namespace tavrelo {
namespace {

std::vector<std::vector<QImage>> paintedShots(const std::vector<Export::ShotRequest>& requests) {
    std::vector<std::vector<QImage>> shots;
    // Nine pictures take the shade from 60 to 220 in steps of 20, within a colour channel's range
    // and with no two pictures alike.
    int shade = 60;
    for (const Export::ShotRequest& request : requests) {
        std::vector<QImage> pictures;
        for (std::size_t i = 0; i < request.angles.size(); ++i) {
            QImage picture(request.width, request.height, QImage::Format_RGB32);
            picture.fill(QColor(shade, 140, 200));
            shade += 20;
            pictures.push_back(picture);
        }
        shots.push_back(pictures);
    }
    return shots;
}

TEST(ProjectPdf, theRequestsAreThreeTimesThePointsTheirPicturesTake) {
    const auto landscape = Export::projectShotRequests(842, 595);
    ASSERT_EQ(landscape.size(), 3u);
    // (842 − 56) × 3 and (595 − 170) × 3.
    EXPECT_EQ(landscape[0].width, 2358);
    EXPECT_EQ(landscape[0].height, 1275);
    EXPECT_EQ(landscape[1].width, 1161);
    EXPECT_EQ(landscape[1].height, 670);
    EXPECT_EQ(landscape[2].angles.size(), 4u);
    EXPECT_EQ(landscape[2].angles[1].yaw, 90);
    const auto portrait = Export::projectShotRequests(595, 842);
    // (595 − 68) / 2 is 263.5 points, and its 790.5 pixels are cut to 790.
    EXPECT_EQ(portrait[1].width, 790);
    EXPECT_EQ(portrait[1].height, 1041);
    EXPECT_NEAR(Export::shotDistanceFactor(790, 1041), 1.515, 0.001);
    // 1617 × 2016 is the cover's size on the portrait page.
    EXPECT_NEAR(Export::shotDistanceFactor(1617, 2016), 1.434, 0.001);
    EXPECT_EQ(Export::shotDistanceFactor(1161, 670), 1);
    EXPECT_EQ(Export::shotDistanceFactor(10, 100), 5.749999999999999);
    // Holds only with a French default QLocale, as does the date on the cover below.
    EXPECT_EQ(Export::longDate(QDate(2025, 6, 3)), "3 juin 2025");
}

TEST(ProjectPdf, theSampleHouseGivesCoverViewsFacadesAndPlan) {
    QTemporaryDir folder;
    const std::filesystem::path path = std::filesystem::path(folder.path().toStdString()) / "Maison de plain-pied.pdf";
    const Project house = sampleHouse();
    const std::vector<CatalogItem> items;
    const auto made = Export::projectPDFAt(path, {house, DisplayOptions{}, items},
                                           paintedShots(Export::projectShotRequests(842, 595)), QDate(2025, 6, 3));
    ASSERT_TRUE(made);
    testing::keepForLooking(*made);
    // Three picture pages and one plan page, as the house has a single storey.
    ASSERT_EQ(testing::pdfPageCount(*made), 4);
    EXPECT_EQ(testing::pdfPageSize(*made), "842 x 595 pts");
    const QString cover = testing::pdfText(*made, 1);
    EXPECT_TRUE(cover.contains("Maison de plain-pied"));
    EXPECT_TRUE(cover.contains("3 juin 2025 · 108,0 m²")) << cover.toStdString();
    EXPECT_TRUE(cover.contains("Fidrel3D"));
    EXPECT_TRUE(testing::pdfText(*made, 2).contains("Maison de plain-pied · Vue 3D"));
    const QString facades = testing::pdfText(*made, 3);
    for (const char* label : {"Façade sud", "Façade est", "Façade nord", "Façade ouest"}) {
        EXPECT_TRUE(facades.contains(QString::fromUtf8(label))) << label;
    }
    EXPECT_TRUE(testing::pdfText(*made, 4).contains("Échelle 1:75"));
    // One cover picture, four views and four facades; the plan page adds none, as the count of 0
    // below confirms.
    EXPECT_EQ(testing::pdfImageCount(*made), 9);

    // Without pictures, only the plan.
    const auto plain = Export::projectPDFAt(path, {house, DisplayOptions{}, items}, std::nullopt, QDate(2025, 6, 3));
    ASSERT_TRUE(plain);
    EXPECT_EQ(testing::pdfPageCount(*plain), 1);
    EXPECT_EQ(testing::pdfImageCount(*plain), 0);
}

} // namespace
} // namespace tavrelo
