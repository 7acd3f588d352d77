/*
 * Paints the overlay pieces by hand, asking the theme for its colours inside each paintEvent
 * rather than storing them, so a repaint uses whatever they are at that moment. MenuCapsule
 * measures itself in sizeHint and draws itself in paintEvent from the same paddings, symbol sizes
 * and font; the two must change together, or titles are cut short or leave a gap. BusySpinner
 * moves only between its show and hide events, which start and stop the timer that turns the arc.
 */
#include "view3d/OverlayParts.hpp"

#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"

namespace tavrelo {

namespace {

constexpr double leadingSymbolPixels = 11;
constexpr double chevronPixels = 9;
constexpr double padding = 12;
constexpr double spacing = 6;

} // namespace

OverlayCard::OverlayCard(double radius, double shadowOpacity, double shadowRadius, double shadowOffset,
                         QWidget* parent)
    : QWidget(parent), radius_(radius) {
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, qRound(255 * shadowOpacity)));
    shadow->setBlurRadius(shadowRadius);
    shadow->setOffset(0, shadowOffset);
    setGraphicsEffect(shadow);
}

void OverlayCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Worked out at each paint, so a capsule keeps its round ends when the card's height changes;
    // radius_ is then ignored.
    const double r = capsule_ ? height() / 2.0 : radius_;
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), r, r);
    painter.fillPath(card, Theme::surface().resolved());
}

MenuCapsule::MenuCapsule(std::string leadingSymbol, double radius, int height, QWidget* parent)
    : QToolButton(parent), leading_(std::move(leadingSymbol)), radius_(radius), height_(height) {
    setPopupMode(QToolButton::InstantPopup);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(height);
}

void MenuCapsule::setTitle(const QString& title) {
    title_ = title;
    setAccessibleName(title);
    // The title is not the button's own text, so the layout has to be told here that sizeHint
    // changed.
    updateGeometry();
    update();
}

QSize MenuCapsule::sizeHint() const {
    if (title_.isEmpty()) return {height_, height_};
    const QFontMetricsF metrics(textFont(TextStyle::footnote, TextWeight::semibold));
    double width = 2 * padding + metrics.horizontalAdvance(title_) + spacing + chevronPixels;
    // A title 60 wide gives 24 + 60 + 6 + 9 = 99, or 116 with a leading symbol.
    if (!leading_.empty()) width += leadingSymbolPixels + spacing;
    // Rounded up, as losing a fraction of a pixel would make paintEvent elide a title that should
    // fit.
    return {static_cast<int>(std::ceil(width)), height_};
}

void MenuCapsule::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(0.45);
    const double r = radius_ < 0 ? height() / 2.0 : radius_;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), r, r);
    painter.fillPath(shape, Theme::background().resolved());
    const QColor ink = Theme::ink().resolved();
    if (title_.isEmpty()) { // a symbol alone, as on the square buttons
        drawSymbol(painter, QRectF(rect()), leading_, ink, 15, TextWeight::semibold);
        return;
    }
    double x = padding;
    if (!leading_.empty()) {
        drawSymbol(painter, QRectF(x, 0, leadingSymbolPixels, height()), leading_, ink, leadingSymbolPixels,
                   TextWeight::semibold);
        x += leadingSymbolPixels + spacing;
    }
    const QFont font = textFont(TextStyle::footnote, TextWeight::semibold);
    painter.setFont(font);
    painter.setPen(ink);
    const double chevronX = width() - padding - chevronPixels;
    // The text gets what the symbol and chevron leave: at width 116 with a symbol, 95 - 6 - 29 =
    // 60. A button squeezed to 40 would give -16, hence the floor at 0.
    const QRectF textBox(x, 0, std::max(0.0, chevronX - spacing - x), height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetricsF(font).elidedText(title_, Qt::ElideRight, textBox.width()));
    drawSymbol(painter, QRectF(chevronX, 0, chevronPixels, height()), "chevron.down", ink, chevronPixels,
               TextWeight::bold);
}

RoundedFrame::RoundedFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // paintEvent leaves the middle untouched, so no background may be filled in there first.
    setAttribute(Qt::WA_NoSystemBackground);
}

void RoundedFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 1-wide pen is centred on its path; half a pixel of inset keeps the whole stroke inside the
    // widget.
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath pane;
    pane.addRoundedRect(outline, cornerRadius, cornerRadius);
    QPainterPath outside;
    outside.addRect(QRectF(rect()));
    painter.fillPath(outside.subtracted(pane), Theme::background().resolved());
    painter.setPen(QPen(Theme::separator().resolved(), 1));
    painter.drawPath(pane);
}

BusySpinner::BusySpinner(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
    setFixedSize(18, 18);
    timer_->setInterval(50);
    connect(timer_, &QTimer::timeout, this, [this] {
        // Twelve steps of 30 degrees at 50 ms make a turn in 0.6 s.
        angle_ = (angle_ + 30) % 360;
        update();
    });
}

void BusySpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Theme::inkSecondary().resolved(), 2.2);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Qt counts arcs in sixteenths of a degree, anticlockwise, so the negated start turns the
    // three-quarter arc clockwise.
    painter.drawArc(QRectF(2, 2, width() - 4, height() - 4), -angle_ * 16, 270 * 16);
}

void BusySpinner::showEvent(QShowEvent* event) {
    timer_->start();
    QWidget::showEvent(event);
}

void BusySpinner::hideEvent(QHideEvent* event) {
    timer_->stop();
    QWidget::hideEvent(event);
}

} // namespace tavrelo
