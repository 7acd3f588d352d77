// The neck and the head: face, hair of each style, beard, hat and hood.

#include <cmath>
#include <numbers>

#include "Figure.hpp"
#include "Skeleton.hpp"

namespace tavrelo::figures {

namespace {

constexpr double pi = std::numbers::pi;
using Hair = PersonLook::Hair;

// The head as an ellipsoid narrowing towards the jaw. Polar angle from the crown; azimuth from the right
// (+X), π/2 at the face.
struct HeadShape {
    Vec3 centre;
    Vec3 radii;

    // The centre sits a little forward of the body's axis, by 0.06 of the head's depth; addNeck
    // leans towards it.
    explicit HeadShape(const Body& b)
        : centre{0, 0.06 * b.headDepth, b.headCentre()}, radii{b.headWidth / 2, b.headDepth / 2,
                                                               b.headHeight / 2} {}

    // The scale works from the centre, so 1.06 lies 6% outside the skin and 0.985 just under it;
    // hair, hat and features are placed this way. The jaw factor is 1 down to the equator, 0.91 at
    // three quarters of π and 0.82 at the chin.
    Vec3 point(double polar, double azimuth, double scale) const {
        const double jaw = 1 - 0.18 * smoothstep(pi / 2, pi, polar);
        return centre + Vec3{radii.x * jaw * std::sin(polar) * std::cos(azimuth),
                             radii.y * jaw * std::sin(polar) * std::sin(azimuth), radii.z * std::cos(polar)} *
                            scale;
    }
};

Influences headOnly(const Vec3&) {
    return only(head);
}

struct HairCut {
    double front, side, back; // how far down the hair reaches, as polar angles over π
    double thickness;         // of the head's radius
};

HairCut hairCutOf(Hair style) {
    switch (style) {
    case Hair::short_:
        return {0.30, 0.52, 0.66, 0.06};
    case Hair::bob:
        return {0.36, 0.74, 0.76, 0.12};
    case Hair::braid:
    case Hair::ponytail:
        return {0.30, 0.56, 0.70, 0.06};
    case Hair::bald:
        return {0, 0, 0, 0};
    case Hair::spiky:
        return {0.28, 0.50, 0.64, 0.07};
    case Hair::messy:
        return {0.33, 0.58, 0.70, 0.09};
    case Hair::bun:
        return {0.30, 0.56, 0.68, 0.05};
    }
    // A value outside the enumeration gets the short cut.
    return {0.30, 0.52, 0.66, 0.06};
}

// The polar angle where the hair ends at an azimuth: the face in front, the ears at the sides, the nape
// behind.
double hairline(const HairCut& cut, double azimuth) {
    // The sine is 1 at the face, 0 at the ears and -1 at the nape. Both branches give cut.side at
    // 0, so the line has no step there, and negating the sine behind keeps pow from a negative
    // base. For the short cut, a sine of 0.5 gives 0.52 - 0.22 * 0.354 = 0.44 of π, about 80°.
    const double facing = std::sin(azimuth);
    const double reach = facing >= 0 ? cut.side + (cut.front - cut.side) * std::pow(facing, 1.5)
                                     : cut.side + (cut.back - cut.side) * std::pow(-facing, 1.5);
    return reach * pi;
}

// A shell over the head from the crown down to the hairline, thinning to nothing at its edge.
void addHairCap(SkinBuilder& skin, const HeadShape& shape, const HairCut& cut, std::uint32_t colour,
                bool tousled) {
    constexpr int rings = 9;
    Loft loft;
    loft.rings = rings;
    loft.segments = 16;
    loft.point = [&](int ring, double azimuth) {
        // The first ring is already a ninth of the way down, because the start cap closes the
        // crown.
        const double t = static_cast<double>(ring + 1) / rings;
        double thickness = cut.thickness;
        // Whole multiples of the azimuth make the bumps meet after a full turn. They take off at
        // most 0.06, less than the 0.09 of the messy cut, so the hair stays outside the head.
        if (tousled)
            thickness +=
                0.04 * std::sin(3 * azimuth + 1.3) * std::sin(7 * t + 0.4) + 0.02 * std::cos(5 * azimuth);
        if (cut.thickness > 0.1) thickness += 0.08 * t; // a bob swells towards its hem
        // The thickness holds for three quarters of the way and then drops to 15% at the hem. The
        // further 0.01 keeps even the edge clear of the skin: a bob ends at 1 + 0.2 * 0.15 + 0.01
        // = 1.04.
        const double edge = 1 - 0.85 * smoothstep(0.75, 1.0, t);
        return shape.point(t * hairline(cut, azimuth), azimuth, 1 + thickness * edge + 0.01);
    };
    loft.weights = [](int, const Vec3&) { return only(head); };
    loft.colour = [=](int, int) { return colour; };
    loft.startCap = shape.point(0, 0, 1 + cut.thickness + 0.01);
    skin.loft(loft);
}

// A small cone standing out of the head.
void addSpike(SkinBuilder& skin, const HeadShape& shape, double polar, double azimuth, double length,
              std::uint32_t colour) {
    // The base lies on the skin itself, beneath the hair cap, so its open end is covered and needs
    // no cap.
    const Vec3 base = shape.point(polar, azimuth, 1.0);
    const Frame frame = frameAround(base - shape.centre);
    const double radius = 0.14 * shape.radii.x;
    Loft loft;
    loft.rings = 2;
    loft.segments = 6;
    loft.point = [&](int ring, double angle) {
        // At 0.45 of the length a straight cone has 0.55 of its radius left, so this ring lies on
        // the line from the base to the tip.
        const double r = ring == 0 ? radius : 0.55 * radius;
        const Vec3 centre = base + frame.axis * (ring == 0 ? 0.0 : 0.45 * length);
        return centre + frame.u * (r * std::cos(angle)) + frame.v * (r * std::sin(angle));
    };
    loft.weights = [](int, const Vec3&) { return only(head); };
    loft.colour = [=](int, int) { return colour; };
    loft.endCap = base + frame.axis * length;
    skin.loft(loft);
}

void addBraid(SkinBuilder& skin, const Body& b, const HeadShape& shape, std::uint32_t colour) {
    const Vec3 nape = shape.point(0.7 * pi, 1.5 * pi, 1.02);
    const double spacing = 0.2 * b.headHeight;
    const double radius = 0.085 * b.headHeight;
    for (int bead = 0; bead < 7; ++bead) {
        // The first bead hangs at the nape, the second halfway out and the rest just behind the
        // chest's back, so that the braid lies on the back instead of running through it.
        const double onBack = smoothstep(0, 2, bead);
        const double y = nape.y + onBack * (-(b.chestBack + 0.7 * radius) - nape.y);
        const Vec3 centre{0, y, nape.z - bead * spacing};
        const double r = bead == 6 ? 0.6 * radius : radius * (1 - 0.04 * bead);
        // A bead has one set of weights and so keeps its shape. The first two turn with the head,
        // the third shares both movements and the others stay with the back when the head turns.
        const Influences weights = bead <= 1 ? only(head) : bead == 2 ? mix(head, spine2, 0.5) : only(spine2);
        // The half-height of 0.75 of the spacing makes neighbouring beads overlap, leaving no
        // gaps.
        addEllipsoid(skin, colour, centre, {r, 0.85 * r, 0.75 * spacing}, 4, 8,
                     [&](const Vec3&) { return weights; });
    }
}

void addPonytail(SkinBuilder& skin, const HeadShape& shape, std::uint32_t colour) {
    const Vec3 tie = shape.point(0.42 * pi, 1.5 * pi, 1.05);
    const double size = shape.radii.z;
    for (int tuft = 0; tuft < 4; ++tuft) {
        const double t = tuft / 3.0;
        // The tail moves back evenly but drops with the square of t, which bends it into an arc:
        // the last tuft is 0.26 of the head's half-height behind the tie and 0.75 below it.
        const Vec3 centre = tie + Vec3{0, -0.2 * size * (0.3 + t), -0.75 * size * t * t};
        const double r = 0.32 * shape.radii.x * (1.1 - 0.5 * t);
        addEllipsoid(skin, colour, centre, {r, 1.15 * r, 1.7 * r}, 4, 8, headOnly);
    }
}

// A band of hair round the back of a bald head, from ear to ear.
void addFringe(SkinBuilder& skin, const HeadShape& shape, std::uint32_t colour) {
    Loft loft;
    loft.rings = 3;
    loft.segments = 12;
    loft.open = true;
    // The face is at π/2, so one radian is left free on either side of it and the band runs round
    // the back. Its middle ring stands out to 1.06 and the outer two lie close at 1.01.
    loft.angleFrom = pi / 2 + 1.0;
    loft.angleTo = pi / 2 + 2 * pi - 1.0;
    loft.point = [&](int ring, double azimuth) {
        const double polar = (0.5 + 0.08 * ring) * pi;
        return shape.point(polar, azimuth, ring == 1 ? 1.06 : 1.01);
    };
    loft.weights = [](int, const Vec3&) { return only(head); };
    loft.colour = [=](int, int) { return colour; };
    skin.loft(loft);
}

} // namespace

void addNeck(SkinBuilder& skin, const Body& b) {
    const HeadShape shape(b);
    // The neck starts below its joint, in the torso, and ends a quarter of the way up the head.
    // Both open ends are buried, so no caps are set.
    const double bottom = b.neck - 0.015 * b.height;
    const double top = b.chin + 0.25 * b.headHeight;
    Loft loft;
    loft.rings = 4;
    loft.segments = 12;
    loft.point = [&](int ring, double angle) {
        const double f = ring / 3.0;
        return Vec3{b.neckRadius * std::cos(angle), f * 0.6 * shape.centre.y + b.neckRadius * std::sin(angle),
                    bottom + f * (top - bottom)};
    };
    loft.weights = [&](int, const Vec3& at) {
        const Influences lower =
            mix(spine2, neck, smoothstep(b.neck - 0.02 * b.height, b.neck + 0.01 * b.height, at.z));
        return mix(lower, only(head), smoothstep(b.chin - 0.01 * b.height, b.chin + 0.02 * b.height, at.z));
    };
    loft.colour = [&](int, int) { return b.look.skin; };
    skin.loft(loft);
}

void addHead(SkinBuilder& skin, const Body& b) {
    const HeadShape shape(b);
    Loft loft;
    loft.rings = 11;
    loft.segments = 16;
    // The rings stand at 15° to 165° in steps of 15°. The poles are left to the caps, since a ring
    // there would shrink to a point.
    loft.point = [&](int ring, double azimuth) { return shape.point(pi * (ring + 1) / 12, azimuth, 1.0); };
    loft.weights = [](int, const Vec3&) { return only(head); };
    loft.colour = [&](int, int) { return b.look.skin; };
    loft.startCap = shape.point(0, 0, 1.0);
    loft.endCap = shape.point(pi, 0, 1.0);
    skin.loft(loft);

    const Vec3& r = shape.radii;
    const double eye = (b.look.kind == PersonKind::child ? 0.1 : 0.085) * r.x;
    for (const double s : {1.0, -1.0}) {
        // The face is at π/2, so this sets the eye and brow 0.42 radians, about 24°, to either
        // side. The ears below use the full quarter turn, which lands at 0 and π.
        const double azimuth = pi / 2 - s * 0.42;
        addEllipsoid(skin, eyeColour, shape.point(0.5 * pi, azimuth, 0.985), {eye, 0.7 * eye, eye}, 3, 6,
                     headOnly);
        addEllipsoid(skin, b.look.hair, shape.point(0.43 * pi, azimuth, 0.995),
                     {0.17 * r.x, 0.05 * r.y, 0.035 * r.z}, 3, 6, headOnly);
        addEllipsoid(skin, b.look.skin, shape.point(0.53 * pi, pi / 2 - s * pi / 2, 0.97),
                     {0.1 * r.x, 0.17 * r.y, 0.27 * r.z}, 4, 8, headOnly);
    }
    addEllipsoid(skin, b.look.skin, shape.point(0.57 * pi, pi / 2, 0.99), {0.1 * r.x, 0.13 * r.y, 0.16 * r.z},
                 4, 8, headOnly);
    // In front the beard starts at 0.64 of π, above the mouth at 0.69, and would cover it.
    if (!b.look.beard) {
        addEllipsoid(skin, mouthColour, shape.point(0.69 * pi, pi / 2, 0.985),
                     {0.19 * r.x, 0.05 * r.y, 0.04 * r.z}, 3, 8, headOnly);
    }
}

void addHair(SkinBuilder& skin, const Body& b) {
    const HeadShape shape(b);
    const std::uint32_t colour = b.look.hair;
    const Hair style = b.look.hairStyle;
    // The bald cut has no reach at all, and a cap made from it would collapse onto the crown, so
    // this style leaves before the cap is built.
    if (style == Hair::bald) {
        addFringe(skin, shape, colour);
        return;
    }
    const HairCut cut = hairCutOf(style);
    addHairCap(skin, shape, cut, colour, style == Hair::messy);
    switch (style) {
    case Hair::braid:
        addBraid(skin, b, shape, colour);
        break;
    case Hair::ponytail:
        addPonytail(skin, shape, colour);
        break;
    case Hair::bun:
        addEllipsoid(skin, colour, shape.point(0.3 * pi, 1.5 * pi, 1.12),
                     Vec3{1, 1, 0.9} * (0.3 * shape.radii.x), 5, 10, headOnly);
        break;
    case Hair::spiky: {
        // A pair is a polar angle as a fraction of π and an azimuth in radians; only the first is
        // multiplied by π below.
        const std::array<std::array<double, 2>, 10> tufts{{{0.05, 0},
                                                           {0.18, 0.3},
                                                           {0.18, 2.4},
                                                           {0.18, 4.5},
                                                           {0.3, 1.2},
                                                           {0.3, 2.0},
                                                           {0.3, 3.3},
                                                           {0.3, 5.6},
                                                           {0.42, 3.9},
                                                           {0.42, 5.0}}};
        for (const auto& [polar, azimuth] : tufts)
            addSpike(skin, shape, polar * pi, azimuth, 0.3 * shape.radii.z, colour);
        break;
    }
    default:
        break;
    }
}

void addBeard(SkinBuilder& skin, const Body& b) {
    if (!b.look.beard) return;
    const HeadShape shape(b);
    const bool long_ = b.longBeard;
    const double thickness = long_ ? 0.08 : 0.045;
    constexpr int rings = 6;
    Loft loft;
    loft.rings = rings;
    loft.segments = 14;
    loft.open = true;
    // The beard spans the face and goes 0.25 radians past each ear. The point function reads these
    // two angles back to find its ends, so they must be set before the loft is built.
    loft.angleFrom = -0.25;
    loft.angleTo = pi + 0.25;
    loft.point = [&](int ring, double azimuth) {
        const double facing = std::max(0.0, std::sin(azimuth));
        const double top = (0.52 + 0.12 * facing) * pi; // sideburns reach higher than the cheeks
        const double bottom = (long_ ? 0.99 : 0.96) * pi;
        const double polar = top + (bottom - top) * ring / (rings - 1);
        // Over the last 0.3 radians at either side the thickness fades to nothing, and the top
        // ring has only a fifth of it. In front a short beard thus goes from 1.014 at its upper
        // edge to 1.05 below, without a hard step.
        const double ends = smoothstep(0, 0.3, std::min(azimuth - loft.angleFrom, loft.angleTo - azimuth));
        const double edge = ring == 0 ? 0.2 : 1.0;
        // Only a long beard gets this extra, which grows towards the chin and is greatest in
        // front.
        const double chin = long_ ? 0.1 * facing * smoothstep(0.75 * pi, pi, polar) : 0;
        return shape.point(polar, azimuth, 1.005 + (thickness + chin) * edge * ends);
    };
    loft.weights = [](int, const Vec3&) { return only(head); };
    loft.colour = [&](int, int) { return *b.look.beard; };
    skin.loft(loft);
}

void addHat(SkinBuilder& skin, const Body& b) {
    if (!b.look.hat) return;
    const HeadShape shape(b);
    const std::uint32_t colour = *b.look.hat;
    const double rim = 0.4 * pi;
    // This clears the hair caps: the thickest, the bob, stays within 1.21, and even the flattened
    // crown reaches 1.27 * 0.96 = 1.22.
    constexpr double scale = 1.27;
    constexpr double flatten = 0.96; // the crown is a little lower than round
    Loft crown;
    crown.rings = 5;
    crown.segments = 16;
    crown.point = [&](int ring, double azimuth) {
        const Vec3 at = shape.point(rim * (ring + 1) / 5, azimuth, scale);
        return Vec3{at.x, at.y, shape.centre.z + flatten * (at.z - shape.centre.z)};
    };
    crown.weights = [](int, const Vec3&) { return only(head); };
    crown.colour = [=](int, int) { return colour; };
    crown.startCap = shape.centre + Vec3{0, 0, flatten * scale * shape.radii.z};
    skin.loft(crown);
    // Only the height of this point is used, and it is the same at any azimuth. Flattening it as
    // the crown was puts the brim level with the crown's last ring.
    const Vec3 brim = shape.point(rim, 0, scale);
    addEllipsoid(skin, colour,
                 {shape.centre.x, shape.centre.y, shape.centre.z + flatten * (brim.z - shape.centre.z)},
                 {1.9 * shape.radii.x, 1.9 * shape.radii.y, 0.1 * shape.radii.z}, 4, 20, headOnly);
}

void addHood(SkinBuilder& skin, const Body& b) {
    if (!b.look.hood) return;
    const double r = b.neckRadius;
    const double z = b.shoulder + 0.02 * b.height;
    constexpr int rings = 12;
    // The collar leaves 1.15 radians open on either side of the face and goes round the back.
    const double from = pi / 2 + 1.15, to = pi / 2 + 2 * pi - 1.15;
    const auto around = [=](int ring) { return from + (to - from) * ring / (rings - 1); };
    // The hood hangs fuller at the back.
    const auto behind = [&](int ring) { return std::max(0.0, -std::sin(around(ring))); };
    const auto centre = [&](int ring) {
        const double a = around(ring);
        return Vec3{2.1 * r * std::cos(a), (2.0 + 0.6 * behind(ring)) * r * std::sin(a),
                    z - 0.8 * r * behind(ring)};
    };
    Loft loft;
    loft.rings = rings;
    loft.segments = 8;
    loft.point = [&](int ring, double angle) {
        const double thickness = r * (0.35 + 0.75 * behind(ring));
        // The tube's section is spanned by the outward direction and the vertical, so it turns
        // with the path around the neck.
        const Vec3 radial{std::cos(around(ring)), std::sin(around(ring)), 0};
        return centre(ring) + radial * (thickness * std::cos(angle)) +
               Vec3{0, 0, thickness * std::sin(angle)};
    };
    loft.startCap = centre(0);
    loft.endCap = centre(rings - 1);
    // One blend for the whole hood makes it move as a piece, mostly with the upper back and a
    // little with the neck.
    loft.weights = [](int, const Vec3&) { return mix(spine2, neck, 0.3); };
    loft.colour = [&](int, int) { return b.look.top; };
    skin.loft(loft);
}

} // namespace tavrelo::figures
