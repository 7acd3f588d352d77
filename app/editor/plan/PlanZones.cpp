// The outdoor zones with their labels, and the mounds and hollows with their rings.

#include <algorithm>
#include <cmath>

#include "plan/PlanColors.hpp"
#include "plan/PlanDrawing.hpp"
#include "ui/Formatters.hpp"
#include "ui/KindLabels.hpp"

namespace tavrelo {

namespace {

// Fixed rather than taken from the palette, so zone labels keep this ink in either appearance.
constexpr PlanColor zoneLabelInk = PlanColor::fromBytes(47, 58, 43);

// Needs at least one vertex, because the results of the minimum and maximum searches are
// dereferenced; drawZones lets through polygons of three or more.
void drawZone(const PlanDrawing& drawing, const OutdoorZone& zone) {
    const PlanPalette& palette = drawing.palette;
    const bool selected = drawing.isSelected(Selection::Kind::zone, zone.id);
    const PlanColor color = planColor(zone.kind);
    const std::vector<Vec2> screen = drawing.toScreen(zone.polygon);
    const CanvasPath outline = CanvasPath::polygon(screen, true);
    // A plot is filled more faintly than the other kinds.
    drawing.canvas.fill(outline, color.at(zone.kind == OutdoorKind::plot ? 0.45 : 0.85));
    if (selected) drawing.canvas.stroke(outline, palette.accent, 2.5);
    else drawing.canvas.stroke(outline, color, 1.5);
    if (selected) {
        for (const Vec2& vertex : screen) drawHandle(drawing, vertex, 7);
    }
    const ResolvedText label{displayName(zone.kind) + QStringLiteral(" · ") + formatSquareMeters(zone.area()),
                             {11, TextWeight::semibold},
                             zoneLabelInk};
    const double w = drawing.canvas.measure(label, {400, 40}).width;
    const auto [minX, maxX] = std::minmax_element(zone.polygon.begin(), zone.polygon.end(),
                                                  [](Vec2 a, Vec2 b) { return a.x < b.x; });
    // The label is dropped unless the zone's full width exceeds the text by more than 10 pt: at 50
    // pt/m, a text 60 pt wide needs over 1.4 m. The outline and the handles are already painted by
    // then, so a small zone still shows its selection.
    if (!((maxX->x - minX->x) * drawing.scale > 10 + w)) return;
    Vec2 anchor;
    if (zone.kind == OutdoorKind::plot) {
        const double minY = std::min_element(zone.polygon.begin(), zone.polygon.end(),
                                             [](Vec2 a, Vec2 b) { return a.y < b.y; })->y;
        // A plot's label sits in the top left corner of its bounds. Adding w / 2 to the 8 pt
        // margin gives the centre of the text, so the anchor depends on the measured width.
        anchor = {drawing.offset.x + drawing.scale * minX->x + w / 2 + 8, drawing.offset.y + drawing.scale * minY + 12};
    } else {
        anchor = drawing.toScreen(zone.centroid());
    }
    drawing.canvas.drawText(label, anchor);
}

void drawMound(const PlanDrawing& drawing, const Mound& mound) {
    const PlanPalette& palette = drawing.palette;
    const bool selected = drawing.isSelected(Selection::Kind::mound, mound.id);
    const Vec2 c = drawing.toScreen(mound.center);
    // A height of zero counts as a bump and gets the plus sign.
    const bool bump = mound.height >= 0;
    const PlanColor color = bump ? PlanColor::fromBytes(107, 127, 63) : PlanColor::fromBytes(138, 106, 74);
    // The discs lie on top of each other, so the tint deepens towards the centre: three coats at
    // 0.1 cover 1 - 0.9 * 0.9 * 0.9, about 0.27. A radius of 3 m at 50 pt/m gives rings of 150, 99
    // and 49.5 pt.
    for (const double k : {1.0, 0.66, 0.33}) {
        const CanvasPath ring = CanvasPath::circle(c, mound.radius * k * drawing.scale);
        drawing.canvas.fill(ring, color.at(0.1));
        StrokeStyle style = selected ? StrokeStyle{2} : StrokeStyle{1};
        // The outer ring stays solid as the real edge; the inner ones are dashed.
        if (k != 1.0) style.dash = {4, 3};
        drawing.canvas.stroke(ring, selected ? palette.accent : color.at(0.7), style);
    }
    const QString sign = bump ? QStringLiteral("+") : QStringLiteral("\u2212");
    // The sign is already in front, so the number must be passed without its own.
    const ResolvedText label{sign + formatNumber(std::abs(mound.height), 1, QStringLiteral(" m")),
                             {11, TextWeight::semibold},
                             selected ? palette.accent : color};
    drawing.canvas.drawText(label, c);
    if (selected) drawHandle(drawing, c, 4);
}

} // namespace

void drawZones(const PlanDrawing& drawing) {
    for (const OutdoorZone& zone : drawing.plan.zones) {
        // Fewer than three vertices enclose no area, and drawZone couldn't take an empty polygon.
        if (zone.polygon.size() > 2) drawZone(drawing, zone);
    }
}

void drawMounds(const PlanDrawing& drawing) {
    for (const Mound& mound : drawing.plan.relief) drawMound(drawing, mound);
}

} // namespace tavrelo
