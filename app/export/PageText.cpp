#include "export/PageText.hpp"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace tavrelo::Export {

namespace {

// Lays the text out within the width; the height of its first maxLines lines.
double layOut(QTextLayout& layout, double width, int maxLines) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        if (maxLines == 0 || line.lineNumber() < maxLines) height += line.height();
    }
    layout.endLayout();
    return height;
}

} // namespace

QFont pageFont(double points, TextWeight weight) {
    // Nimbus Sans, not the screens' Inter: Inter's contextual forms (the colon of "1:75", the dash between
    // spaces) come out of the PDF as glyphs without their characters, so the page would not read back as it
    // shows.
    QFont font = textFont(points, weight);
    font.setFamilies(pageFamilies());
    return font;
}

QStringList pageFamilies() { return {QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")}; }

QColor captionGrey() { return QColor::fromRgbF(0.557f, 0.557f, 0.576f); }

double wrappedHeight(QPaintDevice* device, const QString& text, const QFont& font, double width, int maxLines) {
    QTextLayout layout(text, font, device);
    return layOut(layout, width, maxLines);
}

double drawWrapped(QPainter& painter, const QString& text, const QFont& font, const QColor& color, QPointF topLeft,
                   double width, int maxLines) {
    QTextLayout layout(text, font, painter.device());
    const double height = layOut(layout, width, maxLines);
    painter.save();
    painter.setPen(color);
    const int lines = maxLines > 0 ? std::min(maxLines, layout.lineCount()) : layout.lineCount();
    for (int i = 0; i < lines; ++i) layout.lineAt(i).draw(&painter, topLeft);
    painter.restore();
    return height;
}

} // namespace tavrelo::Export
