/*
 * Paints a fixed square tile with a symbol on it and runs one stored callback when it is clicked.
 * The setters only store a new symbol or new colours and ask for a repaint; the paint handler then
 * resolves the colours and draws the tile first, the symbol over it. Clicks arrive through the
 * base class's signal, so its rules on mouse, keyboard and disabled state apply.
 */
#include "ui/SquareButton.hpp"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

#include "ui/Symbols.hpp"

namespace tavrelo {

namespace {
constexpr double cornerRadius = 13;
constexpr double symbolPixels = 15;
constexpr double disabledOpacity = 0.45;
} // namespace

SquareButton::SquareButton(std::string icon, ThemeColor tint, ThemeColor fill, std::function<void()> action,
                           QWidget* parent)
    : QAbstractButton(parent), icon_(std::move(icon)), tint_(tint), fill_(fill), action_(std::move(action)) {
    setFixedSize(side, side);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // The shadow is drawn by the parent around the square, so it does not eat into the 44 points.
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, qRound(255 * 0.06)));
    shadow->setBlurRadius(5);
    shadow->setOffset(0, 2);
    setGraphicsEffect(shadow);
    // An empty callback is allowed: calling an empty std::function would throw, so it is tested
    // first and the click then does nothing.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (action_) action_();
    });
}

QString SquareButton::symbol() const { return QString::fromStdString(icon_); }

void SquareButton::setColors(ThemeColor tint, ThemeColor fill) {
    tint_ = tint;
    fill_ = fill;
    update();
}

void SquareButton::setIcon(std::string icon) {
    icon_ = std::move(icon);
    update();
}

QSize SquareButton::sizeHint() const { return {side, side}; }

QSize SquareButton::minimumSizeHint() const { return {side, side}; }

void SquareButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The opacity is set before both drawing steps, so tile and symbol fade together: an opaque
    // fill ends at alpha 0.45 * 255, about 115.
    if (!isEnabled()) painter.setOpacity(disabledOpacity);
    const QRectF square(0, 0, side, side);
    QPainterPath tile;
    tile.addRoundedRect(square, cornerRadius, cornerRadius);
    painter.fillPath(tile, fill_.resolved());
    drawSymbol(painter, square, icon_, tint_.resolved(), symbolPixels, TextWeight::semibold);
}

void SquareButton::changeEvent(QEvent* event) {
    // The palette colours resolve at paint time; a palette change only has to repaint.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) update();
    QAbstractButton::changeEvent(event);
}

} // namespace tavrelo
