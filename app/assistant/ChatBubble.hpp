#pragma once
// One message of the conversation: the user's on the accent colour at the right, the assistant's on the
// surface at the left, each with a margin of 36 points on the other side. The text is shown exactly as
// written.

#include <QWidget>
#include <functional>
#include <vector>

#include "store/ChatSession.hpp"

class QLabel;

namespace tavrelo {

class ChatBubble : public QWidget {
    Q_OBJECT

public:
    // "Voir le plan" (under a summary) runs `showPlan`.
    ChatBubble(const ChatMessage& message, std::function<void()> showPlan, QWidget* parent = nullptr);

    const Uuid& messageID() const { return id_; }
    // The bubble itself, inside the full-width row.
    QWidget* bubble() const { return bubble_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The bubble as wide as its longest line, within the row less the other side's margin.
    void fitBubble();

    Uuid id_;
    QWidget* bubble_;
    int naturalWidth_ = 0;
};

} // namespace tavrelo
