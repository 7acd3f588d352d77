/*
 * Words the French sentence for what a 3D build left out and shows it on a card that the user can
 * close. noteBuild() hides the card when a build is complete; otherwise it compares the project
 * with told_, and only for another project composes the text, hands it to the label and shows the
 * card. told_ holds one project at a time, so builds of A, then B, then A again tell A twice. The
 * text() functions are static and depend on their arguments and the default locale alone.
 */
#include "view3d/SceneBudgetNotice.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QStringList>

#include "ui/SquareButton.hpp"
#include "ui/TextStyle.hpp"

namespace tavrelo {

namespace {

// The left margin of the row. heightForWidth() subtracts it again, so the layout and that sum must
// change together.
constexpr int padding = 14;

QString count(std::size_t value) {
    return QLocale().toString(static_cast<qulonglong>(value));
}

// Only exactly one takes the singular: 1 of 5 gives "1 meuble sur 5", while 0 and 2 take the
// plural.
QString piecesOf(std::size_t leftOut, std::size_t pieces) {
    return leftOut == 1 ? QStringLiteral("1 meuble sur %1").arg(count(pieces))
                        : QStringLiteral("%1 meubles sur %2").arg(count(leftOut), count(pieces));
}

// What is left out, the verb agreeing with it, and where else it is not shown either.
QString notShown(const QString& leftOut, bool plural) {
    return leftOut +
           (plural ? QStringLiteral(" ne sont pas montrés ici") : QStringLiteral(" n'est pas montré ici")) +
           QStringLiteral(", ni sur les photos, les vidéos et les documents.");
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
    // A child widget that was never hidden would appear along with its parent, before any build
    // was noted.
    hide();
}

QString SceneBudgetNotice::text(std::size_t leftOut, std::size_t pieces) {
    return QStringLiteral("Trop de meubles pour la 3D : ") +
           notShown(piecesOf(leftOut, pieces), leftOut != 1) + QStringLiteral(" Le plan les garde tous.");
}

QString SceneBudgetNotice::text(const LeftOut& leftOut) {
    if (!leftOut.fromStorey && !leftOut.roof && !leftOut.zones) return text(leftOut.pieces, leftOut.ofPieces);
    QStringList parts;
    bool plural = false;
    if (leftOut.fromStorey) {
        const QString name = QStringLiteral("«\u00a0") + *leftOut.fromStorey + QStringLiteral("\u00a0»");
        parts << (leftOut.storeysAbove ? QStringLiteral("les niveaux à partir de ")
                                       : QStringLiteral("le niveau ")) +
                     name;
        plural = leftOut.storeysAbove;
    }
    if (leftOut.roof) parts << QStringLiteral("le toit");
    if (leftOut.zones) {
        parts << QStringLiteral("les aménagements extérieurs");
        plural = true;
    }
    if (leftOut.pieces > 0) {
        parts << piecesOf(leftOut.pieces, leftOut.ofPieces);
        plural = plural || leftOut.pieces > 1;
    }
    // Two singular parts joined by "et" still need the plural verb, as in a single storey and the
    // roof.
    plural = plural || parts.size() > 1;
    // There is at least one part here: with no storey, roof or zones the function has already
    // returned above.
    const QString last = parts.takeLast();
    const QString listed =
        parts.isEmpty() ? last : parts.join(QStringLiteral(", ")) + QStringLiteral(" et ") + last;
    return QStringLiteral("Projet trop grand pour la 3D : ") + notShown(listed, plural) +
           QStringLiteral(" Le plan garde tout.");
}

void SceneBudgetNotice::noteBuild(const Uuid& project, const LeftOut& leftOut) {
    // told_ is kept, so a later build of the same project that leaves something out stays silent.
    if (!leftOut.any()) return hide();
    if (told_ == project) return; // said once: closed or still shown, it stays as it is
    told_ = project;
    label_->setText(text(leftOut));
    show();
}

int SceneBudgetNotice::heightForWidth(int width) const {
    // The label gets what remains after the left margin, the right margin of 6, the spacing of 6
    // and the button. The 16 added below is the top and bottom margins of 8 each.
    const int labelWidth = width - padding - 6 - 6 - close_->sizeHint().width();
    return std::max(close_->sizeHint().height(), label_->heightForWidth(labelWidth)) + 16;
}

} // namespace tavrelo
