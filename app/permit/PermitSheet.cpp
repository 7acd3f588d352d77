/*
 * Shows the permit form of the open project and keeps it in step with the store. An edit changes a
 * copy of the permit file and hands it to the store, whose projectChanged signal leads back to
 * refresh, which measures the surfaces, derives the verdict from them and the file, and rebuilds
 * the sections whose content changed. Exports and the PLU lookup keep their progress and failures
 * in the sheet, not in the project. Answers that come later check that the sheet still exists, and
 * a PLU answer is also checked against the project it was asked for.
 */
#include "PermitSheet.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "FormParts.hpp"
#include "NoticeEditor.hpp"
#include "PLUChatView.hpp"
#include "PermitServices.hpp"
#include "PermitTexts.hpp"
#include "permit/PermitVerdict.hpp"
#include "permit/RegulatorySurfaces.hpp"
#include "store/EditorStore.hpp"
#include "store/IdTokenSource.hpp"
#include "ui/Formatters.hpp"
#include "ui/Prompt.hpp"
#include "ui/SheetChrome.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"
#include "ui/UrlOpener.hpp"

namespace tavrelo {

namespace {

// The order is that of the rows in the nature box: buildForm adds the labels from this array, and
// the row index is used to look the kind up again. Row 3 is the pool, for instance. Rows and
// entries must stay aligned.
constexpr std::array<WorkKind, 6> workKinds{WorkKind::house, WorkKind::houseExtension, WorkKind::annex,
                                            WorkKind::pool,  WorkKind::fence,          WorkKind::facade};

// Writes a number in the user's locale with at most the given decimals, dropping zeros that carry
// nothing. With two digits and a decimal comma, 2.50 gives "2,50" and then "2,5", while 3 gives
// "3,00", then "3,", then "3".
QString numberText(double value, int maximumDigits) {
    QString text = QLocale().toString(value, 'f', maximumDigits);
    const QString point = QLocale().decimalPoint();
    // Zeros are cut only after a decimal point is found; without this test, 100 formatted with no
    // decimals would shrink to "1".
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(point)) text.chop(point.size());
    }
    return text;
}

// The unit serves as the placeholder, so it shows only while the field is empty. The object name
// is also the base of the name that withUnreadNote gives its note.
QLineEdit* numberField(const QString& unit, const QString& name) {
    auto* field = new QLineEdit;
    field->setPlaceholderText(unit);
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(110);
    if (!name.isEmpty()) field->setObjectName(name);
    return field;
}

// The field with "Ce nombre n'a pas pu être lu." under it while its text does not read.
QWidget* withUnreadNote(QLineEdit* field) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(field, 0, Qt::AlignRight);
    auto* note = new QLabel(unreadableNumberText());
    note->setObjectName(field->objectName() + QStringLiteral("-illisible"));
    note->setTextFormat(Qt::PlainText);
    note->setFont(textFont(TextStyle::footnote));
    QPalette red = note->palette();
    red.setColor(QPalette::WindowText, Theme::red().resolved());
    note->setPalette(red);
    note->hide();
    column->addWidget(note, 0, Qt::AlignRight);
    // An empty or blank field counts as not filled in yet, not as unreadable, so the note stays
    // hidden for it. The note is the context object of the connection, which therefore ends with
    // the note.
    QObject::connect(field, &QLineEdit::textChanged, note, [note](const QString& text) {
        note->setVisible(!text.trimmed().isEmpty() && !parseTypedNumber(text));
    });
    return box;
}

// Leaves equal text untouched because QLineEdit::setText moves the cursor to the end: a letter
// typed in the middle of an address returns here through refresh, and the cursor must stay where
// it was. Signals are blocked while the text is replaced, so listeners to textChanged are not
// called for it.
void setTextKeepingCursor(QLineEdit* field, const QString& text) {
    if (field->text() == text) return;
    const QSignalBlocker blocker(field);
    field->setText(text);
}

// Only converts the string; the fixed-width font itself is set in pieceRow.
QString monospacedCode(const std::string& code) { return QString::fromStdString(code); }

// A screen about a project left behind goes, back to the sheet, which follows the open project.
void popScreen(SheetChrome* frame, QWidget* screen) {
    // pop acts on the screen on show, so the given screen is compared with it first. Otherwise a
    // late signal from a covered or already closed screen could take away another one.
    if (frame->shownScreen() == screen) frame->pop();
}

} // namespace

// Trims spaces and tabs at both ends, then asks for at least six characters. "  Lyon " leaves 4
// and is refused, "  Lyon 3" leaves 6 and passes. This is a test of length only; whether the
// address exists is found out by the lookup.
bool isSearchableAddress(const std::string& address) {
    const QString text = QString::fromStdString(address);
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text[start] == ' ' || text[start] == '\t')) ++start;
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    // The length is counted in QString units, not in UTF-8 bytes, so a composed accented letter
    // counts as one.
    return end - start >= 6;
}

// Joins both lists through a set, which drops duplicates and sorts: servitudes B, A with
// prescriptions A, C give A, B, C. An entry published under both headings is thus shown once, and
// the order does not depend on how the server listed them.
std::vector<std::string> mergedConstraints(const PermitSite& site) {
    std::set<std::string> all(site.servitudes.begin(), site.servitudes.end());
    all.insert(site.prescriptions.begin(), site.prescriptions.end());
    return {all.begin(), all.end()}; // std::string compares by unsigned bytes: the code-point order of UTF-8
}

PermitSheet::PermitSheet(EditorStore& store, IdTokenSource& account, QWidget* parent)
    : PermitSheet(store, account, PermitServices::program(), parent) {}

// Builds the widgets once, empty of project data, then connects to the store and fills them with a
// first refresh. That refresh must come after buildForm, since it writes into the fields and
// sections made there.
PermitSheet::PermitSheet(EditorStore& store, IdTokenSource& account, PermitServices& services, QWidget* parent)
    : QWidget(parent), store_(store), account_(account), services_(services) {
    setObjectName(QStringLiteral("permit"));
    setWindowTitle(QStringLiteral("Dossier d'urbanisme"));
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(18);
    buildForm(column);
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(form);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroll);
    connect(&store_, &EditorStore::projectChanged, this, &PermitSheet::refresh);
    refresh();
}

PermitSheet::~PermitSheet() = default;

// Climbs the parent chain to the nearest SheetChrome and returns null when the sheet stands
// outside one. It is looked up at each use rather than kept, because a widget can be given another
// parent after construction.
SheetChrome* PermitSheet::chrome() const {
    for (QObject* up = parent(); up; up = up->parent()) {
        if (auto* chrome = qobject_cast<SheetChrome*>(up)) return chrome;
    }
    return nullptr;
}

// A project without a permit file reads as a default one for a house. Reading stores nothing; the
// file enters the project with the first write.
PermitFile PermitSheet::permit() const { return store_.project().permit.value_or(PermitFile::init(WorkKind::house)); }

// The one way the sheet changes the permit file: take a copy, change it, hand the whole file to
// the store. Starting from the current file keeps the fields that the change does not touch.
void PermitSheet::write(const std::function<void(PermitFile&)>& change) {
    PermitFile file = permit();
    change(file);
    store_.updatePermit(file);
}

void PermitSheet::buildForm(QVBoxLayout* column) {
    // Works.
    auto* works = new FormSection(QStringLiteral("Vos travaux"), {});
    nature_ = new QComboBox;
    nature_->setObjectName(QStringLiteral("permis-nature"));
    for (WorkKind kind : workKinds) nature_->addItem(workKindLabel(kind));
    // activated is emitted only for a choice made by the user, so setting the index in
    // refreshWorks never writes back.
    connect(nature_, &QComboBox::activated, this, [this](int index) {
        write([&](PermitFile& file) { file.kind = workKinds[std::size_t(index)]; });
    });
    works->addRow(labelledRow(QStringLiteral("Nature"), nature_));
    urbanZone_ = new QCheckBox(QStringLiteral("Terrain en zone urbaine d'un PLU"));
    urbanZone_->setObjectName(QStringLiteral("permis-zone-urbaine"));
    // toggled also fires when the code calls setChecked, unlike the signals used for the box above
    // and the text fields below. This is why refreshWorks must block the signals of both check
    // boxes.
    connect(urbanZone_, &QCheckBox::toggled, this,
            [this](bool on) { write([&](PermitFile& file) { file.urbanZone = on; }); });
    works->addRow(urbanZone_);
    protectedSector_ = new QCheckBox(QStringLiteral("Secteur protégé"));
    protectedSector_->setObjectName(QStringLiteral("permis-secteur-protege"));
    connect(protectedSector_, &QCheckBox::toggled, this,
            [this](bool on) { write([&](PermitFile& file) { file.protectedSector = on; }); });
    works->addRow(protectedSector_);
    existingArea_ = numberField(QStringLiteral("m²"), QStringLiteral("permis-existant"));
    // textEdited reports typing only, so values put in by refresh are not written again. Text that
    // does not read as a number is not stored: the file keeps the last readable value while the
    // note under the field appears.
    connect(existingArea_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const auto value = parseTypedNumber(text))
            write([&](PermitFile& file) { file.existingFloorArea = *value; });
    });
    existingRow_ =
        labelledRow(QStringLiteral("Surface de plancher existante"), withUnreadNote(existingArea_));
    works->addRow(existingRow_);
    poolHeight_ = numberField(QStringLiteral("m"), QStringLiteral("permis-abri"));
    connect(poolHeight_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const auto value = parseTypedNumber(text))
            write([&](PermitFile& file) { file.poolCoverHeight = *value; });
    });
    poolRow_ = labelledRow(QStringLiteral("Hauteur de l'abri (0 sans abri)"), withUnreadNote(poolHeight_));
    works->addRow(poolRow_);
    column->addWidget(works);

    // Plot.
    auto* plot = new FormSection(QStringLiteral("Terrain"), {});
    // Kept because refreshPlot adds the failure line of the lookup to this section and removes it
    // again.
    plot_ = plot;
    address_ = new QLineEdit;
    address_->setObjectName(QStringLiteral("permis-adresse"));
    address_->setPlaceholderText(QStringLiteral("Adresse du terrain"));
    connect(address_, &QLineEdit::textEdited, this, [this](const QString& text) {
        write([&](PermitFile& file) { file.address = text.toStdString(); });
    });
    plot->addRow(address_);
    parcel_ = new QLineEdit;
    parcel_->setObjectName(QStringLiteral("permis-parcelle"));
    parcel_->setPlaceholderText(QStringLiteral("Références cadastrales (section et numéro)"));
    connect(parcel_, &QLineEdit::textEdited, this, [this](const QString& text) {
        write([&](PermitFile& file) { file.parcel = text.toStdString(); });
    });
    plot->addRow(parcel_);
    auto* findRow = new QWidget;
    auto* findLine = new QHBoxLayout(findRow);
    findLine->setContentsMargins(0, 0, 0, 0);
    findButton_ = new QPushButton;
    findButton_->setObjectName(QStringLiteral("permis-trouver-plu"));
    findButton_->setIcon(symbolIcon("map", Theme::accent().resolved(), 16));
    connect(findButton_, &QPushButton::clicked, this, &PermitSheet::findPLU);
    findLine->addWidget(findButton_);
    findLine->addStretch(1);
    findProgress_ = new QProgressBar;
    // A range from 0 to 0 makes Qt show a busy bar without a percentage, as the length of the
    // lookup is unknown.
    findProgress_->setRange(0, 0);
    findProgress_->setFixedWidth(60);
    findProgress_->setTextVisible(false);
    findLine->addWidget(findProgress_);
    plot->addRow(findRow);
    column->addWidget(plot);

    site_ = new FormSection(QStringLiteral("Plan local d'urbanisme"),
                            QStringLiteral("Source : Géoportail de l'urbanisme (IGN). Les zones et servitudes sont celles "
                                           "publiées par la commune ; le service urbanisme de la mairie fait foi."));
    column->addWidget(site_);
    surfaces_ = new FormSection(QStringLiteral("Surfaces estimées d'après le plan"),
                                QStringLiteral("Plancher : pièces closes et couvertes de plus de 1,80 m de haut, mesurées "
                                               "à l'intérieur des murs, hors garage."));
    column->addWidget(surfaces_);
    verdict_ = new FormSection(QStringLiteral("Démarche"), {});
    column->addWidget(verdict_);
    pieces_ = new FormSection(
        QStringLiteral("Pièces à fournir"),
        QStringLiteral("Fidrel3D prépare les pièces, mais ne garantit pas l'accord de la mairie : le plan local "
                       "d'urbanisme de votre commune peut imposer d'autres règles. Règles nationales relevées sur "
                       "service-public.fr en novembre 2026."));
    column->addWidget(pieces_);
}

// Runs after each project change and after each change of the sheet's own export state. The input
// fields are updated every time; the four sections below them are compared with what was last
// shown. The surfaces are measured before the verdict because the verdict is derived from them.
void PermitSheet::refresh() {
    const PermitFile file = permit();
    refreshWorks(file);
    refreshPlot(file);
    const SurfaceMeasure measure = currentSurfaces();
    const PermitVerdict verdict = permitVerdict(measure, file);
    // Each section is laid out again only when what it shows changed: laying out text is most of a redraw.
    Shown shown{file.site, measure.surfaces, verdict, isSearchableAddress(file.address), isLocating_, failure_, exported_};
    // shown_ is empty until the first pass, so that pass builds every section.
    if (!shown_ || shown_->site != shown.site) rebuildSite(file);
    if (!shown_ || shown_->surfaces != shown.surfaces) rebuildSurfaces(measure.surfaces);
    if (!shown_ || shown_->verdict != shown.verdict) rebuildVerdict(verdict);
    // The piece rows depend on more than the verdict: the situation button needs a searchable
    // address and no search under way, and failures and the share row sit among the pieces. The
    // address enters only as yes or no, so typing rebuilds the rows when the text crosses six
    // characters, not at each key. Anything new that pieceRow or rebuildPieces shows must join
    // Shown and this test, or the rows will go stale.
    if (!shown_ || shown_->verdict != shown.verdict || shown_->searchable != shown.searchable ||
        shown_->locating != shown.locating || shown_->failure != shown.failure || shown_->exported != shown.exported) {
        rebuildPieces(verdict);
    }
    // Stored last, since the comparisons above need the previous state.
    shown_ = std::move(shown);
}

SurfaceMeasure PermitSheet::currentSurfaces() {
    // The surfaces depend on the storeys and the outdoor zones only: a change of the permit file, the sheet's
    // usual change, reuses the last measure, and any other change measures again.
    const Project& project = store_.project();
    // The levels and zones are compared by value with the copies stored beside the measure, so
    // opening another project or undoing an edit is noticed without a separate signal. If
    // measureSurfaces comes to read another part of the project, that part must be added to the
    // comparison and to Measured.
    if (!measured_ || measured_->levels != project.levels || measured_->zones != project.zones) {
        measured_ = Measured{project.levels, project.zones, measureSurfaces(project)};
    }
    return measured_->measure;
}

// Copies the file into the controls of the first section without letting them write it back.
void PermitSheet::refreshWorks(const PermitFile& file) {
    {
        const QSignalBlocker blocker(nature_);
        nature_->setCurrentIndex(int(std::find(workKinds.begin(), workKinds.end(), file.kind) - workKinds.begin()));
    }
    {
        // setChecked emits toggled when the state changes, and the handler would then write to the
        // store in the middle of a refresh.
        const QSignalBlocker blocker(urbanZone_);
        urbanZone_->setChecked(file.urbanZone);
    }
    {
        const QSignalBlocker blocker(protectedSector_);
        protectedSector_->setChecked(file.protectedSector);
    }
    // Hiding a row keeps its value in the file, so switching from pool to house and back finds the
    // same cover height again.
    existingRow_->setVisible(file.kind == WorkKind::houseExtension);
    poolRow_->setVisible(file.kind == WorkKind::pool);
    // A field being typed in keeps what is typed; the others show the stored value.
    if (!existingArea_->hasFocus()) setTextKeepingCursor(existingArea_, numberText(file.existingFloorArea, 1));
    if (!poolHeight_->hasFocus()) setTextKeepingCursor(poolHeight_, numberText(file.poolCoverHeight, 2));
}

// Also called alone by findPLU, because the progress and failure of the lookup are not part of
// Shown and concern this section only.
void PermitSheet::refreshPlot(const PermitFile& file) {
    // Needs no focus test, unlike the number fields: the address is stored exactly as typed, so it
    // comes back equal and is left alone. A number would come back reformatted, "2,50" as "2,5",
    // under the user's hands.
    setTextKeepingCursor(address_, QString::fromStdString(file.address));
    setTextKeepingCursor(parcel_, QString::fromStdString(file.parcel));
    findButton_->setText(file.site ? QStringLiteral("Mettre à jour le PLU du terrain")
                                   : QStringLiteral("Trouver le PLU du terrain"));
    findButton_->setEnabled(!isFindingPLU_ && isSearchableAddress(file.address));
    findProgress_->setVisible(isFindingPLU_);
    // The previous failure line goes on every pass and a new one is added only if a failure still
    // stands, so there is never more than one. The pointer is cleared so that the next pass does
    // not retire the same line twice.
    retire(pluFailureLine_);
    pluFailureLine_ = nullptr;
    if (pluFailure_) {
        pluFailureLine_ = noticeLine(*pluFailure_, "exclamationmark.triangle", true, QStringLiteral("permis-plu-echec"));
        plot_->addRow(pluFailureLine_);
    }
}

// Hidden until a lookup has stored a site. Most fields of the site are optional, and a missing one
// leaves out its row, except the planning document, which has a text for each case.
void PermitSheet::rebuildSite(const PermitFile& file) {
    site_->clearRows();
    site_->setVisible(file.site.has_value());
    if (!file.site) return;
    const PermitSite& site = *file.site;
    if (site.address) site_->addRow(labelledRow(QStringLiteral("Adresse retrouvée"), QString::fromStdString(*site.address)));
    if (site.commune) site_->addRow(labelledRow(QStringLiteral("Commune"), QString::fromStdString(*site.commune)));
    // The order decides: a named document wins over the national rules flag, and only a site with
    // neither is said to have no published document.
    const QString document = site.document ? QString::fromStdString(*site.document)
                             : site.rnu    ? QStringLiteral("Règlement national d'urbanisme")
                                           : QStringLiteral("Aucun document publié");
    site_->addRow(labelledRow(QStringLiteral("Document d'urbanisme"), document));
    if (site.zone) {
        auto* block = new QWidget;
        auto* lines = new QVBoxLayout(block);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(4);
        lines->addWidget(labelledRow(QStringLiteral("Zone"), QString::fromStdString(*site.zone), QStringLiteral("permis-zone")));
        // The label is shown only when it adds something: zone "UB" with label "UB" gives a single
        // line.
        if (site.zoneLabel && !site.zoneLabel->empty() && *site.zoneLabel != *site.zone) {
            lines->addWidget(textLine(QString::fromStdString(*site.zoneLabel), pixelSize(TextStyle::caption), true));
        }
        site_->addRow(block);
    }
    if (site.protectedSector) {
        site_->addRow(noticeLine(QStringLiteral("Secteur protégé : l'architecte des Bâtiments de France donnera son "
                                                "avis, et l'instruction dure un mois de plus."),
                                 "building.columns", false));
    }
    const std::vector<std::string> constraints = mergedConstraints(site);
    if (!constraints.empty()) {
        auto* block = new QWidget;
        block->setObjectName(QStringLiteral("permis-servitudes"));
        auto* lines = new QVBoxLayout(block);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(3);
        lines->addWidget(textLine(QStringLiteral("Servitudes et prescriptions"), pixelSize(TextStyle::subheadline), false));
        for (const std::string& entry : constraints) {
            lines->addWidget(textLine(QStringLiteral("· ") + QString::fromStdString(entry), pixelSize(TextStyle::caption), true));
        }
        site_->addRow(block);
    }
    if (site.rulesURL) {
        // The address comes from the lookup, so it is parsed strictly, where malformed text gives
        // an invalid URL instead of being corrected. It becomes a button only if isWebAddress
        // accepts it; otherwise the row is left out.
        const QUrl rules(QString::fromStdString(*site.rulesURL), QUrl::StrictMode);
        if (isWebAddress(rules)) {
            auto* link = new QPushButton(symbolIcon("doc.text", Theme::accent().resolved(), 16),
                                         QStringLiteral("Règlement du PLU (PDF)"));
            link->setObjectName(QStringLiteral("permis-reglement"));
            link->setFlat(true);
            // The URL is captured by value because the local one is gone by the time of the click.
            connect(link, &QPushButton::clicked, this, [rules] { openWebAddress(rules); });
            site_->addRow(link);
        }
    }
    auto* chat = new QPushButton(symbolIcon("bubble.left.and.text.bubble.right", Theme::accent().resolved(), 16),
                                 QStringLiteral("Poser une question sur le PLU"));
    chat->setObjectName(QStringLiteral("permis-question-plu"));
    chat->setFlat(true);
    // The button exists only inside this section, thus only with a site, which openChat requires.
    connect(chat, &QPushButton::clicked, this, &PermitSheet::openChat);
    site_->addRow(chat);
}

// Floor area and footprint are shown even when they are zero, while the pool row appears only for
// a plan that has a basin.
void PermitSheet::rebuildSurfaces(const RegulatorySurfaces& surfaces) {
    surfaces_->clearRows();
    surfaces_->addRow(labelledRow(QStringLiteral("Surface de plancher"), formatSquareMeters(surfaces.floorArea),
                                  QStringLiteral("permis-plancher")));
    surfaces_->addRow(labelledRow(QStringLiteral("Emprise au sol"), formatSquareMeters(surfaces.footprint),
                                  QStringLiteral("permis-emprise")));
    if (surfaces.poolArea > 0) {
        surfaces_->addRow(labelledRow(QStringLiteral("Bassin de piscine"), formatSquareMeters(surfaces.poolArea),
                                      QStringLiteral("permis-bassin")));
    }
}

// Puts the procedure first, then its form and delay, and the architect warning in a row of its
// own.
void PermitSheet::rebuildVerdict(const PermitVerdict& verdict) {
    verdict_->clearRows();
    auto* block = new QWidget;
    auto* lines = new QVBoxLayout(block);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(6);
    QLabel* title = textLine(procedureTitle(verdict.procedure), pixelSize(TextStyle::headline), false, true);
    title->setObjectName(QStringLiteral("permis-verdict"));
    lines->addWidget(title);
    // No form number or delay is given when no procedure applies.
    if (verdict.procedure != Procedure::none) {
        lines->addWidget(textLine(verdict.procedure == Procedure::permit
                                      ? QStringLiteral("Formulaire Cerfa n° 13406 (maison individuelle et ses annexes).")
                                      : QStringLiteral("Formulaire Cerfa n° 13703 (maison individuelle et ses annexes)."),
                                  pixelSize(TextStyle::footnote), true));
        lines->addWidget(textLine(QStringLiteral("Délai d'instruction d'un dossier complet : %1 mois.").arg(verdict.months),
                                  pixelSize(TextStyle::footnote), true));
    }
    // Tested outside the block above, so the advice to ask the town hall can also appear when no
    // national procedure applies.
    if (verdict.dependsOnTown) {
        lines->addWidget(textLine(QStringLiteral("Certaines communes exigent une déclaration préalable pour les clôtures "
                                                 ": demandez à votre mairie."),
                                  pixelSize(TextStyle::footnote), true));
    }
    verdict_->addRow(block);
    if (verdict.needsArchitect) {
        verdict_->addRow(noticeLine(QStringLiteral("Au-delà de 150 m² de surface de plancher, le recours à un architecte "
                                                   "est obligatoire : ce dossier ne suffit pas."),
                                    "exclamationmark.triangle", false, QStringLiteral("permis-architecte")));
    }
}

// Lists the pieces in the order of the verdict, with the share row for the last made file at the
// end. With no pieces the whole section is hidden, the share row included.
void PermitSheet::rebuildPieces(const PermitVerdict& verdict) {
    pieces_->clearRows();
    pieces_->setVisible(!verdict.pieces.empty());
    const PermitFile file = permit();
    for (const PermitPiece& piece : verdict.pieces) {
        pieces_->addRow(pieceRow(piece, file));
        // The failure is matched by piece code, so it stands right under the piece that could not
        // be made. If the kind of works changes and that code leaves the list, the message is no
        // longer shown.
        if (failure_ && failure_->code == piece.code) {
            pieces_->addRow(
                noticeLine(failure_->text, "exclamationmark.triangle", true, QStringLiteral("permis-echec")));
        }
    }
    if (exported_) {
        // stem removes the folder and the last extension: "A - Plan de masse.pdf" becomes "A -
        // Plan de masse" on the button.
        const QString name = QString::fromStdString(exported_->stem().string());
        pieces_->addRow(shareRow(*exported_, QStringLiteral("Partager %1").arg(name), QStringLiteral("permis-partager")));
    }
}

// Makes one row: code, title with status, and a button if the sheet can produce the piece. The row
// is rebuilt rather than updated, so the button's text and enabled state are those of the moment
// it is made.
QWidget* PermitSheet::pieceRow(const PermitPiece& piece, const PermitFile& file) {
    using Content = PermitPiece::Content;
    auto* row = new QWidget;
    row->setObjectName(QString::fromStdString(piece.code));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    QLabel* code = textLine(monospacedCode(piece.code), pixelSize(TextStyle::footnote), false, true);
    QFont mono = code->font();
    mono.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
    code->setFont(mono);
    code->setFixedWidth(54);
    code->setWordWrap(false);
    line->addWidget(code, 0, Qt::AlignTop);
    auto* texts = new QWidget;
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(textLine(pieceTitle(piece.content), pixelSize(TextStyle::subheadline), false));
    column->addWidget(textLine(pieceStatusLine(piece), pixelSize(TextStyle::caption), true));
    line->addWidget(texts, 1);
    QPushButton* action = nullptr;
    // Chooses the button by content. The notice opens an editor, the situation map is made in the
    // background, and the three drawings are made at once through createDrawing. Other contents
    // leave action null, and the row then has only its texts.
    switch (piece.content) {
    case Content::notice:
        action = new QPushButton(QStringLiteral("Ouvrir"));
        action->setObjectName(QStringLiteral("permis-notice"));
        action->setFixedWidth(84);
        connect(action, &QPushButton::clicked, this, [this, code = piece.code] { openNotice(code); });
        break;
    case Content::situation:
        action = new QPushButton(isLocating_ ? QStringLiteral("…") : QStringLiteral("Créer"));
        action->setObjectName(QStringLiteral("permis-creer-situation"));
        // Disabled during a search so that a second one cannot start, and as long as the address
        // is too short to look up.
        action->setEnabled(!isLocating_ && isSearchableAddress(file.address));
        // The piece is captured by value because the verdict it belongs to is a local of refresh
        // and ends before any click.
        connect(action, &QPushButton::clicked, this, [this, piece] { createSituation(piece); });
        break;
    case Content::sitePlan:
    case Content::section:
    case Content::facades:
        action = new QPushButton(QStringLiteral("Créer"));
        action->setObjectName(QStringLiteral("permis-creer-") + QString::fromUtf8(rawValue(piece.content).data()));
        connect(action, &QPushButton::clicked, this, [this, piece] { createDrawing(piece); });
        break;
    default: break;
    }
    if (action) line->addWidget(action, 0, Qt::AlignTop);
    return row;
}

// Looks up the planning rules in two waits: first the account's token, then the server's answer.
// Each way out while the sheet lives goes through finish, which re-enables the button; a new early
// return must do the same or the button stays disabled.
void PermitSheet::findPLU() {
    isFindingPLU_ = true;
    pluFailure_.reset();
    refreshPlot(permit());
    // Remembered before the first wait, to recognise the project again when the answer comes.
    const Uuid project = store_.project().id;
    // Either wait can outlast the sheet. The QPointer turns null when the sheet is destroyed, and
    // every callback tests it before touching a member.
    QPointer<PermitSheet> self(this);
    const auto finish = [self](const QString& failure) { // empty: none
        if (!self) return;
        self->isFindingPLU_ = false;
        if (failure.isEmpty()) self->pluFailure_.reset();
        else self->pluFailure_ = failure;
        self->refreshPlot(self->permit());
    };
    account_.idToken([self, project, finish](std::optional<QString> token) {
        if (!self) return;
        if (!token) return finish(QStringLiteral("Connectez-vous à votre compte pour retrouver le PLU."));
        const std::string address = self->permit().address;
        backendPLULookup(self->services_.backend, address, *token, self,
                         [self, project, finish](BackendResult<PermitSite> result) {
                             if (!self) return;
                             if (const auto* failure = std::get_if<ChatFailure>(&result)) {
                                 // An empty message is replaced by a general one, which finish
                                 // also needs: it takes an empty string as success and would show
                                 // nothing.
                                 return finish(failure->message.empty()
                                                   ? QStringLiteral("Le plan local d'urbanisme n'a pas pu être retrouvé.")
                                                   : QString::fromStdString(failure->message));
                             }
                             // An answer for a project that is no longer open reaches no permit file.
                             if (self->store_.project().id != project) return finish(QString());
                             const PermitSite site = std::get<PermitSite>(result);
                             // Site, zone and sector go in with one write, so the verdict is never
                             // derived from a mixture of old and new. The answer replaces what the
                             // user had ticked in the two boxes; they can still be changed by hand
                             // afterwards.
                             self->write([&](PermitFile& file) {
                                 file.site = site;
                                 file.urbanZone = site.isUrbanZone();
                                 file.protectedSector = site.protectedSector;
                             });
                             // The write above refreshed the sheet while isFindingPLU_ was still
                             // set; finish clears it and redraws the plot section.
                             finish(QString());
                         });
    });
}

// Starts the map and returns before it is made. The first refresh shows the waiting state, the one
// in the callback shows the file or the failure.
void PermitSheet::createSituation(const PermitPiece& piece) {
    if (!services_.documents.situationConfigured()) {
        // Without map services the plot's address is sent nowhere.
        exported_.reset();
        failure_ = PieceFailure{piece.code,
                                QStringLiteral("La carte de situation n'est pas configurée sur cet ordinateur.")};
        refresh();
        return;
    }
    // Set before refresh, which then rebuilds the row with "…" on a disabled button.
    isLocating_ = true;
    failure_.reset();
    refresh();
    QPointer<PermitSheet> self(this);
    services_.documents.situation(
        store_, piece.code, "Plan de situation", permit().address, this,
        [self, code = piece.code](PermitDocuments::MadeFile file) {
            if (!self) return;
            // An empty result also clears the file made before, so the share row never offers an
            // older export beside the new failure.
            self->exported_ = file;
            if (!file) {
                self->failure_ =
                    PieceFailure{code, QStringLiteral("Adresse introuvable ou carte indisponible. "
                                                      "Vérifiez l'adresse et votre connexion.")};
            }
            self->isLocating_ = false;
            self->refresh();
        });
}

// Makes the drawing before returning, so one refresh at the end is enough and no waiting state is
// needed.
void PermitSheet::createDrawing(const PermitPiece& piece) {
    using Content = PermitPiece::Content;
    failure_.reset(); // a failure stays only until the next export
    switch (piece.content) {
    case Content::section:
        exported_ = services_.documents.drawings(store_, piece.code, "Plan en coupe", {Export::DrawingView::section});
        break;
    case Content::facades:
        // All five views go into one document, in the order given here, with the roof plan last.
        exported_ = services_.documents.drawings(
            store_, piece.code, "Façades et toitures",
            {Export::DrawingView::north, Export::DrawingView::east, Export::DrawingView::south, Export::DrawingView::west,
             Export::DrawingView::roofPlan});
        break;
    // pieceRow sends only three contents here, so the default is the site plan. A new drawing type
    // needs its own case, or it would produce a site plan under its code.
    default: exported_ = services_.documents.sitePlan(store_, piece.code); break;
    }
    refresh();
}

// Pushes the chat over the sheet, within the same frame. Without a site there are no rules to ask
// about, and without a frame there is nowhere to push.
void PermitSheet::openChat() {
    const PermitFile file = permit();
    if (!file.site || !chrome()) return;
    SheetChrome* frame = chrome();
    auto* chat = new PLUChatView(store_, account_, *file.site, services_.backend);
    // The frame is the context object, so the connection ends with it as well as with the chat,
    // and the lambda never runs with a dead pointer.
    connect(chat, &PLUChatView::projectLeft, frame, [frame, chat] { popScreen(frame, chat); });
    frame->push(chat, QStringLiteral("Questions sur le PLU"));
}

// Opens the editor for the notice under the piece code of the clicked row, as the code is not the
// same for every verdict. It does nothing when the sheet has no frame around it.
void PermitSheet::openNotice(const std::string& code) {
    SheetChrome* frame = chrome();
    if (!frame) return;
    auto* editor = new NoticeEditor(store_, account_, code, services_);
    // Another project's notice has no place over this project's sheet: back to the sheet, nothing saved.
    connect(editor, &NoticeEditor::projectLeft, frame, [frame, editor] { popScreen(frame, editor); });
    frame->push(editor, QStringLiteral("Notice descriptive"));
}

} // namespace tavrelo
