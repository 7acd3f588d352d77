/*
 * Writes a title and plain text as a portrait A4 PDF with a footer on each page. layOut first
 * breaks everything into one flat list of measured lines, and textPDFAt then fills page after page
 * from that list. Measuring and drawing both use the document's device, so the document has to be
 * open before the layout starts.
 */
#include "export/TextPdf.hpp"

#include <QFont>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>
#include <memory>
#include <vector>

#include "export/ExportFiles.hpp"
#include "export/PdfDocument.hpp"

namespace tavrelo::Export {

namespace {

// The page, top-down in points: the text frame 56 from the sides, 60 from the top, 70 from the bottom; the
// footer's baseline 40 above the bottom edge.
constexpr double frameLeft = 56;
constexpr double frameTop = 60;
// With the margins of 56 on both sides this makes up the page: 56 + 483 + 56 = 595.
constexpr double frameWidth = 483;
// 60 above and 70 below complete the height: 60 + 712 + 70 = 842.
constexpr double frameHeight = 712;
constexpr double footerBaseline = 842 - 40;
constexpr double paragraphSpacing = 6;
constexpr double lineSpacing = 2;

QFont helvetica(double points, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
    font.setPointSizeF(points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setKerning(true);
    return font;
}

// One laid-out line and the space that follows it: the line spacing within a paragraph, the paragraph
// spacing after its last line.
struct PlacedLine {
    // Not owned: it points to a layout held in LaidOutText, so a line can be used only while that
    // object lives.
    QTextLayout* layout;
    int line;
    double height;
    double after;
};

// The layouts sit behind unique pointers, so their addresses, which the lines refer to, stay the
// same when the vector grows or the whole object is moved.
struct LaidOutText {
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    std::vector<PlacedLine> lines;
};

void addParagraph(LaidOutText& text, const QString& paragraph, const QFont& font, QPaintDevice* device) {
    auto layout = std::make_unique<QTextLayout>(paragraph, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    // Qt normally drops the detailed layout at endLayout; the cache keeps it for the drawing,
    // which comes later.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    std::vector<PlacedLine> lines;
    // An empty paragraph still gives one line with the font's height, so blank lines in the text
    // keep their space.
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(frameWidth);
        lines.push_back({layout.get(), line.lineNumber(), line.height(), lineSpacing});
    }
    layout->endLayout();
    if (!lines.empty()) lines.back().after = paragraphSpacing;
    text.lines.insert(text.lines.end(), lines.begin(), lines.end());
    text.paragraphs.push_back(std::move(layout));
}

// The title and one blank line in the title style, then the text's paragraphs in the body style.
LaidOutText layOut(const QString& title, const QString& body, QPaintDevice* device) {
    LaidOutText text;
    const QFont titleFont = helvetica(15, true);
    const QFont bodyFont = helvetica(10.5, false);
    for (const QString& paragraph : title.split(QLatin1Char('\n'))) addParagraph(text, paragraph, titleFont, device);
    addParagraph(text, QString(), titleFont, device);
    for (const QString& paragraph : body.split(QLatin1Char('\n'))) addParagraph(text, paragraph, bodyFont, device);
    return text;
}

} // namespace

std::optional<std::filesystem::path> textPDFAt(const std::filesystem::path& path, const std::string& code,
                                               const std::string& name, const std::string& title,
                                               const std::string& text) {
    PdfDocument document(path, portraitA4, QString::fromStdString(title));
    if (!document.isOpen()) return std::nullopt;
    const QString footerPrefix = QString::fromStdString(code + " · " + name + " · ");
    const QFont footerFont = helvetica(8, false);

    const LaidOutText laidOut = layOut(QString::fromStdString(title), QString::fromStdString(text), document.device());
    // Shared by all the pages: each one continues at the line where the previous one stopped.
    std::size_t next = 0;
    // Ends when the lines run out or at the page limit; lines beyond that limit are not drawn.
    for (int page = 1; page <= textPDFMaximumPages && next < laidOut.lines.size(); ++page) {
        document.drawPage([&](QPainter& painter) {
            double y = 0;
            bool first = true;
            while (next < laidOut.lines.size()) {
                const PlacedLine& placed = laidOut.lines[next];
                if (!first && y + placed.height > frameHeight) break;
                placed.layout->lineAt(placed.line).draw(&painter, QPointF(frameLeft, frameTop + y));
                y += placed.height + placed.after;
                first = false;
                ++next;
            }
            painter.setFont(footerFont);
            painter.setPen(QColor::fromRgbF(0.45f, 0.45f, 0.45f));
            painter.drawText(QPointF(frameLeft, footerBaseline), footerPrefix + QString::number(page));
        });
    }
    return document.finish();
}

std::optional<std::filesystem::path> textPDF(const std::string& code, const std::string& name,
                                             const std::string& title, const std::string& text) {
    return textPDFAt(exportsFolder() / (code + " - " + name + ".pdf"), code, name, title, text);
}

} // namespace tavrelo::Export
