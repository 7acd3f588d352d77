#pragma once
// The project menu: its button drawn like a square button with "ellipsis", and its entries (rename, the
// assistant, storeys and roof, reference plan, display, surfaces, the permit file with "-permit", export),
// rebuilt each time the menu opens, and opened against the button's trailing edge. Also the rename prompt.

#include <QToolButton>

namespace tavrelo {

class ChromeHost;
class EditorStore;

class ProjectMenu final : public QToolButton {
    Q_OBJECT

public:
    ProjectMenu(EditorStore& store, ChromeHost& host, QWidget* parent = nullptr);

    // Builds the entries afresh (the menu does so before it opens).
    void rebuild();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EditorStore& store_;
    ChromeHost& host_;
};

// Where the menu opens: under the button with their trailing edges aligned (the button sits at the window's
// trailing edge, so the menu stays over the window), above it when there is more room there than below, and
// moved inside the screen's available area.
QPoint projectMenuPosition(const QRect& button, const QSize& menu, const QRect& available);

// Starts from the project's name; the answer, trimmed, renames the project unless it is empty.
void showRenamePrompt(EditorStore& store, ChromeHost& host);

} // namespace tavrelo
