#pragma once
// Where a room's label may go, in screen points: between the faces of the walls around the room and clear of
// the plates already promised to other texts (the wall lengths); and a text cut to a width with an ellipsis,
// measured through the canvas so that any canvas, the recording one included, decides what fits.

#include <QString>
#include <optional>
#include <vector>

#include "plan/Canvas2D.hpp"

namespace tavrelo {

// A wall along the room: its centre line and half the width it is drawn with.
struct LabelWall {
    Vec2 from;
    Vec2 to;
    double halfWidth = 0;
};

struct LabelSpace {
    std::vector<Vec2> outline;      // the room's outline on the screen (the walls' centre lines)
    std::vector<LabelWall> walls;   // the walls along the outline
    std::vector<CanvasRect> plates; // texts that stay where they are

    // How wide a block of the height, centred on the point, may be between the wall faces; negative when a
    // wall runs across the block's middle.
    double widthBetweenWalls(Vec2 centre, double height) const;
    // Whether the block lies inside the outline, off every wall face and off every plate.
    bool holds(const CanvasRect& block) const;
    // The nearest place to `centre` where a block of the size is held: the centre itself, else the centre
    // moved just clear of the plates in the way; none when no such place is found.
    std::optional<Vec2> placeFor(Vec2 centre, CanvasSize size) const;
};

// The text on one line: every run of line breaks, with the spaces about it, becomes one space, and breaks at
// either end go.
QString oneLine(const QString& text);

// The text whole when it measures no wider than `width`; else its longest start that, followed by "…",
// does, cut between two characters and without the spaces before the ellipsis. None when even
// `keptCharacters` characters and the ellipsis are too wide. Only the part of a long text that can show is
// ever measured.
std::optional<QString> elidedToWidth(Canvas2D& canvas, const ResolvedText& text, double width,
                                     int keptCharacters);

} // namespace tavrelo
