/*
 * Lays out one message as a full-width row holding a filled panel. The constructor stacks the
 * message's parts in the panel and keeps the widest unwrapped width of the text, the summary and
 * the button in `naturalWidth_`. A stretch on one side of the row then pushes the panel to the
 * other, and `fitBubble` turns the stored width into a fixed panel width whenever the row is
 * resized.
 */
#include "ChatBubble.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ChatControls.hpp"
#include "WrappedText.hpp"
#include "ui/TextStyle.hpp"

namespace tavrelo {
namespace {

constexpr int otherSideMargin = 36;
constexpr int sidePadding = 14;

QString text(const char* french) {
    return QObject::tr(french);
}

} // namespace

ChatBubble::ChatBubble(const ChatMessage& message, std::function<void()> showPlan, QWidget* parent)
    : QWidget(parent), id_(message.id) {
    const bool fromUser = message.role == "user";
    auto* panel = new FilledPanel(fromUser ? Theme::accent() : Theme::surface(), 16, this);
    bubble_ = panel;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(sidePadding, 10, sidePadding, 10);
    column->setSpacing(8);

    if (message.hasFile == true) {
        QColor color = fromUser ? QColor(255, 255, 255) : Theme::inkSecondary().resolved();
        if (fromUser) color.setAlphaF(0.85f);
        column->addWidget(new SymbolLabel("paperclip", text("Plan joint"),
                                          textFont(TextStyle::caption, TextWeight::semibold), color, panel));
    }
    auto* body = new WrappedText(QString::fromStdString(message.text), textFont(TextStyle::subheadline),
                                 fromUser ? QColor(255, 255, 255) : Theme::ink().resolved(), panel);
    body->setObjectName(fromUser ? QStringLiteral("chat-demande") : QStringLiteral("chat-reponse"));
    column->addWidget(body);
    naturalWidth_ = body->naturalWidth();
    if (message.summary) {
        auto* summary = new WrappedText(QString::fromStdString(*message.summary), textFont(TextStyle::caption),
                                        Theme::inkSecondary().resolved(), panel);
        summary->setObjectName(QStringLiteral("chat-resume"));
        column->addWidget(summary);
        naturalWidth_ = std::max(naturalWidth_, summary->naturalWidth());
        auto* showPlanButton = new PlanCapsuleButton("square.split.bottomrightquarter", text("Voir le plan"),
                                                 textFont(TextStyle::footnote, TextWeight::semibold),
                                                 QStringLiteral("chat-voir-plan"), panel);
        // The callback moves into the lambda and lives as long as the connection. An empty one is
        // accepted, and the click then does nothing.
        connect(showPlanButton, &QAbstractButton::clicked, this, [showPlan = std::move(showPlan)] {
            if (showPlan) showPlan();
        });
        column->addWidget(showPlanButton, 0, Qt::AlignLeft);
        // The capsule fixes its own size in its constructor, so `width()` is already right before
        // any layout has run.
        naturalWidth_ = std::max(naturalWidth_, showPlanButton->width());
    }

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(fromUser ? otherSideMargin : 0, 0, fromUser ? 0 : otherSideMargin, 0);
    if (fromUser) row->addStretch(1);
    row->addWidget(panel, 0);
    if (!fromUser) row->addStretch(1);
}

void ChatBubble::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitBubble();
}

void ChatBubble::fitBubble() {
    const int available = std::max(0, width() - otherSideMargin);
    // In a row 400 wide, 364 are available: a text 200 wide gives a panel of 228 with its two
    // paddings, while one 500 wide is held to 364 and wraps.
    const int wanted = std::min(available, naturalWidth_ + 2 * sidePadding);
    // Setting the width makes the layout run again, so it is skipped when nothing would change.
    if (bubble_->width() != wanted || bubble_->minimumWidth() != wanted) bubble_->setFixedWidth(wanted);
}

} // namespace tavrelo
