#pragma once
// The assistant's options, shown by the chat sheet in place of the conversation: the connector address for an
// outside assistant, opening a plan by its code, and a notice to copy for any other assistant with the pasted
// description it writes back. Built afresh each time it is shown.

#include <QWidget>
#include <functional>
#include <optional>

#include "BackendClient.hpp"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tavrelo {

class EditorStore;
class SymbolLabel;

class AIOptionsView : public QWidget {
    Q_OBJECT

public:
    // `onDone` runs after a plan opened or a project was created (the host sheet closes).
    AIOptionsView(EditorStore& store, const Backend& backend, std::function<void()> onDone,
                  QWidget* parent = nullptr);

    // The server base with the component "mcp"; empty without a base.
    QString connectorAddress() const;
    // Said in place of the address, and under the notice button, when there is no server base: both are off.
    static QString unconfiguredText();
    // Why the last notice copy did not happen.
    const std::optional<QString>& noticeFailure() const { return noticeFailure_; }
    const std::optional<QString>& copied() const { return copied_; }
    const std::optional<QString>& failure() const { return failure_; }
    bool isLoading() const { return isLoading_; }

    void copyConnectorAddress();
    void openPlan();
    void copyNotice();
    void pasteDescription();
    void createProject();

private:
    QWidget* section(const QString& header, const std::vector<QWidget*>& rows, const QString& footer);
    QPushButton* rowButton(const QString& identifier, std::function<void()> action);
    void finishAction();
    void refresh();

    EditorStore& store_;
    Backend backend_;
    std::function<void()> onDone_;
    bool isLoading_ = false;
    bool opening_ = false;
    std::optional<QString> copied_;
    std::optional<QString> failure_;
    std::optional<QString> noticeFailure_;

    QWidget* failureSection_ = nullptr;
    SymbolLabel* failureRow_ = nullptr;
    QLabel* connector_ = nullptr;
    QPushButton* copyAddress_ = nullptr;
    QLineEdit* code_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* copyNotice_ = nullptr;
    SymbolLabel* noticeProblem_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QPushButton* create_ = nullptr;
};

} // namespace tavrelo
