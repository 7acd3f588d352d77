#pragma once
// The assistant's sheet: the conversation of one project (or of a new one) with its suggestions, typing and
// failure rows, the composer or the sign-in button, the attached plan, and the options page shown in place of
// the conversation. The sheet never talks to the server: it starts the assistant turn and observes the
// store's assistant fields; it writes back only aiNeedsChat.

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "store/ChatSession.hpp"
#include "store/LaunchArgs.hpp"

class QLabel;
class QMessageBox;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tavrelo {

class AIOptionsView;
class AccountStore;
class AssistantBadge;
class AssistantTurn;
class ChatAttachmentChip;
class ChatBubble;
class ChatInputField;
class CircleMenuButton;
class CircleSymbolButton;
class EditorStore;
class SymbolLabel;

class AIChatView : public QWidget {
    Q_OBJECT

public:
    // The three suggested requests both callers pass.
    static QStringList standardSuggestions();

    // `dismiss` closes the sheet (without one, the sheet's window is closed); `onAccount` opens the caller's
    // account screen. The store, the account, the turn and the launch arguments outlive the sheet.
    AIChatView(EditorStore& store, AccountStore& account, AssistantTurn& turn,
               std::optional<ChatSession> resumed, std::function<void()> onAccount, QStringList suggestions,
               LaunchArgs arguments, std::function<void()> dismiss = {}, QWidget* parent = nullptr);
    ~AIChatView() override;

    const ChatSession& session() const { return session_; }
    QString draft() const;
    bool canSend() const;
    bool showsOptions() const { return showsOptions_; }
    bool fileFailed() const { return fileFailed_; }

    // Runs each time the sheet is shown (the show event calls it).
    void appear();
    void send();
    void useSuggestion(int position);
    void setShowsOptions(bool shows);

    // The attached plan: stores the bytes as a picture and attaches it, replacing the previous one.
    void attach(const QByteArray& bytes, bool isPDF);
    void removeAttachment();
    // A file chosen in the importer ("pdf" in any case is a PDF) and a picked photo; an unreadable one raises
    // the alert.
    void importFile(const QString& path);
    void loadPickedPhoto(const QString& path);

    ChatAttachmentChip* chip() const { return chip_; }
    AIOptionsView* optionsView() const { return options_; }
    QScrollArea* conversation() const { return scroll_; }
    QMessageBox* readFailureAlert() const { return alert_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildIntroduction();
    QWidget* buildComposer();
    QWidget* buildSignIn();
    void watchStore();
    void close();

    void refreshHeader();
    void refreshMessages();
    void refreshBusy();
    void refreshFailure();
    void refreshBottom();
    void refreshAttachment();
    void scrollToBottomOf(QWidget* target);
    void attachFromArguments();
    void showReadFailure();
    void choosePhoto();
    void chooseFile();

    EditorStore& store_;
    AccountStore& account_;
    AssistantTurn& turn_;
    std::optional<ChatSession> resumed_;
    std::function<void()> onAccount_;
    QStringList suggestions_;
    std::vector<QPushButton*> suggestionButtons_;
    LaunchArgs arguments_;
    std::function<void()> dismiss_;

    ChatSession session_;
    bool showsOptions_ = false;
    bool fileFailed_ = false;
    bool appeared_ = false;
    std::optional<std::size_t> storeMessageCount_;
    std::optional<std::string> thumbnailKey_;

    AssistantBadge* badge_ = nullptr;
    CircleSymbolButton* back_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    CircleSymbolButton* optionsButton_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* chatPage_ = nullptr;
    AIOptionsView* options_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* introduction_ = nullptr;
    QVBoxLayout* messages_ = nullptr;
    std::vector<ChatBubble*> bubbles_;
    QWidget* typing_ = nullptr;
    SymbolLabel* failure_ = nullptr;
    QWidget* chipRow_ = nullptr;
    ChatAttachmentChip* chip_ = nullptr;
    QWidget* composer_ = nullptr;
    CircleMenuButton* attach_ = nullptr;
    ChatInputField* field_ = nullptr;
    CircleSymbolButton* send_ = nullptr;
    QWidget* signIn_ = nullptr;
    QMessageBox* alert_ = nullptr;
};

} // namespace tavrelo
