#pragma once
// The editor's top bar: back to the library, the project's title with the counters of the storey, the
// view-mode picker and the project menu; one row in a wide window, two rows otherwise (the picker under the
// rest, without the side-by-side mode). It keeps no state: it redraws from the store and the window.

#include <QAbstractButton>
#include <QWidget>

namespace tavrelo {

class ChromeHost;
class EditorStore;
class FittedLabel;
class ModePicker;
class ProjectMenu;
class SquareButton;

// The counters line: the whole line is the click target, which opens the surfaces table.
class CountersButton final : public QAbstractButton {
    Q_OBJECT

public:
    explicit CountersButton(QWidget* parent = nullptr);
    FittedLabel* line() const { return line_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override {}
    void resizeEvent(QResizeEvent* event) override;

private:
    FittedLabel* line_;
};

class TopBar final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 12;

    TopBar(EditorStore& store, ChromeHost& host, QWidget* parent = nullptr);

    // The bar's height in its wide (one row) or narrow (two rows) form.
    static int heightFor(bool wide);

    // Reads the window's layout values again (the shell calls it after every layout pass).
    void hostLayoutChanged();
    // Redraws the title and counters from the store.
    void refresh();

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    void backToLibrary();

    EditorStore& store_;
    ChromeHost& host_;
    bool wide_ = true;
    SquareButton* back_;
    QWidget* title_;
    FittedLabel* name_;
    CountersButton* counters_;
    ModePicker* picker_;
    ProjectMenu* menu_;
};

} // namespace tavrelo
