/*
 * Paints a waiting screen entirely in code, with no image file. A timer advances step_ and
 * requests a repaint, and paintEvent() draws the background, shadow, logo and spinner anew from
 * that single value. The timer runs only between the show and hide events, so a hidden splash
 * causes no repaints.
 */
#include "SplashView.hpp"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include "OnboardingStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {
namespace {

constexpr int spinnerSpokes = 12;
// Twelve spokes at 80 ms make one turn in 960 ms.
constexpr int spinnerInterval = 80; // ms per spoke

QPainterPath roundedSquare(QRectF rect, double radius) {
    return roundedRectangle(rect, radius);
}

} // namespace

SplashView::SplashView(QWidget* parent) : QWidget(parent), spin_(new QTimer(this)) {
    setObjectName(QStringLiteral("ecran-attente"));
    setAccessibleName(QStringLiteral("ecran-attente"));
    spin_->setInterval(spinnerInterval);
    connect(spin_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % spinnerSpokes;
        update();
    });
}

QColor SplashView::backgroundColor() {
    if (Theme::appearance() == Appearance::dark) return Theme::background().resolved(Appearance::dark);
    return QColor::fromRgbF(0.975f, 0.953f, 0.875f);
}

QImage SplashView::appLogo() {
    QImage logo(logoSize, logoSize, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    // The clip rounds the corners of all that follows; outside it the image stays transparent.
    painter.setClipPath(roundedSquare(QRectF(0, 0, logoSize, logoSize), logoRadius));
    QLinearGradient sky(0, 0, 0, logoSize);
    sky.setColorAt(0, QColor::fromRgbF(0.96f, 0.62f, 0.36f));
    sky.setColorAt(1, QColor::fromRgbF(0.85f, 0.42f, 0.26f));
    painter.fillRect(logo.rect(), sky);
    // A house: the gable roof over the walls, with a door.
    QPainterPath house;
    // Coordinates are absolute on the 84-pixel square and symmetrical about x = 42, so another
    // logoSize would need them redrawn.
    house.moveTo(42, 18);
    house.lineTo(66, 40);
    house.lineTo(60, 40);
    house.lineTo(60, 64);
    house.lineTo(24, 64);
    house.lineTo(24, 40);
    house.lineTo(18, 40);
    house.closeSubpath();
    painter.fillPath(house, QColor(255, 250, 240));
    painter.fillRect(QRectF(37, 48, 10, 16), QColor::fromRgbF(0.85f, 0.42f, 0.26f));
    return logo;
}

void SplashView::showEvent(QShowEvent*) {
    spin_->start();
}
void SplashView::hideEvent(QHideEvent*) {
    spin_->stop();
}

void SplashView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), backgroundColor());

    // Logo, gap and spinner are centred as one block of 84 + 18 + 20 = 122. In a height of 600 the
    // logo starts at 239 and the spinner's centre is at 351.
    const double stackHeight = logoSize + spacing + spinnerSize;
    const QPointF logoAt(width() / 2.0 - logoSize / 2.0, height() / 2.0 - stackHeight / 2);
    // The logo's shadow: black at 0.1, 8 points down, softened by a few widening layers.
    for (int layer = 0; layer < 7; ++layer) {
        // Each layer reaches one pixel further on every side than the last. All seven overlap
        // under the logo, adding up to about 0.1 opacity, and only the faintest single layer
        // remains 6 pixels out.
        const double grow = layer * 2.0;
        painter.fillPath(roundedSquare(QRectF(logoAt + QPointF(-grow / 2, 8 - grow / 2),
                                              QSizeF(logoSize + grow, logoSize + grow)),
                                       logoRadius + grow / 2),
                         QColor(0, 0, 0, 4));
    }
    painter.drawImage(logoAt, appLogo());

    const QPointF centre(width() / 2.0, logoAt.y() + logoSize + spacing + spinnerSize / 2.0);
    drawSpinner(painter, centre, spinnerSize, step_, Theme::inkSecondary().resolved());
}

} // namespace tavrelo
