#pragma once
// Shows at most one sheet over a window: a dialog the window owns, centred over it, not Qt-modal, closed by
// its own controls, by Escape or by a press in the window behind it. Opening another sheet replaces the open
// one. The sheets belong to the screen that opens them: they close when it is hidden and go when it goes.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

#include "ui/EditorSheet.hpp"

class QDialog;
class QWidget;

namespace tavrelo {

// The top-left corner of a sheet of `size` centred over `window` (a frame in screen coordinates), moved
// inside `screen` (the screen's available area); a sheet larger than the screen keeps its top-left corner on
// it.
QPoint sheetPosition(QSize size, const QRect& window, const QRect& screen);

// Shows `dialog` as a sheet over the window of its parent widget: not Qt-modal, centred over that window and
// kept on its screen, closed through `dismiss` by a left or right press in that window, which receives no
// input meanwhile. Return or Enter that no control takes (a text field's) presses no button: a sheet has no
// default button. Escape still rejects the dialog.
void presentSheet(QDialog* dialog, std::function<void()> dismiss);

class SheetHost : public QObject {
    Q_OBJECT

public:
    struct Sizes {
        QSize minimum;
        QSize ideal;
    };
    // The editor sheets' sizes, and the add sheet's smaller ones.
    static Sizes standardSizes();
    static Sizes addSheetSizes();
    static Sizes sizesFor(EditorSheet sheet);

    // `screen` is the screen that opens the sheets (a window or a widget in it); they are centred over its
    // window.
    explicit SheetHost(QWidget* screen);
    ~SheetHost() override;

    // Shows `content` as the sheet `sheet` (replacing any open one); the host takes the content.
    QDialog* show(EditorSheet sheet, QWidget* content);
    QDialog* show(EditorSheet sheet, QWidget* content, Sizes sizes);
    // Closes the open sheet, if any.
    void close();

    std::optional<EditorSheet> current() const { return current_; }
    QDialog* dialog() const { return dialog_.data(); }
    QWidget* screen() const { return screen_.data(); }

signals:
    void sheetChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> screen_;
    QPointer<QDialog> dialog_;
    std::optional<EditorSheet> current_;
};

} // namespace tavrelo
