/*
 * Derives the whole layout from content size and mode; the shown mode is settled first, because
 * the view and tool strip flags are read from it, not from the requested mode.
 */
#include "RootLayout.hpp"

namespace tavrelo {

RootLayout RootLayout::compute(double width, double height, ViewMode mode) {
    RootLayout layout;
    layout.isWide = width >= wideThreshold;
    layout.shownMode = (!layout.isWide && mode == ViewMode::split) ? ViewMode::plan : mode;
    layout.showsPlan = layout.shownMode != ViewMode::model;
    layout.shows3D = layout.shownMode != ViewMode::plan;
    layout.showsToolStrip = layout.shownMode != ViewMode::model;
    layout.bottomInset = height >= bottomPanelHeight ? bottomPanelInset : 0;
    return layout;
}

} // namespace tavrelo
