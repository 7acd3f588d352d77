#pragma once
// The bottom panel laid over the bottom edge of the editor's content row: the group-edit panel, the inspector
// of the selection, the measure panel or a tool's hint (PanelDispatch). It exists from 560 high, not in the
// 3D-only mode and only with content; it is at most 210 high and, in a wide window, 620 wide, centred at the
// bottom with a padding of 10, and scrolls without indicators when its content is taller. It is rebuilt from
// the store once per turn of the event loop after any change it shows. Presses, drags and wheel turns that
// none of the card's own controls takes go to the view under the panel (the plan), and the panel tells where
// its card lies, so that the view keeps its corner controls clear of it.

#include <QPointer>
#include <QWidget>
#include <optional>

#include "chrome/PanelDispatch.hpp"

class QScrollArea;

namespace tavrelo {

class ChromeHost;
class EditorStore;
class PanelFrame;

class BottomPanel final : public QWidget {
    Q_OBJECT

public:
    static constexpr int padding = 10;
    static constexpr int maxHeight = 210;
    static constexpr int maxWideWidth = 620;

    // Made as a child of the widget that holds the content row, so it lies over the row.
    BottomPanel(EditorStore& store, ChromeHost& host, QWidget* parent = nullptr);

    // The content row's rectangle in the parent's coordinates: the panel then places itself in it. Without one,
    // whoever places the panel gives it its width and bottom edge (at its size hint, centred on the row's bottom),
    // and the panel keeps them, taking the height its content needs.
    void setArea(const QRect& contentRow);
    // Reads the window's layout values again.
    void hostLayoutChanged();
    // Rebuilds now what a store change asked for (the panel does so itself on the next turn of the event loop).
    void refresh();

    // What shows now; none when the panel is hidden.
    std::optional<PanelRow> shownRow() const { return shownRow_; }
    PanelFrame* frame() const { return frame_; }
    QScrollArea* scrollArea() const { return scroll_; }
    int refreshCount() const { return refreshes_; }

    // At most 640 wide with its padding when wide, the whole row otherwise; as high as its content needs.
    QSize sizeHint() const override;
    // The card's rectangle in the parent's coordinates (the panel without its padding); empty while hidden.
    QRect cover() const;

signals:
    void coverChanged(const QRect& cover);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The widget of the parent under a point of the panel, the panel left out.
    QWidget* widgetBelow(QPoint point);
    // Hands a mouse event no control of the panel took to the widget under the press.
    void passThrough(QMouseEvent* event);
    void reportCover();

    void scheduleRefresh();
    QWidget* makeContent(PanelRow row, const std::vector<struct Room>& rooms);
    void place();
    int naturalHeight(int width) const;
    // The height the content needs at that width, within the panel's maximum.
    int panelHeight(int width) const;
    // Keeps the width and the bottom edge given, with the height the content needs.
    void keepAnchored();

    EditorStore& store_;
    ChromeHost& host_;
    QRect area_;
    QScrollArea* scroll_;
    PanelFrame* frame_ = nullptr;
    std::optional<PanelRow> shownRow_;
    QPointer<QWidget> passedTo_;
    QRect reportedCover_;
    bool pending_ = false;
    bool placing_ = false;
    int refreshes_ = 0;
};

} // namespace tavrelo
