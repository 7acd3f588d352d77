/*
 * Checks on real files in temporary folders that a finished document takes its name and an
 * unfinished one leaves no trace. Each test looks at both the contents and the folder's listing,
 * since a temporary file left behind would show only in the listing.
 */
#include "export/PdfDocument.hpp"

#include <QPainter>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "core/ReadFile.hpp"
#include "testing/PdfProbe.hpp"

namespace tavrelo {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    return readWholeFile(file, 64 * mebibyte).value_or("");
}

// Sorted, because a directory is listed in no set order.
std::vector<std::string> names(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

// Takes a document through its whole life. When the file cannot be opened the page is skipped and
// finish() gives none, so a bad path needs no check here.
std::optional<fs::path> onePage(const fs::path& path) {
    Export::PdfDocument document(path, Export::landscapeA4, QStringLiteral("Plan"));
    document.drawPage([](QPainter& painter) { painter.drawText(QPointF(72, 72), QStringLiteral("Plan de masse")); });
    return document.finish();
}

// A link planted under the document's name is replaced by the document; what it pointed to is never written.
TEST(PdfDocument, ReplacesALinkUnderItsNameWithoutWritingThroughIt) {
    QTemporaryDir temporary;
    const fs::path folder(temporary.path().toStdString());
    fs::create_directory(folder / "exports");
    std::ofstream(folder / "elsewhere") << "keep";
    fs::create_symlink(folder / "elsewhere", folder / "exports" / "Plan.pdf");

    ASSERT_EQ(onePage(folder / "exports" / "Plan.pdf"), folder / "exports" / "Plan.pdf");
    EXPECT_EQ(contents(folder / "elsewhere"), "keep");
    // is_symlink looks at the name itself without following it, so it tells a replaced link from
    // one written through.
    EXPECT_FALSE(fs::is_symlink(folder / "exports" / "Plan.pdf"));
    EXPECT_EQ(testing::pdfPageCount(folder / "exports" / "Plan.pdf"), 1);
    EXPECT_EQ(names(folder / "exports"), std::vector<std::string>{"Plan.pdf"});
}

TEST(PdfDocument, ADocumentNotFinishedLeavesTheEarlierFileAndNothingBeside) {
    QTemporaryDir temporary;
    const fs::path folder(temporary.path().toStdString());
    std::ofstream(folder / "Plan.pdf") << "earlier";
    {
        Export::PdfDocument document(folder / "Plan.pdf", Export::landscapeA4, QStringLiteral("Plan"));
        ASSERT_TRUE(document.isOpen());
        // The page is drawn but finish() is not called, so the destructor at the end of the block
        // must drop the file.
        document.drawPage([](QPainter&) {});
    }
    {
        Export::PdfDocument empty(folder / "Plan.pdf", Export::portraitA4, QStringLiteral("Plan"));
        EXPECT_FALSE(empty.finish()); // no page
    }
    // Checked after both blocks, once the destructors have run.
    EXPECT_EQ(contents(folder / "Plan.pdf"), "earlier");
    EXPECT_EQ(names(folder), std::vector<std::string>{"Plan.pdf"});
    // A folder cannot be the target of a document, and below a file cannot be made in a folder
    // that does not exist.
    EXPECT_FALSE(Export::PdfDocument(folder, Export::landscapeA4, QStringLiteral("Plan")).isOpen());
    EXPECT_FALSE(onePage(folder / "missing" / "Plan.pdf"));
}

} // namespace
} // namespace tavrelo
