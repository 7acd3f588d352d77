/*
 * Shows a Prompt as a dialog with a title, an optional message, one field and two buttons.
 * Confirming passes the field's text to the prompt's `accepts`: a refusal shows the hidden line
 * under the field and keeps the dialog open, otherwise the dialog closes and then `apply` runs
 * with the text. Cancelling closes it without running `apply`.
 */
#include "ui/PromptDialog.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/OneLineField.hpp"
#include "ui/PlainText.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

namespace {

// Changes only the text colour in a copy of the label's palette, and returns the same label so
// that the call can wrap plainLabel.
QLabel* coloured(QLabel* label, const ThemeColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour.resolved());
    label->setPalette(palette);
    return label;
}

} // namespace

PromptDialog::PromptDialog(Prompt prompt, const QString& startText, QWidget* parent)
    : QDialog(parent), prompt_(std::move(prompt)) {
    setMinimumWidth(minimumWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(8);

    auto* title = coloured(plainLabel(prompt_.title, this), Theme::ink());
    title->setFont(textFont(TextStyle::headline));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    if (prompt_.message) {
        auto* message = coloured(plainLabel(*prompt_.message, this), Theme::inkSecondary());
        message->setObjectName(QStringLiteral("message-invite"));
        message->setWordWrap(true);
        message->setFont(textFont(TextStyle::callout));
        message->setAlignment(Qt::AlignCenter);
        layout->addWidget(message);
    }
    // The start text goes in before keepOnOneLine installs its validator, so a stored name keeps
    // its line breaks until it is edited.
    field_ = new QLineEdit(startText, this);
    field_->setAccessibleName(prompt_.title);
    field_->setObjectName(QStringLiteral("champ-invite"));
    keepOnOneLine(field_);
    layout->addSpacing(4);
    layout->addWidget(field_);
    refusal_ = coloured(plainLabel(unreadableNumberText(), this), Theme::red());
    refusal_->setObjectName(QStringLiteral("refus-invite"));
    refusal_->setFont(textFont(TextStyle::footnote));
    refusal_->setWordWrap(true);
    // A hidden widget takes no room in the layout, so the dialog opens without a gap under the
    // field.
    refusal_->hide();
    layout->addWidget(refusal_);
    // A new text has not been refused yet.
    connect(field_, &QLineEdit::textEdited, refusal_, &QWidget::hide);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    auto* cancel = new QPushButton(tr("Annuler"), this);
    auto* confirm = new QPushButton(tr("Valider"), this);
    cancel->setObjectName(QStringLiteral("annuler-invite"));
    confirm->setObjectName(QStringLiteral("valider-invite"));
    // Push buttons in a dialog are auto-default, and one with the focus would take over the Enter
    // key. With that off here, Enter still goes to "Valider".
    cancel->setAutoDefault(false);
    confirm->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    connect(confirm, &QPushButton::clicked, this, &PromptDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The returned pointer is good only until the dialog closes; a caller that keeps it longer needs a
// QPointer.
PromptDialog* PromptDialog::present(Prompt prompt, const QString& startText, QWidget* parent) {
    auto* dialog = new PromptDialog(std::move(prompt), startText, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Shown unmoved, the dialog is centred over the top-level window of its parent and kept on its screen.
    dialog->open();
    // With the start text selected, the first key typed replaces it.
    dialog->field()->selectAll();
    return dialog;
}

QString PromptDialog::text() const { return field_->text(); }

void PromptDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Theme::background().resolved());
}

void PromptDialog::confirm() {
    const QString typed = text();
    if (prompt_.accepts && !prompt_.accepts(typed)) {
        refusal_->show();
        // A window's layout does not grow it for wrapped text by itself: the message would be squeezed.
        adjustSize();
        field_->setFocus();
        field_->selectAll();
        return;
    }
    // The callback and the text are held in locals because a dialog made by present() is due for
    // deletion once accept() has closed it. Closing first also means the handler runs with the
    // prompt already gone from the screen.
    const auto apply = prompt_.apply;
    accept();
    if (apply) apply(typed);
}

} // namespace tavrelo
