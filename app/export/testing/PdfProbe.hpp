#pragma once
// What the poppler tools say of a PDF the tests wrote: page count and size, text, fonts, images, and a page
// rendered to a picture.

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <filesystem>

namespace tavrelo::testing {

inline QString runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString pdfPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

inline int pdfPageCount(const std::filesystem::path& path) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(runTool("pdfinfo", {pdfPath(path)}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// "842 x 595 pts" for A4 landscape.
inline QString pdfPageSize(const std::filesystem::path& path) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+ x [0-9.]+ pts)")).match(runTool("pdfinfo", {pdfPath(path)}));
    return match.hasMatch() ? match.captured(1) : QString();
}

// The text of one page (from 1), or of all pages (0), on raw lines.
inline QString pdfText(const std::filesystem::path& path, int page = 0) {
    QStringList arguments{QStringLiteral("-raw")};
    if (page > 0) arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    arguments << pdfPath(path) << "-";
    return runTool("pdftotext", arguments);
}

inline QString pdfFonts(const std::filesystem::path& path) { return runTool("pdffonts", {pdfPath(path)}); }

// The images of the file, one line each after the two header lines of pdfimages -list.
inline int pdfImageCount(const std::filesystem::path& path) {
    const QStringList lines = runTool("pdfimages", {"-list", pdfPath(path)}).split('\n', Qt::SkipEmptyParts);
    return int(lines.size()) - 2;
}

// One page at the given dots per inch.
inline QImage pdfPageImage(const std::filesystem::path& path, int page, int dpi) {
    const QString base = QString::fromStdString((path.parent_path() / "probe-page").string());
    runTool("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l", QString::number(page),
                         "-singlefile", pdfPath(path), base});
    return QImage(base + ".png");
}

} // namespace tavrelo::testing

namespace tavrelo::testing {

// Copies a document the test made into $TAVRELO_DOCUMENTS_DIR, when set, for a person to look at.
inline void keepForLooking(const std::filesystem::path& path) {
    const QByteArray folder = qgetenv("TAVRELO_DOCUMENTS_DIR");
    if (folder.isEmpty()) return;
    std::error_code error;
    std::filesystem::create_directories(folder.toStdString(), error);
    std::filesystem::copy_file(path, std::filesystem::path(folder.toStdString()) / path.filename(),
                               std::filesystem::copy_options::overwrite_existing, error);
}

} // namespace tavrelo::testing
