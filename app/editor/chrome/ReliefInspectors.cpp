/*
 * Builds the panels for a selected mound and a selected outdoor zone from the values they have at
 * that moment. Their callbacks hold the store by reference and edit whatever mound or zone is
 * selected when they run, so the store must outlive the panels. Typed values go through prompts
 * raised on the host, while a zone's kind is picked from a menu.
 */
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "chrome/ChromeHost.hpp"
#include "chrome/InspectorControls.hpp"
#include "chrome/InspectorLayout.hpp"
#include "chrome/Inspectors.hpp"
#include "core/Enum.hpp"
#include "store/EditorStore.hpp"
#include "ui/Formatters.hpp"
#include "ui/KindLabels.hpp"
#include "ui/SquareButton.hpp"

namespace tavrelo {
namespace {

QString text(const char* french) { return QCoreApplication::translate("ReliefInspectors", french); }

// "Fermer": clears the selection, so the inspector goes.
SquareButton* closeButton(EditorStore& store) {
    return inspectorSquare("xmark", text("Fermer"), QString(), [&store] { store.setSelection(std::nullopt); });
}

} // namespace

// The title follows the sign of the height: -1.5 gives "Creux", while 0 counts as "Butte".
QWidget* moundInspector(EditorStore& store, ChromeHost& host, const Mound& mound, QWidget* parent) {
    auto* inspector = new QWidget(parent);
    inspector->setObjectName(QStringLiteral("inspecteur-butte"));
    QVBoxLayout* column = inspectorColumn(
        inspector,
        inspectorHeader(mound.height >= 0 ? text("Butte") : text("Creux"),
                        text("Glissez-la pour la déplacer sur le terrain")),
        {duplicateButton(store, host), deleteButton(store), closeButton(store)});

    QHBoxLayout* values = addRow(column, 10);
    values->setAlignment(Qt::AlignTop);
    // Each tile takes the value twice: with its unit for display ("3,00 m") and as a bare number
    // to start the prompt ("3,00"). The equal stretch of 1 shares the row between the two tiles.
    values->addWidget(
        promptTile(host, text("Hauteur"), formatMeters(mound.height), QStringLiteral("butte-hauteur"),
                   decimalText(mound.height),
                   signedNumberPrompt(
                       text("Hauteur (m), négative pour un creux"),
                       [&store](double v) { store.editSelectedMound([v](Mound& m) { m.height = v; }); })),
        1);
    values->addWidget(promptTile(host, text("Rayon"), formatMeters(mound.radius),
                                 QStringLiteral("butte-rayon"), decimalText(mound.radius),
                                 numberPrompt(text("Rayon (m)"),
                                              [&store](double v) {
                                                  // The number is passed on as typed, with no limit
                                                  // applied here; the tests see a radius of 45 stored
                                                  // as 30.
                                                  store.editSelectedMound([v](Mound& m) { m.radius = v; });
                                              })),
                      1);
    column->addWidget(captionHint(
        text("Le relief s'efface près de la maison et sous les aménagements, qui restent à plat."), inspector));
    return inspector;
}

// The area in the header is computed once, when the panel is built.
QWidget* zoneInspector(EditorStore& store, ChromeHost& host, const OutdoorZone& zone, QWidget* parent) {
    auto* inspector = new QWidget(parent);
    inspector->setObjectName(QStringLiteral("inspecteur-zone"));
    QVBoxLayout* column =
        inspectorColumn(inspector, inspectorHeader(displayName(zone.kind), formatSquareMeters(zone.area())),
                        {duplicateButton(store, host), deleteButton(store), closeButton(store)});
    QHBoxLayout* row = addRow(column);
    auto* kind = new MenuPill("leaf", displayName(zone.kind), inspector);
    kind->setObjectName(QStringLiteral("type-zone"));
    // The menu is made from the enum's cases, so a kind added there also gets an entry and needs a
    // display name.
    for (const OutdoorKind choice : allCases<OutdoorKind>()) {
        // Passes the kind alone, which leaves the zone's outline as it was.
        kind->addItem(displayName(choice), [&store, choice] { store.editSelectedZone(choice); });
    }
    row->addWidget(kind);
    row->addStretch(1);
    column->addWidget(captionHint(
        text("Glissez un coin pour changer la forme, l'intérieur pour déplacer la zone."), inspector));
    return inspector;
}

} // namespace tavrelo
