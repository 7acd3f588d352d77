/*
 * Builds the panel for a room, with its name, floor, wall paint, kind and ceiling height. Rooms
 * are worked out from the storey's current walls, so the callbacks keep a room's index rather than
 * the room itself. Name, floor, kind and height are written to the room's label through editLabel,
 * while paint goes to the walls through the store. The texts come from the room and label given at
 * build time. Store and host are held by reference and must outlive the panel.
 */
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "catalog/Materials.hpp"
#include "catalog/RoomKinds.hpp"
#include "chrome/ChromeHost.hpp"
#include "chrome/InspectorControls.hpp"
#include "chrome/InspectorLayout.hpp"
#include "chrome/Inspectors.hpp"
#include "geometry/RoomDetection.hpp"
#include "store/EditorStore.hpp"
#include "ui/Formatters.hpp"
#include "ui/ShownText.hpp"
#include "ui/SquareButton.hpp"

namespace tavrelo {
namespace {

QString text(const char* french) { return QCoreApplication::translate("RoomInspector", french); }

// Every edit finds the rooms of the storey as it is now; an index no longer among them changes nothing.
void editLabel(EditorStore& store, int index, const std::function<void(RoomLabel&)>& change) {
    // The callers' changes capture their locals by reference, so this relies on the change being
    // run before the call returns.
    store.updateRoomLabels(rooms(store.currentLevel()), index, change);
}

// Falls back to "Sol" in each case without a name to show: no label, no floor chosen, an id the
// catalogue does not know, or a floor without a usable name.
QString floorTitle(const EditorStore& store, const std::optional<RoomLabel>& label) {
    if (!label || !label->floor) return text("Sol");
    const auto floor = Materials::floor(label->floor);
    if (!floor) return text("Sol");
    return catalogName(store, floor->names).value_or(text("Sol"));
}

// Follows the same fallbacks as floorTitle, with "Type de pièce" as the text.
QString kindTitle(const EditorStore& store, const std::optional<RoomLabel>& label) {
    if (!label || !label->kind) return text("Type de pièce");
    const auto kind = RoomKinds::kind(label->kind);
    if (!kind) return text("Type de pièce");
    return catalogName(store, kind->names).value_or(text("Type de pièce"));
}

// Replaces the kind but only fills in a name or floor that is missing. An unlabelled room made a
// kitchen becomes "Cuisine" with the floor "tile-light", whereas a room named "Cuisine" with an
// oak floor keeps both when its kind becomes "living". If the catalogue has no name for the kind,
// the label's name stays empty.
void chooseKind(EditorStore& store, int index, const RoomKind& kind) {
    const std::string name = catalogName(store, kind.names).value_or(QString()).toStdString();
    editLabel(store, index, [&](RoomLabel& label) {
        label.kind = kind.id;
        if (label.name.empty()) label.name = name;
        if (!label.floor) label.floor = kind.floor;
    });
}

void applyCopiedStyle(EditorStore& store, int index) {
    const auto style = store.copiedStyle();
    if (!style) return;
    // The style is applied as it is, absent parts included: a style without a floor removes the
    // room's floor, and one without paint strips the walls. Floor and paint are two separate
    // edits, so undoing both takes two steps, the paint first.
    editLabel(store, index, [&](RoomLabel& label) { label.floor = style->floor; });
    store.paintRoomWalls(index, style->paint);
}

} // namespace

// Both checks are needed: a room may have no name at all, or a label with an empty one, as when
// choosing a floor creates the label.
QString roomTitle(const Room& room) {
    return room.name && !room.name->empty() ? shownText(*room.name) : text("Pièce");
}

// The index must be the room's position among the rooms detected on the current storey. The label
// is empty for a room that has none yet.
QWidget* roomInspector(EditorStore& store, ChromeHost& host, const Room& room, int index,
                       const std::optional<RoomLabel>& label, QWidget* parent) {
    auto* inspector = new QWidget(parent);
    inspector->setObjectName(QStringLiteral("inspecteur-piece"));
    // A copy for the rename callback, which outlives the room reference. It is the raw name and
    // not roomTitle(), so the prompt of an unnamed room starts empty instead of offering "Pièce".
    const QString name = QString::fromStdString(room.name.value_or(std::string()));
    QVBoxLayout* column = inspectorColumn(
        inspector, inspectorHeader(roomTitle(room), formatSquareMeters(room.area)),
        {inspectorSquare("pencil", text("Renommer la pièce"), QStringLiteral("renommer-piece"),
                         [&store, &host, index, name] {
                             raisePrompt(
                                 host, name,
                                 textPrompt(text("Nom de la pièce"), [&store, index](const QString& entered) {
                                     // An empty answer is stored too, which takes the name away
                                     // and brings the title back to "Pièce".
                                     editLabel(store, index,
                                               [&](RoomLabel& l) { l.name = entered.toStdString(); });
                                 }));
                         }),
         inspectorSquare("xmark", text("Fermer"), QString(),
                         [&store] { store.setSelection(std::nullopt); })});

    QHBoxLayout* style = addRow(column);
    auto* floor = new MenuPill("square.grid.3x3", floorTitle(store, label), inspector);
    floor->setObjectName(QStringLiteral("sol-piece"));
    for (const FloorMaterial& material : Materials::floors()) {
        // The id is copied into the callback, which runs after the loop has ended.
        floor->addItem(catalogNameOrId(store, material.names, material.id), [&store, index, id = material.id] {
            editLabel(store, index, [&](RoomLabel& l) { l.floor = id; });
        });
    }
    floor->addSeparator();
    // Removes the choice instead of storing a default material, so the button reads "Sol" again.
    floor->addItem(text("Sol par défaut"),
                   [&store, index] { editLabel(store, index, [](RoomLabel& l) { l.floor.reset(); }); });
    // Keeps a fixed text, unlike the floor and kind menus, and shows no current paint.
    auto* paint = new MenuPill("paintbrush", text("Peindre les murs"), inspector);
    paint->setObjectName(QStringLiteral("peinture-piece"));
    for (const Paint& choice : Materials::paints()) {
        paint->addItem(catalogNameOrId(store, choice.names, choice.id),
                       [&store, index, id = choice.id] { store.paintRoomWalls(index, id); });
    }
    style->addWidget(floor);
    style->addWidget(paint);
    style->addStretch(1);
    style->addWidget(inspectorSquare("eyedropper", text("Copier le style de la pièce"), QStringLiteral("copier-style"),
                                     [&store, index] { store.copyRoomStyle(index); }, inspector));
    // Any copied style counts here, even one with neither floor nor paint. This is decided when
    // the panel is built, and applyCopiedStyle checks again at the click.
    if (store.copiedStyle()) {
        style->addWidget(inspectorSquare("paintbrush.pointed", text("Appliquer le style copié"),
                                         QStringLiteral("coller-style"),
                                         [&store, index] { applyCopiedStyle(store, index); }, inspector));
    }

    QHBoxLayout* kindRow = addRow(column);
    auto* kind = new MenuPill("tag", kindTitle(store, label), inspector);
    kind->setObjectName(QStringLiteral("type-piece"));
    for (const RoomKind& choice : RoomKinds::all()) {
        // The whole kind is copied, as chooseKind needs its id, names and floor.
        kind->addItem(catalogNameOrId(store, choice.names, choice.id),
                      [&store, index, choice] { chooseKind(store, index, choice); });
    }
    // A room without a height of its own shows the storey's, which is not written to the label
    // unless the user confirms it in the prompt.
    const double height = label && label->height ? *label->height : store.currentLevel().ceilingHeight;
    auto* ceiling = new CapsuleButton(
        formatMeters(height), "arrow.up.and.down", {Theme::ink(), Theme::background()},
        [&store, &host, index, height] {
            raisePrompt(host, decimalText(height),
                        numberPrompt(text("Hauteur sous plafond (m)"), [&store, index](double v) {
                            // Holds the height between 1.8 and 6 m: 1 becomes 1.8 and 7.5 becomes
                            // 6. The test shows that -3 does not get this far and leaves the
                            // height as it was.
                            const double clamped = std::clamp(v, 1.8, 6.0);
                            editLabel(store, index, [&](RoomLabel& l) { l.height = clamped; });
                        }));
        },
        inspector);
    ceiling->setObjectName(QStringLiteral("hauteur-piece"));
    // The button's visible text is just a length such as "2,50 m", so assistive tools need a name
    // that says what it measures.
    ceiling->setAccessibleName(text("Hauteur sous plafond"));
    kindRow->addWidget(kind);
    kindRow->addWidget(ceiling);
    kindRow->addStretch(1);
    column->addWidget(captionHint(text("Le revêtement et la peinture se voient dans la vue 3D. La pipette copie le "
                                       "style d'une pièce vers une autre."),
                                  inspector));
    return inspector;
}

} // namespace tavrelo
