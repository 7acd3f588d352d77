#pragma once
// The sheet "Vue de face": the selected wall seen face-on, in its paint, with its openings and their sizes, its
// length and height, and the area to paint once the openings are deducted. It only shows.

#include <QString>
#include <functional>
#include <vector>

#include "ui/SheetChrome.hpp"

class QLabel;
class QStackedWidget;

namespace tavrelo {

class Canvas2D;
class EditorStore;
struct Level;
struct Opening;
struct Wall;

// What the front view shows of a wall.
struct WallFront {
    double length = 0; // m
    double height = 0; // m: the wall's, capped at 1 m for a low wall and at the ceiling for the others
    std::vector<Opening> openings; // the wall's, by offset (stable)
    double area = 0;                 // m², openings deducted, never below 0

    static WallFront of(const Level& level, const Wall& wall);
};

// The front view drawn into a cw × ch canvas.
void drawWallFront(Canvas2D& canvas, const Wall& wall, const WallFront& front, double width, double height);

// "83 × 204": an opening's whole width and height in centimetres.
QString openingLabel(const Opening& opening);

class ElevationSheet final : public SheetChrome {
    Q_OBJECT

public:
    ElevationSheet(EditorStore& store, std::function<void()> dismiss, QWidget* parent = nullptr);

    bool showsWall() const;
    QLabel* areaLabel() const { return area_; }
    QWidget* drawing() const { return drawing_; }
    void refresh();

private:
    EditorStore& store_;
    QStackedWidget* pages_;
    QWidget* drawing_;
    QLabel* area_;
};

} // namespace tavrelo
