/*
 * Builds the library screen as one scrolling column and turns its buttons, card actions and online
 * rows into store calls. The constructor lays out the widgets, fills the card grid and the online
 * rows from the store, then connects the store's change signals so that both are refilled later.
 * Sheets go through a host made on first use, whose signal clears the showsNew_ and showsAI_
 * flags; renaming and deleting run in dialogs whose handlers carry the project's id, because the
 * entry they started from may be gone by then. Showing the screen refreshes the online list, and
 * hiding it rejects both dialogs.
 */
#include "library/ProjectsView.hpp"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "library/LibraryParts.hpp"
#include "library/NewProjectSheet.hpp"
#include "library/PaintedButton.hpp"
#include "library/ProjectCardGrid.hpp"
#include "store/CloudProject.hpp"
#include "store/EditorStore.hpp"
#include "ui/PromptDialog.hpp"
#include "ui/SheetChrome.hpp"
#include "ui/SheetHost.hpp"
#include "ui/ShownText.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

namespace {

constexpr double wideRadius = 16;

// A full-width button of the header: a symbol and a headline text, centred on a rounded rectangle.
PaintedButton* makeWideButton(const QString& text, std::string symbol, bool filled, QWidget* parent) {
    // The closure copies text, symbol and filled because it runs at each paint, long after this
    // function has returned.
    auto* button = new PaintedButton(
        [text, symbol, filled](QPainter& painter, const QRectF& rect, const PaintedButton&) {
            if (filled) {
                fillRoundedRect(painter, rect, wideRadius, Theme::accent().resolved());
            } else {
                fillRoundedRect(painter, rect, wideRadius, Theme::surface().resolved());
                painter.setPen(QPen(Theme::separator().resolved(), 1));
                painter.setBrush(Qt::NoBrush);
                // The half-unit inset keeps the one-unit outline inside the rectangle instead of
                // straddling its edge.
                painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), wideRadius, wideRadius);
            }
            const QColor ink = filled ? Theme::white().resolved() : Theme::ink().resolved();
            const QFont font = textFont(TextStyle::headline);
            const double textWidth = QFontMetricsF(font).horizontalAdvance(text);
            const double symbolSide = 18;
            const double gap = 6;
            // Symbol, gap and text are centred as one block: in a rectangle from 0 to 200 with a
            // text 100 wide, the block is 124, so the symbol starts at 38 and the text at 62,
            // leaving 38 on both sides.
            const double left = rect.center().x() - (symbolSide + gap + textWidth) / 2;
            drawSymbol(painter, QRectF(left, rect.center().y() - symbolSide / 2, symbolSide, symbolSide), symbol, ink,
                       16, TextWeight::semibold);
            painter.setFont(font);
            painter.setPen(ink);
            // The text box is 2 wider than the measured text so that rounding does not clip the
            // last letter.
            painter.drawText(QRectF(left + symbolSide + gap, rect.top(), textWidth + 2, rect.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, text);
        },
        QSize(200, 52), parent);
    button->setText(text);
    button->setProperty("symbol", QString::fromStdString(symbol));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

PaintedButton* makeCloudRow(const CloudProject& entry, QWidget* parent) {
    // Both strings are worked out here and copied into the painter, so the row does not depend on
    // the CloudProject, which can disappear with the store's list.
    const QString name = shownText(entry.project.name);
    const QString date = entry.updatedAt ? rowDate(*entry.updatedAt) : QString();
    auto* row = new PaintedButton(
        [name, date](QPainter& painter, const QRectF& rect, const PaintedButton&) {
            // The bottom 4 are left for the shadow. Of the 52 asked for below, the card gets 48
            // and, after 14 of padding above and below, the content gets 20.
            const QRectF card = rect.adjusted(0, 0, 0, -4);
            paintSoftShadow(painter, card, 16, 0.05, 10, 3, Qt::black);
            fillRoundedRect(painter, card, 16, Theme::surface().resolved());
            const QRectF inner = card.adjusted(14, 14, -14, -14);
            drawSymbol(painter, QRectF(inner.left(), inner.center().y() - 10, 20, 20), "icloud.and.arrow.down",
                       Theme::accent().resolved(), 17);
            // The right edge still free for the name. In a row 200 wide the content runs from 14
            // to 186; a date 40 wide moves this edge to 138, so the name box spans 42 to 138.
            // Without a date the name gets the whole stretch.
            double right = inner.right();
            if (!date.isEmpty()) {
                const QFont font = textFont(TextStyle::footnote);
                const double dateWidth = QFontMetricsF(font).horizontalAdvance(date);
                painter.setFont(font);
                painter.setPen(Theme::inkSecondary().resolved());
                painter.drawText(QRectF(right - dateWidth, inner.top(), dateWidth + 1, inner.height()),
                                 Qt::AlignRight | Qt::AlignVCenter, date);
                right -= dateWidth + 8;
            }
            const QFont font = textFont(TextStyle::subheadline, TextWeight::semibold);
            // Clamped at zero because a narrow row with a long date would otherwise give the name
            // a negative width.
            const QRectF nameBox(inner.left() + 28, inner.top(), std::max(0.0, right - inner.left() - 28),
                                 inner.height());
            painter.setFont(font);
            painter.setPen(Theme::ink().resolved());
            painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter,
                             QFontMetricsF(font).elidedText(name, Qt::ElideRight, nameBox.width()));
        },
        QSize(200, 14 + 20 + 14 + 4), parent);
    // The painted name may be elided; the accessible name keeps it whole, and the tests find rows
    // by it.
    row->setAccessibleName(name);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return row;
}

} // namespace

// The list is built on the first call and kept for the life of the program, so the reference stays
// valid, and the texts are those of the translator installed at that first call.
const std::vector<QString>& ProjectsView::assistantSuggestions() {
    static const std::vector<QString> suggestions{
        QCoreApplication::translate("Library", "Un appartement T2 de 50 m² avec cuisine ouverte"),
        QCoreApplication::translate("Library", "Une maison de plain-pied de 90 m², trois chambres"),
        QCoreApplication::translate("Library", "Un studio de 28 m² bien optimisé"),
    };
    return suggestions;
}

// The order matters: account_ exists before refreshAccountButton, and grid_ and cloudLayout_ exist
// before they are filled and before the store's signals are connected. The view keeps a reference
// to the store, which must outlive it.
ProjectsView::ProjectsView(EditorStore& store, Seams seams, QWidget* parent)
    : QWidget(parent), store_(store), seams_(std::move(seams)) {
    setObjectName(QStringLiteral("bibliotheque"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    // Lets the page follow the viewport's width; with the horizontal bar off, a page that kept its
    // own size could not be scrolled sideways into view.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll_);

    // The padded column is at most 900 points wide and centred.
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* centring = new QHBoxLayout(page);
    centring->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget(page);
    column->setMaximumWidth(900);
    // The stretches of 1, 100 and 1 give the column nearly all the width until it meets its
    // maximum; the surplus then goes to the sides. A page 1100 wide leaves 100 on each side.
    centring->addStretch(1);
    centring->addWidget(column, 100);
    centring->addStretch(1);
    auto* layout = new QVBoxLayout(column);
    // At its widest the column leaves 900 − 32 = 868 for the cards, which
    // ProjectCardGrid::columnsFor splits into five columns of 162.4.
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(18);

    // Header.
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* product = new QLabel(QCoreApplication::translate("Library", "Fidrel3D").toUpper(), column);
    QFont productFont = textFont(TextStyle::caption2, TextWeight::semibold);
    productFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    product->setFont(productFont);
    QPalette productPalette = product->palette();
    productPalette.setColor(QPalette::WindowText, Theme::inkSecondary().resolved());
    product->setPalette(productPalette);
    auto* title = new QLabel(tr("Mes projets"), column);
    title->setFont(textFont(TextStyle::largeTitle, TextWeight::bold));
    titles->addWidget(product);
    titles->addWidget(title);
    header->addLayout(titles);
    header->addStretch(1);
    // Reads signedIn_ at paint time, so a change of state needs no new closure, just a repaint.
    account_ = new PaintedButton(
        [this](QPainter& painter, const QRectF& rect, const PaintedButton&) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::warmAccentSoft().resolved());
            painter.drawEllipse(rect.adjusted(0.5, 0.5, -0.5, -0.5));
            drawSymbol(painter, rect, signedIn_ ? "person.fill.checkmark" : "person.fill",
                       Theme::warmAccent().resolved(), 16);
        },
        QSize(44, 44), column);
    account_->setObjectName(QStringLiteral("compte"));
    account_->setAccessibleName(tr("Compte"));
    account_->setFixedSize(44, 44);
    // The seam may be empty, and calling an empty std::function throws, hence the test.
    connect(account_, &QAbstractButton::clicked, this, [this] {
        if (seams_.onAccount) seams_.onAccount();
    });
    header->addWidget(account_);
    layout->addLayout(header);
    // Sets the first symbol property here, since setSignedIn(false) on a new view returns early
    // and would not.
    refreshAccountButton();

    auto* newProject = makeWideButton(tr("Nouveau projet"), "plus", true, column);
    newProject->setObjectName(QStringLiteral("nouveau-projet"));
    connect(newProject, &QAbstractButton::clicked, this, &ProjectsView::presentNewProject);
    layout->addWidget(newProject);
    auto* withAssistant = makeWideButton(tr("Créer avec une IA"), "sparkles", false, column);
    withAssistant->setObjectName(QStringLiteral("creer-avec-ia"));
    connect(withAssistant, &QAbstractButton::clicked, this, &ProjectsView::presentAssistant);
    layout->addWidget(withAssistant);

    // The actions are matched by position to open, rename, duplicate and remove. They share one
    // signature, so swapping two of them would still compile.
    grid_ = new ProjectCardGrid(
        {[this](const ProjectSummary& entry) { store_.openProjectFile(entry.id); },
         [this](const ProjectSummary& entry) { beginRename(entry); },
         [this](const ProjectSummary& entry) { store_.duplicateProject(entry.id); },
         [this](const ProjectSummary& entry) { beginDelete(entry); }},
        column);
    // Comes before the entries are set: without a viewport the grid treats its whole area as
    // visible and would not limit which cards it builds.
    grid_->setViewport(scroll_->viewport());
    layout->addWidget(grid_);
    // Scrolling moves the grid under the viewport without resizing it, so rows that come into view
    // have to be asked for here.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, grid_, &ProjectCardGrid::buildVisibleCards);

    // The online rows sit in a widget of their own so that heading and rows can be hidden together
    // and take no room in the column.
    cloudSection_ = new QWidget(column);
    cloudLayout_ = new QVBoxLayout(cloudSection_);
    cloudLayout_->setContentsMargins(0, 0, 0, 0);
    cloudLayout_->setSpacing(18);
    layout->addWidget(cloudSection_);

    version_ = new QLabel(column);
    version_->setObjectName(QStringLiteral("version"));
    version_->setFont(textFont(TextStyle::footnote));
    version_->setAlignment(Qt::AlignHCenter);
    version_->setContentsMargins(0, 12, 0, 0);
    QPalette versionPalette = version_->palette();
    versionPalette.setColor(QPalette::WindowText, Theme::inkSecondary().resolved());
    version_->setPalette(versionPalette);
    version_->setText(QStringLiteral("Fidrel3D ") + versionText());
    layout->addWidget(version_);
    layout->addStretch(1);
    // setWidget hands the page to the scroll area and turns its background filling on, so the
    // page's filling has to be switched off again after this call, not just before it.
    scroll_->setWidget(page);
    // The scroll area fills what it is given; the screen paints the theme's background behind it.
    page->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);

    // The first fill is done by hand, because the signals connected below report later changes,
    // not the present state.
    grid_->setEntries(store_.library());
    rebuildCloudRows();
    // The online rows depend on the device's library too: a project that has just been stored here
    // must leave the online list as its card appears.
    connect(&store_, &EditorStore::libraryChanged, this, [this] {
        grid_->setEntries(store_.library());
        rebuildCloudRows();
    });
    connect(&store_, &EditorStore::cloudProjectsChanged, this, &ProjectsView::rebuildCloudRows);
}

ProjectsView::~ProjectsView() = default;

void ProjectsView::setSignedIn(bool signedIn) {
    if (signedIn_ == signedIn) return;
    signedIn_ = signedIn;
    refreshAccountButton();
}

// The property mirrors the symbol that the painter picks from signedIn_, which makes the painted
// state readable from outside; both must use the same condition.
void ProjectsView::refreshAccountButton() {
    account_->setProperty("symbol", signedIn_ ? QStringLiteral("person.fill.checkmark") : QStringLiteral("person.fill"));
    account_->update();
}

// The QPointer turns null once the dialog is deleted, and the cast passes null through.
PromptDialog* ProjectsView::renameDialog() const { return qobject_cast<PromptDialog*>(renameDialog_.data()); }

QMessageBox* ProjectsView::deleteConfirmation() const {
    return qobject_cast<QMessageBox*>(deleteConfirmation_.data());
}

// Does not go through sheets(), so asking for the open sheet never creates the host.
QDialog* ProjectsView::openSheet() const { return sheets_ ? sheets_->dialog() : nullptr; }

SheetHost& ProjectsView::sheets() {
    if (!sheets_) {
        // The screen's own: its sheets close when the library leaves the window and go with it.
        sheets_ = new SheetHost(this);
        // Runs for a sheet closed in whatever way. The present methods set their flag after
        // show(), so a clearing signalled while one sheet gives way to another cannot wipe the new
        // flag.
        connect(sheets_, &SheetHost::sheetChanged, this, [this] {
            if (!sheets_->current()) {
                showsNew_ = false;
                showsAI_ = false;
            }
        });
    }
    return *sheets_;
}

void ProjectsView::presentNewProject() {
    SheetHost& host = sheets();
    // Capturing the reference captures the host itself and not the local name. The host is a child
    // of this screen and sheets_ is never reset, so it outlasts the sheet.
    auto* sheet = new NewProjectSheet(store_, [&host] { host.close(); });
    QDialog* dialog = host.show(EditorSheet::add, sheet, {QSize(560, 600), QSize(620, 700)});
    dialog->setObjectName(QStringLiteral("feuille-nouveau-projet"));
    showsAI_ = false;
    showsNew_ = true;
}

// A chat factory has priority. Without one, openAssistant takes over and no flag changes here.
// With neither, or when the factory returns null, an empty sheet with a title and a way to close
// is shown.
void ProjectsView::presentAssistant() {
    if (!seams_.makeAssistantChat && seams_.openAssistant) {
        seams_.openAssistant();
        return;
    }
    SheetHost& host = sheets();
    const auto dismiss = [&host] { host.close(); };
    QWidget* chat = seams_.makeAssistantChat ? seams_.makeAssistantChat(dismiss) : nullptr;
    if (!chat) chat = new SheetChrome(tr("Assistant IA"), new QWidget, dismiss);
    host.show(EditorSheet::assistant, chat);
    showsNew_ = false;
    showsAI_ = true;
}

// newName_ is set before the dialog is made because it supplies the starting text. The entry is
// copied into renamed_ since it may belong to a list that a reload replaces.
void ProjectsView::beginRename(const ProjectSummary& entry) {
    newName_ = QString::fromStdString(entry.name);
    renamed_ = entry;
    Prompt prompt;
    prompt.title = tr("Nom du projet");
    // The dialog has closed (and cleared `renamed`) by the time it hands the text over, as typed: the store
    // trims it.
    prompt.apply = [this, id = entry.id](const QString& text) {
        newName_ = text;
        store_.renameProject(id, text.toStdString());
    };
    PromptDialog* dialog = PromptDialog::present(std::move(prompt), newName_, this);
    dialog->setObjectName(QStringLiteral("renommer-projet"));
    dialog->field()->setPlaceholderText(tr("Nom du projet"));
    // Follows each edit, so newName_ holds the typed text even when the dialog is cancelled.
    connect(dialog->field(), &QLineEdit::textChanged, this, [this](const QString& text) { newName_ = text; });
    // finished comes for confirming and cancelling alike, so renamed_ is cleared in both cases.
    connect(dialog, &QDialog::finished, this, [this] { renamed_.reset(); });
    renameDialog_ = dialog;
}

void ProjectsView::beginDelete(const ProjectSummary& entry) {
    deleted_ = entry;
    auto* box = new QMessageBox(this);
    // The box deletes itself on closing; deleteConfirmation_ is a QPointer and becomes null with
    // it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("supprimer-projet"));
    box->setWindowTitle(tr("Supprimer ce projet ?"));
    box->setText(tr("Supprimer ce projet ?"));
    box->setInformativeText(tr("Il sera supprimé de cet appareil et de votre compte. Cette action est définitive."));
    QPushButton* confirm = box->addButton(tr("Supprimer"), QMessageBox::DestructiveRole);
    confirm->setObjectName(QStringLiteral("confirmer-suppression"));
    QPushButton* cancel = box->addButton(tr("Annuler"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("annuler-suppression"));
    // Pressing Enter in the fresh box therefore cancels instead of deleting.
    box->setDefaultButton(cancel);
    // The box closes (and clears `deleted`) before a button's own handlers run: the entry goes with the button.
    connect(confirm, &QPushButton::clicked, this, [this, id = entry.id] { store_.deleteProject(id); });
    connect(box, &QDialog::finished, this, [this] { deleted_.reset(); });
    deleteConfirmation_ = box;
    // open() returns at once and the answer comes later through the signals, so nothing above may
    // hold on to the entry reference.
    box->open();
}

// A project without levels is refused. The copy is written before the reload so that the library
// finds it on the device, and opened last; a cloud save is scheduled just when there is a user.
void ProjectsView::openCloudProject(const CloudProject& entry) {
    if (entry.project.levels.empty()) return;
    const Project project = entry.project; // the entry goes when the library reloads
    store_.writeProject(project);
    store_.reloadLibrary();
    store_.openProject(project);
    if (store_.userID()) store_.scheduleCloudSave();
}

// Rebuilds the section from nothing. It can run while a row's click is still being handled, as
// openCloudProject reloads the library, so the old rows must not be deleted on the spot.
void ProjectsView::rebuildCloudRows() {
    clearLayoutLater(cloudLayout_);
    // Holds pointers into the store's list, good just for this pass; the click handler below
    // therefore keeps the id.
    const auto only = cloudOnlyProjects(store_.cloudProjects(), store_.library());
    cloudSection_->setVisible(!only.empty());
    if (only.empty()) return;
    auto* heading = new QLabel(tr("Dans votre compte"), cloudSection_);
    heading->setObjectName(QStringLiteral("dans-votre-compte"));
    heading->setFont(textFont(TextStyle::headline));
    heading->setContentsMargins(0, 4, 0, 0);
    cloudLayout_->addWidget(heading);
    // A widget added to a parent already on screen is not visible straight away; show() does it
    // now instead of on a later turn of the event loop.
    heading->show();
    for (const CloudProject* entry : only) {
        PaintedButton* row = makeCloudRow(*entry, cloudSection_);
        row->setProperty("projectId", QString::fromStdString(entry->project.id.toString()));
        const Uuid id = entry->project.id;
        // Looks the project up again at click time, and does nothing if it has left the list. The
        // return right after opening matters, because opening can replace the list being walked.
        connect(row, &QAbstractButton::clicked, this, [this, id] {
            for (const CloudProject& candidate : store_.cloudProjects()) {
                if (candidate.project.id == id) {
                    openCloudProject(candidate);
                    return;
                }
            }
        });
        cloudLayout_->addWidget(row);
        row->show();
    }
}

void ProjectsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each appearance lists the account's online projects again; the store keeps the device library current.
    store_.refreshCloudProjects();
    // Showing the screen again need not scroll or resize anything, so the cards in view are asked
    // for explicitly.
    grid_->buildVisibleCards();
}

void ProjectsView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, such as minimising the window; the dialogs
    // stay open for that.
    if (event->spontaneous()) return;
    // The rename dialog and the delete confirmation are about this screen's cards: they leave with it.
    for (QDialog* dialog : {renameDialog_.data(), deleteConfirmation_.data()})
        if (dialog) dialog->reject();
}

// Page and viewport do not fill their own background, so this colour shows through the scroll
// area.
void ProjectsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Theme::background().resolved());
}

} // namespace tavrelo
