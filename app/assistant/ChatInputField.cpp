/*
 * A plain text editor that sets its own height from the number of visual lines it holds. Each text
 * change leads to `fitLines`, which fixes the height, and the Return key is caught before the
 * editor sees it and becomes the `submitted` signal. The field does not clear itself on
 * submitting; that is left to the receiver.
 */
#include "ChatInputField.hpp"

#include <QKeyEvent>
#include <QTextBlock>

#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {
namespace {
constexpr int verticalPadding = 10;
constexpr int horizontalPadding = 14;
} // namespace

ChatInputField::ChatInputField(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("chat-saisie"));
    setPlaceholderText(tr("Votre demande"));
    setAccessibleName(placeholderText());
    setFont(textFont(TextStyle::body));
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(
        QStringLiteral(
            "QPlainTextEdit { background: %1; color: %2; border-radius: 18px; padding: %3px %4px; }")
            .arg(Theme::background().resolved().name(), Theme::ink().resolved().name())
            .arg(verticalPadding - 4)
            .arg(horizontalPadding - 4));
    connect(this, &QPlainTextEdit::textChanged, this, &ChatInputField::fitLines);
    // No text has changed yet, so the first height is set by hand, once the font it depends on is
    // in place.
    fitLines();
}

void ChatInputField::setText(const QString& text) {
    setPlainText(text);
    // `setPlainText` leaves the cursor at the start; typing should go on after the inserted text.
    moveCursor(QTextCursor::End);
}

void ChatInputField::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only Shift lets the key through to the editor. Return with Ctrl, for one, submits too.
    if (enter && !(event->modifiers() & Qt::ShiftModifier)) {
        emit submitted();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ChatInputField::fitLines() {
    // Visual lines, wrapped ones included, counted from the laid-out blocks.
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    lines = std::clamp(lines, minimumLines, maximumLines);
    const int lineHeight = fontMetrics().lineSpacing();
    // Six lines are clamped to four, so a line spacing of 20 gives 80 + 20 + 4 = 104 pixels; the
    // rest is reached by scrolling.
    setFixedHeight(lines * lineHeight + 2 * verticalPadding + 4);
}

} // namespace tavrelo
