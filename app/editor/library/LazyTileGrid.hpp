#pragma once
// A grid of tiles in adaptive columns (as many as fit at a minimum width, sharing what is left), whose tiles are
// made only when their row comes into view of the scroll area's viewport.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace tavrelo {

class LazyTileGrid final : public QWidget {
    Q_OBJECT

public:
    using Make = std::function<QWidget*(int index, QWidget* parent)>;

    LazyTileGrid(double minimumColumn, double spacing, int tileHeight, QWidget* parent = nullptr);

    // Replaces the tiles: `count` of them, made by `make` when they come into view.
    void setTiles(int count, Make make);
    int count() const { return count_; }
    void setViewport(QWidget* viewport);
    void buildVisibleTiles();
    // The tiles made so far (null for those not made), in order.
    std::vector<QWidget*> builtTiles() const;
    int columnCount() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect tileRect(int index) const;

    double minimumColumn_;
    double spacing_;
    int tileHeight_;
    int count_ = 0;
    Make make_;
    std::vector<QPointer<QWidget>> tiles_;
    QPointer<QWidget> viewport_;
};

} // namespace tavrelo
