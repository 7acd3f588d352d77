/*
 * Builds one scrolling form over the store and keeps its rows in step with it. A control's handler
 * writes to the store, the store's change signals call refresh, and refresh copies the stored
 * values back into the rows with the slider and the switch silenced, so a display update never
 * becomes an edit. An import runs from a button through the chooser to a path, then bytes, then a
 * rasterised picture handed to the store. That path may arrive after the sheet is destroyed, so
 * the answer holds guarded pointers and can finish with the store alone.
 */
#include "sheets/ReferenceSheet.hpp"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <cmath>

#include "core/ReadFile.hpp"
#include "sheets/SheetForm.hpp"
#include "store/DisplayOptions.hpp"
#include "store/EditorStore.hpp"
#include "store/PictureConverter.hpp"
#include "ui/Formatters.hpp"
#include "ui/Prompt.hpp"
#include "ui/StepperRow.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

namespace {

constexpr double minimumOpacity = 0.1;
constexpr double maximumOpacity = 1.0;
constexpr int sliderSteps = 1000; // the span in thousandths

QLabel* sectionLabel(const QString& text, QWidget* parent, bool header) {
    return header ? formHeader(text, parent) : formNote(text, parent);
}

// Returns at once; the answer comes later through done, when the user closes the dialog. Both
// connections use the dialog as context, and the dialog is a child of parent, so destroying the
// parent also drops an answer still pending.
void defaultChooser(ReferenceSheet::Chooser chooser, QWidget* parent, std::function<void(std::optional<QString>)> done) {
    const bool photo = chooser == ReferenceSheet::Chooser::photo;
    const QString pictures = QStringLiteral("*.png *.jpg *.jpeg *.heic *.gif *.bmp *.tif *.tiff *.webp");
    auto* dialog = new QFileDialog(parent, photo ? QCoreApplication::translate("ReferenceSheet", "Choisir une photo")
                                                 : QCoreApplication::translate("ReferenceSheet",
                                                                               "Choisir un fichier (image ou PDF)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(photo ? QStringLiteral("Images (%1)").arg(pictures)
                                : QStringLiteral("Images et PDF (%1 *.pdf *.PDF)").arg(pictures));
    if (photo) dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    // Shared by the two handlers, which each hold a copy of the pointer. Accepting a file fires
    // fileSelected and then finished, and the flag stops the second from reporting a cancellation
    // after a path was already given.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [done, answered](const QString& path) {
        *answered = true;
        done(path);
    });
    QObject::connect(dialog, &QDialog::finished, dialog, [done, answered] {
        if (!*answered) done(std::nullopt);
    });
    dialog->open();
}

} // namespace

// Blanks around the number are accepted and so is 0; "2,5" and "2.5" both give 2.5. No value means
// the text is not usable, which keeps the scale button disabled.
std::optional<double> readRealLength(const QString& text) {
    return parseTypedNumber(text);
}

// The base class is initialised before the members, so it receives dismiss while it is still whole
// and only then is it moved into dismiss_. An empty chooser is replaced here, so choose_ can be
// called without a check.
ReferenceSheet::ReferenceSheet(EditorStore& store, std::function<void()> dismiss, ChooseFile chooser, QWidget* parent)
    : SheetChrome(QCoreApplication::translate("ReferenceSheet", "Plan de référence"), new QWidget, dismiss, parent),
      store_(store), dismiss_(std::move(dismiss)), choose_(chooser ? std::move(chooser) : ChooseFile(defaultChooser)) {
    QVBoxLayout* column = scrollingForm(*this, {16, 4, 16, 16}, 6);
    QWidget* page = column->parentWidget();

    // Everything that needs an existing reference sits in this one container, so refresh shows or
    // hides it with a single call while the import buttons below stay available.
    referenceSections_ = new QWidget(page);
    auto* sections = new QVBoxLayout(referenceSections_);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(6);
    sections->addWidget(sectionLabel(tr("Plan affiché sous le dessin"), referenceSections_, true));
    auto* opacityRow = new QHBoxLayout;
    opacityRow->addWidget(new QLabel(tr("Opacité"), referenceSections_));
    opacity_ = new QSlider(Qt::Horizontal, referenceSections_);
    opacity_->setObjectName(QStringLiteral("opacite"));
    opacity_->setRange(0, sliderSteps);
    connect(opacity_, &QSlider::valueChanged, this, [this](int step) {
        // Step 500 gives 0.1 + 0.9 * 500 / 1000 = 0.55. The product is computed in floating point
        // before the division, so no step is lost to integer rounding.
        const double value = minimumOpacity + (maximumOpacity - minimumOpacity) * step / sliderSteps;
        store_.adjustReference([value](ReferencePlan& plan) { plan.opacity = value; });
    });
    opacityRow->addWidget(opacity_, 1);
    sections->addLayout(opacityRow);
    // Stepping stays between 1 and 200 m by 0.5 m. The bounds apply to the buttons only: scaling
    // from a measure may store a width outside them.
    width_ = new StepperRow(tr("Largeur réelle de l'image"), 10, {1, 200, 0.5}, formatMeters, referenceSections_);
    width_->setObjectName(QStringLiteral("largeur-reference"));
    connect(width_, &StepperRow::stepped, this, [this](double value) {
        store_.adjustReference([value](ReferencePlan& plan) { plan.width = value; });
    });
    sections->addWidget(width_);
    shown_ = new QCheckBox(tr("Afficher sur le plan"), referenceSections_);
    shown_->setObjectName(QStringLiteral("afficher-reference"));
    connect(shown_, &QCheckBox::toggled, this, [this](bool on) {
        // Works on a copy of all the options and changes one field, so the other display choices
        // are handed back as they were.
        DisplayOptions options = store_.options();
        options.reference = on;
        store_.setOptions(options);
    });
    sections->addWidget(shown_);

    sections->addWidget(sectionLabel(tr("Mise à l'échelle"), referenceSections_, true));
    measureRows_ = new QWidget(referenceSections_);
    auto* measure = new QVBoxLayout(measureRows_);
    measure->setContentsMargins(0, 0, 0, 0);
    auto* distanceRow = new QHBoxLayout;
    distanceRow->addWidget(new QLabel(tr("Distance mesurée"), measureRows_), 1);
    measured_ = new QLabel(measureRows_);
    measured_->setObjectName(QStringLiteral("distance-mesuree"));
    distanceRow->addWidget(measured_);
    measure->addLayout(distanceRow);
    realLength_ = new QLineEdit(measureRows_);
    realLength_->setObjectName(QStringLiteral("longueur-reelle"));
    realLength_->setPlaceholderText(tr("Longueur réelle en mètres"));
    realLength_->setAccessibleName(tr("Longueur réelle en mètres"));
    measure->addWidget(realLength_);
    scale_ = new QPushButton(tr("Mettre à l'échelle"), measureRows_);
    scale_->setObjectName(QStringLiteral("mettre-a-echelle"));
    unreadLength_ = formNote(unreadableNumberText(), measureRows_);
    unreadLength_->setObjectName(QStringLiteral("longueur-illisible"));
    QPalette unreadColour = unreadLength_->palette();
    unreadColour.setColor(QPalette::WindowText, Theme::red().resolved());
    unreadLength_->setPalette(unreadColour);
    // Hidden explicitly, so showing the parent row does not reveal it before something unreadable
    // has been typed.
    unreadLength_->hide();
    measure->addWidget(unreadLength_);
    // An empty or blank field disables the button without the error note; "3 m" disables it and
    // shows the note; "0" reads as a number and enables it.
    connect(realLength_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const bool reads = readRealLength(text).has_value();
        scale_->setEnabled(reads);
        unreadLength_->setVisible(!reads && !text.trimmed().isEmpty());
    });
    connect(scale_, &QPushButton::clicked, this, &ReferenceSheet::scale);
    // The field starts empty and textChanged has not fired yet, so the initial state has to be set
    // by hand.
    scale_->setEnabled(false);
    measure->addWidget(scale_);
    sections->addWidget(measureRows_);
    measureHint_ = sectionLabel(tr("Pour une échelle exacte : avec l'outil Mesure, mesurez sur l'image une longueur que "
                                   "vous connaissez (un mur coté, une porte), puis revenez ici saisir sa vraie valeur."),
                                referenceSections_, false);
    measureHint_->setFont(textFont(TextStyle::footnote));
    sections->addWidget(measureHint_);
    sections->addSpacing(14);
    auto* remove = new QPushButton(tr("Retirer le plan de référence"), referenceSections_);
    remove->setObjectName(QStringLiteral("retirer-reference"));
    QPalette red = remove->palette();
    red.setColor(QPalette::ButtonText, Theme::red().resolved());
    remove->setPalette(red);
    // The sheet stays open: the store's change signal brings refresh, which hides these sections
    // and turns the header back to the import wording.
    connect(remove, &QPushButton::clicked, this, [this] { store_.removeReference(); });
    sections->addWidget(remove);
    column->addWidget(referenceSections_);

    // Created without text because the wording depends on whether a reference exists; refresh
    // fills it in.
    importHeader_ = sectionLabel(QString(), page, true);
    column->addWidget(importHeader_);
    auto* photo = new QPushButton(symbolIcon("photo", Theme::accent().resolved(), 16), tr("Choisir une photo"), page);
    photo->setObjectName(QStringLiteral("choisir-photo"));
    connect(photo, &QPushButton::clicked, this, [this] { choose(Chooser::photo); });
    column->addWidget(photo);
    auto* file = new QPushButton(symbolIcon("doc", Theme::accent().resolved(), 16), tr("Choisir un fichier (image ou PDF)"),
                                 page);
    file->setObjectName(QStringLiteral("choisir-fichier"));
    connect(file, &QPushButton::clicked, this, [this] { choose(Chooser::file); });
    column->addWidget(file);
    column->addWidget(sectionLabel(tr("L'image reste sur cet appareil : elle n'est pas envoyée dans votre compte."), page,
                                   false));
    column->addStretch(1);


    // These signals cover what refresh reads: the current storey and its reference, the measure
    // and the display options. The loop variable has one type, so a signal added here must have
    // the same signature.
    for (auto signal : {&EditorStore::projectChanged, &EditorStore::levelIndexChanged, &EditorStore::measureChanged,
                        &EditorStore::optionsChanged})
        connect(&store_, signal, this, &ReferenceSheet::refresh);
    // Must come after all the widgets are created, since refresh uses them without null checks.
    refresh();
}

void ReferenceSheet::refresh() {
    const auto& reference = store_.currentLevel().reference;
    referenceSections_->setVisible(reference.has_value());
    importHeader_->setText(reference ? tr("Remplacer le plan") : tr("Importer un plan"));
    if (reference) {
        // Without the blocker, showing a value would write it back rounded. An opacity of 0.5 is
        // the fraction 0.444..., shown as step 444, which the handler would store as 0.4996.
        const QSignalBlocker quiet(opacity_);
        const double fraction = (reference->opacity - minimumOpacity) / (maximumOpacity - minimumOpacity);
        // A fraction that is not finite is replaced by 0 first, because clamp lets NaN through and
        // lround has no meaningful result for it. An opacity outside the span only pins the slider
        // to an end; the stored value is untouched.
        opacity_->setValue(int(std::lround(std::clamp(std::isfinite(fraction) ? fraction : 0.0, 0.0, 1.0) * sliderSteps)));
        width_->setValue(reference->width);
        // Scaling can leave the width outside the stepper's range: its text shows the stored width all the same.
        width_->valueLabel()->setText(formatMeters(reference->width));
    }
    {
        // Keeps a change made elsewhere from being sent to the store a second time through the
        // toggled handler.
        const QSignalBlocker quiet(shown_);
        shown_->setChecked(store_.options().reference);
    }
    const auto& measure = store_.measure();
    // Two coincident points give no length to scale from, so they count as no measure and the hint
    // stays visible.
    const bool measured = measure && (measure->from.x != measure->to.x || measure->from.y != measure->to.y);
    measureRows_->setVisible(measured);
    measureHint_->setVisible(!measured);
    if (measured) measured_->setText(formatMeters(Vec2::distance(measure->from, measure->to)));
}

// The text is read again here instead of relying on the button's state. A length of 0 passes this
// check and still closes the sheet. Dismissal comes last, since the callback may destroy the
// sheet.
void ReferenceSheet::scale() {
    const auto length = readRealLength(realLength_->text());
    if (!length) return;
    store_.calibrateReference(*length);
    if (dismiss_) dismiss_();
}

void ReferenceSheet::choose(Chooser chooser) {
    // The answer may come after the sheet has gone: the picture is laid all the same, by the store.
    QPointer<ReferenceSheet> sheet(this);
    QPointer<EditorStore> store(&store_);
    choose_(chooser, this, [sheet, store, chooser](std::optional<QString> path) {
        if (!path) return;
        // While the sheet lives, importFile does the work and can show the alert. The branch after
        // it performs the same steps on the store, but a failure there ends silently, as no window
        // is left to report it.
        if (sheet) {
            sheet->importFile(*path, chooser == Chooser::photo);
            return;
        }
        if (!store || !store->pictureConverter()) return;
        const QByteArray bytes = readChosenFile(*path);
        const bool isPDF = chooser == Chooser::file && QFileInfo(*path).suffix().toLower() == QStringLiteral("pdf");
        if (bytes.isEmpty()) return;
        if (const auto picture = store->pictureConverter()->rasterizePDFPage(bytes, isPDF))
            store->importReferenceImage(picture->png, picture->aspect);
    });
}

// A missing, refused or oversized file and a file with no content all come back as empty bytes,
// and the callers treat them alike as a failed read.
QByteArray ReferenceSheet::readChosenFile(const QString& path) {
    // Only a regular file, and never past the bound: a device or a pipe chosen by mistake reads nothing.
    const auto bytes =
        readWholeFile(QFile::encodeName(path).toStdString(), static_cast<std::uintmax_t>(maximumFileBytes));
    return bytes ? QByteArray::fromStdString(*bytes) : QByteArray();
}

// With no converter the bytes stay empty, so the conversion is skipped and the null pointer is
// never used. The PDF route depends on the suffix in any letter case and on the file chooser:
// "plan.PDF" takes it, while a PDF picked as a photo is tried as an image and fails.
bool ReferenceSheet::importFile(const QString& path, bool asPhoto) {
    const PictureConverter* converter = store_.pictureConverter();
    const QByteArray bytes = converter ? readChosenFile(path) : QByteArray();
    const bool isPDF = !asPhoto && QFileInfo(path).suffix().toLower() == QStringLiteral("pdf");
    const auto picture = bytes.isEmpty() ? std::nullopt : converter->rasterizePDFPage(bytes, isPDF);
    if (!picture) {
        fail();
        return false;
    }
    store_.importReferenceImage(picture->png, picture->aspect);
    return true;
}

// open does not block, so importFile returns false while the alert is still on screen. failed_
// stays true until the alert is closed, whichever way that happens.
void ReferenceSheet::fail() {
    failed_ = true;
    auto* alert = new QMessageBox(this);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setObjectName(QStringLiteral("echec-lecture"));
    alert->setWindowTitle(tr("Ce fichier n'a pas pu être lu."));
    alert->setText(tr("Ce fichier n'a pas pu être lu."));
    alert->addButton(tr("OK"), QMessageBox::RejectRole);
    connect(alert, &QDialog::finished, this, [this] { failed_ = false; });
    alert->open();
}

} // namespace tavrelo
