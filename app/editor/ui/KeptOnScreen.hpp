#pragma once
// Where a window of the program's own (a sheet, a menu) goes so that it stays on its screen.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>

namespace tavrelo {

// `topLeft` moved so that a rectangle of `size` lies inside `area`: the far edges first, so that one larger
// than the area keeps its top-left corner on it.
inline QPoint keptInside(QPoint topLeft, QSize size, const QRect& area) {
    return {std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - size.width())),
            std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - size.height()))};
}

} // namespace tavrelo
