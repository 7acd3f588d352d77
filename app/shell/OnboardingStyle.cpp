/*
 * Paints cards, form buttons and a busy spinner, and builds the small widgets and layouts that go
 * with them. The error label and the busy overlay follow an account store: a function copies the
 * store's state to the widget, runs on each change signal and is called once by hand for the state
 * at creation. The spinner's timer runs from its show event to its hide event, so changing its
 * visibility is all it takes to start or stop it.
 */
#include "OnboardingStyle.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

#include "AccountStore.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {
namespace {

constexpr int spinnerSpokes = 12;
// With twelve spokes a full turn takes 960 ms.
constexpr int spinnerInterval = 80; // ms per spoke
constexpr int sideMargin = 16;      // a row's inner margin left and right
constexpr int symbolGap = 8;        // between a symbol and its title

// Works on a copy, so the caller's colour keeps its own alpha; `alpha` runs from 0 to 1.
QColor withAlpha(QColor colour, double alpha) {
    colour.setAlphaF(float(alpha));
    return colour;
}

// Keeps the spinner in the middle of the widget it lies over.
class CentreKeeper final : public QObject {
public:
    // The kept widget is the parent, so this filter is deleted with it and nobody else has to hold
    // it.
    CentreKeeper(QWidget* over, QWidget* kept) : QObject(kept), kept_(kept) { over->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            const auto* over = static_cast<QWidget*>(watched);
            const QSize size = kept_->sizeHint();
            // Half of the spare space goes on each side: a hint 40 wide over a widget 200 wide
            // starts at 80.
            kept_->setGeometry((over->width() - size.width()) / 2, (over->height() - size.height()) / 2,
                               size.width(), size.height());
            // Siblings added after the spinner would otherwise lie over it.
            kept_->raise();
        }
        // The event is only observed; returning true would keep it from the widget.
        return false;
    }

private:
    QWidget* kept_;
};

} // namespace

// Labels, text fields and buttons read different palette roles, so all three are set and one call
// suits any of them. Starting from the widget's own palette leaves its other colours alone.
void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QString linkButtonStyle(const QColor& colour) {
    // The pressed colour needs the form with alpha, because the plain name would drop the 0.6 and
    // look the same as the normal colour.
    return QStringLiteral("QPushButton { color: %1; border: none; background: transparent; padding: 0; }"
                          "QPushButton:pressed { color: %2; }")
        .arg(colour.name(), withAlpha(colour, 0.6).name(QColor::HexArgb));
}

QPainterPath roundedRectangle(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void drawSoftShadow(QPainter& painter, const QPainterPath& shape, double opacity, double radius, double down) {
    // Widening layers of a faint black approximate a blur of that radius.
    constexpr int layers = 6;
    painter.save();
    painter.setPen(Qt::NoPen);
    // From the widest layer to the narrowest. The layers overlap, so the shadow is darkest at the
    // shape and fades outwards.
    for (int layer = layers; layer >= 1; --layer) {
        // This is the width of a stroke centred on the outline, so the shape grows by half of it:
        // a radius of 10 reaches 5 beyond the edge.
        const double grow = radius * layer / layers;
        QPainterPathStroker stroker;
        stroker.setWidth(grow);
        stroker.setJoinStyle(Qt::RoundJoin);
        const QPainterPath spread = shape.united(stroker.createStroke(shape)).translated(0, down);
        // Each layer carries a share of the darkness: an opacity of 0.05 gives 255 * 0.05 * 1.6 /
        // 6 = 3.4, rounded to 3 out of 255. An opacity below about 0.007 rounds to 0 and draws
        // nothing.
        painter.setBrush(QColor(0, 0, 0, int(std::lround(255 * opacity * 1.6 / layers))));
        painter.drawPath(spread);
    }
    painter.restore();
}

void drawSpinner(QPainter& painter, QPointF centre, double size, int step, const QColor& ink) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = std::max(2.0, size / 10);
    for (int spoke = 0; spoke < spinnerSpokes; ++spoke) {
        const double angle = 2 * std::numbers::pi * spoke / spinnerSpokes;
        // How many steps ago this spoke was the leading one. Adding the spoke count keeps the
        // value from going negative for steps 0 to 11: at step 2, spoke 5 has age 9 and alpha
        // 0.37, while spoke 2 is fully opaque.
        const int age = (step - spoke + spinnerSpokes) % spinnerSpokes;
        painter.setPen(QPen(withAlpha(ink, 1.0 - 0.07 * age), width, Qt::SolidLine, Qt::RoundCap));
        // The y axis points down, so angle 0 is straight up and the spokes advance clockwise.
        const QPointF direction(std::sin(angle), -std::cos(angle));
        painter.drawLine(centre + direction * (size / 4), centre + direction * (size / 2));
    }
    painter.restore();
}

CardFrame::CardFrame(double radius, QWidget* parent) : QWidget(parent), radius_(radius) {}

void CardFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The card leaves three times as much room below as above, because its shadow is shifted down.
    // A widget paints only within its own bounds, so a shadow without that room would be cut off.
    const QPainterPath card = roundedRectangle(QRectF(rect()).adjusted(shadowRoom, shadowRoom / 2.0, -shadowRoom,
                                                                       -shadowRoom * 1.5),
                                               radius_);
    drawSoftShadow(painter, card, 0.05, 10, 3);
    // Filled last, to cover the part of the shadow that lies under the card.
    painter.fillPath(card, Theme::surface().resolved());
}

FormButton::FormButton(Look look, const QString& title, std::string symbol, QWidget* parent)
    : QAbstractButton(parent), look_(look), symbol_(std::move(symbol)) {
    setText(title);
    setCursor(Qt::PointingHandCursor);
    // A look that sets no height here keeps the member's default, and `sizeHint` then goes by the
    // font.
    switch (look_) {
    case Look::row:
        titleFont_ = textFont(17, TextWeight::medium);
        minimumHeight_ = 52;
        break;
    case Look::destructive:
        titleFont_ = textFont(TextStyle::subheadline, TextWeight::semibold);
        minimumHeight_ = 46;
        break;
    case Look::plain:
        titleFont_ = textFont(TextStyle::subheadline, TextWeight::semibold);
        break;
    case Look::bordered:
    case Look::prominent:
        titleFont_ = textFont(TextStyle::body, TextWeight::semibold);
        break;
    }
    // The height is fixed to the one in `sizeHint`, while the width follows the layout.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// For a row with a symbol the fixed parts add up to 32 + 32 + 24 = 88, exactly what `paintEvent`
// sets aside around the title (16 + 24 + 12 before it, 20 + 16 after), so the title fits without
// being shortened. Change the two together.
QSize FormButton::sizeHint() const {
    const QFontMetrics metrics(titleFont_);
    return {metrics.horizontalAdvance(text()) + 2 * sideMargin + (symbol_.empty() ? 0 : 24 + symbolGap) + 24,
            std::max(minimumHeight_, metrics.height() + 12)};
}

// Lets a layout squeeze the width far below the hint, since `paintEvent` shortens the title with
// an ellipsis; the height does not give way.
QSize FormButton::minimumSizeHint() const {
    return {2 * sideMargin, sizeHint().height()};
}

void FormButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set on the painter before anything is drawn, so it fades background, symbol and title alike.
    // Disabled takes precedence over pressed.
    if (!isEnabled()) painter.setOpacity(0.4);
    else if (isDown()) painter.setOpacity(0.7);
    const QRectF box = rect();
    const QColor accent = Theme::accent().resolved();
    const QColor red = Theme::red().resolved();
    // Row and plain keep this ink; the other looks replace it below.
    QColor ink = Theme::ink().resolved();
    switch (look_) {
    case Look::bordered:
        painter.fillPath(roundedRectangle(box, 10), withAlpha(accent, 0.12));
        ink = accent;
        break;
    case Look::prominent:
        painter.fillPath(roundedRectangle(box, 10), accent);
        ink = Qt::white;
        break;
    case Look::row:
        painter.fillPath(roundedRectangle(box, 14), Theme::surface().resolved());
        break;
    case Look::destructive:
        painter.fillPath(roundedRectangle(box, 14), withAlpha(red, 0.08));
        ink = red;
        break;
    case Look::plain:
        break;
    }
    painter.setFont(titleFont_);
    const QFontMetrics metrics(titleFont_);
    if (look_ == Look::row) {
        // Symbol, title, then the chevron at the far end.
        drawSymbol(painter, QRectF(sideMargin, 0, 24, box.height()), symbol_, ink, 17, TextWeight::semibold);
        // The title ends 36 before the right edge and the chevron starts 30 before it, which
        // leaves a gap of 6.
        const QRectF title(sideMargin + 24 + 12, 0, box.width() - 2 * sideMargin - 24 - 12 - 20, box.height());
        painter.setPen(ink);
        painter.drawText(title, Qt::AlignVCenter | Qt::AlignLeft, metrics.elidedText(text(), Qt::ElideRight,
                                                                                       int(title.width())));
        drawSymbol(painter, QRectF(box.width() - sideMargin - 14, 0, 14, box.height()), "chevron.right",
                   Theme::inkSecondary().resolved(), pixelSize(TextStyle::footnote) + 2, TextWeight::semibold);
        return;
    }
    // Symbol and title centred together.
    const int symbolWidth = symbol_.empty() ? 0 : metrics.height() + symbolGap;
    // Limited to the space between the margins, so a long title is shortened and does not run past
    // the button's edge.
    const int titleWidth = std::min(metrics.horizontalAdvance(text()) + 2, int(box.width()) - 2 * sideMargin - symbolWidth);
    // Symbol and title are centred as one block: in a box 300 wide, a symbol part of 28 and a
    // title of 100 start at 86.
    const double left = (box.width() - symbolWidth - titleWidth) / 2;
    if (!symbol_.empty())
        drawSymbol(painter, QRectF(left, 0, metrics.height(), box.height()), symbol_, ink, metrics.height(),
                   TextWeight::semibold);
    painter.setPen(ink);
    painter.drawText(QRectF(left + symbolWidth, 0, titleWidth, box.height()), Qt::AlignVCenter | Qt::AlignLeft,
                     metrics.elidedText(text(), Qt::ElideRight, titleWidth));
}

BusyIndicator::BusyIndicator(int size, QWidget* parent) : QWidget(parent), size_(size), timer_(new QTimer(this)) {
    // Clicks pass through to whatever lies under the spinner.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_->setInterval(spinnerInterval);
    connect(timer_, &QTimer::timeout, this, [this] {
        // Wrapping keeps the step in the 0 to 11 range that `drawSpinner` counts on.
        step_ = (step_ + 1) % spinnerSpokes;
        update();
    });
}

bool BusyIndicator::isTurning() const {
    return timer_->isActive();
}

void BusyIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawSpinner(painter, QRectF(rect()).center(), std::min(width(), height()), step_,
                Theme::inkSecondary().resolved());
}

void BusyIndicator::showEvent(QShowEvent*) {
    timer_->start();
}

void BusyIndicator::hideEvent(QHideEvent*) {
    timer_->stop();
}

QLabel* accountErrorLabel(AccountStore& account, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("erreur-compte"));
    label->setFont(textFont(TextStyle::footnote));
    // A message is shown as it is written, even if it contains something that looks like markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    setTextColour(label, Theme::red().resolved());
    const auto follow = [label, &account] {
        label->setText(account.errorMessage().value_or(QString()));
        // Hidden when there is no message, so that a layout gives the label no room.
        label->setVisible(account.errorMessage().has_value());
    };
    // The label is the context of the connection, so the connection ends with the label and
    // `follow` never reaches a deleted one. The account is held by reference.
    QObject::connect(&account, &AccountStore::errorMessageChanged, label, follow);
    follow();
    return label;
}

QWidget* centredColumn(QWidget* content, int maxWidth, int padding, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(padding, padding, padding, padding);
    content->setMaximumWidth(maxWidth);
    row->addStretch(1);
    // At 100 against 1 and 1, the content takes nearly all the width until it reaches its maximum;
    // the two stretches then share what is left equally and keep it centred.
    row->addWidget(content, 100);
    row->addStretch(1);
    return holder;
}

BusyIndicator* busyOverlay(AccountStore& account, QWidget* over) {
    auto* spinner = new BusyIndicator(37, over);
    // Not leaked: the keeper makes the spinner its parent and is deleted with it.
    new CentreKeeper(over, spinner);
    const auto follow = [spinner, &account] { spinner->setVisible(account.isBusy()); };
    QObject::connect(&account, &AccountStore::isBusyChanged, spinner, follow);
    // Needed for an idle account too: a child that was never hidden would appear, and start
    // turning, when its parent is shown.
    follow();
    return spinner;
}

} // namespace tavrelo
