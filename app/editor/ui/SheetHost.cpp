#include "ui/SheetHost.hpp"

#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/KeptOnScreen.hpp"
#include "ui/OutsideClickDismiss.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

namespace {

// Escape and the window's own close button both reject: the host closes the sheet as "Fermer" would.
class SheetDialog : public QDialog {
public:
    SheetDialog(QWidget* parent, std::function<void()> close) : QDialog(parent), close_(std::move(close)) {}
    void reject() override {
        if (close_) close_();
    }

protected:
    // The background follows the appearance at every paint.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Theme::background().resolved());
    }

private:
    std::function<void()> close_;
};

// Return and Enter that reach the dialog itself (a text field let them through) would press its default
// button: a sheet swallows them, so typing a name and pressing Return never adds, deletes or creates
// anything.
class NoDefaultButton final : public QObject {
public:
    explicit NoDefaultButton(QDialog* dialog) : QObject(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent() || event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
};

// Over the window that holds the sheet's parent, on that window's screen, and no larger than the screen
// allows. The sheet's frame is not known before it is shown: the window manager gives it the decorations it
// gives that window.
void placeOverWindow(QDialog* dialog) {
    QWidget* over = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (!over) return;
    const QScreen* screen = over->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QSize decorations = over->frameGeometry().size() - over->geometry().size();
    if (!available.isEmpty())
        dialog->resize(
            dialog->size().boundedTo(available.size() - decorations).expandedTo(dialog->minimumSize()));
    dialog->move(sheetPosition(dialog->size() + decorations, over->frameGeometry(), available));
}

} // namespace

QPoint sheetPosition(QSize size, const QRect& window, const QRect& screen) {
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(window.center());
    return screen.isEmpty() ? placed.topLeft() : keptInside(placed.topLeft(), size, screen);
}

void presentSheet(QDialog* dialog, std::function<void()> dismiss) {
    dialog->setWindowModality(Qt::NonModal);
    dialog->setModal(false);
    // Buttons made now are not defaults; any made later cannot be pressed by Return either.
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    dialog->installEventFilter(new NoDefaultButton(dialog));
    OutsideClickDismiss::apply(dialog, std::move(dismiss));
    placeOverWindow(dialog);
    dialog->show();
}

SheetHost::Sizes SheetHost::standardSizes() { return {QSize(640, 620), QSize(700, 760)}; }

SheetHost::Sizes SheetHost::addSheetSizes() { return {QSize(520, 420), QSize(560, 440)}; }

SheetHost::Sizes SheetHost::sizesFor(EditorSheet sheet) {
    return sheet == EditorSheet::add ? addSheetSizes() : standardSizes();
}

SheetHost::SheetHost(QWidget* screen) : QObject(screen), screen_(screen) {
    if (screen) screen->installEventFilter(this);
}

SheetHost::~SheetHost() {
    if (dialog_) delete dialog_.data();
}

bool SheetHost::eventFilter(QObject* watched, QEvent* event) {
    // A screen that leaves (hidden by its window, not minimised) takes its sheets with it.
    if (watched == screen_ && event->type() == QEvent::Hide && !event->spontaneous()) close();
    return QObject::eventFilter(watched, event);
}

QDialog* SheetHost::show(EditorSheet sheet, QWidget* content) { return show(sheet, content, sizesFor(sheet)); }

QDialog* SheetHost::show(EditorSheet sheet, QWidget* content, Sizes sizes) {
    if (dialog_) {
        QDialog* previous = dialog_.data();
        dialog_.clear();
        previous->hide();
        previous->deleteLater();
    }
    auto* dialog = new SheetDialog(screen_.data(), [this] { close(); });
    dialog->setObjectName(QString::fromLatin1(rawValue(sheet).data(), qsizetype(rawValue(sheet).size())));
    dialog->setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    dialog->setMinimumSize(sizes.minimum);
    dialog->resize(sizes.ideal);
    dialog_ = dialog;
    current_ = sheet;
    presentSheet(dialog, [this, guard = QPointer<QDialog>(dialog)] {
        if (guard && guard == dialog_) close();
    });
    emit sheetChanged();
    return dialog;
}

void SheetHost::close() {
    if (!dialog_ && !current_) return;
    if (QDialog* dialog = dialog_.data()) {
        dialog_.clear();
        dialog->hide();
        dialog->deleteLater();
    }
    current_.reset();
    emit sheetChanged();
}

} // namespace tavrelo
