#include "ChatBubble.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ChatControls.hpp"
#include "ui/TextStyle.hpp"

namespace tavrelo {
namespace {

constexpr int otherSideMargin = 36;

void setTextColor(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    widget.setPalette(palette);
}

QString text(const char* french) { return QObject::tr(french); }

QPushButton* showPlanButton(std::function<void()> showPlan, QWidget* parent) {
    auto* button = new QPushButton(text("Voir le plan"), parent);
    button->setObjectName(QStringLiteral("chat-voir-plan"));
    button->setAccessibleName(button->text());
    button->setIcon(symbolIcon("square.split.bottomrightquarter", Theme::accent().resolved(), 14));
    button->setFont(textFont(TextStyle::footnote, TextWeight::semibold));
    button->setFixedHeight(34);
    button->setCursor(Qt::PointingHandCursor);
    QColor capsule = Theme::accent().resolved();
    capsule.setAlphaF(0.12f);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 17px;"
                                         " padding: 0 12px; }")
                              .arg(capsule.name(QColor::HexArgb), Theme::accent().resolved().name()));
    QObject::connect(button, &QPushButton::clicked, button, [showPlan = std::move(showPlan)] {
        if (showPlan) showPlan();
    });
    return button;
}

} // namespace

ChatBubble::ChatBubble(const ChatMessage& message, std::function<void()> showPlan, QWidget* parent)
    : QWidget(parent), id_(message.id) {
    const bool fromUser = message.role == "user";
    auto* panel = new FilledPanel(fromUser ? Theme::accent() : Theme::surface(), 16, this);
    bubble_ = panel;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(8);

    if (message.hasFile == true) {
        QColor color = fromUser ? QColor(255, 255, 255) : Theme::inkSecondary().resolved();
        if (fromUser) color.setAlphaF(0.85f);
        column->addWidget(new SymbolLabel("paperclip", text("Plan joint"), textFont(TextStyle::caption, TextWeight::semibold),
                                          color, panel));
    }
    auto* body = new QLabel(panel);
    body->setTextFormat(Qt::PlainText);
    body->setText(QString::fromStdString(message.text));
    body->setWordWrap(true);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->setFont(textFont(TextStyle::subheadline));
    body->setObjectName(fromUser ? QStringLiteral("chat-demande") : QStringLiteral("chat-reponse"));
    setTextColor(*body, fromUser ? QColor(255, 255, 255) : Theme::ink().resolved());
    column->addWidget(body);
    if (message.summary) {
        auto* summary = new QLabel(panel);
        summary->setTextFormat(Qt::PlainText);
        summary->setText(QString::fromStdString(*message.summary));
        summary->setWordWrap(true);
        summary->setFont(textFont(TextStyle::caption));
        summary->setObjectName(QStringLiteral("chat-resume"));
        setTextColor(*summary, Theme::inkSecondary().resolved());
        column->addWidget(summary);
        column->addWidget(showPlanButton(std::move(showPlan), panel), 0, Qt::AlignLeft);
    }

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(fromUser ? otherSideMargin : 0, 0, fromUser ? 0 : otherSideMargin, 0);
    if (fromUser) row->addStretch(1);
    row->addWidget(panel, 0);
    if (!fromUser) row->addStretch(1);
}

} // namespace tavrelo
