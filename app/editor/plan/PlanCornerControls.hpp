#pragma once
// Two of the plan view's corner controls: the storey menu ("niveau": the storeys with a check mark on the
// current one, "Ajouter un étage", "Étages et toit…") and the scale bar ("Échelle"). The undo, redo and
// recentre buttons are SquareButtons.

#include <QAbstractButton>
#include <QWidget>
#include <functional>

class QMenu;

namespace tavrelo {

class EditorStore;

class LevelMenuButton final : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int barHeight = 44;

    LevelMenuButton(EditorStore& store, std::function<void()> onManageLevels, QWidget* parent = nullptr);

    // The menu as it is now: rebuilt from the store before it shows, and at every change of the storeys.
    QMenu* menu() const { return menu_; }
    void rebuildMenu();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString levelName() const;

    EditorStore& store_;
    std::function<void()> onManageLevels_;
    QMenu* menu_;
};

class ScaleBar final : public QWidget {
    Q_OBJECT

public:
    static constexpr int barHeight = 30;

    explicit ScaleBar(QWidget* parent = nullptr);

    // The placement's scale, in points per metre.
    void setScale(double scale);
    double length() const { return length_; }
    QString text() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double scale_ = 40;
    double length_ = 1;
};

} // namespace tavrelo
