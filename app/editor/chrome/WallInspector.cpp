/*
 * Builds the panel of the selected wall and holds the texts and size rules that go with a wall's
 * kind. The wall, its storey and the rooms are read once to fill the widgets, so the panel shows
 * the state at the time it was built. Edits travel the other way, through callbacks that go to the
 * store and act on its selection, not on the wall passed in. Those callbacks keep references to
 * the store and the host, so both must outlive the widget.
 */
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "catalog/Materials.hpp"
#include "chrome/ChromeHost.hpp"
#include "chrome/InspectorControls.hpp"
#include "chrome/InspectorLayout.hpp"
#include "chrome/Inspectors.hpp"
#include "chrome/PresetText.hpp"
#include "chrome/WallLengthPrompt.hpp"
#include "core/Enum.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/WallQueries.hpp"
#include "store/EditorStore.hpp"
#include "ui/Formatters.hpp"
#include "ui/ShownText.hpp"
#include "ui/SquareButton.hpp"

namespace tavrelo {
namespace {

// Looks the French text up in the "WallInspector" context at the time of the call; without a
// translation, the French comes back unchanged.
QString text(const char* french) { return QCoreApplication::translate("WallInspector", french); }

struct KindRow {
    const char* title;
    const char* label;
};

// QT_TRANSLATE_NOOP only marks a literal for extraction, so the rows hold French. wallTitle and
// wallKindLabel pass it through text(), which does the lookup. low and stoneLow share a title, but
// their labels differ so that the menu can tell them apart.
KindRow kindRow(WallKind kind) {
    switch (kind) {
    case WallKind::bearing: return {QT_TRANSLATE_NOOP("WallInspector", "Mur porteur sélectionné"),
                                    QT_TRANSLATE_NOOP("WallInspector", "Mur porteur")};
    case WallKind::partition: return {QT_TRANSLATE_NOOP("WallInspector", "Cloison sélectionnée"),
                                      QT_TRANSLATE_NOOP("WallInspector", "Cloison")};
    case WallKind::low: return {QT_TRANSLATE_NOOP("WallInspector", "Muret sélectionné"),
                                QT_TRANSLATE_NOOP("WallInspector", "Muret")};
    case WallKind::invisible: return {QT_TRANSLATE_NOOP("WallInspector", "Séparation sélectionnée"),
                                      QT_TRANSLATE_NOOP("WallInspector", "Séparation sans mur")};
    case WallKind::garden: return {QT_TRANSLATE_NOOP("WallInspector", "Mur de jardin sélectionné"),
                                   QT_TRANSLATE_NOOP("WallInspector", "Mur de jardin")};
    case WallKind::fence: return {QT_TRANSLATE_NOOP("WallInspector", "Clôture sélectionnée"),
                                  QT_TRANSLATE_NOOP("WallInspector", "Clôture")};
    case WallKind::hedge: return {QT_TRANSLATE_NOOP("WallInspector", "Haie sélectionnée"),
                                  QT_TRANSLATE_NOOP("WallInspector", "Haie")};
    case WallKind::wireFence: return {QT_TRANSLATE_NOOP("WallInspector", "Grillage sélectionné"),
                                      QT_TRANSLATE_NOOP("WallInspector", "Grillage")};
    case WallKind::stoneLow: return {QT_TRANSLATE_NOOP("WallInspector", "Muret sélectionné"),
                                     QT_TRANSLATE_NOOP("WallInspector", "Muret de jardin")};
    }
    // Each listed kind has returned by now; this covers a value outside the enumerators.
    return {"", ""};
}

// A paint id the catalog does not know and a paint without a usable name both read as "Blanc".
// Only the text falls back: the wall keeps its stored id.
QString paintTitle(const EditorStore& store, const Wall& wall) {
    const auto paint = Materials::paint(wall.paint);
    if (!paint) return text("Blanc");
    return catalogName(store, paint->names).value_or(text("Blanc"));
}

} // namespace

QString wallTitle(WallKind kind) { return text(kindRow(kind).title); }
QString wallKindLabel(WallKind kind) { return text(kindRow(kind).label); }

// Describes the wall by the rooms of the given list that lie along it. One room makes it an outer
// wall and two make it a wall between them, named in the order roomsAlongWall returns; any other
// number, none included, gives "Mur isolé".
QString wallSides(const Wall& wall, const std::vector<Room>& rooms, const Level& level) {
    const std::vector<Room> along = roomsAlongWall(level, wall, rooms);
    auto name = [](const Room& room) {
        // A missing name and an empty one are treated alike, and a stored name is cut to what a
        // line can show.
        return room.name && !room.name->empty() ? shownText(*room.name) : text("Pièce");
    };
    if (along.size() == 1) return text("Mur extérieur · ") + name(along[0]);
    if (along.size() == 2) return text("Entre ") + name(along[0]) + text(" et ") + name(along[1]);
    return text("Mur isolé");
}

// Changes the kind and adjusts only the sizes that do not suit it. A hedge of 0.50 by 1.6 turned
// into a bearing wall keeps 0.50, already above the 0.20 minimum, but takes the default height of
// 2.5 because 1.6 is under 2. Choosing the same kind again applies the same rules.
void setWallKind(Wall& wall, WallKind kind) {
    wall.kind = kind;
    if (kind == WallKind::partition && wall.thickness > 0.10) wall.thickness = 0.10;
    if (kind == WallKind::bearing && wall.thickness < 0.20) wall.thickness = 0.20;
    const WallSize size = defaultSize(kind);
    // Garden kinds take both default sizes whatever the wall had, so a bearing wall 2.7 high that
    // becomes stoneLow ends at 0.25 by 0.6.
    if (isGardenType(kind)) {
        wall.thickness = size.thickness;
        // Only heights under 2 are replaced. A fence of 1.5 turned into a low wall drops to 1.0,
        // while a bearing wall of 2.5 turned into a low wall stays at 2.5.
        wall.height = size.height;
    } else if (wall.height < 2) {
        wall.height = size.height;
    }
}

// The wall is only read while the panel is being built and no callback captures it, so the
// reference need not stay valid afterwards. A non-null parent owns the returned widget.
QWidget* wallInspector(EditorStore& store, ChromeHost& host, const Wall& wall, const std::vector<Room>& rooms,
                       QWidget* parent) {
    auto* inspector = new QWidget(parent);
    inspector->setObjectName(QStringLiteral("inspecteur-mur"));
    const Level& level = store.currentLevel();
    // Each click on a turn button rotates the selection by 15 degrees; a positive angle is
    // clockwise on the plan.
    QVBoxLayout* column = inspectorColumn(
        inspector, inspectorHeader(wallTitle(wall.kind), wallSides(wall, rooms, level)),
        {inspectorSquare("rotate.left", text("Tourner à gauche"), QStringLiteral("tourner-gauche"),
                         [&store] { store.rotateSelection(-15); }),
         inspectorSquare("rotate.right", text("Tourner à droite"), QStringLiteral("tourner-droite"),
                         [&store] { store.rotateSelection(15); }),
         deleteButton(store)});

    QHBoxLayout* values = addRow(column, 10);
    values->setAlignment(Qt::AlignTop);
    values->addWidget(new EditableValue(text("Longueur"), formatMeters(wallLength(level, wall)),
                                        QStringLiteral("modifier-longueur"),
                                        [&store, &host] { showWallLengthPrompt(store, host); }),
                      1);
    values->addWidget(promptTile(host, text("Épaisseur"), formatCentimeters(wall.thickness),
                                 QStringLiteral("modifier-epaisseur"), centimetreText(wall.thickness),
                                 numberPrompt(text("Épaisseur du mur (cm)"),
                                              [&store](double v) {
                                                  // The answer is in centimetres and the wall stores
                                                  // metres: 12,5 becomes 0.125. No range is applied in
                                                  // this callback.
                                                  store.updateSelectedWall(
                                                      [v](Wall& w) { w.thickness = v / 100; });
                                              })),
                      1);
    values->addWidget(promptTile(host, text("Hauteur"), formatMeters(wall.height),
                                 QStringLiteral("modifier-hauteur"), decimalText(wall.height),
                                 numberPrompt(text("Hauteur du mur (m)"),
                                              [&store](double v) {
                                                  // Heights are typed and stored in metres, so the
                                                  // answer needs no conversion.
                                                  store.updateSelectedWall([v](Wall& w) { w.height = v; });
                                              })),
                      1);

    QHBoxLayout* actions = addRow(column);
    auto* kind = new MenuPill("square.split.bottomrightquarter", wallKindLabel(wall.kind), inspector);
    kind->setObjectName(QStringLiteral("type-mur"));
    // Goes through allCases, so the menu follows the enumeration; a new kind also needs its row in
    // kindRow. The choice is captured by value because the callback runs long after the loop.
    for (const WallKind choice : allCases<WallKind>()) {
        kind->addItem(wallKindLabel(choice),
                      [&store, choice] { store.updateSelectedWall([choice](Wall& w) { setWallKind(w, choice); }); });
    }
    auto* paint = new MenuPill("paintbrush", paintTitle(store, wall), inspector);
    paint->setObjectName(QStringLiteral("peinture-mur"));
    for (const Paint& choice : Materials::paints()) {
        // The id is copied into the callback, which therefore does not depend on the catalog entry
        // it was read from.
        paint->addItem(catalogNameOrId(store, choice.names, choice.id), [&store, id = choice.id] {
            store.updateSelectedWall([&id](Wall& w) { w.paint = id; });
        });
    }
    actions->addWidget(kind);
    actions->addWidget(paint);
    actions->addStretch(1);
    actions->addWidget(inspectorSquare("rectangle.inset.filled", text("Vue de face du mur"),
                                       QStringLiteral("vue-de-face"),
                                       [&host] { host.setSheet(EditorSheet::elevation); }, inspector));
    actions->addWidget(inspectorSquare("scissors", text("Couper le mur en deux"), QStringLiteral("couper-mur"),
                                       [&store] { store.splitSelectedWall(); }, inspector));

    // Shown only with the permit features on, and never for garden kinds.
    if (host.permitFeatures() && !isGardenType(wall.kind)) {
        // A missing value and false both read as a wall of the project.
        const bool existing = wall.existing == true;
        auto* toggle = new CapsuleButton(existing ? text("Mur existant") : text("Mur du projet"),
                                         existing ? "building.2" : "hammer", {Theme::ink(), Theme::background()},
                                         [&store] {
                                             store.updateSelectedWall([](Wall& w) {
                                                 // Tests the wall's value at the time of the click,
                                                 // not the one the button was drawn with. Switching
                                                 // off clears the field instead of storing false, so
                                                 // this button leaves either true or no value.
                                                 if (w.existing == true) {
                                                     w.existing.reset();
                                                 } else {
                                                     w.existing = true;
                                                 }
                                             });
                                         },
                                         inspector);
        toggle->setObjectName(QStringLiteral("mur-existant"));
        toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        column->addWidget(toggle);
    }
    return inspector;
}

} // namespace tavrelo
