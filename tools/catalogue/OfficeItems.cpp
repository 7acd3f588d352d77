// The study, and the structure of the house: stairs, columns, radiators, fireplaces.

#include <cmath>
#include <numbers>

#include "Furnishing.hpp"
#include "PackMaker.hpp"
#include "Palette.hpp"
#include "Parts.hpp"

namespace tavrelo::catalogue {

namespace {

using namespace colour;

// Base, column, seat, back and arms are tied together by fixed heights in metres: the column ends
// at 0.42 where the seat starts, and the back and arms start at 0.5 where the seat ends. Changing
// one of these means changing its neighbour; only the top of the back follows the item's height.
void officeChair(MeshBuilder& m) {
    const Vec2 c = m.centre();
    const double r = m.width() / 2, h = m.height();
    auto& base = m.group(anthracite, "metal");
    for (int k = 0; k < 5; ++k) {
        // Starting at pi / 2 points one leg to the front, and the others follow every 72 degrees.
        // At a width of 0.62 the tips lie 0.85 * 0.31 = 0.26 from the centre, so the feet around
        // them still fit inside the half width of 0.31.
        const double a = std::numbers::pi / 2 + k * 2 * std::numbers::pi / 5;
        const Vec3 tip{c.x + 0.85 * r * std::cos(a), c.y + 0.85 * r * std::sin(a), 0.06};
        tube(base, {c.x, c.y, 0.08}, tip, 0.02, 0.015, 5, Plan::outline);
        prism(base, {tip.x, tip.y}, 0.025, 0.025, 0, 0.05, 8, Plan::none);
    }
    prism(base, c, 0.03, 0.03, 0.08, 0.42, 10, Plan::none);
    auto& cushion = m.group(slateBlue);
    const double seatFront = m.depth() - 0.05;
    extrudeUp(cushion,
              {{0.07, 0.12}, {m.width() - 0.07, 0.12}, {m.width() - 0.06, seatFront}, {0.06, seatFront}},
              0.42, 0.5);
    // The profile is in (y, z): it moves from y 0.05-0.1 at the seat to 0.01-0.06 at the top, so
    // the back leans 4 cm backwards and stops 1 cm short of the box's back edge.
    extrudeAcross(cushion, {{0.05, 0.5}, {0.1, 0.5}, {0.06, h}, {0.01, h}}, 0.1, m.width() - 0.1, Plan::none);
    auto& arms = m.group(anthracite);
    // The pads reach 2.5 cm to either side of x, so 0.04 keeps their outer edges 1.5 cm inside the
    // box; build() would throw for a point beyond it.
    for (const double x : {0.04, m.width() - 0.04}) {
        box(arms, {x - 0.02, 0.2, 0.5}, {x + 0.02, 0.24, 0.66}, Plan::none);
        box(arms, {x - 0.025, 0.18, 0.66}, {x + 0.025, 0.45, 0.69}, Plan::none);
    }
}

void deskLamp(MeshBuilder& m) {
    const double w = m.width(), d = m.depth(), h = m.height();
    auto& metal = m.group(black, "metal");
    prism(metal, {w / 2, d * 0.7}, 0.08, 0.08, 0, 0.02, 16);
    // Both arms end at this point, so moving the elbow keeps them joined.
    const Vec3 elbow{w / 2, d * 0.45, h * 0.6};
    tube(metal, {w / 2, d * 0.7, 0.02}, elbow, 0.008, 0.008, 6);
    const Vec3 head{w / 2, d * 0.2, h - 0.05};
    tube(metal, elbow, head, 0.008, 0.008, 6);
    auto& shade = m.group(mustard, "paint", true);
    // The profile goes up the outside and down the inside, which makes a shell 4 to 5 mm thick. At
    // the default depth the centre lies at 0.35 * 0.2 = 0.07, the same as the rim's radius, so a
    // wider rim or a shallower box would push the shade past the back edge.
    lathe(shade, {w / 2, d * 0.2}, {{0.07, h - 0.16}, {0.035, h - 0.04}, {0.03, h - 0.04}, {0.066, h - 0.16}},
          16, Plan::outline, true);
}

// Treads and posts are placed by the same angle and height formulas, so each post stands on its
// own tread. A change to the sweep or the rise must be made in both loops.
void spiralStairs(MeshBuilder& m) {
    const Vec2 c = m.centre();
    const double r = m.width() / 2 - 0.01, h = m.height();
    constexpr int steps = 13;
    auto& pole = m.group(anthracite, "metal");
    prism(pole, c, 0.06, 0.06, 0, h, 10);
    auto& treads = m.group(oak);
    // The 13 treads together turn through 0.8 of a circle, about 22 degrees each.
    const double sweep = 1.6 * std::numbers::pi / steps;
    for (int k = 0; k < steps; ++k) {
        // The extra 5 percent makes each tread overlap the next one in plan, so that no slit shows
        // between them.
        const double a0 = -std::numbers::pi / 2 + k * sweep, a1 = a0 + sweep * 1.05;
        // Dividing by steps + 1 leaves one more rise above the last tread: at 2.7 m a rise is
        // 0.193 m and the thirteenth tread lies at 2.51 m.
        const double z = (k + 1) * h / (steps + 1);
        std::vector<Vec2> wedge{c};
        for (int s = 0; s <= 4; ++s) {
            const double a = a0 + (a1 - a0) * s / 4;
            wedge.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        extrudeUp(treads, wedge, z - 0.04, z);
    }
    auto& rail = m.group(anthracite, "metal");
    for (int k = 0; k < steps; ++k) {
        const double a = -std::numbers::pi / 2 + (k + 0.5) * sweep;
        const double z = (k + 1) * h / (steps + 1);
        const Vec3 foot{c.x + (r - 0.03) * std::cos(a), c.y + (r - 0.03) * std::sin(a), z};
        // Posts are 0.89 m long until they would pass the top of the box. From the tenth tread on,
        // z + 0.9 exceeds 2.7, and min() ends them 1 cm below the top; without it build() would
        // reject the stairs.
        tube(rail, foot, {foot.x, foot.y, std::min(h, z + 0.9) - 0.01}, 0.01, 0.01, 5);
    }
}

} // namespace

// Box parts give a corner and a size as fractions of the item, so parts touch where corner plus
// size meet: a top at 0.95 with height 0.05 ends at 1. The mesh functions work in metres instead.
// The order of the calls is the order of the items in the pack.
void addOfficeItems(PackMaker& maker) {
    maker.boxes("desk", {"Bureau de travail", "Desk"}, "bureau", {1.4, 0.7, 0.75},
                join({CatalogPart::legs(anthracite, 0.95, 0.03),
                      {P{0, 0, 0.95, 1, 1, 0.05, oak}, P{0.65, 0.05, 0.65, 0.33, 0.9, 0.3, white},
                       P{0.66, 0.98, 0.7, 0.31, 0.02, 0.22, 0xF7F6F2}}}));
    // The top is an L of two slabs that meet at y = 0.45 without overlapping. At 1.6 by 1.4 m both
    // wings come out about 0.63 m deep.
    maker.boxes("desk-corner", {"Bureau d'angle", "Corner desk"}, "bureau", {1.6, 1.4, 0.75},
                {P{0, 0, 0.95, 1, 0.45, 0.05, pale}, P{0, 0.45, 0.95, 0.4, 0.55, 0.05, pale},
                 P{0.01, 0.01, 0, 0.02, 0.43, 0.95, white}, P{0.97, 0.01, 0, 0.02, 0.43, 0.95, white},
                 P{0.01, 0.9, 0, 0.38, 0.02, 0.95, white}, P{0.5, 0.05, 0.6, 0.3, 0.35, 0.35, white}});
    maker.meshed("chair-office", {"Fauteuil de bureau", "Office armchair"}, "bureau", {0.62, 0.62, 1.05},
                 officeChair);
    // The coloured boxes stand at 0.05 and 0.53, just on the shelves stackUp() lays; other shelf
    // spacing means moving them too.
    maker.boxes("bookcase-low", {"Étagère basse", "Low shelving"}, "bureau", {1.2, 0.35, 0.8},
                join({{P{0, 0, 0, 0.02, 1, 1, white}, P{0.49, 0, 0, 0.02, 1, 1, white},
                       P{0.98, 0, 0, 0.02, 1, 1, white}, P{0, 0, 0, 1, 0.04, 1, white}},
                      stackUp(3, 0, 1, 0.42, 0, 0, 1, 1, white),
                      {P{0.04, 0.1, 0.05, 0.3, 0.8, 0.32, slateBlue}, P{0.55, 0.1, 0.05, 0.2, 0.8, 0.3, rust},
                       P{0.6, 0.1, 0.53, 0.35, 0.8, 0.12, mustard}}}));
    maker.boxes("shelving", {"Étagère", "Shelving unit"}, "bureau", {0.8, 0.4, 1.8},
                join({{P{0, 0, 0, 0.03, 0.05, 1, anthracite}, P{0.97, 0, 0, 0.03, 0.05, 1, anthracite},
                       P{0, 0.95, 0, 0.03, 0.05, 1, anthracite}, P{0.97, 0.95, 0, 0.03, 0.05, 1, anthracite}},
                      stackUp(5, 0.05, 1, 0.2, 0, 0, 1, 1, oak),
                      {P{0.1, 0.15, 0.1, 0.35, 0.7, 0.12, cream}, P{0.5, 0.15, 0.32, 0.4, 0.7, 0.1, rust},
                       P{0.2, 0.2, 0.55, 0.3, 0.6, 0.12, sage}}}));
    // The drawer fronts start at y 0.97, where the body ends, and the feet fill the 0.03 below it.
    maker.boxes("filing", {"Caisson de bureau", "Drawer pedestal"}, "bureau", {0.42, 0.55, 0.6},
                join({{P{0, 0, 0.03, 1, 0.97, 0.97, white}},
                      stackUp(3, 0.05, 0.98, 0.02, 0.02, 0.97, 0.96, 0.03, 0xF7F6F2),
                      {P{0.08, 0, 0, 0.1, 0.1, 0.03, black}, P{0.82, 0, 0, 0.1, 0.1, 0.03, black},
                       P{0.08, 0.88, 0, 0.1, 0.1, 0.03, black}, P{0.82, 0.88, 0, 0.1, 0.1, 0.03, black}}}));
    maker.meshed("desk-lamp", {"Lampe de bureau", "Desk lamp"}, "bureau", {0.2, 0.35, 0.48}, deskLamp);
    maker.boxes("kids-desk", {"Bureau enfant", "Child's desk"}, "bureau", {0.9, 0.55, 0.6},
                join({CatalogPart::legs(pale, 0.93, 0.05),
                      {P{0, 0, 0.93, 1, 1, 0.07, white}, P{0.55, 0.05, 0.7, 0.4, 0.9, 0.23, toyYellow}}}));

    maker.boxes("stairs-quarter", {"Escalier quart tournant", "Quarter-turn stairs"}, "structure",
                {1.9, 2.6, 2.7}, [] {
                    Parts steps;
                    constexpr int count = 15;
                    // Ten steps climb from the front towards the back: the last one starts at y =
                    // 1 - 10 * 0.065 = 0.35, which is where the landing begins. Each box stands on
                    // the floor, so only its height grows, by 1/15 or 0.18 m.
                    for (int k = 0; k < 10; ++k) {
                        steps.push_back({0, 1 - (k + 1) * 0.065, 0, 0.47, 0.065, (k + 1.0) / count, oak});
                    }
                    // The landing is step 11 and fills the corner. The literals 11.0 and 12.0 keep
                    // the divisions in floating point; as integers, heights below 1 would become
                    // 0.
                    steps.push_back({0, 0, 0, 0.47, 0.35, 11.0 / count, oak});
                    for (int k = 0; k < 4; ++k) {
                        // Four steps of 0.1325 cover the remaining 0.53 of the width, and the last
                        // reaches 15/15, the full height.
                        steps.push_back({0.47 + k * 0.1325, 0, 0, 0.1325, 0.35, (12.0 + k) / count, oak});
                    }
                    return steps;
                }());
    maker.meshed("stairs-spiral", {"Escalier hélicoïdal", "Spiral staircase"}, "structure", {1.6, 1.6, 2.7},
                 spiralStairs);
    maker.meshed("column-round", {"Colonne ronde", "Round column"}, "structure", {0.32, 0.32, 2.5},
                 [](MeshBuilder& m) {
                     auto& g = m.group(plaster, std::nullopt, true);
                     const double r = m.width() / 2, h = m.height();
                     // Starting and ending at radius 0 closes the underside and the top. Between
                     // the two wider ends the shaft narrows from 0.8 r to 0.75 r.
                     lathe(g, m.centre(),
                           {{0, 0},
                            {r, 0},
                            {r, 0.08},
                            {0.8 * r, 0.12},
                            {0.75 * r, h - 0.12},
                            {0.8 * r, h - 0.08},
                            {r, h - 0.08},
                            {r, h},
                            {0, h}},
                           16);
                 });
    // The fins run from 0.08 to 0.92, filling the space between the lower and upper rails. The
    // final 0.15 is the elevation.
    maker.boxes("radiator", {"Radiateur", "Radiator"}, "structure", {0.8, 0.1, 0.6},
                join({{P{0, 0.2, 0, 1, 0.6, 0.08, white}, P{0, 0.2, 0.92, 1, 0.6, 0.08, white}},
                      rowAcross(10, 0, 1, 0.02, 0.1, 0.08, 0.8, 0.84, white)}),
                0.15);
    maker.boxes("fireplace-stone", {"Cheminée en pierre", "Stone fireplace"}, "structure", {1.6, 0.6, 2.5},
                {P{0, 0, 0, 0.2, 1, 0.4, stone}, P{0.8, 0, 0, 0.2, 1, 0.4, stone},
                 P{0.2, 0.05, 0, 0.6, 0.95, 0.02, darkStone}, P{0.2, 0, 0.02, 0.6, 0.2, 0.38, black},
                 P{0, 0, 0.4, 1, 1, 0.06, oak}, P{0.1, 0, 0.46, 0.8, 0.7, 0.54, stone},
                 P{0.35, 0.5, 0.03, 0.3, 0.2, 0.05, 0x8B4A2B}});
    maker.boxes("ladder-stairs", {"Échelle de meunier", "Ship's ladder"}, "structure", {0.6, 1.5, 2.7}, [] {
        Parts parts{P{0, 0, 0, 0.06, 1, 1, oak}, P{0.94, 0, 0, 0.06, 1, 1, oak}};
        for (int k = 0; k < 11; ++k) {
            // Eleven treads divide the height into twelve rises of 0.225 m; subtracting 0.015 puts
            // the upper face, not the underside, on the rise. They fit between the side boards,
            // from 0.06 to 0.94.
            parts.push_back({0.06, 1 - (k + 1) / 12.0, (k + 1) / 12.0 - 0.015, 0.88, 0.12, 0.015, oak});
        }
        return parts;
    }());
    maker.boxes("railing", {"Garde-corps", "Railing"}, "structure", {1.2, 0.05, 1},
                join({{P{0, 0, 0.95, 1, 1, 0.05, anthracite}, P{0, 0, 0.05, 1, 1, 0.03, anthracite}},
                      rowAcross(11, 0, 1, 0.07, 0.2, 0, 0.6, 0.95, anthracite)}));
}

} // namespace tavrelo::catalogue
