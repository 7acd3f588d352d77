#pragma once
// The project menu: its button drawn like a square button with "ellipsis", and its entries (rename, the
// assistant, storeys and roof, reference plan, display, surfaces, the permit file with "-permit", export),
// rebuilt each time the menu opens. Also the rename prompt.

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

private:
    EditorStore& store_;
    ChromeHost& host_;
};

// Starts from the project's name; the answer, trimmed, renames the project unless it is empty.
void showRenamePrompt(EditorStore& store, ChromeHost& host);

} // namespace tavrelo
