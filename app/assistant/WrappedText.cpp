/*
 * Draws wrapped text through one `QTextLayout` that serves both the size questions and the
 * painting. `layOut` breaks the lines and remembers the last width with its height, so only a
 * change of width costs anything. The text and the font must stay as constructed, because the
 * width alone tells whether the stored lines still hold.
 */
#include "WrappedText.hpp"

#include <QPainter>
#include <QTextOption>

#include <cmath>

namespace tavrelo {

WrappedText::WrappedText(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent), text_(text), color_(color), layout_(text, font) {
    setFont(font);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);
    // Line breaks of the text are kept: each paragraph's natural width counts.
    constexpr int unbounded = 1 << 20;
    layOut(unbounded);
    qreal widest = 0;
    for (int i = 0; i < layout_.lineCount(); ++i) widest = std::max(widest, layout_.lineAt(i).naturalTextWidth());
    // Rounded up with a pixel to spare, so that laying out at this width does not wrap the longest
    // line: 120.3 becomes 122.
    naturalWidth_ = static_cast<int>(std::ceil(widest)) + 1;
}

int WrappedText::layOut(int width) const {
    // The stored width starts at -1, which no caller passes, so the first call does lay out.
    if (width == laidWidth_) return laidHeight_;
    laidWidth_ = width;
    layout_.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout_.endLayout();
    laidHeight_ = static_cast<int>(std::ceil(y));
    return laidHeight_;
}

int WrappedText::heightForWidth(int width) const { return layOut(std::max(1, width)); }

QSize WrappedText::sizeHint() const { return {naturalWidth_, heightForWidth(naturalWidth_)}; }

QSize WrappedText::minimumSizeHint() const { return {0, fontMetrics().height()}; }

void WrappedText::paintEvent(QPaintEvent*) {
    // The last size question may have been for another width, so the lines are brought back to the
    // real one before drawing.
    layOut(width());
    QPainter painter(this);
    painter.setPen(color_);
    layout_.draw(&painter, QPointF(0, 0));
}

} // namespace tavrelo
