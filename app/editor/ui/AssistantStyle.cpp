/*
 * Holds the assistant's fixed colours and builds its diagonal gradient from two of them.
 */
#include "ui/AssistantStyle.hpp"

#include <QColor>
#include <QLinearGradient>
#include <QRectF>

namespace tavrelo {

QColor accentGradientStart() { return QColor::fromRgbF(0.23f, 0.36f, 0.86f); }

QColor accentGradientEnd() { return QColor::fromRgbF(0.11f, 0.18f, 0.49f); }

QLinearGradient accentGradient(const QRectF& rect) {
    // The end points are the rect's own corners, so a moved or resized rect needs a new gradient.
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, accentGradientStart());
    gradient.setColorAt(1, accentGradientEnd());
    return gradient;
}

QColor assistantGold() { return QColor::fromRgbF(1.0f, 0.82f, 0.48f); }

} // namespace tavrelo
