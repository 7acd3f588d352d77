#include "ui/PromptDialog.hpp"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/OneLineField.hpp"
#include "ui/TextStyle.hpp"

namespace tavrelo {

PromptDialog::PromptDialog(Prompt prompt, const QString& startText, QWidget* parent)
    : QDialog(parent), prompt_(std::move(prompt)) {
    setWindowTitle(prompt_.title);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(prompt_.title, this);
    title->setFont(textFont(TextStyle::headline));
    layout->addWidget(title);
    if (prompt_.message) {
        auto* message = new QLabel(*prompt_.message, this);
        message->setWordWrap(true);
        message->setFont(textFont(TextStyle::callout));
        layout->addWidget(message);
    }
    field_ = new QLineEdit(startText, this);
    field_->setAccessibleName(prompt_.title);
    field_->setObjectName(QStringLiteral("champ-invite"));
    keepOnOneLine(field_);
    layout->addWidget(field_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(tr("Annuler"), QDialogButtonBox::RejectRole);
    QPushButton* confirm = buttons->addButton(tr("Valider"), QDialogButtonBox::AcceptRole);
    cancel->setObjectName(QStringLiteral("annuler-invite"));
    confirm->setObjectName(QStringLiteral("valider-invite"));
    confirm->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        const QString typed = text();
        const auto apply = prompt_.apply;
        accept();
        if (apply) apply(typed);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

PromptDialog* PromptDialog::present(Prompt prompt, const QString& startText, QWidget* parent) {
    auto* dialog = new PromptDialog(std::move(prompt), startText, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    dialog->field()->selectAll();
    return dialog;
}

QString PromptDialog::text() const { return field_->text(); }

} // namespace tavrelo
