#pragma once
// Shows at most one sheet over a window: a dialog the window owns, centred over it, not Qt-modal, closed by its
// own controls, by Escape or by a press in the window behind it. Opening another sheet replaces the open one.

#include <QObject>
#include <QPointer>
#include <QSize>
#include <optional>

#include "ui/EditorSheet.hpp"

class QDialog;
class QWidget;

namespace tavrelo {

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

    explicit SheetHost(QWidget* window);
    ~SheetHost() override;

    // Shows `content` as the sheet `sheet` (replacing any open one); the host takes the content.
    QDialog* show(EditorSheet sheet, QWidget* content);
    QDialog* show(EditorSheet sheet, QWidget* content, Sizes sizes);
    // Closes the open sheet, if any.
    void close();

    std::optional<EditorSheet> current() const { return current_; }
    QDialog* dialog() const { return dialog_.data(); }
    QWidget* window() const { return window_.data(); }

signals:
    void sheetChanged();

private:
    QPointer<QWidget> window_;
    QPointer<QDialog> dialog_;
    std::optional<EditorSheet> current_;
};

} // namespace tavrelo
