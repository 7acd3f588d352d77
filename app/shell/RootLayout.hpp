#pragma once
// The editor's layout rules, from the size of the window's content area and the store's mode: which views the
// main row shows, whether the tool strip shows, and the room the plan leaves for the bottom panel.

#include "store/ViewMode.hpp"

namespace tavrelo {

struct RootLayout {
    static constexpr double wideThreshold = 600;     // content width at and above which the window is wide
    static constexpr double bottomPanelHeight = 560; // content height from which the bottom panel shows
    static constexpr double bottomPanelInset = 150;

    bool isWide = false;
    ViewMode shownMode = ViewMode::split; // split in a narrow window shows the plan alone
    bool showsPlan = false;
    bool shows3D = false;
    bool showsToolStrip = false;
    double bottomInset = 0;

    static RootLayout compute(double width, double height, ViewMode mode);
    friend bool operator==(const RootLayout&, const RootLayout&) = default;
};

} // namespace tavrelo
