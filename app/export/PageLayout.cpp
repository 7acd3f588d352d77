/*
 * Places a page's shared parts by distances from its edges, one unit being one point. Each text is
 * measured on the painter's own device with the font it is then drawn in, so that the place worked
 * out for it matches what appears.
 */
#include "export/PageLayout.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPaintDevice>

#include "export/PageText.hpp"
#include "export/PieceLegend.hpp"
#include "plan/QPainterCanvas.hpp"

namespace tavrelo::Export {

namespace {
constexpr double sidePadding = 28;
}

double drawHeading(QPainter& painter, const QString& heading) {
    constexpr double top = 24;
    const QFont font = pageFont(16, TextWeight::bold);
    const double width = painter.device()->width() - 2 * sidePadding;
    // A long project name gives way in its middle: its start and what the page shows (after " · ") stay.
    const QString shown = QFontMetricsF(font, painter.device()).elidedText(heading, Qt::ElideMiddle, width);
    // The shortened text already fits the page, so the huge width only keeps a rounding difference
    // from wrapping it.
    return top + drawWrapped(painter, shown, font, Qt::black, QPointF(sidePadding, top), 1e5, 1);
}

void drawCaption(QPainter& painter, const QString& caption, double points, double width, double bottomPadding,
                 double pageHeight, int maxLines) {
    const QFont font = pageFont(points);
    // The block is placed by its bottom, so its height comes first: 24 points high with 20 below,
    // it starts at 551 on a 595-point page.
    const double height = wrappedHeight(painter.device(), caption, font, width, maxLines);
    drawWrapped(painter, caption, font, captionGrey(), QPointF(sidePadding, pageHeight - bottomPadding - height), width,
                maxLines);
}

void drawPieceLegend(QPainter& painter, double denominator, bool showsNorth, double pageWidth, double pageHeight) {
    TextLayoutCache texts;
    texts.setFamilies(pageFamilies());
    QPainterCanvas canvas(painter, &texts);
    PieceLegend{denominator, showsNorth}.draw(canvas, {pageWidth - 32, pageHeight - 48});
}

} // namespace tavrelo::Export
