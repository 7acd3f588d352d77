#pragma once
// The 2D plan editor: the current storey painted by PlanRenderer on the theme's canvas, fitted or placed by
// the user, with the pointer and keys mapped onto PlanGestures, and four corner controls (storey menu, scale
// bar, undo and redo, recentre). It never changes the project itself: every edit is a store operation.
// Escape and the undo and redo keys act in the whole window the view is in, whatever holds the focus (a text
// field keeps its own Ctrl+Z); Delete and Backspace act when the plan has the focus.

#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "catalog/CatalogItem.hpp"
#include "core/Uuid.hpp"
#include "plan/PlanGestures.hpp"
#include "plan/PlanRenderer.hpp"
#include "plan/ReferenceImages.hpp"

class QNativeGestureEvent;

namespace tavrelo {

class EditorStore;
class LevelMenuButton;
class ScaleBar;
class SquareButton;
class PictureCache;
class TextLayoutCache;

class Editor2DView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int cornerInset = 14;
    static constexpr double wheelNotch = 120;     // angle delta of one notch
    static constexpr double wheelMagnification = 1.1;

    Editor2DView(EditorStore& store, std::function<void()> onEditWall, double bottomInset,
                 std::function<void()> onManageLevels, QWidget* parent = nullptr);
    ~Editor2DView() override;

    void setBottomInset(double inset);
    double bottomInset() const { return gestures_.bottomInset(); }
    // A panel laid over the view (a rectangle in the parent's coordinates; empty: none): the bottom corner
    // controls it would hide rise above it.
    void setCover(const QRect& cover);
    QRect cover() const { return cover_; }

    PlanGestures& gestures() { return gestures_; }
    const PlanGestures& gestures() const { return gestures_; }
    ReferenceImages& images() { return images_; }
    Viewport viewportInUse() const { return gestures_.viewportInUse(); }
    // Places the plan as the user would (none: fit), refreshing the scale bar and the plan centre.
    void setUserViewport(std::optional<Viewport> viewport);

    // The furniture drawn as one group: the group being edited, else the selected piece's group.
    std::set<Uuid> groupedFurnitureIDs() const;
    // The painter filled from the store and the view, as every repaint fills it.
    PlanRenderer planRenderer();
    // Paints the canvas and the plan into a painter of the view's size.
    void paintPlan(QPainter& painter);

    LevelMenuButton& levelMenu() const { return *levelMenu_; }
    ScaleBar& scaleBar() const { return *scaleBar_; }
    SquareButton& undoButton() const { return *undo_; }
    SquareButton& redoButton() const { return *redo_; }
    SquareButton& recentreButton() const { return *recentre_; }
    int paintCount() const { return paints_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addWindowKeys();
    void press(Vec2 at, bool secondClick);
    void zoomGesture(QNativeGestureEvent& event);
    void placeControls();
    void updateHistoryButtons();
    // After any change of the placement or the plan: the scale bar, the plan centre, a repaint.
    void placementChanged();
    const std::vector<CatalogItem>& catalogItems();

    EditorStore& store_;
    std::function<void()> onManageLevels_;
    PlanGestures gestures_;
    ReferenceImages images_;
    std::unique_ptr<TextLayoutCache> texts_;
    std::unique_ptr<PictureCache> pictures_;
    std::optional<std::vector<CatalogItem>> items_;
    Uuid projectId_;

    LevelMenuButton* levelMenu_;
    ScaleBar* scaleBar_;
    SquareButton* undo_;
    SquareButton* redo_;
    SquareButton* recentre_;
    QRect cover_;

    // The mouse drag: where the press was, whether it is the second click of a double click.
    std::optional<Vec2> pressedAt_;
    bool secondClick_ = false;
    Vec2 lastLocation_;
    // The trackpad pinch: its magnification so far and where it began.
    std::optional<std::pair<double, Vec2>> zoom_;
    int paints_ = 0;
};

} // namespace tavrelo
