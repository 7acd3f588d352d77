/*
 * Turns rows of figure tables into tapered blocks and gathers them in a map with one solid per
 * colour. A pose gives the person's frame and a height gives the measures; FigureBuilder only
 * refers to these, to the look and to the map, so they must outlive it. Its addRows places the
 * pivot and orders the mirrored rows, addRow drops what the look does not draw and resolves
 * lengths and colour, and addBlock tilts the two rings and appends the faces. Once the figures are
 * in, solidsInColorOrder turns the map into a list.
 */
#include "scene/PersonBlocks.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Angles.hpp"
#include "scene/Faces.hpp"

namespace tavrelo::SceneBuilder {

namespace {


// The four corners of a ring, in the order the faces are built from, after the tilt.
std::array<Vec3, 4> ringCorners(const Ring& ring, const Vec3& pivot, double cosTilt, double sinTilt,
                                const Vec3& up, const Vec3& forward, const Vec3& side) {
    const double halfWidth = ring.width / 2;
    const double halfDepth = ring.depth / 2;
    // The corners run round the ring, the two behind first and then the two in front, so
    // neighbours in the list share an edge; addBlock builds the side faces from that.
    const std::array<std::array<double, 2>, 4> offsets{{{ring.x - halfWidth, ring.behind + halfDepth},
                                                        {ring.x + halfWidth, ring.behind + halfDepth},
                                                        {ring.x + halfWidth, ring.behind - halfDepth},
                                                        {ring.x - halfWidth, ring.behind - halfDepth}}};
    const double u = -ring.below;
    std::array<Vec3, 4> corners;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto [x, v] = offsets[i];
        // A point 1 m straight below the pivot has u = -1 and v = 0. At a tilt of 30 degrees it
        // comes to y = -0.87 and z = -0.5, which is half a metre forwards.
        const double y = u * cosTilt - v * sinTilt;
        const double z = u * sinTilt + v * cosTilt; // local z: backwards
        corners[i] = pivot + side * x + up * y - forward * z;
    }
    return corners;
}

} // namespace

Solid& personSolid(SolidsByColor& solids, std::uint32_t color) {
    auto found = solids.find(color);
    if (found == solids.end()) {
        found = solids.emplace(color, Solid::init(Solid::Role::person, RGB::initHex(color))).first;
    }
    // The reference stays valid while further colours are added, since a std::map does not move
    // its entries.
    return found->second;
}

std::vector<Solid> solidsInColorOrder(SolidsByColor solids) {
    std::vector<Solid> result;
    result.reserve(solids.size());
    // The map came in by value, so its solids can be moved out instead of copied; its keys already
    // ascend.
    for (auto& entry : solids) result.push_back(std::move(entry.second));
    return result;
}

PersonFrame PersonFrame::of(const PersonPose& pose, double footLevel) {
    const double h = toRadians(pose.heading);
    PersonFrame frame;
    frame.origin = {pose.position.x, footLevel, pose.position.y};
    frame.forward = {-std::sin(h), 0, std::cos(h)};
    frame.side = {std::cos(h), 0, std::sin(h)};
    return frame;
}

FigureMeasures FigureMeasures::of(double height) {
    FigureMeasures m;
    m.k = height / 1.78;
    // At 1.25 m this is 0.35 / 0.7 = 0.5, so the hip lies at 0.445 of the height, 0.556 m, and the
    // head scale is 1.21 times the body scale. At 1.78 m it is negative and is held at 0, which
    // gives adult proportions.
    const double childness = (1.6 - height) / 0.7;
    m.c = childness <= 0 ? 0 : std::min(1.0, childness);
    m.hip = (0.47 - 0.05 * m.c) * height;
    m.shoulder = (0.8 - 0.05 * m.c) * height;
    m.torso = 0.33 * height;
    m.q = (1 + 0.42 * m.c) * m.k;
    m.headWidth = 0.2 * m.q;
    m.headDepth = 0.215 * m.q;
    m.headHeight = 0.235 * m.q;
    m.headBottom = m.shoulder + 0.07 * m.k - 0.005; // the head sits 5 mm into the neck, whatever the scale
    m.headTop = m.headBottom + m.headHeight;
    m.crown = m.headTop + 0.056 * m.q;
    return m;
}

void addBlock(SolidsByColor& solids, std::uint32_t color, const Vec3& pivot, double tiltDegrees,
              const Ring& a, const Ring& b, const Vec3& up, const Vec3& forward, const Vec3& side) {
    const double tilt = toRadians(tiltDegrees);
    const double cosTilt = std::cos(tilt);
    const double sinTilt = std::sin(tilt);
    const auto ra = ringCorners(a, pivot, cosTilt, sinTilt, up, forward, side);
    const auto rb = ringCorners(b, pivot, cosTilt, sinTilt, up, forward, side);
    Solid& solid = personSolid(solids, color);
    addQuadBothSides(solid, ra[0], ra[1], ra[2], ra[3]);
    addQuadBothSides(solid, rb[0], rb[1], rb[2], rb[3]);
    for (std::size_t i = 0; i < 4; ++i) {
        // Wraps from the last corner to the first, so four side quads join the rings edge by edge
        // and close the block between its end faces.
        const std::size_t j = (i + 1) % 4;
        addQuadBothSides(solid, ra[i], ra[j], rb[j], rb[i]);
    }
}

std::uint32_t FigureBuilder::colorOf(Tint tint) const {
    const PersonLook& look = look_;
    switch (tint) {
    case Tint::skin:
        return look.skin;
    case Tint::hair:
        return look.hair;
    case Tint::top:
        return look.top;
    case Tint::bottom:
        return look.bottom;
    case Tint::shoes:
        return look.shoes;
    case Tint::legs:
        return look.dress ? look.skin : look.bottom;
    case Tint::shins:
        // Without shorts the shins follow the legs, so below a dress they are skin too.
        return look.shorts ? look.skin : colorOf(Tint::legs);
    case Tint::forearms:
        return look.shortSleeves ? look.skin : look.top;
    case Tint::stripes:
        return look.stripes.value_or(look.top);
    case Tint::vest:
        return look.vest.value_or(look.top);
    case Tint::beard:
        return look.beard.value_or(look.hair);
    case Tint::hat:
        return look.hat.value_or(look.hair);
    case Tint::brows:
        return look.hairStyle == PersonLook::Hair::bald ? 0xD8D8D8 : look.hair;
    case Tint::belt:
        return 0x4A3A30;
    case Tint::eyes:
        return 0x2E2A28;
    case Tint::mouth:
        return 0xB5705E;
    case Tint::cane:
        return 0x5A3A26;
    }
    return look.skin;
}

bool FigureBuilder::draws(When when) const {
    const PersonLook& look = look_;
    switch (when) {
    case When::always:
        return true;
    case When::trouserCuffs:
        return !look.shorts && !look.dress;
    case When::stripes:
        return look.stripes.has_value();
    case When::vest:
        return look.vest.has_value();
    case When::overalls:
        return look.overalls;
    case When::noDress:
        return !look.dress;
    case When::dress:
        return look.dress;
    case When::belt:
        return !look.dress && !look.overalls;
    case When::hood:
        return look.hood;
    case When::neckline:
        // The optional colours are tested for presence and not for value, so black stripes (0)
        // still count as stripes.
        return !look.hood && !look.stripes && !look.overalls;
    case When::noBeard:
        return !look.beard;
    case When::beard:
        return look.beard.has_value();
    case When::hat:
        return look.hat.has_value();
    case When::cane:
        return look.cane;
    }
    return false;
}

void FigureBuilder::addRows(std::span<const BlockRow> rows, const FramePoint& pivot, double tiltDegrees,
                            RowsMeasure measure) {
    const Vec3 scenePivot =
        frame_.point(pivot.x.of(measures_), pivot.y.of(measures_), -pivot.forward.of(measures_));
    for (std::size_t i = 0; i < rows.size();) {
        if (!rows[i].mirrored) {
            addRow(rows[i], 1, scenePivot, tiltDegrees, measure);
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < rows.size() && rows[end].mirrored) ++end;
        // The whole run is drawn once per side: mirrored rows A and B come out as A, B at -1, then
        // A, B at +1. The tilt does not change with the side.
        for (const double sideSign : {-1.0, 1.0}) {
            for (std::size_t r = i; r < end; ++r) addRow(rows[r], sideSign, scenePivot, tiltDegrees, measure);
        }
        i = end;
    }
}

void FigureBuilder::addRow(const BlockRow& row, double sideSign, const Vec3& pivot, double tiltDegrees,
                           RowsMeasure measure) {
    // Leaves before the colour is looked up, so an undrawn row starts no empty solid in the map.
    if (!draws(row.when)) return;
    const double x = sideSign * row.x.of(measures_);
    const double behind = -row.forward.of(measures_);
    // A ring takes distances below the pivot, so a height of 0.3 above it becomes -0.3.
    const double sign = measure == RowsMeasure::below ? 1 : -1;
    const auto ring = [&](const RingRow& r) {
        return Ring{sign * r.at.of(measures_), r.width.of(measures_), r.depth.of(measures_), x, behind};
    };
    addBlock(solids_, colorOf(row.tint), pivot, tiltDegrees, ring(row.a), ring(row.b), frame_.up,
             frame_.forward, frame_.side);
}

} // namespace tavrelo::SceneBuilder
