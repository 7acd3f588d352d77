/*
 * Lays out a grid of equal tiles and makes a tile's widget once its place comes near the viewport.
 * setTiles() stores the maker and drops the old widgets, then buildVisibleTiles() walks the
 * indices, moves the tiles that exist and makes those that are due. A resize of the grid, or a
 * resize or show of the viewport, runs that pass again; scrolling does not, so whoever scrolls has
 * to call buildVisibleTiles().
 */
#include "library/LazyTileGrid.hpp"

#include <QEvent>
#include <algorithm>
#include <cmath>

namespace tavrelo {

LazyTileGrid::LazyTileGrid(double minimumColumn, double spacing, int tileHeight, QWidget* parent)
    : QWidget(parent), minimumColumn_(minimumColumn), spacing_(spacing), tileHeight_(tileHeight) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LazyTileGrid::setTiles(int count, Make make) {
    // A card may be going away from inside its own menu or press: it leaves the screen now, is deleted later.
    for (auto& tile : tiles_) {
        if (!tile) continue;
        tile->hide();
        tile->setParent(nullptr);
        tile->deleteLater();
    }
    tiles_.clear();
    count_ = count;
    make_ = std::move(make);
    tiles_.resize(size_t(count));
    updateGeometry();
    buildVisibleTiles();
}

void LazyTileGrid::setViewport(QWidget* viewport) {
    if (viewport_) viewport_->removeEventFilter(this);
    viewport_ = viewport;
    if (viewport_) viewport_->installEventFilter(this);
}

// The extra spacing_ in the numerator makes up for the last column having no gap after it: 500
// wide with a minimum of 150 and gaps of 10 gives 510 / 160, so 3 columns. heightForWidth()
// repeats this formula and has to stay in step.
int LazyTileGrid::columnCount() const {
    return std::max(1, int(std::floor((width() + spacing_) / (minimumColumn_ + spacing_))));
}

int LazyTileGrid::heightForWidth(int width) const {
    if (count_ == 0) return 0;
    const int columns = std::max(1, int(std::floor((width + spacing_) / (minimumColumn_ + spacing_))));
    // Rounds up, so 7 tiles in 3 columns take 3 rows.
    const int rows = (count_ + columns - 1) / columns;
    return int(rows * tileHeight_ + (rows - 1) * spacing_);
}

QSize LazyTileGrid::sizeHint() const { return {int(minimumColumn_), heightForWidth(int(minimumColumn_))}; }

QRect LazyTileGrid::tileRect(int index) const {
    const int columns = columnCount();
    const double columnWidth = std::max(0.0, (width() - spacing_ * (columns - 1)) / columns);
    const int row = index / columns;
    const int column = index % columns;
    return QRectF(column * (columnWidth + spacing_), row * (tileHeight_ + spacing_), columnWidth, tileHeight_)
        .toAlignedRect();
}

std::vector<QWidget*> LazyTileGrid::builtTiles() const {
    std::vector<QWidget*> built;
    for (const auto& tile : tiles_) built.push_back(tile.data());
    return built;
}

void LazyTileGrid::buildVisibleTiles() {
    if (!make_) return;
    QRect visible = rect();
    if (viewport_) {
        // mapFrom() needs the viewport to be an ancestor of the grid. One tile height is added
        // above and below, so the next row is ready before it shows.
        const QRect shown(mapFrom(viewport_, QPoint(0, 0)), viewport_->size());
        visible = shown.adjusted(0, -tileHeight_, 0, tileHeight_);
    }
    for (int index = 0; index < count_; ++index) {
        const QRect place = tileRect(index);
        if (tiles_[size_t(index)]) {
            tiles_[size_t(index)]->setGeometry(place);
            continue;
        }
        if (!place.intersects(visible)) continue;
        QWidget* tile = make_(index, this);
        tile->setGeometry(place);
        tile->show();
        tiles_[size_t(index)] = tile;
    }
}

void LazyTileGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    buildVisibleTiles();
}

bool LazyTileGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        buildVisibleTiles();
    return QWidget::eventFilter(watched, event);
}

} // namespace tavrelo
