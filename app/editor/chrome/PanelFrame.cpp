/*
 * Wraps a content widget in a rounded, shadowed frame. Margins and shadow are fixed at
 * construction from the look, while the fill colour is resolved on each paint.
 */
#include "chrome/PanelFrame.hpp"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "ui/Theme.hpp"

namespace tavrelo {

PanelFrame::PanelFrame(Look look, QWidget* content, QWidget* parent)
    : QWidget(parent), look_(look), content_(content) {
    auto* layout = new QVBoxLayout(this);
    if (look == Look::inspectorCard) {
        layout->setContentsMargins(14, 14, 14, 14);
    } else {
        layout->setContentsMargins(14, 10, 14, 10);
    }
    layout->addWidget(content);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    // The alpha is 255 × 0.05 = 12.75, which qRound turns into 13.
    shadow->setColor(QColor(0, 0, 0, qRound(255 * 0.05)));
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 3);
    setGraphicsEffect(shadow);
}

void PanelFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // QPainterPath takes real coordinates, hence the conversion of the integer rect().
    shape.addRoundedRect(QRectF(rect()), cornerRadius(), cornerRadius());
    painter.fillPath(shape, Theme::surface().resolved());
}

} // namespace tavrelo
