/*
 * Fits one line of text into a width and paints it. The label stores its text already cut by
 * shownText and keeps the font as asked for. The fit is worked out again at each paint from the
 * current width, so a resize needs no stored state.
 */
#include "chrome/FittedText.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>
#include <algorithm>

#include "ui/ShownText.hpp"

namespace tavrelo {

FittedLine fitLine(const QString& whole, const QFont& font, double width, double minScale) {
    // Every size is measured on the text: only what can show is.
    const QString text = shownText(whole);
    QFont fitted = font;
    const double full = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    // At 17 pixels and a scale of 0.8 the limit is 13.6: the loop tries 17 down to 14, then the
    // ellipsis is applied at 14. A scale of 1 allows a single try.
    const double smallest = full * minScale;
    for (double size = full; size >= smallest - 1e-9; size -= 0.5) {
        fitted.setPixelSize(std::max(1, qRound(size)));
        if (QFontMetricsF(fitted).horizontalAdvance(text) <= width) return {fitted, text};
    }
    fitted.setPixelSize(std::max(1, qRound(smallest)));
    return {fitted, QFontMetricsF(fitted).elidedText(text, Qt::ElideRight, width)};
}

FittedLabel::FittedLabel(QString text, QFont font, ThemeColor color, double minScale, QWidget* parent)
    : QWidget(parent), text_(shownText(text)), font_(std::move(font)), color_(color), minScale_(minScale) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FittedLabel::setText(const QString& text) {
    QString shown = shownText(text);
    if (shown == text_) return;
    text_ = std::move(shown);
    updateGeometry();
    update();
}

void FittedLabel::setColor(ThemeColor color) {
    color_ = color;
    update();
}

void FittedLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

QSize FittedLabel::sizeHint() const {
    const QFontMetricsF metrics(font_);
    // The spare pixel keeps rounding from shrinking a text that was given its full hint.
    return {qCeil(metrics.horizontalAdvance(text_)) + 1, qCeil(metrics.height())};
}

// A minimum width of 0 lets a layout squeeze the label, which is what brings the shrinking into
// play.
QSize FittedLabel::minimumSizeHint() const { return {0, sizeHint().height()}; }

void FittedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const FittedLine line = fitted();
    painter.setFont(line.font);
    painter.setPen(color_.resolved());
    painter.drawText(rect(), int(alignment_) | Qt::TextSingleLine, line.text);
}

} // namespace tavrelo
