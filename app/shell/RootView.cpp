#include "RootView.hpp"

#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

#include "AccountState.hpp"
#include "ConversationStore.hpp"
#include "DemonstrationChat.hpp"
#include "LaunchSheet.hpp"
#include "Panes.hpp"
#include "RootAlerts.hpp"
#include "store/Analytics.hpp"
#include "store/EditorStore.hpp"
#include "ui/PlainText.hpp"
#include "ui/PromptDialog.hpp"
#include "ui/SheetChrome.hpp"
#include "ui/SheetHost.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {
namespace {

// The editor column's padding: left and right, top, bottom.
constexpr int sidePadding = 16;
constexpr int topPadding = 8;
constexpr int bottomPadding = 10;

// The progress card's distance from the bottom: clear of the tool strip in the editor.
constexpr int cardSidePadding = 16;
constexpr int cardBottomInLibrary = 24;
constexpr int cardBottomInEditor = 92;

QWidget* plainPane(RootView&, QWidget* parent) {
    return new RoundedPane(parent);
}

// A bar without content, in the window's background: the seat of the top bar and the tool strip.
QWidget* emptyBar(RootView&, QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setAttribute(Qt::WA_NoSystemBackground);
    return bar;
}

QWidget* planPane(RootView& root, QWidget* parent) {
    auto* pane = new PlanPane(root.store(), parent);
    QObject::connect(&root, &RootView::layoutChanged, pane,
                     [pane, &root] { pane->setBottomInset(root.layout().bottomInset); });
    return pane;
}

// A widget at its size hint, at most `area` wide, centred on the area's bottom edge.
QRect bottomCentred(QWidget* widget, const QRect& area) {
    const QSize hint = widget->sizeHint();
    const int width = std::min(area.width(), std::max(0, hint.width()));
    const int height = std::min(area.height(), std::max(0, hint.height()));
    return {area.x() + (area.width() - width) / 2, area.bottom() + 1 - height, width, height};
}

// The height a bar asks for, or the standard one when it asks for none (an empty seat).
int preferredHeight(const QWidget* bar, int standard) {
    const int hint = bar->sizeHint().height();
    return hint > 0 ? hint : standard;
}

QWidget* optional(const RootViewParts::Make& make, RootView& root, QWidget* parent) {
    return make ? make(root, parent) : nullptr;
}

} // namespace

RootViewParts RootViewParts::placeholders() {
    RootViewParts parts;
    parts.library = plainPane;
    parts.topBar = emptyBar;
    parts.plan = planPane;
    parts.model3D = plainPane;
    parts.toolStrip = emptyBar;
    parts.sheetContent = [](EditorSheet, RootView&) -> QWidget* { return nullptr; };
    return parts;
}

RootView::RootView(EditorStore& store, AccountState& account, Analytics& analytics, LaunchArgs arguments,
                   RootViewParts parts, QWidget* parent)
    : QWidget(parent), store_(store), account_(account), analytics_(analytics),
      arguments_(std::move(arguments)), parts_(std::move(parts)), sheets_(new SheetHost(this)),
      shownUserId_(account.userId()) {
    setObjectName(QStringLiteral("racine"));
    library_ = parts_.library(*this, this);
    library_->setObjectName(QStringLiteral("bibliotheque"));
    editor_ = new QWidget(this);
    editor_->setObjectName(QStringLiteral("editeur"));
    topBar_ = parts_.topBar(*this, editor_);
    plan_ = parts_.plan(*this, editor_);
    plan_->setObjectName(QStringLiteral("vue-plan"));
    model3D_ = parts_.model3D(*this, editor_);
    model3D_->setObjectName(QStringLiteral("vue-3d"));
    toolStrip_ = parts_.toolStrip(*this, editor_);
    toolStrip_->setObjectName(QStringLiteral("barre-outils"));
    // Over the row, then over everything: made after what they lie on.
    bottomPanel_ = optional(parts_.bottomPanel, *this, editor_);
    activityCard_ = optional(parts_.activityCard, *this, this);
    editor_->installEventFilter(this);

    connect(sheets_, &SheetHost::sheetChanged, this, [this] {
        if (sheets_->current() == sheet_) return;
        sheet_ = sheets_->current();
        emit sheetChanged();
    });
    watchChanges();
    relayout();
}

RootView::~RootView() = default;

QMessageBox* RootView::openAlert() const {
    return alert_.data();
}

const std::vector<Room>& RootView::rooms() const {
    if (!rooms_) rooms_ = tavrelo::rooms(store_.currentLevel());
    return *rooms_;
}

void RootView::watchChanges() {
    const auto forgetRooms = [this] { rooms_.reset(); };
    connect(&store_, &EditorStore::projectChanged, this, forgetRooms);
    connect(&store_, &EditorStore::projectChanged, this, &RootView::closePromptOfAnotherProject);
    connect(&store_, &EditorStore::levelIndexChanged, this, forgetRooms);
    connect(&store_, &EditorStore::showsLibraryChanged, this, &RootView::relayout);
    connect(&store_, &EditorStore::modeChanged, this, [this] {
        analytics_.logEvent("screen_view", {{"screen_name", "vue_" + std::string(rawValue(store_.mode()))}});
        relayout();
    });
    connect(&store_, &EditorStore::aiNeedsChatChanged, this, [this] {
        if (store_.aiNeedsChat()) setSheet(EditorSheet::assistant);
    });
    connect(&store_, &EditorStore::wantsReferenceImportChanged, this, [this] {
        if (!store_.wantsReferenceImport()) return;
        store_.setWantsReferenceImport(false);
        setSheet(EditorSheet::reference);
    });
    connect(&store_, &EditorStore::aiReportChanged, this, &RootView::showReport);
    connect(&store_, &EditorStore::unreadableProjectsChanged, this, &RootView::showUnreadableProjects);
    connect(&account_, &AccountState::pendingEmailLinkChanged, this, [this] {
        if (account_.pendingEmailLink()) setSheet(EditorSheet::account);
    });
    connect(&account_, &AccountState::userChanged, this, [this] {
        const auto previous = std::exchange(shownUserId_, account_.userId());
        if (previous && !shownUserId_) setSheet(std::nullopt);
    });
}

void RootView::setSheet(std::optional<EditorSheet> sheet) {
    if (!sheet) {
        sheets_->close();
        return;
    }
    if (sheet == sheet_ && sheets_->current() == sheet) return;
    QWidget* content = parts_.sheetContent ? parts_.sheetContent(*sheet, *this) : nullptr;
    if (auto* own = qobject_cast<SheetChrome*>(content)) {
        sheets_->show(*sheet, own);
        return;
    }
    if (!content) content = new QWidget;
    auto* chrome = new SheetChrome(content->windowTitle(), content, [this] { sheets_->close(); });
    sheets_->show(*sheet, chrome);
}

void RootView::setPrompt(std::optional<Prompt> prompt) {
    prompt_ = std::move(prompt);
    if (!prompt_) return;
    Prompt shown = *prompt_;
    // "Valider" hands the text to the prompt; whichever way the dialog closes, the prompt is gone.
    shown.apply = [this, apply = prompt_->apply](const QString& text) {
        promptText_ = text;
        if (apply) apply(text);
    };
    auto* dialog = PromptDialog::present(std::move(shown), promptText_, this);
    promptDialog_ = dialog;
    promptProject_ = store_.project().id;
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        promptText_ = dialog->text();
        prompt_.reset();
    });
}

// A prompt names a thing of its project (the project, a room, a wall): once another project opens by another
// way (a link handed over, an account change, an assistant reply), it goes without acting.
void RootView::closePromptOfAnotherProject() {
    if (promptDialog_ && store_.project().id != promptProject_) promptDialog_->reject();
}

void RootView::setNoRoomForCopy(bool noRoom) {
    if (noRoom == noRoomForCopy_) return;
    noRoomForCopy_ = noRoom;
    if (noRoom) showAlert(noRoomForCopyTitle(), QString(), [this] { noRoomForCopy_ = false; });
}

void RootView::showReport() {
    const auto& report = store_.aiReport();
    if (!report) return;
    const AlertText text = reportAlertText(*report);
    showAlert(text.title, text.message, [this] { store_.setAiReport(std::nullopt); });
}

void RootView::showUnreadableProjects() {
    // Files found before the window shows (at start) are named once it shows.
    if (store_.unreadableProjects().empty() || !isVisible()) return;
    const AlertText text = unreadableProjectsAlertText(store_.unreadableProjects());
    if (unreadableAlert_) { // one alert names every file found until it is closed
        unreadableAlert_->setWindowTitle(text.title);
        unreadableAlert_->setText(text.title);
        unreadableAlert_->setInformativeText(text.message);
        return;
    }
    // Cleared at once: the closed box lives on until it is deleted, and a file found meanwhile gets a new one.
    showAlert(text.title, text.message, [this] {
        unreadableAlert_.clear();
        store_.clearUnreadableProjects();
    });
    unreadableAlert_ = alert_;
    // Wide enough for a path on one line: the box otherwise takes the width of its title.
    if (auto* message = alert_->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        message->setMinimumWidth(440);
}

void RootView::showAlert(const QString& title, const QString& message, std::function<void()> closed) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, title, message, QMessageBox::NoButton, this);
    box->setText(title);
    box->setInformativeText(message);
    // A report quotes the plan description it refused: names in it are shown as written, never as markup.
    showAsPlainText(*box);
    box->addButton(QStringLiteral("OK"), QMessageBox::RejectRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QDialog::finished, this, [closed = std::move(closed)] { closed(); });
    alert_ = box;
    box->open();
}

void RootView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    showUnreadableProjects();
    // "-demoChat": the demonstration conversation is stored for the open project before its sheet opens.
    if (arguments_.has("-demoChat")) storeDemonstrationChat(store_);
    const auto chosen = launchSheet(arguments_, sheet_);
    if (chosen != sheet_) setSheet(chosen);
}

void RootView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

bool RootView::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) relayout();
    return QWidget::event(event);
}

bool RootView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::LayoutRequest) relayout();
    return QWidget::eventFilter(watched, event);
}

void RootView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Theme::background().resolved());
}

void RootView::relayout() {
    const bool library = store_.showsLibrary();
    library_->setVisible(library);
    editor_->setVisible(!library);
    library_->setGeometry(rect());
    editor_->setGeometry(rect());

    layout_ = RootLayout::compute(width(), height(), store_.mode());
    // The parts read the new values first: the top bar takes two rows in a narrow window.
    emit layoutChanged();
    const int stripHeight = layout_.showsToolStrip ? preferredHeight(toolStrip_, toolStripHeight) : 0;
    const int barHeight = preferredHeight(topBar_, topBarHeight);
    const QRect column(sidePadding, topPadding, width() - 2 * sidePadding,
                       height() - topPadding - bottomPadding - stripHeight);
    topBar_->setGeometry(column.x(), column.y(), column.width(), barHeight);
    const QRect row(column.x(), column.y() + barHeight + columnSpacing, column.width(),
                    std::max(0, column.height() - barHeight - columnSpacing));
    const bool both = layout_.showsPlan && layout_.shows3D;
    const int half = both ? (row.width() - rowSpacing) / 2 : row.width();
    plan_->setVisible(layout_.showsPlan);
    model3D_->setVisible(layout_.shows3D);
    plan_->setGeometry(row.x(), row.y(), half, row.height());
    model3D_->setGeometry(both ? row.right() + 1 - half : row.x(), row.y(), half, row.height());
    toolStrip_->setVisible(layout_.showsToolStrip);
    toolStrip_->setGeometry(0, height() - stripHeight, width(), stripHeight);
    if (bottomPanel_) {
        bottomPanel_->setGeometry(bottomCentred(bottomPanel_, row));
        bottomPanel_->raise();
    }
    if (activityCard_) {
        const int bottom = library ? cardBottomInLibrary : cardBottomInEditor;
        activityCard_->setGeometry(bottomCentred(
            activityCard_, rect().adjusted(cardSidePadding, 0, -cardSidePadding, -bottom)));
        activityCard_->raise();
    }
}

} // namespace tavrelo
