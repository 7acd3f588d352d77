/*
 * Shows one of two painted cards according to the store's busy flag and notice; a running request
 * wins over a notice. The store's signals lead to refresh, which repeats apply until no further
 * change has come in, and apply alone switches cards and starts or stops the ring, the ticks and
 * the notice's wait. Both timers run on the store's clock and call back into the view, so the
 * store has to outlive it. The painters read ringAngle_ and noticeText_ at paint time, so a change
 * to either needs an update() of its card.
 */
#include "library/AIActivityView.hpp"

#include <QConicalGradient>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QVariantAnimation>
#include <cmath>

#include "library/PaintedButton.hpp"
#include "store/EditorStore.hpp"
#include "ui/AssistantStyle.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"

namespace tavrelo {

namespace {

constexpr int shadowRoom = 14; // around the capsule, for its shadow
// The 34 ring with 8 above and below gives 50; with the shadow's room on both sides a card is 78
// high.
constexpr int cardHeight = 8 + 34 + 8;
constexpr int cardWidth = 520;

void paintCapsule(QPainter& painter, const QRectF& rect) {
    // Half the height makes the ends full half circles: 25 for a capsule 50 high.
    const double radius = rect.height() / 2;
    QColor shadow = accentGradientEnd();
    shadow.setAlphaF(0.35f);
    paintSoftShadow(painter, rect, radius, 0.35, 14, 6, shadow);
    QPainterPath capsule;
    capsule.addRoundedRect(rect, radius, radius);
    painter.fillPath(capsule, accentGradient(rect));
}

QColor whiteAt(double alpha) {
    QColor color = Qt::white;
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

double assistantProgress(double elapsedSeconds) {
    // At 22 seconds this gives 0.95 × (1 − 0.368), about 0.60. The max keeps a start time ahead of
    // the clock from giving a negative value.
    return 0.95 * (1 - std::exp(-std::max(0.0, elapsedSeconds) / 22));
}

AIActivityView::AIActivityView(EditorStore& store, std::function<void()> onOpen, QWidget* parent)
    : QWidget(parent), store_(store), onOpen_(std::move(onOpen)) {
    setObjectName(QStringLiteral("ia-activite"));
    setAttribute(Qt::WA_TranslucentBackground);

    working_ = new PaintedButton(
        [this](QPainter& painter, const QRectF& rect, const PaintedButton&) {
            const QRectF capsule = rect.adjusted(shadowRoom, shadowRoom, -shadowRoom, -shadowRoom);
            paintCapsule(painter, capsule);
            const QRectF ring(capsule.left() + 8, capsule.top() + 8, 34, 34);
            painter.save();
            // The origin moves to the ring's centre so that the rotation turns it in place; the
            // restore below comes before the symbol, which therefore stays upright.
            painter.translate(ring.center());
            painter.rotate(ringAngle_);
            QConicalGradient sweep(QPointF(0, 0), 0);
            sweep.setColorAt(0, Qt::white);
            sweep.setColorAt(1, whiteAt(0.05));
            painter.setPen(QPen(QBrush(sweep), 3));
            painter.setBrush(Qt::NoBrush);
            // The 3 wide pen straddles the outline, so a 31 circle covers 34 in all and just fills
            // the ring's square.
            painter.drawEllipse(QRectF(-15.5, -15.5, 31, 31));
            painter.restore();
            drawSymbol(painter, ring, "sparkles", assistantGold(), 15, TextWeight::bold);
            painter.setFont(textFont(TextStyle::subheadline, TextWeight::semibold));
            painter.setPen(Qt::white);
            // The text starts 52 into the capsule (8 + 34 + 10), so taking 70 off the width leaves
            // 18 free at the right.
            painter.drawText(QRectF(ring.right() + 10, capsule.top() + 7, capsule.width() - 70, 16),
                             Qt::AlignLeft | Qt::AlignVCenter, tr("L'assistant prépare sa réponse…"));
        },
        QSize(cardWidth, cardHeight + 2 * shadowRoom), this);
    working_->setObjectName(QStringLiteral("ia-en-cours"));
    working_->setAccessibleName(tr("L'assistant prépare sa réponse…"));
    bar_ = new QProgressBar(working_);
    bar_->setObjectName(QStringLiteral("ia-progression"));
    // Thousandths, to match the rounding in tick.
    bar_->setRange(0, 1000);
    bar_->setTextVisible(false);
    bar_->setFixedHeight(4);
    bar_->setStyleSheet(QStringLiteral("QProgressBar { background: rgba(255,255,255,0.25); border: none; "
                                       "border-radius: 2px; } QProgressBar::chunk { background: %1; border-radius: 2px; }")
                            .arg(assistantGold().name()));

    answer_ = new PaintedButton(
        [this](QPainter& painter, const QRectF& rect, const PaintedButton&) {
            const QRectF capsule = rect.adjusted(shadowRoom, shadowRoom, -shadowRoom, -shadowRoom);
            paintCapsule(painter, capsule);
            const QRectF well(capsule.left() + 8, capsule.top() + 8, 34, 34);
            drawSymbol(painter, well, "sparkles", assistantGold(), 15, TextWeight::bold);
            const QRectF chevron(capsule.right() - 16 - 12, capsule.center().y() - 6, 12, 12);
            drawSymbol(painter, chevron, "chevron.right", whiteAt(0.7), pixelSize(TextStyle::caption) + 2,
                       TextWeight::bold);
            const QFont font = textFont(TextStyle::footnote, TextWeight::medium);
            painter.setFont(font);
            painter.setPen(Qt::white);
            // What is left between the symbol and the chevron: in a capsule 520 wide, 492 − 10 −
            // 42 − 10 = 430.
            const QRectF text(well.right() + 10, capsule.top() + 6, chevron.left() - 10 - well.right() - 10,
                              capsule.height() - 12);
            // Shown literally, on at most two lines.
            const QString notice = QString::fromStdString(noticeText_);
            // elidedText measures a single line, so the two lines are treated as one of double
            // width, less 8 as slack for the wrap: 852 for a text 430 wide.
            const QString shown = QFontMetricsF(font).elidedText(notice, Qt::ElideRight, 2 * text.width() - 8);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, shown);
        },
        QSize(cardWidth, cardHeight + 2 * shadowRoom), this);
    answer_->setObjectName(QStringLiteral("ia-reponse"));

    for (PaintedButton* card : {working_, answer_}) {
        card->hide();
        connect(card, &QAbstractButton::clicked, this, &AIActivityView::press);
    }

    ring_ = new QVariantAnimation(this);
    ring_->setStartValue(0.0);
    ring_->setEndValue(360.0);
    ring_->setDuration(1100);
    // Loops until apply stops it on leaving the working card.
    ring_->setLoopCount(-1);
    connect(ring_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        ringAngle_ = value.toDouble();
        working_->update();
    });
    reveal_ = new QVariantAnimation(this);
    reveal_->setDuration(450);
    // OutBack runs past 1 before settling, which animateIn has to allow for.
    reveal_->setEasingCurve(QEasingCurve::OutBack);

    connect(&store_, &EditorStore::aiBusyChanged, this, &AIActivityView::refresh);
    connect(&store_, &EditorStore::aiNoticeChanged, this, &AIActivityView::refresh);
    // A new start time only moves the bar; it has no say in which card shows.
    connect(&store_, &EditorStore::aiStartedChanged, this, &AIActivityView::tick);
    hide(); // with nothing to show it takes no room, whatever shows its parent
    // Picks up a request already running or a notice already waiting, for which no signal would
    // come.
    refresh();
}

AIActivityView::~AIActivityView() {
    stopTicks();
    // Cancelled directly rather than through endNoticeTask, which would also clear the notice: the
    // store keeps it when the view goes away.
    if (noticeTimer_) store_.clock().cancelTimer(*noticeTimer_);
}

// Always the card's size, so that a window placing the view once finds room for whichever card comes; with
// nothing to show the view is hidden and takes no room.
QSize AIActivityView::sizeHint() const { return {cardWidth + 2 * shadowRoom, cardHeight + 2 * shadowRoom}; }

void AIActivityView::refresh() {
    // apply may clear the notice, and the signal for that can lead back here. The nested call only
    // sets again_, so apply never runs inside itself and the loop makes another pass with the
    // store's latest state.
    if (refreshing_) {
        again_ = true;
        return;
    }
    refreshing_ = true;
    do {
        again_ = false;
        apply();
    } while (again_);
    refreshing_ = false;
}

void AIActivityView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Both cards fill the view, so the bar, a child of the working card, can be placed in the
    // view's coordinates.
    for (PaintedButton* card : {working_, answer_}) card->setGeometry(rect());
    const int left = shadowRoom + 8 + 34 + 10;
    // Left is 14 + 8 + 34 + 10 = 66, in line with the text, and top is 46, below it. At the hinted
    // width of 548 the bar is 452 long; it is not made shorter than 180.
    bar_->setGeometry(left, shadowRoom + 8 + 16 + 6 + 2, std::max(180, width() - left - shadowRoom - 16), 4);
}

void AIActivityView::apply() {
    Shown next = Shown::nothing;
    if (store_.aiBusy()) next = Shown::working;
    else if (store_.aiNotice()) next = Shown::answer;

    // Has to come before the early return below: a notice replaced by another keeps the same card,
    // yet needs its own wait and a repaint.
    if (next == Shown::answer && (shown_ != Shown::answer || noticeText_ != *store_.aiNotice())) {
        // The notice's task is keyed by its text: a new text waits a further full 10 seconds.
        endNoticeTask();
        startNoticeTask(*store_.aiNotice());
        answer_->update();
    }
    if (next == shown_) return;
    // When a request starts while a notice shows, this clears that notice, so it does not come
    // back once the request ends.
    if (shown_ == Shown::answer) endNoticeTask();
    if (shown_ == Shown::working) {
        stopTicks();
        ring_->stop();
        turning_ = false;
    }
    // Set before startTicks, whose timer goes on only while shown_ is working.
    shown_ = next;
    working_->setVisible(next == Shown::working);
    answer_->setVisible(next == Shown::answer);
    if (next == Shown::working) {
        turning_ = true;
        ring_->start();
        startTicks();
        animateIn(working_);
    } else if (next == Shown::answer) {
        animateIn(answer_);
    }
    setVisible(next != Shown::nothing);
    updateGeometry();
}

void AIActivityView::animateIn(QWidget* card) {
    // The card moves in from the bottom edge while it fades in.
    auto* fade = new QGraphicsOpacityEffect(card);
    // The card owns the effect and deletes any earlier one it had.
    card->setGraphicsEffect(fade);
    reveal_->stop();
    // Both cards share reveal_. Handlers left from the previous run would go on moving the other
    // card and use its fade, which may be deleted by then.
    reveal_->disconnect(this);
    reveal_->setStartValue(0.0);
    reveal_->setEndValue(1.0);
    connect(reveal_, &QVariantAnimation::valueChanged, this, [this, card, fade](const QVariant& value) {
        const double shown = value.toDouble();
        // The clamp absorbs the overshoot, which opacity cannot show; the position below does
        // follow it. In a view 78 high the card starts 39 down, and a value of 1.1 puts it 4 above
        // its place.
        fade->setOpacity(std::clamp(shown, 0.0, 1.0));
        card->move(0, int(std::round((1 - shown) * height() * 0.5)));
    });
    // The effect is dropped, and so deleted, once the card is fully in; valueChanged no longer
    // fires for this run.
    connect(reveal_, &QVariantAnimation::finished, this, [card] { card->setGraphicsEffect(nullptr); });
    reveal_->start();
}

void AIActivityView::press() {
    // Clearing the notice first takes the answer card down through refresh, before the callback
    // runs.
    if (store_.aiNotice()) store_.setAiNotice(std::nullopt);
    if (onOpen_) onOpen_();
}

void AIActivityView::startTicks() {
    tick();
    tickTimer_ = store_.clock().startTimer(tickSeconds, [this] {
        // Each timer serves one tick. Its id is forgotten first, so that stopTicks cannot cancel a
        // timer that has already fired, then the next one is armed.
        tickTimer_.reset();
        if (shown_ == Shown::working) startTicks();
    });
}

void AIActivityView::stopTicks() {
    if (tickTimer_) store_.clock().cancelTimer(*tickTimer_);
    tickTimer_.reset();
}

void AIActivityView::tick() {
    // Computed from the clock each time rather than added up, so a late tick loses nothing. At 22
    // seconds progress_ is 0.6005 and the bar stands at 601.
    progress_ = assistantProgress(store_.clock().now().seconds - store_.aiStarted().seconds);
    bar_->setValue(int(std::round(progress_ * 1000)));
}

void AIActivityView::startNoticeTask(const std::string& text) {
    noticeText_ = text;
    noticeTimer_ = store_.clock().startTimer(noticeSeconds, [this] {
        // Reset before the store changes: the refresh that follows reaches endNoticeTask, which
        // then finds no wait to end.
        noticeTimer_.reset();
        // A notice replaced or cleared in the meantime does not match and is left as it is.
        if (store_.aiNotice() == noticeText_) store_.setAiNotice(std::nullopt);
    });
}

void AIActivityView::endNoticeTask() {
    if (!noticeTimer_) return;
    store_.clock().cancelTimer(*noticeTimer_);
    noticeTimer_.reset();
    if (store_.aiNotice() == noticeText_) store_.setAiNotice(std::nullopt);
}

} // namespace tavrelo
