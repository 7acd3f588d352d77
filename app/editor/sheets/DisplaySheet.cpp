/*
 * Builds a form of check boxes that edit the display options held by the store. Each box is kept
 * with a function that reads its option, while its toggled signal runs a matching function that
 * writes it. A press goes from the box to the store, and the store's optionsChanged signal brings
 * the values back to all the boxes through refresh(). The store therefore holds the state, and the
 * boxes only mirror it.
 */
#include "sheets/DisplaySheet.hpp"

#include <QCoreApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "store/DisplayOptions.hpp"
#include "sheets/SheetForm.hpp"
#include "store/EditorStore.hpp"
#include "ui/SheetChrome.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

namespace {

// Describes a switch bound directly to a bool option. The pointer to member lets one pair of read
// and write functions serve any such field; an option of another type needs its own pair through
// addSwitch.
struct Switch {
    const char* label;
    bool DisplayOptions::*field;
    const char* identifier; // empty: none
};

QLabel* note(const QString& text, QWidget* parent, bool header) {
    return header ? formHeader(text, parent) : formNote(text, parent);
}

} // namespace

DisplaySheet::DisplaySheet(EditorStore& store, std::function<void()> dismiss, QWidget* parent)
    : SheetChrome(QCoreApplication::translate("DisplaySheet", "Affichage et aimant"), new QWidget, dismiss, parent), store_(store),
      dismiss_(std::move(dismiss)) {
    QVBoxLayout* column = scrollingForm(*this, {16, 4, 16, 16}, 6);
    QWidget* page = column->parentWidget();

    const auto addSwitch = [&](const QString& label, const char* identifier, std::function<bool(const DisplayOptions&)> read,
                               std::function<void(DisplayOptions&, bool)> write) {
        auto* box = new QCheckBox(label, page);
        if (identifier && *identifier) box->setObjectName(QString::fromLatin1(identifier));
        connect(box, &QCheckBox::toggled, this, [this, write](bool on) {
            // Works on a copy of the store's current options, so a press changes its own field and
            // carries the others over, including those changed elsewhere since the sheet opened.
            DisplayOptions options = store_.options();
            write(options, on);
            store_.setOptions(options);
        });
        column->addWidget(box);
        // Registers the box for refresh() and toggle(); a box left out of this list would not
        // follow changes made in the store.
        toggles_.emplace_back(box, std::move(read));
    };
    const auto addPlain = [&](const Switch& entry) {
        // The label is translated here, at run time; QT_TR_NOOP in the entries only marks the text
        // for extraction.
        addSwitch(tr(entry.label), entry.identifier,
                  [field = entry.field](const DisplayOptions& options) { return options.*field; },
                  [field = entry.field](DisplayOptions& options, bool on) { options.*field = on; });
    };

    column->addWidget(note(tr("Sur le plan"), page, true));
    for (const Switch& entry : {Switch{QT_TR_NOOP("Nom des pièces"), &DisplayOptions::roomNames, ""},
                                Switch{QT_TR_NOOP("Surface des pièces"), &DisplayOptions::roomAreas, ""},
                                Switch{QT_TR_NOOP("Longueur des murs"), &DisplayOptions::wallLengths, "option-longueurs"},
                                Switch{QT_TR_NOOP("Cotes extérieures"), &DisplayOptions::outerDimensions, ""},
                                Switch{QT_TR_NOOP("Meubles et objets"), &DisplayOptions::furniture, ""},
                                Switch{QT_TR_NOOP("Plan de référence"), &DisplayOptions::reference, ""},
                                Switch{QT_TR_NOOP("Grille"), &DisplayOptions::grid, ""},
                                Switch{QT_TR_NOOP("Niveau du dessous en filigrane"), &DisplayOptions::levelBelow, ""}})
        addPlain(entry);

    column->addSpacing(14);
    // On while unset; a press stores true or false and never goes back to unset.
    addSwitch(tr("Rendu 3D réaliste"), "option-realiste",
              [](const DisplayOptions& options) { return options.realisticRender.value_or(true); },
              [](DisplayOptions& options, bool on) { options.realisticRender = on; });
    column->addWidget(note(tr("Matières, ombres et reflets dans la vue 3D. Désactivez-le pour une maquette plus rapide "
                              "sur un grand projet."),
                           page, false));

    column->addWidget(note(tr("Déplacements"), page, true));
    addPlain({QT_TR_NOOP("Aimant"), &DisplayOptions::magnetism, "option-aimant"});
    addPlain({QT_TR_NOOP("Verrouiller les murs"), &DisplayOptions::wallsLocked, "option-verrou"});
    column->addWidget(note(tr("L'aimant aligne sur les autres angles et sur la grille de 10 cm. Murs verrouillés, on ne "
                              "déplace plus que les meubles."),
                           page, false));

    column->addWidget(note(tr("Vue 3D"), page, true));
    addPlain({QT_TR_NOOP("Vue intérieure (niveau coupé à 1,30 m)"), &DisplayOptions::interior, ""});
    addPlain({QT_TR_NOOP("Toit"), &DisplayOptions::roof, ""});
    column->addStretch(1);

    // The sheet is the receiver, so Qt drops the connection when it is destroyed, even if the
    // store lives on.
    connect(&store_, &EditorStore::optionsChanged, this, &DisplaySheet::refresh);
    // Gives the boxes their first values, since a new QCheckBox starts unchecked. It has to follow
    // the last switch added, or later ones would stay unchecked until the next change.
    refresh();
}

QCheckBox* DisplaySheet::toggle(const QString& label) const {
    // Compares with the text shown on the box, so the label must be given in its translated form.
    // The first match wins, and an unknown label gives null.
    for (const auto& [box, read] : toggles_)
        if (box->text() == label) return box;
    return nullptr;
}

void DisplaySheet::refresh() {
    const DisplayOptions& options = store_.options();
    for (const auto& [box, read] : toggles_) {
        // Without the blocker, setChecked would emit toggled and write to the store again in the
        // middle of a refresh. It also keeps an unset realisticRender unset: the box shows it as
        // on, but nothing is stored until the user presses it.
        const QSignalBlocker quiet(box);
        box->setChecked(read(options));
    }
}

} // namespace tavrelo
