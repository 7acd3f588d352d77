/*
 * Writes small PDFs into a temporary folder, then reads page count, page size, text and fonts back
 * from the file itself. The fixture's write() targets one fixed path, so a later write in the same
 * test overwrites what an earlier result names, and the earlier file must be checked first.
 * numberedLines() supplies bodies whose last line shows whether the text was cut off.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "export/TextPdf.hpp"
#include "testing/PdfProbe.hpp"

namespace tavrelo {
namespace {

using testing::pdfFonts;
using testing::pdfPageCount;
using testing::pdfPageSize;
using testing::pdfText;

class TextPdfTest : public ::testing::Test {
protected:
    std::filesystem::path file(const char* name = "PCMI4 - Notice descriptive.pdf") {
        return std::filesystem::path(folder.path().toStdString()) / name;
    }
    std::optional<std::filesystem::path> write(const std::string& title, const std::string& text) {
        return Export::textPDFAt(file(), "PCMI4", "Notice descriptive", title, text);
    }
    QTemporaryDir folder;
};

// Lines are joined without a final newline, so the text ends with its last number; a count of 0
// gives an empty text.
std::string numberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += (i > 1 ? "\n" : "") + ("Ligne " + std::to_string(i));
    return text;
}

TEST_F(TextPdfTest, anEmptyTextGivesOnePortraitPageWithTheTitleAndTheFooter) {
    const auto written = write("Maison · Notice descriptive", "");
    ASSERT_TRUE(written);
    EXPECT_EQ(pdfPageCount(*written), 1);
    EXPECT_EQ(pdfPageSize(*written), "595 x 842 pts");
    const QString text = pdfText(*written);
    EXPECT_TRUE(text.contains("Maison · Notice descriptive")) << text.toStdString();
    EXPECT_TRUE(text.contains("PCMI4 · Notice descriptive · 1")) << text.toStdString();
    // Set in Nimbus Sans, embedded.
    const QString fonts = pdfFonts(*written);
    EXPECT_TRUE(fonts.contains("NimbusSans-Bold")) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains("NimbusSans-Regular")) << fonts.toStdString();
    for (const QString& line : fonts.split('\n', Qt::SkipEmptyParts).mid(2)) {
        EXPECT_TRUE(line.contains(" yes ")) << line.toStdString(); // embedded
    }
}

TEST_F(TextPdfTest, pagesAreNumberedWithoutTotalAndALongTextStopsAtTwentyPages) {
    const auto three = write("Titre", numberedLines(90));
    ASSERT_TRUE(three);
    testing::keepForLooking(*three);
    const int pages = pdfPageCount(*three);
    ASSERT_GE(pages, 2);
    for (int page = 1; page <= pages; ++page) {
        EXPECT_TRUE(pdfText(*three, page).contains(QString("PCMI4 · Notice descriptive · %1").arg(page)));
    }
    EXPECT_TRUE(pdfText(*three, pages).contains("Ligne 90"));

    // Goes to the same path as `three`, whose checks are therefore finished by now. To fit, 2000
    // lines on 20 pages would need 100 lines a page, far more than a page holds, so the page limit
    // decides the count.
    const auto long_ = write("Titre", numberedLines(2000));
    ASSERT_TRUE(long_);
    EXPECT_EQ(pdfPageCount(*long_), Export::textPDFMaximumPages);
    EXPECT_TRUE(pdfText(*long_, 20).contains("PCMI4 · Notice descriptive · 20"));
}

TEST_F(TextPdfTest, aTextThatFillsItsPagesNeverGetsAnEmptyPageAfterThem) {
    // Around the length that fills the first frame, the last page always holds the last line.
    int onePage = 0;
    for (int lines = 25; lines <= 45; ++lines) {
        const auto written = write("Titre", numberedLines(lines));
        ASSERT_TRUE(written);
        const int pages = pdfPageCount(*written);
        if (pages == 1) onePage = lines;
        EXPECT_TRUE(pdfText(*written, pages).contains(QString("Ligne %1\n").arg(lines))) << lines;
    }
    // onePage ends as the largest count that still gave a single page. Lying strictly between 25
    // and 45, it proves that the sweep crossed the first page break.
    EXPECT_GT(onePage, 25);
    EXPECT_LT(onePage, 45);
}

TEST_F(TextPdfTest, replacesAnEarlierFileAndWritesNothingWhereItCannot) {
    { std::ofstream(file()) << "old"; }
    const auto written = write("Titre", "Texte");
    ASSERT_TRUE(written);
    EXPECT_EQ(pdfPageCount(*written), 1);
    // The parent of this path is the regular file just written, so nothing can be created below
    // it.
    EXPECT_FALSE(Export::textPDFAt(file() / "inside-a-file.pdf", "PCMI4", "Notice", "T", "x"));
}

} // namespace
} // namespace tavrelo
