/*
 * Closes a sheet on a left or right press in the window under it and withholds input from that
 * window meanwhile. The owner filters the sheet's own events: Show installs the watcher's
 * application-wide filter and queues the report of the sheet's window, Hide removes the filter.
 * The watcher compares the window of each input event with the one the sheet's parent belongs to,
 * drops the event on a match, and queues the dismiss callback for a closing press.
 */
#include "ui/OutsideClickDismiss.hpp"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace tavrelo {

namespace {

// Shared by the watchers of all sheets; install and remove touch it only when installed_ changes,
// so repeated calls keep it balanced.
int monitorCount = 0;

// Paint, resize and other events not listed pass through, so the window under the sheet still
// redraws.
bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return true;
    default: return false;
    }
}

// The second press of a quick pair arrives as a double click, not as a press, so both types count.
bool isClosingPress(const QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
    const auto button = static_cast<const QMouseEvent*>(event)->button();
    return button == Qt::LeftButton || button == Qt::RightButton;
}

// A sheet, alert or chooser opened over this window and still on screen.
bool hasAttachedDialog(const QWidget* window) {
    const auto dialogs = window->findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
    return std::any_of(dialogs.begin(), dialogs.end(), [](const QDialog* dialog) { return dialog->isVisible(); });
}

} // namespace

OutsideClickDismiss::Watcher::Watcher(OutsideClickDismiss& owner) : QObject(&owner), owner_(owner) {}

void OutsideClickDismiss::Watcher::install() {
    if (installed_) return;
    qApp->installEventFilter(this);
    installed_ = true;
    ++monitorCount;
}

// Also called by the destructor, so a watcher destroyed while its sheet is shown takes its filter
// with it.
void OutsideClickDismiss::Watcher::remove() {
    if (!installed_) return;
    qApp->removeEventFilter(this);
    installed_ = false;
    --monitorCount;
}

// The application filter sees input addressed to native windows as well as to widgets, so a
// QWindow is matched to the top-level widget that owns it. Any other receiver gives null, and its
// event passes.
QWidget* OutsideClickDismiss::Watcher::targetWindow(QObject* receiver) const {
    if (receiver->isWidgetType()) return static_cast<QWidget*>(receiver)->window();
    if (receiver->isWindowType()) {
        const auto* window = static_cast<QWindow*>(receiver);
        for (QWidget* topLevel : QApplication::topLevelWidgets()) {
            if (topLevel->windowHandle() == window) return topLevel;
        }
    }
    return nullptr;
}

bool OutsideClickDismiss::Watcher::dismisses(QWidget* clickWindow) const {
    QWidget* sheetWindow = window_.data();
    if (!sheetWindow) return false;
    if (hasAttachedDialog(sheetWindow)) return false; // a sheet of its own is on top: only that one closes
    QWidget* parent = sheetWindow->parentWidget();
    if (!parent) return false;
    return clickWindow && clickWindow == parent->window();
}

bool OutsideClickDismiss::Watcher::eventFilter(QObject* watched, QEvent* event) {
    if (!isInput(event->type())) return false;
    QWidget* sheetWindow = window_.data();
    // Until the queued report has run, window_ is null and input passes through.
    if (!sheetWindow || !sheetWindow->isVisible() || !sheetWindow->parentWidget()) return false;
    QWidget* clickWindow = targetWindow(watched);
    if (!clickWindow || clickWindow != sheetWindow->parentWidget()->window()) return false;
    if (isClosingPress(event) && dismisses(clickWindow)) {
        // Closed on the next turn, after this handler has returned.
        QTimer::singleShot(0, &owner_, [owner = QPointer<OutsideClickDismiss>(&owner_)] {
            if (owner && owner->dismiss_) owner->dismiss_();
        });
    }
    return true; // the window under the sheet sees nothing while the sheet is shown
}

OutsideClickDismiss::OutsideClickDismiss(QDialog* sheet, std::function<void()> dismiss)
    : QObject(sheet), sheet_(sheet), dismiss_(std::move(dismiss)), watcher_(new Watcher(*this)) {
    sheet->installEventFilter(this);
    // A sheet that is already visible sends no new Show event, so the work of that event is done
    // here.
    if (sheet->isVisible()) {
        watcher_->install();
        reportWindowLater();
    }
}

OutsideClickDismiss* OutsideClickDismiss::apply(QDialog* sheet, std::function<void()> dismiss) {
    return new OutsideClickDismiss(sheet, std::move(dismiss));
}

int OutsideClickDismiss::installedMonitorCount() { return monitorCount; }

void OutsideClickDismiss::reportWindowLater() {
    // With this object as the timer's context, the call is dropped if the object is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        watcher_->setWindow(sheet_ ? sheet_->window() : nullptr);
    });
}

bool OutsideClickDismiss::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sheet_) {
        if (event->type() == QEvent::Show) {
            watcher_->install();
            reportWindowLater();
        } else if (event->type() == QEvent::Hide) {
            watcher_->remove();
        }
    }
    return false;
}

} // namespace tavrelo
