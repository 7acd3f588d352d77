#include "ui/SheetHost.hpp"

#include <QDialog>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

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

void centreOver(QWidget* dialog, const QWidget* window) {
    const QRect frame = window->frameGeometry();
    QRect placed(QPoint(0, 0), dialog->size());
    placed.moveCenter(frame.center());
    dialog->move(placed.topLeft());
}

} // namespace

SheetHost::Sizes SheetHost::standardSizes() { return {QSize(640, 620), QSize(700, 760)}; }

SheetHost::Sizes SheetHost::addSheetSizes() { return {QSize(520, 420), QSize(560, 440)}; }

SheetHost::Sizes SheetHost::sizesFor(EditorSheet sheet) {
    return sheet == EditorSheet::add ? addSheetSizes() : standardSizes();
}

SheetHost::SheetHost(QWidget* window) : QObject(window), window_(window) {}

SheetHost::~SheetHost() {
    if (dialog_) delete dialog_.data();
}

QDialog* SheetHost::show(EditorSheet sheet, QWidget* content) { return show(sheet, content, sizesFor(sheet)); }

QDialog* SheetHost::show(EditorSheet sheet, QWidget* content, Sizes sizes) {
    if (dialog_) {
        QDialog* previous = dialog_.data();
        dialog_.clear();
        previous->hide();
        previous->deleteLater();
    }
    auto* dialog = new SheetDialog(window_.data(), [this] { close(); });
    dialog->setObjectName(QString::fromLatin1(rawValue(sheet).data(), qsizetype(rawValue(sheet).size())));
    dialog->setModal(false);
    dialog->setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    dialog->setMinimumSize(sizes.minimum);
    QSize size = sizes.ideal;
    if (window_ && window_->screen()) size = size.boundedTo(window_->screen()->availableSize()).expandedTo(sizes.minimum);
    dialog->resize(size);
    OutsideClickDismiss::apply(dialog, [this, guard = QPointer<QDialog>(dialog)] {
        if (guard && guard == dialog_) close();
    });
    dialog_ = dialog;
    current_ = sheet;
    if (window_) centreOver(dialog, window_.data());
    dialog->show();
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
