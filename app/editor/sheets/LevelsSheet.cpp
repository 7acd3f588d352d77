/*
 * Builds one scrolling form for the storeys, the façade and the roof, and keeps it in step with
 * the store. Controls do not update each other: a handler passes the change to the store, whose
 * signals call refresh, which writes the project's state back into the widgets. Storey rows are
 * rebuilt only when the project or its list of level ids changes, and are otherwise updated in
 * place so that a name being typed survives. Roof handlers for single settings go through
 * changeRoof, which copies the whole roof, alters it and hands it back. Widgets that would report
 * a value set by refresh as a user's change are silenced while it is written.
 */
#include "sheets/LevelsSheet.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "catalog/Facade.hpp"
#include "core/Localization.hpp"
#include "document/Project.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/WallQueries.hpp"
#include "library/PaintedButton.hpp"
#include "sheets/SheetForm.hpp"
#include "store/EditorStore.hpp"
#include "ui/Formatters.hpp"
#include "ui/OneLineField.hpp"
#include "ui/ShownText.hpp"
#include "ui/StepperRow.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

namespace {

QLabel* sectionText(const QString& text, QWidget* parent, bool header) {
    return header ? formHeader(text, parent) : formNote(text, parent);
}

// An entry with no usable name in this language is shown by its id, so the row is not left blank.
QString tableName(const LocalizedNames& names, const std::string& id, const std::string& language) {
    return QString::fromStdString(Localization::localizedName(names, language).value_or(id));
}

// Callers fill the picker and store an id as each row's data, which choose later searches for. The
// identifier becomes the object name that picker() looks up.
QComboBox* makePicker(const QString& title, const QString& identifier, QWidget* parent, QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(title, parent), 1);
    auto* picker = new QComboBox(parent);
    picker->setObjectName(identifier);
    picker->setAccessibleName(title);
    row->addWidget(picker);
    column->addLayout(row);
    return picker;
}

// Shows the value's row, or none when no row carries it.
void choose(QComboBox* picker, const QString& value) {
    const QSignalBlocker quiet(picker);
    // findData returns -1 for an unknown value, and index -1 clears the shown choice. The handlers
    // listen to activated, which Qt emits for a user's choice and not for this call.
    picker->setCurrentIndex(picker->findData(value));
}

// Cuts towards zero rather than rounding: 30.9 gives "30". The range check comes first because
// casting a double that does not fit in long long is undefined.
QString wholeNumber(double value) {
    if (std::isfinite(value) && std::fabs(value) < 9.0e18) return QString::number(static_cast<long long>(std::trunc(value)));
    return QString::number(value, 'g', 17);
}

} // namespace

// The starting point whenever a roof setting is changed in a project without a roof. Nothing is
// stored until the result reaches editRoof.
Roof defaultRoof() { return Roof::init(RoofKind::gable, 30, 0.4); }

// Gives four values whatever the roof holds: missing ones read 30 and extra ones are ignored, so
// {45, 0} becomes 45, 0, 30, 30.
std::array<double, 4> shownSides(const Roof& roof) {
    std::array<double, 4> sides{30, 30, 30, 30};
    if (roof.sides)
        for (size_t index = 0; index < 4 && index < roof.sides->size(); ++index) sides[index] = (*roof.sides)[index];
    return sides;
}

// Works on its own copy of the roof. Unless exactly four sides are stored it starts from four 30s,
// so the result has four entries; the index must be 0 to 3, as it is not checked.
Roof withSide(Roof roof, int side, double value) {
    std::vector<double> sides = roof.sides && roof.sides->size() == 4 ? *roof.sides : std::vector<double>{30, 30, 30, 30};
    sides[size_t(side)] = value;
    roof.sides = sides;
    return roof;
}

QString pitchText(double degrees) { return wholeNumber(degrees) + QStringLiteral("°"); }

// No kind means no roof, and the empty result is what removes it. Otherwise the project's roof is
// kept and only its kind changes, so pitch, cover and the rest carry over from one kind to the
// next.
std::optional<Roof> roofOfKind(const Project& project, std::optional<RoofKind> kind) {
    if (!kind) return std::nullopt;
    Roof roof = project.roof.value_or(defaultRoof());
    // Sides need working out only on the way into custom. A roof that is already custom keeps the
    // ones the user set.
    if (*kind != RoofKind::custom || roof.kind == RoofKind::custom) {
        roof.kind = *kind;
        return roof;
    }
    // Becoming custom: the sides the roof had over the top storey's footprint.
    double width = 10;
    // A 10 by 8 footprint serves when there is no storey, or when the top one has no building box.
    double depth = 8;
    if (!project.levels.empty()) {
        if (const auto box = buildingBox(project.levels.back())) {
            width = box->max.x - box->min.x;
            depth = box->max.y - box->min.y;
        }
    }
    // Asked for before the kind is changed below, so the pitches are those of the former kind. Any
    // sides stored from an earlier custom roof are then overwritten.
    std::vector<double> sides = roof.sidePitches(width, depth);
    // Four zeros would leave a custom roof with no slope at all. Two opposite sides take the
    // roof's pitch instead: a pitch of 30 gives 30, 0, 30, 0, slopes to the north and south
    // between two gables.
    if (std::all_of(sides.begin(), sides.end(), [](double side) { return side == 0; }))
        sides = {roof.pitch, 0, roof.pitch, 0};
    roof.sides = sides;
    roof.kind = RoofKind::custom;
    return roof;
}

// Starts from the store's current roof at the moment of the change, not from what the widgets
// show, so settings the change does not touch are kept.
void LevelsSheet::changeRoof(EditorStore& store, const std::function<void(Roof&)>& change) {
    Roof roof = store.project().roof.value_or(defaultRoof());
    change(roof);
    store.editRoof(roof);
}

LevelsSheet::LevelsSheet(EditorStore& store, std::function<void()> dismiss, QWidget* parent)
    : SheetChrome(QCoreApplication::translate("LevelsSheet", "Étages et toit"), new QWidget, dismiss, parent),
      store_(store) {
    QVBoxLayout* column = scrollingForm(*this, {16, 4, 16, 16}, 6);
    QWidget* page = column->parentWidget();

    // The storey rows have a layout of their own, so rebuildLevels can empty it without disturbing
    // the button and sections below.
    levelColumn_ = new QVBoxLayout;
    levelColumn_->setSpacing(6);
    column->addLayout(levelColumn_);

    column->addSpacing(14);
    auto* add = new QPushButton(symbolIcon("plus", Theme::accent().resolved(), 16), tr("Ajouter un étage"), page);
    add->setObjectName(QStringLiteral("ajouter-etage"));
    connect(add, &QPushButton::clicked, this, [this] { store_.addLevel(); });
    column->addWidget(add);
    column->addWidget(sectionText(tr("Le nouvel étage reprend les murs porteurs du niveau du dessous. Posez un escalier "
                                     "depuis le catalogue, rubrique Structure."),
                                  page, false));
    buildFacade(column, page);
    buildRoof(column, page);
    column->addStretch(1);

    connect(&store_, &EditorStore::projectChanged, this, &LevelsSheet::refresh);
    connect(&store_, &EditorStore::levelIndexChanged, this, &LevelsSheet::refresh);
    // Has to come last: refresh writes to the façade and roof widgets, which exist only after the
    // two build calls.
    refresh();
}

// Replaces all storey rows with empty-headed ones; refresh then fills in names, areas and
// visibility. The call may come from a click on a button in these very rows, by way of deleteLevel
// and projectChanged.
void LevelsSheet::rebuildLevels() {
    // A name field losing its focus here hands what it holds to no project that opened meanwhile.
    clearLayoutLater(levelColumn_);
    // These entries point into the rows just discarded and must not be used again.
    levels_.clear();
    // Remembers whose levels the rows show, so commitName can tell a name typed for another
    // project.
    rowsProject_ = store_.project().id;
    QWidget* page = levelColumn_->parentWidget();
    const auto& levels = store_.project().levels;
    for (size_t index = 0; index < levels.size(); ++index) {
        // The handlers below capture this position, not the level's id. It stays right because
        // refresh rebuilds the rows as soon as a level is added, removed or moved.
        const int at = int(index);
        LevelRows rows{};
        rows.section = new QWidget(page);
        auto* layout = new QVBoxLayout(rows.section);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        rows.header = sectionText(QString(), rows.section, true);
        layout->addWidget(rows.header);
        rows.name = new QLineEdit(rows.section);
        rows.name->setPlaceholderText(tr("Nom du niveau"));
        rows.name->setAccessibleName(tr("Nom du niveau"));
        keepOnOneLine(rows.name);
        // A rename is one undo step: the name reaches the store when its editing ends (Return, the focus
        // leaving the field, the sheet closing), not at every keystroke.
        connect(rows.name, &QLineEdit::editingFinished, this,
                [this, field = rows.name, at] { commitName(*field, at); });
        layout->addWidget(rows.name);
        rows.ceiling = new StepperRow(tr("Hauteur sous plafond"), levels[index].ceilingHeight, {2, 5, 0.05},
                                      formatMeters, rows.section);
        connect(rows.ceiling, &StepperRow::stepped, this,
                [this, at](double value) { store_.setCeilingHeight(at, value); });
        layout->addWidget(rows.ceiling);
        auto* areaRow = new QHBoxLayout;
        areaRow->addWidget(new QLabel(tr("Surface"), rows.section), 1);
        rows.area = new QLabel(rows.section);
        areaRow->addWidget(rows.area);
        layout->addLayout(areaRow);
        rows.show = new QPushButton(tr("Afficher ce niveau"), rows.section);
        connect(rows.show, &QPushButton::clicked, this, [this, at] { store_.selectLevel(at); });
        layout->addWidget(rows.show);
        rows.remove = new QPushButton(tr("Supprimer ce niveau"), rows.section);
        QPalette red = rows.remove->palette();
        red.setColor(QPalette::ButtonText, Theme::red().resolved());
        rows.remove->setPalette(red);
        connect(rows.remove, &QPushButton::clicked, this, [this, at] { store_.deleteLevel(at); });
        layout->addWidget(rows.remove);
        levelColumn_->addWidget(rows.section);
        // A child created under a parent already on screen starts hidden, and rows are also
        // rebuilt while the sheet is open.
        rows.section->show();
        levels_.push_back(rows);
    }
}

// Hands a name over only if the user has typed in the field; setText from refresh clears Qt's
// modified flag, so untouched fields are skipped.
void LevelsSheet::commitName(QLineEdit& field, int index) {
    if (!field.isModified()) return;
    // Cleared before the store is called, because the rename can bring refresh back here and
    // refresh leaves modified fields alone. It also stops a second commit when Return is followed
    // by the loss of focus.
    field.setModified(false);
    if (store_.project().id != rowsProject_) return; // typed for a project no longer open
    store_.renameLevel(index, field.text().toStdString());
}

// Commits before the base class handles the event. Names already handed over are passed by, since
// their modified flag is down.
void LevelsSheet::hideEvent(QHideEvent* event) {
    // Closing the sheet ends the editing of a name, whichever way it closes.
    for (size_t index = 0; index < levels_.size(); ++index) commitName(*levels_[index].name, int(index));
    SheetChrome::hideEvent(event);
}

// Row texts are resolved once, in the catalogue language at the time the sheet is built; refresh
// changes only which row is chosen.
void LevelsSheet::buildFacade(QVBoxLayout* column, QWidget* page) {
    column->addWidget(sectionText(tr("Façade"), page, true));
    const std::string language = store_.catalogLanguageCode();
    ambiance_ = makePicker(tr("Ambiance"), QStringLiteral("ambiance"), page, column);
    ambiance_->addItem(tr("Personnalisée"), QString());
    for (const auto& entry : Facade::ambiances())
        ambiance_->addItem(tableName(entry.names, entry.id, language), QString::fromStdString(entry.id));
    // The row's id is searched again in the table because applyAmbiance takes the whole entry.
    // Changing the picker alone stores nothing.
    connect(ambiance_, &QComboBox::activated, this, [this](int row) {
        const std::string id = ambiance_->itemData(row).toString().toStdString();
        for (const auto& entry : Facade::ambiances()) {
            if (entry.id == id) {
                store_.applyAmbiance(entry);
                return;
            }
        }
        refresh(); // "Personnalisée" changes nothing: the picker goes back to what the project shows
    });
    shutters_ = makePicker(tr("Volets"), QStringLiteral("volets"), page, column);
    for (const auto& entry : Facade::shutterColors())
        shutters_->addItem(tableName(entry.names, entry.id, language), QString::fromStdString(entry.id));
    connect(shutters_, &QComboBox::activated, this,
            [this](int row) { store_.setShutters(shutters_->itemData(row).toString().toStdString()); });
    column->addWidget(sectionText(tr("L'ambiance règle d'un geste l'enduit des façades, la couverture du toit et les "
                                     "volets. Chacun se change ensuite à part : la peinture dans la fiche d'un mur, la "
                                     "couverture ci-dessous."),
                                  page, false));
}

// Everything that needs a roof sits inside roofRows_, so one call hides it all. The kind picker
// stays outside, as it is the way to get a roof back.
void LevelsSheet::buildRoof(QVBoxLayout* column, QWidget* page) {
    column->addWidget(sectionText(tr("Toit"), page, true));
    roofKind_ = makePicker(tr("Toit"), QStringLiteral("toit"), page, column);
    // The second text of each pair is the row's data: the handler parses it into a kind, and
    // refreshFacadeAndRoof finds the row by it.
    for (const auto& [label, value] : std::vector<std::pair<QString, QString>>{{tr("Aucun"), "none"},
                                                                             {tr("Toit plat"), "flat"},
                                                                             {tr("Deux pans"), "gable"},
                                                                             {tr("Quatre pans"), "hip"},
                                                                             {tr("Pans au choix"), "custom"}})
        roofKind_->addItem(label, value);
    // Goes through roofOfKind rather than changeRoof because this choice can also remove the roof,
    // which changeRoof cannot do.
    connect(roofKind_, &QComboBox::activated, this, [this](int row) {
        const auto kind = parseRoofKind(roofKind_->itemData(row).toString().toStdString());
        store_.editRoof(roofOfKind(store_.project(), kind));
    });

    roofRows_ = new QWidget(page);
    auto* rows = new QVBoxLayout(roofRows_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    // The 30 here, like the other starting values below, lasts only until refresh sets the roof's
    // own.
    pitch_ = new StepperRow(tr("Pente"), 30, {5, 60, 1}, pitchText, roofRows_);
    pitch_->setObjectName(QStringLiteral("pente"));
    connect(pitch_, &StepperRow::stepped, this,
            [this](double value) { changeRoof(store_, [value](Roof& roof) { roof.pitch = value; }); });
    rows->addWidget(pitch_);
    // The order is that of the roof's sides: 0 north, 1 east, 2 south, 3 west. The macro only
    // marks the texts for translation; tr looks them up when the switches are made.
    const char* sideLabels[] = {QT_TRANSLATE_NOOP("LevelsSheet", "Pan côté nord (haut du plan)"),
                                QT_TRANSLATE_NOOP("LevelsSheet", "Pan côté est (droite)"),
                                QT_TRANSLATE_NOOP("LevelsSheet", "Pan côté sud (bas du plan)"),
                                QT_TRANSLATE_NOOP("LevelsSheet", "Pan côté ouest (gauche)")};
    for (int side = 0; side < 4; ++side) {
        auto* toggle = new QCheckBox(tr(sideLabels[side]), roofRows_);
        toggle->setObjectName(QStringLiteral("pan-%1").arg(side));
        // A pitch of 0 stands for a gable on that side. Switching on takes the roof's general
        // pitch, but at least 5, the lowest value the stepper offers: 30 stays 30, while 2 becomes
        // 5.
        connect(toggle, &QCheckBox::toggled, this, [this, side](bool on) {
            changeRoof(store_, [side, on](Roof& roof) { roof = withSide(roof, side, on ? std::max(5.0, roof.pitch) : 0); });
        });
        rows->addWidget(toggle);
        auto* stepper = new StepperRow(tr("Pente"), 30, {5, 60, 1}, pitchText, roofRows_);
        // The range starts at 5, so stepping down cannot turn a slope into a gable; only the
        // switch does that.
        connect(stepper, &StepperRow::stepped, this, [this, side](double value) {
            changeRoof(store_, [side, value](Roof& roof) { roof = withSide(roof, side, value); });
        });
        rows->addWidget(stepper);
        sideSwitches_[size_t(side)] = toggle;
        sideSteppers_[size_t(side)] = stepper;
    }
    auto* coverColumn = new QVBoxLayout;
    cover_ = makePicker(tr("Couverture"), QStringLiteral("couverture"), roofRows_, coverColumn);
    const std::string language = store_.catalogLanguageCode();
    for (const auto& entry : Roof::covers())
        cover_->addItem(tableName(entry.names, entry.id, language), QString::fromStdString(entry.id));
    connect(cover_, &QComboBox::activated, this, [this](int row) {
        const std::string id = cover_->itemData(row).toString().toStdString();
        changeRoof(store_, [id](Roof& roof) { roof.cover = id; });
    });
    rows->addLayout(coverColumn);
    overhang_ = new StepperRow(tr("Débord"), 0.4, {0, 1.5, 0.1}, formatCentimeters, roofRows_);
    connect(overhang_, &StepperRow::stepped, this,
            [this](double value) { changeRoof(store_, [value](Roof& roof) { roof.overhang = value; }); });
    rows->addWidget(overhang_);
    attic_ = new QCheckBox(tr("Combles aménagés"), roofRows_);
    attic_->setObjectName(QStringLiteral("combles"));
    // toggled also fires when code changes the box, which is why refreshFacadeAndRoof blocks
    // signals around setChecked.
    connect(attic_, &QCheckBox::toggled, this,
            [this](bool on) { changeRoof(store_, [on](Roof& roof) { roof.attic = on; }); });
    rows->addWidget(attic_);
    kneeWall_ = new StepperRow(tr("Hauteur des murs bas"), 1.0, {0, 2.5, 0.1}, formatCentimeters, roofRows_);
    connect(kneeWall_, &StepperRow::stepped, this,
            [this](double value) { changeRoof(store_, [value](Roof& roof) { roof.kneeWall = value; }); });
    rows->addWidget(kneeWall_);
    // The stepper works in doubles while the roof holds a whole count, so the value is rounded
    // both for display and on its way into the roof.
    skylights_ = new StepperRow(tr("Fenêtres de toit"), 0, {0, 6, 1},
                                [](double value) { return QString::number(std::llround(value)); }, roofRows_);
    skylights_->setObjectName(QStringLiteral("fenetres-de-toit"));
    connect(skylights_, &StepperRow::stepped, this, [this](double value) {
        changeRoof(store_, [value](Roof& roof) { roof.skylights = std::llround(value); });
    });
    rows->addWidget(skylights_);
    column->addWidget(roofRows_);
    column->addWidget(sectionText(
        tr("Avec « Pans au choix », chaque côté de la maison porte un pan, avec sa pente, ou un pignon : un seul pan fait "
           "une monopente, deux pans opposés un toit à deux pentes, quatre pans une croupe. Avec des combles aménagés, le "
           "dernier niveau est sous le toit : ses murs s'arrêtent sous la pente, et le plan montre en pointillé la limite "
           "des 1,80 m de hauteur."),
        page, false));
}

void LevelsSheet::refresh() {
    const Project& project = store_.project();
    std::vector<std::string> ids;
    for (const Level& level : project.levels) ids.push_back(level.id.toString());
    // The ids are compared in order, so a reordering counts as a change too. The rebuild must
    // precede the loop below, which indexes project.levels by the rows' positions.
    if (ids != shownLevelIds_ || project.id != rowsProject_) {
        rebuildLevels();
        shownLevelIds_ = ids;
    }
    // The last remaining storey offers no delete button.
    const bool several = project.levels.size() > 1;
    for (size_t index = 0; index < levels_.size(); ++index) {
        const Level& level = project.levels[index];
        LevelRows& rows = levels_[index];
        const bool current = int(index) == store_.levelIndex();
        const QString name = QString::fromStdString(level.name); // the field edits the whole name
        const QString shown = shownText(level.name);
        rows.header->setText(current ? shown + QStringLiteral(" · ") + tr("affiché") : shown);
        // A name being typed stays as typed until it is handed over.
        if (rows.name->text() != name && !rows.name->isModified()) rows.name->setText(name);
        rows.ceiling->setValue(level.ceilingHeight);
        rows.area->setText(formatSquareMeters(totalRoomArea(level)));
        rows.show->setVisible(!current);
        rows.remove->setVisible(several);
    }
    refreshFacadeAndRoof();
}

void LevelsSheet::refreshFacadeAndRoof() {
    const Project& project = store_.project();
    const auto ambiance = Facade::currentAmbiance(project);
    // With no matching ambiance, the picker is asked for the empty id that "Personnalisée"
    // carries.
    choose(ambiance_, ambiance ? QString::fromStdString(ambiance->id) : QString());
    // A project that names no shutter colour is shown with this one; nothing is written to the
    // project.
    choose(shutters_, QString::fromStdString(project.shutters.value_or("lavender")));

    const auto& roof = project.roof;
    // The length is passed along, so the conversion does not depend on a terminating zero.
    choose(roofKind_, roof ? QString::fromLatin1(rawValue(roof->kind).data(), int(rawValue(roof->kind).size()))
                           : QStringLiteral("none"));
    roofRows_->setVisible(roof.has_value());
    // The roof widgets keep their old values from here on, unseen because their container is
    // hidden. They are set again once a roof exists.
    if (!roof) return;
    // One pitch for the whole roof makes sense only for these kinds: a custom roof has one for
    // each side, a flat roof none.
    const bool sloped = roof->kind == RoofKind::gable || roof->kind == RoofKind::hip;
    pitch_->setVisible(sloped);
    pitch_->setValue(roof->pitch);
    pitch_->valueLabel()->setText(pitchText(roof->pitch));
    const auto sides = shownSides(*roof);
    for (size_t side = 0; side < 4; ++side) {
        const bool custom = roof->kind == RoofKind::custom;
        const bool on = sides[side] > 0;
        sideSwitches_[side]->setVisible(custom);
        {
            // Without the blocker, checking the box would run its handler and edit the roof in the
            // middle of a refresh, for instance writing sides to a gable roof that has none
            // stored.
            const QSignalBlocker quiet(sideSwitches_[side]);
            sideSwitches_[side]->setChecked(on);
        }
        sideSteppers_[side]->setVisible(custom && on);
        sideSteppers_[side]->setValue(sides[side]);
        // The text is written from the roof's own angle, so it does not depend on how the stepper
        // treats a value such as 0, below its lowest step of 5.
        sideSteppers_[side]->valueLabel()->setText(pitchText(sides[side]));
    }
    choose(cover_, QString::fromStdString(roof->cover.value_or("brown")));
    overhang_->setValue(roof->overhang);
    const bool flat = roof->kind == RoofKind::flat;
    const bool attic = roof->attic.value_or(false);
    // Under a flat roof the attic switch is only hidden: the stored choice stays and shows again
    // when the kind changes back.
    attic_->setVisible(!flat);
    {
        const QSignalBlocker quiet(attic_);
        attic_->setChecked(attic);
    }
    kneeWall_->setVisible(!flat && attic);
    // Unset values are shown as 1 m and, below, as no skylight; the roof itself stays unset until
    // the user steps them.
    kneeWall_->setValue(roof->kneeWall.value_or(1.0));
    skylights_->setValue(double(roof->skylights.value_or(0)));
}

// This and the two lookups below search the whole sheet by object name and return null when
// nothing matches.
QComboBox* LevelsSheet::picker(const QString& identifier) const { return findChild<QComboBox*>(identifier); }

// Of the steppers made here, only "pente" and "fenetres-de-toit" have a name to be found by.
StepperRow* LevelsSheet::stepper(const QString& identifier) const { return findChild<StepperRow*>(identifier); }

// Finds "combles" and the four side switches, "pan-0" to "pan-3".
QCheckBox* LevelsSheet::toggle(const QString& identifier) const { return findChild<QCheckBox*>(identifier); }

} // namespace tavrelo
