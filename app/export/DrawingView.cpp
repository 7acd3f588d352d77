/*
 * Gives each permit drawing its French title through a switch without a default, so a value
 * outside the listed enumerators falls through to the empty string returned at the end.
 */
#include "export/DrawingView.hpp"

namespace tavrelo::Export {

QString drawingTitle(DrawingView view) {
    switch (view) {
    case DrawingView::north: return QStringLiteral("Façade nord");
    case DrawingView::east: return QStringLiteral("Façade est");
    case DrawingView::south: return QStringLiteral("Façade sud");
    case DrawingView::west: return QStringLiteral("Façade ouest");
    case DrawingView::roofPlan: return QStringLiteral("Plan des toitures");
    case DrawingView::section: return QStringLiteral("Coupe est-ouest, vue vers le nord");
    }
    return {};
}

} // namespace tavrelo::Export
