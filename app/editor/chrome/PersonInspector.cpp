/*
 * Builds the panel for a selected person: a header, action squares, an activity menu and one
 * button that starts or ends the drawing of a path. Texts and the state of the path button are set
 * from the arguments when the panel is built. The callbacks keep a reference to the store, which
 * must outlive the panel, and they edit the person selected when they run.
 */
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "chrome/ChromeHost.hpp"
#include "chrome/InspectorControls.hpp"
#include "chrome/InspectorLayout.hpp"
#include "chrome/Inspectors.hpp"
#include "core/Enum.hpp"
#include "people/PersonLook.hpp"
#include "store/EditorStore.hpp"
#include "ui/SquareButton.hpp"

namespace tavrelo {
namespace {

QString text(const char* french) { return QCoreApplication::translate("PersonInspector", french); }

} // namespace

// The switch has no default, so a compiler that checks enum switches can warn when an activity is
// added. A value outside the enum falls through to an empty string.
QString activityName(PersonActivity activity) {
    switch (activity) {
    case PersonActivity::stand: return text("Immobile");
    case PersonActivity::walk: return text("Marche");
    case PersonActivity::play: return text("Joue");
    }
    return {};
}

QWidget* personInspector(EditorStore& store, ChromeHost& host, const Person& person, bool isEditingPath,
                         QWidget* parent) {
    auto* inspector = new QWidget(parent);
    inspector->setObjectName(QStringLiteral("inspecteur-personnage"));
    const PersonLook look = resolvedLook(person);
    QVBoxLayout* column = inspectorColumn(
        inspector, inspectorHeader(catalogNameOrId(store, look.names, look.id), activityName(person.activity)),
        {inspectorSquare("rotate.right", text("Tourner"), QString(),
                         [&store] {
                             // Turns by an eighth of a circle on each click; the test expects 330
                             // to become 15 and -90 to become -45.
                             store.editSelectedPerson([](Person& p) { p.rotation = turnedDegrees(p.rotation, 45); });
                         }),
         duplicateButton(store, host), deleteButton(store)});

    QHBoxLayout* row = addRow(column);
    auto* activity = new MenuPill("figure.walk", activityName(person.activity), inspector);
    activity->setObjectName(QStringLiteral("activite"));
    for (const PersonActivity choice : allCases<PersonActivity>()) {
        // The choice is captured by value because the callback runs long after the loop variable
        // is gone.
        activity->addItem(activityName(choice),
                          [&store, choice] { store.editSelectedPerson([choice](Person& p) { p.activity = choice; }); });
    }
    row->addWidget(activity);
    CapsuleButton* path = nullptr;
    if (isEditingPath) {
        path = new CapsuleButton(text("Terminer le trajet"), "checkmark", {Theme::white(), Theme::accent()},
                                 [&store] { store.setPathEditing(std::nullopt); }, inspector);
    } else {
        // Copies the id, since the person reference may no longer be valid at the time of the
        // click.
        path = new CapsuleButton(text("Tracer son trajet"), "point.topleft.down.to.point.bottomright.curvepath",
                                 {Theme::ink(), Theme::background()},
                                 [&store, id = person.id] {
                                     // With no person selected there is no path to empty, so path
                                     // editing must not start either.
                                     if (!store.selectedPerson()) return;
                                     // The old path goes as soon as drawing starts, before a first
                                     // step is placed. This edit is one undo step, so a single
                                     // undo brings the path back.
                                     store.editSelectedPerson([](Person& p) { p.path.clear(); });
                                     store.setPathEditing(id);
                                 },
                                 inspector);
    }
    // Both states of the button share this name, so a lookup finds it whether it starts or ends
    // the path.
    path->setObjectName(QStringLiteral("tracer-trajet"));
    row->addWidget(path);
    row->addStretch(1);
    column->addWidget(captionHint(
        isEditingPath ? text("Touchez le plan pour poser les étapes du trajet, l'une après l'autre.")
                      : text("Dans la vue 3D, le personnage marche sur son trajet, aller et retour, ou joue en courant "
                             "en rond."),
        inspector));
    return inspector;
}

} // namespace tavrelo
