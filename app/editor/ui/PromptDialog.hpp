#pragma once
// The prompt alert: the prompt's title, its message, one text field labelled with the title, "Valider" and
// "Annuler". Opened with open(), never exec(), so nothing blocks.

#include <QDialog>

#include "ui/Prompt.hpp"

class QLineEdit;

namespace tavrelo {

class PromptDialog : public QDialog {
    Q_OBJECT

public:
    PromptDialog(Prompt prompt, const QString& startText, QWidget* parent);

    // Builds the dialog over `parent`, opens it window-modal, and deletes it when it closes.
    static PromptDialog* present(Prompt prompt, const QString& startText, QWidget* parent);

    QLineEdit* field() const { return field_; }
    QString text() const;

private:
    Prompt prompt_;
    QLineEdit* field_;
};

} // namespace tavrelo
