/*
 * Supplies the callbacks that turn the kinds found in a project's facts into French labels,
 * together with the decimal separator, bundled in one FactsWording value.
 */
#include "NoticeWording.hpp"

#include <QCoreApplication>
#include <QString>

#include "PermitTexts.hpp"
#include "ui/KindLabels.hpp"

namespace tavrelo {

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }

// The switch has no default, so a compiler can warn when a new kind lacks a label. A value outside
// the enumeration falls through to the empty string at the end.
QString roofKindName(RoofKind kind) {
    switch (kind) {
    case RoofKind::flat: return QCoreApplication::translate("NoticeWording", "Toit plat");
    case RoofKind::gable: return QCoreApplication::translate("NoticeWording", "Deux pans");
    case RoofKind::hip: return QCoreApplication::translate("NoticeWording", "Quatre pans");
    case RoofKind::custom: return QCoreApplication::translate("NoticeWording", "Pans au choix");
    }
    return {};
}

// Works like roofKindName. Low walls and garden low walls have distinct labels, \"Muret\" and
// \"Muret de jardin\", so the two remain distinguishable in print.
QString wallKindName(WallKind kind) {
    switch (kind) {
    case WallKind::bearing: return QCoreApplication::translate("NoticeWording", "Mur porteur");
    case WallKind::partition: return QCoreApplication::translate("NoticeWording", "Cloison");
    case WallKind::low: return QCoreApplication::translate("NoticeWording", "Muret");
    case WallKind::invisible: return QCoreApplication::translate("NoticeWording", "Séparation sans mur");
    case WallKind::garden: return QCoreApplication::translate("NoticeWording", "Mur de jardin");
    case WallKind::fence: return QCoreApplication::translate("NoticeWording", "Clôture bois");
    case WallKind::hedge: return QCoreApplication::translate("NoticeWording", "Haie");
    case WallKind::wireFence: return QCoreApplication::translate("NoticeWording", "Grillage");
    case WallKind::stoneLow: return QCoreApplication::translate("NoticeWording", "Muret de jardin");
    }
    return {};
}

} // namespace

FactsWording printedNoticeWording() {
    FactsWording wording;
    // The lambdas capture nothing, so the returned wording can be copied and kept freely. Labels
    // are looked up at each call, not when the wording is built.
    wording.workKind = [](WorkKind kind) { return utf8(workKindLabel(kind)); };
    wording.roofKind = [](RoofKind kind) { return utf8(roofKindName(kind)); };
    wording.zoneKind = [](OutdoorKind kind) { return utf8(displayName(kind)); };
    wording.wallKind = [](WallKind kind) { return utf8(wallKindName(kind)); };
    wording.decimalSeparator = ',';
    return wording;
}

} // namespace tavrelo
