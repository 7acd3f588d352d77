/*
 * Paints the assistant's small controls by hand from theme colours and symbols. The two round
 * buttons differ in their Qt base class, so they share free functions for painting and for the hit
 * test. Fills given as a `ThemeColor` are resolved at each paint, whereas `SymbolLabel` stores a
 * finished colour in the palettes of its two labels.
 */
#include "ChatControls.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tavrelo {
namespace {

constexpr double disabledOpacity = 0.45;

void paintCircle(QWidget& widget, const CircleSymbolButton::Look& look, bool enabled) {
    QPainter painter(&widget);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!enabled) painter.setOpacity(disabledOpacity);
    const QRectF box(0, 0, look.side, look.side);
    QColor fill = look.fill.resolved();
    // The opacity multiplies the alpha the theme colour already has: an alpha of 0.5 with a
    // `fillOpacity` of 0.5 is painted at 0.25. A disabled button is dimmed further by the
    // painter's opacity, symbol included.
    fill.setAlphaF(static_cast<float>(fill.alphaF() * look.fillOpacity));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(box);
    drawSymbol(painter, box, look.symbol, look.tint.resolved(), look.pixels, look.weight);
}

// Tests the centre of the pixel, hence the added 0.5. With a side of 34 the radius is 17: the
// corner (0, 0) gives 544.5, above 289, and is outside, while (17, 0) gives 272.5 and is inside.
bool insideCircle(const QPoint& position, int side) {
    const double r = side / 2.0;
    const double dx = position.x() + 0.5 - r;
    const double dy = position.y() + 0.5 - r;
    return dx * dx + dy * dy <= r * r;
}

} // namespace

// The gradient runs between the corners of `box`, so it must be painted in the same coordinates as
// that box.
QLinearGradient assistantGradient(const QRectF& box) {
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, QColor::fromRgbF(0.23f, 0.36f, 0.86f));
    gradient.setColorAt(1, QColor::fromRgbF(0.11f, 0.18f, 0.49f));
    return gradient;
}

CircleSymbolButton::CircleSymbolButton(Look look, const QString& identifier, const QString& label,
                                       QWidget* parent)
    : QAbstractButton(parent), look_(std::move(look)) {
    setObjectName(identifier);
    setAccessibleName(label);
    setToolTip(label);
    setFixedSize(look_.side, look_.side);
    setCursor(Qt::PointingHandCursor);
    // The button can be reached with Tab, but a click does not take the keyboard focus from the
    // widget that has it.
    setFocusPolicy(Qt::TabFocus);
}

void CircleSymbolButton::setLook(Look look) {
    look_ = std::move(look);
    setFixedSize(look_.side, look_.side);
    // An unchanged side makes `setFixedSize` do nothing, so a new symbol or colour needs this call
    // to appear.
    update();
}

void CircleSymbolButton::paintEvent(QPaintEvent*) {
    paintCircle(*this, look_, isEnabled());
}

// Qt asks this before it treats a press as one on the button, so the corners of the square around
// the circle do not click.
bool CircleSymbolButton::hitButton(const QPoint& position) const {
    return insideCircle(position, look_.side);
}

CircleMenuButton::CircleMenuButton(CircleSymbolButton::Look look, const QString& identifier,
                                   const QString& label, QWidget* parent)
    : QToolButton(parent), look_(std::move(look)) {
    setObjectName(identifier);
    setAccessibleName(label);
    setToolTip(label);
    setFixedSize(look_.side, look_.side);
    setPopupMode(QToolButton::InstantPopup);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
}

void CircleMenuButton::paintEvent(QPaintEvent*) {
    paintCircle(*this, look_, isEnabled());
}

bool CircleMenuButton::hitButton(const QPoint& position) const {
    return insideCircle(position, look_.side);
}

namespace {
// The size hint and the painting both use these measures and must stay in step, or the text would
// no longer fit its capsule.
constexpr int capsuleHeight = 34;
constexpr int capsulePadding = 12;
constexpr int capsuleSymbol = 14;
constexpr int capsuleGap = 5;
} // namespace

PlanCapsuleButton::PlanCapsuleButton(std::string symbol, const QString& text, const QFont& font, const QString& identifier,
                             QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol)) {
    setText(text);
    setFont(font);
    setObjectName(identifier);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    // Comes after the text and the font, because `sizeHint` measures both. The size stays fixed
    // from here on, so a later change of either would need it set again.
    setFixedSize(sizeHint());
}

QSize PlanCapsuleButton::sizeHint() const {
    // The fixed parts add up to 43 pixels, so a text 80 wide gives a capsule of 123 by 34.
    return {2 * capsulePadding + capsuleSymbol + capsuleGap + fontMetrics().horizontalAdvance(text()), capsuleHeight};
}

void PlanCapsuleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = Theme::accent().resolved();
    QColor capsule = accent;
    capsule.setAlphaF(isDown() ? 0.2f : 0.12f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(capsule);
    painter.drawRoundedRect(QRectF(rect()), capsuleHeight / 2.0, capsuleHeight / 2.0);
    const QRectF glyph(capsulePadding, (capsuleHeight - capsuleSymbol) / 2.0, capsuleSymbol, capsuleSymbol);
    drawSymbol(painter, glyph, symbol_, accent, capsuleSymbol);
    painter.setPen(accent);
    // The text starts at 31, after the padding, the symbol and the gap. The rectangle runs past
    // the right edge, which does not move text aligned to the left.
    painter.drawText(QRectF(capsulePadding + capsuleSymbol + capsuleGap, 0, width(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}

AssistantBadge::AssistantBadge(QWidget* parent) : QWidget(parent) {
    setFixedSize(36, 36);
}

void AssistantBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, 36, 36);
    QPainterPath tile;
    tile.addRoundedRect(box, 11, 11);
    painter.fillPath(tile, assistantGradient(box));
    drawSymbol(painter, box, "sparkles", QColor::fromRgbF(1.0f, 0.82f, 0.48f), 15, TextWeight::bold);
}

FilledPanel::FilledPanel(ThemeColor fill, double radius, QWidget* parent)
    : QWidget(parent), fill_(fill), radius_(radius) {}

void FilledPanel::setFill(ThemeColor fill, double opacity) {
    fill_ = fill;
    opacity_ = opacity;
    update();
}

void FilledPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor color = fill_.resolved();
    // Replaces the alpha of the theme colour, where the round buttons multiply it. With the
    // default opacity of 1 the panel is opaque whatever alpha the colour had.
    color.setAlphaF(static_cast<float>(opacity_));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius_, radius_);
    painter.fillPath(shape, color);
}

SymbolLabel::SymbolLabel(std::string symbol, const QString& text, const QFont& font, const QColor& color,
                         QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), glyph_(new QLabel(this)), text_(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    glyph_->setText(symbolText(symbol_));
    // `QFontInfo` gives a pixel size even for a font set in points, for which `QFont::pixelSize`
    // returns -1. The symbol is one pixel larger than the text: 13 for a text of 12.
    glyph_->setFont(symbolFont(QFontInfo(font).pixelSize() + 1, TextWeight::regular));
    glyph_->setAlignment(Qt::AlignTop);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setFont(font);
    text_->setText(text);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Keeps the symbol beside the first line when the text wraps onto several.
    row->addWidget(glyph_, 0, Qt::AlignTop);
    row->addWidget(text_, 1);
    setColor(color);
}

QString SymbolLabel::text() const {
    return text_->text();
}

void SymbolLabel::setText(const QString& text) {
    text_->setText(text);
}

void SymbolLabel::setColor(const QColor& color) {
    for (QLabel* label : {glyph_, text_}) {
        // Works on a copy of the label's palette, so its other colour roles are kept.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
    }
}

QWidget* makeDivider(QWidget* parent) {
    // A radius of 0 gives square ends. The width is left to the layout that receives the line.
    auto* line = new FilledPanel(Theme::separator(), 0, parent);
    line->setFixedHeight(1);
    return line;
}

} // namespace tavrelo
