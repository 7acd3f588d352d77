#pragma once
// The prompt alert, in the sheets' look: the prompt's title over its message, one text field labelled with
// the title, and "Annuler" and "Valider" at the trailing edge; at least 320 wide, centred over the window
// that raised it. As over a sheet, the window's own bar names the program: the title heads the content,
// where no narrow bar cuts it. A text the prompt refuses keeps it open with "Ce nombre n'a pas pu être lu."
// under the field. Opened with open(), never exec(), so nothing blocks.

#include <QDialog>

#include "ui/Prompt.hpp"

class QLabel;
class QLineEdit;

namespace tavrelo {

class PromptDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int minimumWidth = 320;

    PromptDialog(Prompt prompt, const QString& startText, QWidget* parent);

    // Builds the dialog over `parent`, opens it window-modal, and deletes it when it closes.
    static PromptDialog* present(Prompt prompt, const QString& startText, QWidget* parent);

    QLineEdit* field() const { return field_; }
    QString text() const;
    // The refusal under the field; hidden until a refused "Valider".
    QLabel* refusal() const { return refusal_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void confirm();

    Prompt prompt_;
    QLineEdit* field_;
    QLabel* refusal_;
};

} // namespace tavrelo
