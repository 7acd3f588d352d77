/*
 * Builds the panel that edits the selected door or window: toggles and actions in the header,
 * three size tiles, then the menu of kinds. The widgets show the opening as it was when they were
 * built, while their callbacks keep only the store and pass it small edits to apply. An edit does
 * not touch these widgets, so new values appear when the inspector is built again.
 */
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "chrome/ChromeHost.hpp"
#include "chrome/InspectorControls.hpp"
#include "chrome/InspectorLayout.hpp"
#include "chrome/Inspectors.hpp"
#include "chrome/PresetText.hpp"
#include "core/Enum.hpp"
#include "store/EditorStore.hpp"
#include "ui/Formatters.hpp"
#include "ui/KindLabels.hpp"
#include "ui/SquareButton.hpp"

namespace tavrelo {
namespace {

// The builders are free functions without a tr of their own, so the translation context is named
// here and must match the one in the translation files.
QString text(const char* french) { return QCoreApplication::translate("OpeningInspector", french); }

// A size tile in centimetres whose prompt sets one size of the selected opening.
EditableValue* sizeTile(EditorStore& store, ChromeHost& host, const QString& caption, const QString& title,
                        const char* identifier, double meters, double Opening::*field) {
    // The member pointer lets one function serve width, height and sill. Sizes are stored in
    // metres but typed in centimetres: an answer of 83 writes 0.83. No limit is applied here, so
    // the value goes to the edit as typed.
    return promptTile(host, caption, formatCentimeters(meters), QString::fromLatin1(identifier),
                      centimetreText(meters), numberPrompt(title, [&store, field](double v) {
                          store.editSelectedOpening([field, v](Opening& o) { o.*field = v / 100; });
                      }));
}

} // namespace

void setOpeningKind(Opening& opening, OpeningKind kind) {
    // The sizes are overwritten even when the kind stays the same, so choosing the current kind
    // again discards typed sizes. Offset, flipped and reversed are kept. The default width is not
    // fitted to the wall here; that happens when the change goes through the store's edit.
    const OpeningSize size = defaultSize(kind);
    opening.kind = kind;
    opening.width = size.width;
    opening.height = size.height;
    opening.sill = size.sill;
}

QWidget* openingInspector(EditorStore& store, ChromeHost& host, const Opening& opening, QWidget* parent) {
    auto* inspector = new QWidget(parent);
    inspector->setObjectName(QStringLiteral("inspecteur-ouverture"));
    // Both toggles negate the flag inside the edit, so they act on its current value and not on
    // the one read when the panel was built.
    QVBoxLayout* column = inspectorColumn(
        inspector, inspectorHeader(displayName(opening.kind), text("Glissez-la le long du mur pour la déplacer")),
        {inspectorSquare("arrow.left.and.right.righttriangle.left.righttriangle.right",
                         text("Changer le côté des charnières"), QString(),
                         [&store] { store.editSelectedOpening([](Opening& o) { o.flipped = !o.flipped; }); }),
         inspectorSquare("arrow.up.and.down.righttriangle.up.righttriangle.down", text("Changer le sens d'ouverture"),
                         QString(),
                         [&store] { store.editSelectedOpening([](Opening& o) { o.reversed = !o.reversed; }); }),
         duplicateButton(store, host), deleteButton(store)});

    QHBoxLayout* sizes = addRow(column, 10);
    sizes->setAlignment(Qt::AlignTop);
    sizes->addWidget(sizeTile(store, host, text("Largeur"), text("Largeur (cm)"), "ouverture-largeur", opening.width,
                              &Opening::width),
                     1);
    sizes->addWidget(sizeTile(store, host, text("Hauteur"), text("Hauteur (cm)"), "ouverture-hauteur", opening.height,
                              &Opening::height),
                     1);
    sizes->addWidget(sizeTile(store, host, text("Allège"), text("Hauteur d'allège (cm)"), "ouverture-allege",
                              opening.sill, &Opening::sill),
                     1);

    QHBoxLayout* kindRow = addRow(column);
    auto* kind = new MenuPill("door.left.hand.open", displayName(opening.kind), inspector);
    // The menu follows the order of the enum, so a new kind appears here without further work as
    // long as it has a display name and a default size.
    for (const OpeningKind choice : allCases<OpeningKind>()) {
        kind->addItem(displayName(choice), [&store, choice] {
            store.editSelectedOpening([choice](Opening& o) { setOpeningKind(o, choice); });
        });
    }
    kindRow->addWidget(kind);
    // Takes the free width, so the pill keeps its natural size at the leading edge.
    kindRow->addStretch(1);
    return inspector;
}

} // namespace tavrelo
