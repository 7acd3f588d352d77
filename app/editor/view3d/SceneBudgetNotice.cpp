#include "view3d/SceneBudgetNotice.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

#include "ui/SquareButton.hpp"
#include "ui/TextStyle.hpp"

namespace tavrelo {

namespace {

constexpr int padding = 14;

QString count(std::size_t value) {
    return QLocale().toString(static_cast<qulonglong>(value));
}

} // namespace

SceneBudgetNotice::SceneBudgetNotice(QWidget* parent) : OverlayCard(18, 0.1, 10, 4, parent) {
    setObjectName(QStringLiteral("meubles-omis"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding, 8, 6, 8);
    row->setSpacing(6);
    label_ = new QLabel(this);
    label_->setFont(textFont(TextStyle::footnote));
    label_->setWordWrap(true);
    row->addWidget(label_, 1);
    close_ = new SquareButton(
        "xmark", Theme::ink(), Theme::surface(), [this] { hide(); }, this);
    close_->setAccessibleName(QStringLiteral("Fermer"));
    row->addWidget(close_, 0, Qt::AlignTop);
    hide();
}

QString SceneBudgetNotice::text(std::size_t leftOut, std::size_t pieces) {
    const QString sentence =
        leftOut == 1 ? QStringLiteral("1 meuble sur %1 n'est pas montré ici")
                     : QStringLiteral("%1 meubles sur %2 ne sont pas montrés ici").arg(count(leftOut));
    return QStringLiteral("Trop de meubles pour la 3D : ") + sentence.arg(count(pieces)) +
           QStringLiteral(", ni sur les photos, les vidéos et les documents. Le plan les garde tous.");
}

void SceneBudgetNotice::noteBuild(const Uuid& project, std::size_t leftOut, std::size_t pieces) {
    if (leftOut == 0) return hide();
    if (told_ == project) return; // said once: closed or still shown, it stays as it is
    told_ = project;
    label_->setText(text(leftOut, pieces));
    show();
}

int SceneBudgetNotice::heightForWidth(int width) const {
    const int labelWidth = width - padding - 6 - 6 - close_->sizeHint().width();
    return std::max(close_->sizeHint().height(), label_->heightForWidth(labelWidth)) + 16;
}

} // namespace tavrelo
