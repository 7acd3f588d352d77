#pragma once
// The parts every printed piece shares: the heading at the top-left, the caption at the bottom-left and the
// scale legend in the bottom-right corner.

#include <QString>

class QPainter;

namespace tavrelo::Export {

// The heading in 16-point bold, 28 points from the left and 24 from the top, on one line within the page (a
// heading too long gives way in its middle); returns where it ends (its bottom).
double drawHeading(QPainter& painter, const QString& heading);

// The caption in grey within the width, its last line ending bottomPadding points above the page's bottom.
void drawCaption(QPainter& painter, const QString& caption, double points, double width, double bottomPadding,
                 double pageHeight, int maxLines = 0);

// The scale legend 32 points from the right edge and 48 from the bottom edge.
void drawPieceLegend(QPainter& painter, double denominator, bool showsNorth, double pageWidth, double pageHeight);

} // namespace tavrelo::Export
