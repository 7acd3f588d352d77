/*
 * Supplies the button behaviour around a look drawn elsewhere: each paint hands the caller's
 * function a prepared painter, the full rectangle and the button itself, so the drawing can follow
 * its state. Changing the selection repaints, while changing the hint asks the layout to measure
 * again. The free functions empty a layout and draw the shapes that cards share.
 */
#include "library/PaintedButton.hpp"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>

namespace tavrelo {

PaintedButton::PaintedButton(Painter painter, QSize hint, QWidget* parent)
    : QAbstractButton(parent), painter_(std::move(painter)), hint_(hint) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PaintedButton::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    update();
}

void PaintedButton::setHint(QSize hint) {
    hint_ = hint;
    updateGeometry();
}

void PaintedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The function must not be empty, since calling an empty std::function throws.
    painter_(painter, QRectF(rect()), *this);
}

void clearLayoutLater(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // For a widget this frees only the layout's wrapper; the widget itself is left to
        // deleteLater.
        delete item;
    }
}

void fillRoundedRect(QPainter& painter, const QRectF& rect, double radius, const QColor& color) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, color);
}

void paintSoftShadow(QPainter& painter, const QRectF& rect, double radius, double opacity, double blur,
                     double offsetY, const QColor& color) {
    // A few widening translucent layers stand in for a gaussian blur: cheap enough for a grid of cards.
    constexpr int layers = 4;
    // Widest first: a blur of 10 grows the layers by 5, 3.75, 2.5 and 1.25, each with a quarter of
    // the opacity, so the shadow is densest where all four overlap.
    for (int layer = layers; layer >= 1; --layer) {
        const double grow = blur * layer / layers / 2;
        QColor tint = color;
        tint.setAlphaF(float(opacity / layers));
        fillRoundedRect(painter, rect.translated(0, offsetY).adjusted(-grow, -grow, grow, grow), radius + grow, tint);
    }
}

} // namespace tavrelo
