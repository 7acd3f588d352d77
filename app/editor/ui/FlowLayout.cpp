/*
 * Places children row by row through one pure function, arrange, which the size queries and
 * setGeometry share, so the height reported for a width matches the rows laid out at that width.
 * The sizes are read from the items' hints on each call and not kept here. Items stay in the order
 * they were added, and those still held at destruction are deleted.
 */
#include "ui/FlowLayout.hpp"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace tavrelo {

FlowLayout::Arrangement FlowLayout::arrange(const std::vector<Size>& sizes, double maxWidth, double spacing) {
    Arrangement result;
    result.frames.reserve(sizes.size());
    double x = 0;
    double y = 0;
    double rowHeight = 0;
    double widest = 0;
    for (const Size& size : sizes) {
        // Strictly greater: a child ending exactly on the limit stays; an empty row keeps any child.
        if (x > 0 && x + size.width > maxWidth) {
            y += rowHeight + spacing;
            x = 0;
            rowHeight = 0;
        }
        result.frames.push_back({x, y, size.width, size.height});
        rowHeight = std::max(rowHeight, size.height);
        x += size.width + spacing;
        // x already counts the gap after this child, so it is taken off again. With three children
        // 40 wide, spacing 10 and limit 100, the second ends at 90 and the third would end at 140
        // and wraps, leaving widest at 90.
        widest = std::max(widest, x - spacing);
    }
    result.size = sizes.empty() ? Size{0, 0} : Size{widest, y + rowHeight};
    return result;
}

FlowLayout::FlowLayout(double spacing, QWidget* parent) : QLayout(parent), spacing_(spacing) {
    // The sizing and placing below reckon with no margins, so they must stay zero.
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::setFlowSpacing(double spacing) {
    spacing_ = spacing;
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

int FlowLayout::count() const { return int(items_.size()); }

QLayoutItem* FlowLayout::itemAt(int index) const { return index >= 0 && index < items_.size() ? items_[index] : nullptr; }

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    return items_.takeAt(index);
}

Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

bool FlowLayout::hasHeightForWidth() const { return true; }

int FlowLayout::heightForWidth(int width) const {
    return int(std::ceil(arrange(idealSizes(), width, spacing_).size.height));
}

QSize FlowLayout::sizeHint() const {
    // An open width proposal: every child on one row.
    const Size size = arrange(idealSizes(), unlimited, spacing_).size;
    return {int(std::ceil(size.width)), int(std::ceil(size.height))};
}

QSize FlowLayout::minimumSize() const {
    // The widest child: narrower than that, a child would be squeezed.
    QSize minimum(0, 0);
    // The height stays 0 because it depends on the width; heightForWidth answers that.
    for (const Size& size : idealSizes()) minimum = minimum.expandedTo(QSize(int(std::ceil(size.width)), 0));
    return minimum;
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const Arrangement arrangement = arrange(idealSizes(), rect.width(), spacing_);
    for (int i = 0; i < items_.size(); ++i) {
        const Frame& frame = arrangement.frames[std::size_t(i)];
        // Frames count from 0, 0, so the rect's corner is added to each.
        items_[i]->setGeometry(QRect(rect.x() + int(std::lround(frame.x)), rect.y() + int(std::lround(frame.y)),
                                     int(std::lround(frame.width)), int(std::lround(frame.height))));
    }
}

std::vector<FlowLayout::Size> FlowLayout::idealSizes() const {
    std::vector<Size> sizes;
    sizes.reserve(std::size_t(items_.size()));
    for (const QLayoutItem* item : items_) {
        const QSize hint = item->sizeHint();
        sizes.push_back({double(hint.width()), double(hint.height())});
    }
    return sizes;
}

} // namespace tavrelo
