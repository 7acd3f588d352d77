/*
 * Builds the inspector of one piece of furniture: a header with its action squares, three size
 * tiles and a row of group buttons. Labels and figures are read from the given piece while the
 * widget is built. The handlers act on the store's selection instead, so the piece passed in has
 * to be the selected one. They hold the store by reference, and it must outlive the widget.
 */
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "chrome/ChromeHost.hpp"
#include "chrome/InspectorControls.hpp"
#include "chrome/InspectorLayout.hpp"
#include "chrome/Inspectors.hpp"
#include "chrome/PresetText.hpp"
#include "store/EditorStore.hpp"
#include "ui/Formatters.hpp"
#include "ui/SquareButton.hpp"

namespace tavrelo {
namespace {

// The context has to match the one in QT_TRANSLATE_NOOP below, or the lookup finds nothing and
// returns the French source.
QString text(const char* french) { return QCoreApplication::translate("FurnitureInspector", french); }

struct SizeField {
    const char* caption;
    const char* title;
    const char* identifier;
    // A pointer to member lets one loop read and write all three sizes.
    double Furniture::*field;
    // The limits are in metres, although the prompt takes centimetres.
    double lowest;
    double highest;
};

constexpr SizeField sizeFields[] = {
    {QT_TRANSLATE_NOOP("FurnitureInspector", "Largeur"), QT_TRANSLATE_NOOP("FurnitureInspector", "Largeur (cm)"),
     "meuble-largeur", &Furniture::width, 0.05, 20},
    {QT_TRANSLATE_NOOP("FurnitureInspector", "Profondeur"), QT_TRANSLATE_NOOP("FurnitureInspector", "Profondeur (cm)"),
     "meuble-profondeur", &Furniture::depth, 0.05, 20},
    {QT_TRANSLATE_NOOP("FurnitureInspector", "Hauteur"), QT_TRANSLATE_NOOP("FurnitureInspector", "Hauteur (cm)"),
     "meuble-hauteur", &Furniture::height, 0.01, 6},
};

CapsuleButton* capsule(const ButtonLabel& label, const char* identifier, std::function<void()> action, QWidget* parent) {
    auto* button = new CapsuleButton(label.title, label.symbol, {Theme::ink(), Theme::background()}, std::move(action),
                                     parent);
    button->setObjectName(QString::fromLatin1(identifier));
    return button;
}

} // namespace

// fmod keeps the sign of the sum, so the result lies strictly between -360 and 360: 330 + 45 gives
// 15, while -90 + 45 gives -45.
double turnedDegrees(double rotation, double degrees) { return std::fmod(rotation + degrees, 360.0); }

QString furnitureTitle(const EditorStore& store, const Furniture& furniture) {
    const auto item = store.catalogItem(furniture.item);
    // A project can name an item that no loaded catalogue holds; the piece then gets the generic
    // title.
    if (!item) return text("Objet");
    return catalogNameOrId(store, item->names, item->id);
}

ButtonLabel groupButtonLabel(const Furniture& furniture) {
    return {furniture.group ? text("Modifier le groupe") : text("Grouper"), "square.on.square.dashed"};
}

ButtonLabel ungroupButtonLabel() { return {text("Dégrouper"), "square.slash"}; }

QWidget* furnitureInspector(EditorStore& store, ChromeHost& host, const QString& title, const Furniture& furniture,
                            QWidget* parent) {
    auto* inspector = new QWidget(parent);
    inspector->setObjectName(QStringLiteral("inspecteur-meuble"));
    QVBoxLayout* column = inspectorColumn(
        inspector, inspectorHeader(title, text("Glissez pour déplacer, deux touchers pour un quart de tour")),
        {inspectorSquare("rotate.right", text("Tourner"), QStringLiteral("tourner-meuble"),
                         [&store] { store.rotateSelection(45); }),
         duplicateButton(store, host), deleteButton(store)});

    QHBoxLayout* sizes = addRow(column, 10);
    sizes->setAlignment(Qt::AlignTop);
    for (const SizeField& size : sizeFields) {
        const double meters = furniture.*(size.field);
        sizes->addWidget(promptTile(host, text(size.caption), formatCentimeters(meters),
                                    QString::fromLatin1(size.identifier), centimetreText(meters),
                                    numberPrompt(text(size.title),
                                                 [&store, size](double v) {
                                                     // Centimetres become metres before the clamp: 5000
                                                     // typed as a width gives 50, stored as 20, and 2
                                                     // gives 0.02, stored as 0.05.
                                                     const double value =
                                                         std::clamp(v / 100, size.lowest, size.highest);
                                                     store.editSelectedFurniture(
                                                         [&](Furniture& f) { f.*(size.field) = value; });
                                                 })),
                         1);
    }

    QHBoxLayout* group = addRow(column);
    group->addWidget(capsule(groupButtonLabel(furniture), "grouper", [&store] { store.startGroupEditing(); }, inspector));
    // A piece outside a group gets no ungroup button at all, rather than a disabled one.
    if (furniture.group) {
        group->addWidget(capsule(ungroupButtonLabel(), "degrouper", [&store] { store.ungroupSelection(); }, inspector));
    }
    // The stretch takes the spare width, keeping the capsules at the left.
    group->addStretch(1);
    return inspector;
}

} // namespace tavrelo
