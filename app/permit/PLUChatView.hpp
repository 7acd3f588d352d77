#pragma once
// Questions on the local urbanism plan of the plot's zone: every question goes to the assistant with the plot's
// position, the whole conversation and the project's facts. The conversation lives as long as the screen, and
// belongs to the project open when it started: once another opens, nothing more is asked or shown.

#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "BackendClient.hpp"
#include "core/Uuid.hpp"
#include "document/PermitFile.hpp"
#include "store/ChatSession.hpp"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tavrelo {

class EditorStore;
class IdTokenSource;

class PLUChatView : public QWidget {
    Q_OBJECT

public:
    PLUChatView(EditorStore& store, IdTokenSource& account, PermitSite site, Backend backend, QWidget* parent = nullptr);

    static const std::vector<QString>& suggestions();
    void send(const QString& question);

    const std::vector<ChatMessage>& messages() const { return messages_; }
    bool isSending() const { return isSending_; }
    const std::optional<QString>& failure() const { return failure_; }

signals:
    // Another project was opened by another way (a plan link, an assistant reply, an account change).
    void projectLeft();

private:
    void followOpenProject();
    void rebuildConversation();
    void refreshInput();
    QWidget* bubble(const ChatMessage& message);
    void scrollToBottom();

    EditorStore& store_;
    IdTokenSource& account_;
    PermitSite site_;
    Backend backend_;
    Uuid projectId_;
    bool left_ = false;

    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* conversation_ = nullptr;
    QPlainTextEdit* draft_ = nullptr;
    QPushButton* sendButton_ = nullptr;

    std::vector<ChatMessage> messages_;
    bool isSending_ = false;
    std::optional<QString> failure_;
};

} // namespace tavrelo
