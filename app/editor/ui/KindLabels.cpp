/*
 * Turns an opening or outdoor kind into the label shown to the user, with one switch per enum.
 * Each case hands its French text to QCoreApplication::translate as the key, under the enum's name
 * as context, so a label without an installed translation comes back in French. No label is
 * cached: each call follows the translators installed at that moment.
 */
#include "ui/KindLabels.hpp"

#include <QCoreApplication>
#include <QString>

namespace tavrelo {

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// kind added without a label.
QString displayName(OpeningKind kind) {
    switch (kind) {
    case OpeningKind::door: return QCoreApplication::translate("OpeningKind", "Porte");
    case OpeningKind::slidingDoor: return QCoreApplication::translate("OpeningKind", "Porte coulissante");
    case OpeningKind::garageDoor: return QCoreApplication::translate("OpeningKind", "Porte de garage");
    case OpeningKind::passage: return QCoreApplication::translate("OpeningKind", "Passage ouvert");
    case OpeningKind::window: return QCoreApplication::translate("OpeningKind", "Fenêtre");
    case OpeningKind::fixedWindow: return QCoreApplication::translate("OpeningKind", "Fenêtre fixe");
    case OpeningKind::frenchWindow: return QCoreApplication::translate("OpeningKind", "Porte-fenêtre");
    case OpeningKind::bay: return QCoreApplication::translate("OpeningKind", "Baie vitrée");
    case OpeningKind::roundWindow: return QCoreApplication::translate("OpeningKind", "Fenêtre ronde");
    case OpeningKind::archedWindow: return QCoreApplication::translate("OpeningKind", "Fenêtre cintrée");
    case OpeningKind::gate: return QCoreApplication::translate("OpeningKind", "Portail");
    case OpeningKind::wicket: return QCoreApplication::translate("OpeningKind", "Portillon");
    }
    // Reached only by a value outside the cases, such as a cast integer; the null QString returned
    // counts as empty.
    return {};
}

// Existing translations are found by context and French text together, so rewording a label here
// also detaches it from them.
QString displayName(OutdoorKind kind) {
    switch (kind) {
    case OutdoorKind::plot: return QCoreApplication::translate("OutdoorKind", "Terrain");
    case OutdoorKind::terrace: return QCoreApplication::translate("OutdoorKind", "Terrasse bois");
    case OutdoorKind::paving: return QCoreApplication::translate("OutdoorKind", "Dallage");
    case OutdoorKind::driveway: return QCoreApplication::translate("OutdoorKind", "Allée");
    case OutdoorKind::gravel: return QCoreApplication::translate("OutdoorKind", "Gravier");
    case OutdoorKind::lawn: return QCoreApplication::translate("OutdoorKind", "Pelouse");
    case OutdoorKind::flowerbed: return QCoreApplication::translate("OutdoorKind", "Massif");
    case OutdoorKind::pool: return QCoreApplication::translate("OutdoorKind", "Piscine");
    }
    return {};
}

} // namespace tavrelo
