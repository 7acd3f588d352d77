/*
 * Builds the shapes that several catalogue items share, adding boxes, prisms, tubes and turned
 * profiles to the caller's MeshBuilder. Sizes come partly from the item box held by the builder
 * and partly from arguments, which are mostly used as given; only tree crowns are shrunk to fit.
 * The back of an item is at y = 0 and the floor at z = 0. For foliage, clumps scatters crowns and
 * tree fits and draws them, both taking numbers from the caller's Random, so the order of calls
 * decides the resulting shape.
 */
#include "Furnishing.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Palette.hpp"

namespace tavrelo::catalogue {

namespace {

// Shared by fitted and tree: the room reserved around a crown has to match the jitter given to
// blob, or the foliage could cross the box.
constexpr double crownJitter = 0.18;

// Centred on the given point in both forms; side is a full width, hence the halves.
void leg(GroupBuilder& g, Vec2 at, double side, double z0, double z1, bool round) {
    if (round) {
        prism(g, at, side / 2, side / 2, z0, z1, 8);
    } else {
        box(g, {at.x - side / 2, at.y - side / 2, z0}, {at.x + side / 2, at.y + side / 2, z1});
    }
}

// Shrinks a crown so that its jittered surface stays inside the item box.
Crown fitted(const MeshBuilder& m, Crown crown) {
    const double grow = 1 + crownJitter;
    const auto fit = [grow](double centre, double radius, double size) {
        // The radius is cut so that 1.18 times it reaches neither edge. For a size of 1, a centre
        // at 0.3 and a radius of 0.4, the limit is 0.3 / 1.18 = 0.254. The floor of 0.01 keeps the
        // radius positive when the centre is on or outside an edge, and there it takes priority
        // over the fit.
        return std::max(0.01, std::min({radius, centre / grow, (size - centre) / grow}));
    };
    crown.radii = {fit(crown.centre.x, crown.radii.x, m.width()),
                   fit(crown.centre.y, crown.radii.y, m.depth()),
                   fit(crown.centre.z, crown.radii.z, m.height())};
    return crown;
}

} // namespace

void chair(MeshBuilder& m, const ChairStyle& style) {
    const double w = m.width(), d = m.depth(), h = m.height();
    // Half a leg is added so that the outer face of every leg, not its axis, is 0.01 from the box.
    const double s = style.leg, inset = 0.01 + s / 2;
    const double seatTop = style.seatHeight, seatBottom = seatTop - 0.05;
    auto& frame = m.group(style.frame,
                          style.frame == colour::chrome ? std::optional<std::string>("metal") : std::nullopt);
    // Front legs stop under the seat; back legs rise to carry the back.
    leg(frame, {inset, d - inset}, s, 0, seatBottom, style.roundLegs);
    leg(frame, {w - inset, d - inset}, s, 0, seatBottom, style.roundLegs);
    leg(frame, {inset, inset}, s, 0, h, style.roundLegs);
    leg(frame, {w - inset, inset}, s, 0, h, style.roundLegs);
    auto& seat = m.group(style.seat);
    box(seat, {0.005, 0.03, seatBottom}, {w - 0.005, d - 0.005, seatTop});
    // Slats take the frame's colour and a panel takes the seat's, so this only picks which
    // existing group receives the back.
    auto& back = style.slatted ? frame : seat;
    // The back starts flush with the rear face of the back legs, at y = 0.01, and a slatted one is
    // never thicker than they are.
    const double backY0 = inset - s / 2, backY1 = backY0 + std::min(0.03, s);
    if (style.slatted) {
        box(back, {inset, backY0, h - 0.08}, {w - inset, backY1, h - 0.01}, Plan::none);
        for (int k = 1; k <= 3; ++k) {
            // Three slats at the quarters of the span between leg axes: with w = 0.5 and s = 0.03
            // they stand at 0.1375, 0.25 and 0.3625.
            const double x = inset + (w - 2 * inset) * k / 4;
            box(back, {x - 0.02, backY0, seatTop + 0.04}, {x + 0.02, backY1, h - 0.08}, Plan::none);
        }
    } else {
        box(back, {inset, backY0, seatTop + 0.08}, {w - inset, backY1 + 0.01, h - 0.01}, Plan::none);
    }
    if (style.arms) {
        const double armTop = seatTop + 0.22;
        for (const double x : {inset, w - inset}) {
            box(frame, {x - s / 2, inset, armTop - 0.03}, {x + s / 2, d - inset, armTop}, Plan::none);
            // The front legs stopped under the seat, so each arm gets its own post from the seat
            // top to the underside of the armrest. At the back the armrest ends at the leg, which
            // already rises to h.
            leg(frame, {x, d - inset}, s, seatTop, armTop - 0.03, style.roundLegs);
        }
    }
}

void roundTable(MeshBuilder& m, std::int64_t top, std::int64_t base, double thickness, bool pedestal) {
    const Vec2 c = m.centre();
    const double h = m.height();
    // Top and legs follow both radii and become oval with the box; the pedestal uses the smaller
    // one and stays round.
    const double rx = m.width() / 2, ry = m.depth() / 2, r = std::min(rx, ry);
    auto& topGroup = m.group(top);
    prism(topGroup, c, rx, ry, h - thickness, h, 28);
    auto& baseGroup = m.group(base);
    if (pedestal) {
        lathe(baseGroup, c,
              {{0, 0},
               {0.45 * r, 0},
               {0.45 * r, 0.03},
               {0.08 * r + 0.02, 0.08},
               {0.05, 0.12},
               {0.05, h - thickness},
               {0, h - thickness}},
              12, Plan::none);
    } else {
        for (int k = 0; k < 4; ++k) {
            // Starting at 45 degrees puts the legs on the diagonals. They splay outwards, from
            // 0.55 of the radii under the top to 0.7 at the floor.
            const double angle = std::numbers::pi / 4 + k * std::numbers::pi / 2;
            const Vec3 foot{c.x + 0.7 * rx * std::cos(angle), c.y + 0.7 * ry * std::sin(angle), 0};
            const Vec3 head{c.x + 0.55 * rx * std::cos(angle), c.y + 0.55 * ry * std::sin(angle),
                            h - thickness};
            tube(baseGroup, foot, head, 0.022, 0.028, 6);
        }
    }
}

void standingLamp(MeshBuilder& m, std::int64_t base, std::int64_t shade, double shadeHeight,
                  double shadeRadius) {
    const Vec2 c = m.centre();
    const double h = m.height(), r = std::min(m.width(), m.depth()) / 2;
    auto& foot = m.group(base, "metal", true);
    lathe(foot, c,
          {{0, 0},
           {0.6 * r, 0},
           {0.6 * r, 0.015},
           {0.3 * r, 0.03},
           {0.012, 0.04},
           {0.012, h - shadeHeight * 0.6},
           {0, h - shadeHeight * 0.6}},
          16);
    auto& light = m.group(colour::lampLight);
    // The bulb is 0.06 high whatever the shade, so shadeHeight should be at least about 0.11 to
    // cover it. A shade of 0.18 on a lamp of 0.42 puts it between 0.321 and 0.381.
    const double bulbZ = h - shadeHeight * 0.55;
    prism(light, c, 0.3 * shadeRadius, 0.3 * shadeRadius, bulbZ, bulbZ + 0.06, 8, Plan::none);
    auto& cover = m.group(shade, std::nullopt, true);
    const double z0 = h - shadeHeight, bottom = shadeRadius, topRadius = shadeRadius * 0.72;
    lathe(cover, c, {{bottom, z0}, {topRadius, h}, {topRadius - 0.004, h}, {bottom - 0.004, z0}}, 24,
          Plan::outline, true);
}

void pot(MeshBuilder& m, std::int64_t color, Vec2 centre, double topRadius, double height) {
    auto& body = m.group(color, std::nullopt, true);
    const double r = topRadius;
    // Outside up, over a rim band 0.03 high, then inside down to a floor 0.07 below the top;
    // height must be greater than that. The soil fills the lowest 0.02 of this hollow.
    lathe(body, centre,
          {{0, 0},
           {0.7 * r, 0},
           {0.95 * r, height - 0.03},
           {r, height - 0.03},
           {r, height},
           {0.9 * r, height},
           {0.9 * r, height - 0.07},
           {0, height - 0.07}},
          16);
    auto& earth = m.group(colour::soil);
    prism(earth, centre, 0.9 * r, 0.9 * r, height - 0.07, height - 0.05, 12, Plan::none);
}

void tree(MeshBuilder& m, Random& random, std::int64_t barkColor, const std::vector<Branch>& branches,
          const std::vector<std::int64_t>& leafColors, const std::vector<Crown>& crowns, bool fine) {
    if (!branches.empty()) {
        auto& wood = m.group(barkColor);
        for (const Branch& branch : branches) {
            tube(wood, branch.from, branch.to, branch.radius, branch.radius * 0.7, 6);
        }
    }
    // Pointers are kept while further groups are added, so this relies on the builder not moving
    // its existing groups.
    std::vector<GroupBuilder*> leaves;
    for (const std::int64_t color : leafColors)
        leaves.push_back(&m.group(color));
    for (std::size_t k = 0; k < crowns.size(); ++k) {
        const Crown crown = fitted(m, crowns[k]);
        // Colours repeat in order: with two of them, crowns 0, 2 and 4 share the first. leafColors
        // must not be empty when there are crowns, since a remainder by zero is undefined.
        blob(*leaves[k % leaves.size()], crown.centre, crown.radii, random, crownJitter, fine);
    }
}

std::vector<Crown> clumps(Random& random, Vec3 centre, Vec3 spread, double radius, int count) {
    std::vector<Crown> crowns;
    // The cast keeps the comparison signed, so a count of zero or less gives an empty list.
    while (static_cast<int>(crowns.size()) < count) {
        const Vec3 u{random.between(-1, 1), random.between(-1, 1), random.between(-1, 1)};
        // Draws points in a cube and keeps those in the unit ball, which spreads them evenly
        // before scaling: (0.5, 0.5, 0.5) has 0.75 and stays, (0.8, 0.8, 0) has 1.28 and is drawn
        // again. Rejected points also use up random numbers, so a change here alters everything
        // drawn later from the same generator.
        if (u.lengthSquared() > 1) continue;
        const double size = radius * random.between(0.8, 1.2);
        crowns.push_back({{centre.x + u.x * spread.x, centre.y + u.y * spread.y, centre.z + u.z * spread.z},
                          {size, size, size * 0.85}});
    }
    return crowns;
}

} // namespace tavrelo::catalogue
