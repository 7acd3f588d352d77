/*
 * Maps the values of the permit rules to the French texts the user reads, with one switch for each
 * text and no state. The switches have no default branch, so a compiler that warns about unhandled
 * values can point out one added to an enum without its text. A value that matches no case gives a
 * null string, which shows as nothing.
 */
#include "PermitTexts.hpp"

namespace tavrelo {

QString workKindLabel(WorkKind kind) {
    switch (kind) {
    case WorkKind::house: return QStringLiteral("Maison neuve");
    case WorkKind::houseExtension: return QStringLiteral("Extension");
    case WorkKind::annex: return QStringLiteral("Garage, abri, carport");
    case WorkKind::pool: return QStringLiteral("Piscine");
    case WorkKind::fence: return QStringLiteral("Clôture, portail");
    case WorkKind::facade: return QStringLiteral("Façade, toiture, fenêtres");
    }
    return {};
}

QString procedureTitle(Procedure procedure) {
    switch (procedure) {
    case Procedure::none: return QStringLiteral("Aucune formalité");
    case Procedure::declaration: return QStringLiteral("Déclaration préalable de travaux");
    case Procedure::permit: return QStringLiteral("Permis de construire");
    }
    return {};
}

QString pieceTitle(PermitPiece::Content content) {
    using Content = PermitPiece::Content;
    switch (content) {
    case Content::situation: return QStringLiteral("Plan de situation du terrain");
    case Content::sitePlan: return QStringLiteral("Plan de masse");
    case Content::section: return QStringLiteral("Plan en coupe");
    case Content::notice: return QStringLiteral("Notice descriptive");
    case Content::facades: return QStringLiteral("Plan des façades et des toitures");
    case Content::appearance: return QStringLiteral("Représentation de l'aspect extérieur");
    case Content::insertion: return QStringLiteral("Insertion du projet dans son environnement");
    case Content::nearPhoto: return QStringLiteral("Photographie de l'environnement proche");
    case Content::farPhoto: return QStringLiteral("Photographie du paysage lointain");
    }
    return {};
}

// Follows how the document comes about and not which one it is, so several contents share a text:
// the three drawings are drafts, two are still to come, and the two photographs are left to the
// user.
QString pieceStatus(PermitPiece::Content content) {
    using Content = PermitPiece::Content;
    switch (content) {
    case Content::situation: return QStringLiteral("Carte autour de l'adresse du terrain");
    case Content::sitePlan:
    case Content::section:
    case Content::facades: return QStringLiteral("Ébauche à compléter avant dépôt");
    case Content::notice: return QStringLiteral("Rédigée par l'assistant, à relire");
    case Content::appearance:
    case Content::insertion: return QStringLiteral("Bientôt généré par l'app");
    case Content::nearPhoto:
    case Content::farPhoto: return QStringLiteral("À prendre vous-même");
    }
    return {};
}

// For an appearance piece that isn't required in every case this gives "Selon le cas · Bientôt
// généré par l'app"; a required site plan gives "Ébauche à compléter avant dépôt" alone.
QString pieceStatusLine(const PermitPiece& piece) {
    const QString status = pieceStatus(piece.content);
    return piece.isAlwaysRequired ? status : QStringLiteral("Selon le cas") + QStringLiteral(" · ") + status;
}

} // namespace tavrelo
