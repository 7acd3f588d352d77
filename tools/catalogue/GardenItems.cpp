// Garden furniture and structures, and the pool.

#include <cmath>
#include <numbers>

#include "Furnishing.hpp"
#include "PackMaker.hpp"
#include "Palette.hpp"
#include "Parts.hpp"

namespace tavrelo::catalogue {

namespace {

using namespace colour;

constexpr double pi = std::numbers::pi;

// Rails, legs and cushions share fixed heights: the legs end at 0.3 under the rails, and the
// cushions start at 0.34 on top of them. Only the foot end follows the depth, so a longer item
// gets a longer seat and the same back.
void lounger(MeshBuilder& m) {
    const double w = m.width(), d = m.depth();
    auto& frame = m.group(teak);
    // Side rails seen from the side: the back raised towards y = 0, the seat and legs level.
    const std::vector<Vec2> rail{{0.05, 0.3},      {0.6, 0.3},   {d - 0.05, 0.3},
                                 {d - 0.05, 0.34}, {0.62, 0.34}, {0.08, 0.34}};
    extrudeAcross(frame, rail, 0.02, 0.06);
    extrudeAcross(frame, rail, w - 0.06, w - 0.02);
    for (const double y : {0.1, d - 0.1}) {
        box(frame, {0.02, y - 0.025, 0}, {0.06, y + 0.025, 0.3}, Plan::none);
        box(frame, {w - 0.06, y - 0.025, 0}, {w - 0.02, y + 0.025, 0.3}, Plan::none);
    }
    auto& cushion = m.group(canvas);
    extrudeAcross(cushion, {{0.6, 0.34}, {d - 0.03, 0.34}, {d - 0.03, 0.4}, {0.6, 0.4}}, 0.06, w - 0.06);
    // The back cushion is a slanted slab rising 0.46 over 0.57 towards y = 0. It starts from the
    // seat cushion's edge at y = 0.6 and overlaps it up to 0.66, which closes the corner where
    // they meet.
    extrudeAcross(cushion, {{0.03, 0.8}, {0.6, 0.34}, {0.66, 0.4}, {0.1, 0.86}}, 0.06, w - 0.06);
}

void parasol(MeshBuilder& m) {
    const Vec2 c = m.centre();
    // Only the width sets the radius, so the box should be square.
    const double r = m.width() / 2 - 0.02, h = m.height();
    auto& pole = m.group(0xE5E1D8);
    prism(pole, c, 0.025, 0.025, 0.08, h - 0.05, 8, Plan::none);
    auto& foot = m.group(anthracite);
    prism(foot, c, 0.25, 0.25, 0, 0.08, 12, Plan::none);
    auto& canopy = m.group(canvas);
    // The inner surface lies 0.02 below the outer one and the closed profile joins them into a
    // thin shell. Its edge hangs at h - 0.55, which is 1.95 for a height of 2.5, and its top meets
    // the end of the pole.
    lathe(canopy, c, {{r, h - 0.55}, {0.05, h - 0.05}, {0.05, h - 0.07}, {r - 0.02, h - 0.57}}, 8,
          Plan::outline, true);
    canopy.setPlanOrder(1000);
}

void barbecue(MeshBuilder& m) {
    const double w = m.width(), d = m.depth(), h = m.height();
    auto& masonry = m.group(stone);
    box(masonry, {0, 0, 0}, {0.3, d, 0.85});
    box(masonry, {w - 0.3, 0, 0}, {w, d, 0.85});
    box(masonry, {0.3, 0, 0}, {w - 0.3, d, 0.4});
    box(masonry, {0.3, 0, 0.4}, {w - 0.3, 0.12, h});
    // The hood is inset by 0.02 because its lowest part shares the heights 0.88 to 0.9 with the
    // slabs on the piers; the inset keeps their faces apart.
    box(masonry, {0.32, 0.12, 0.88}, {w - 0.32, d * 0.55, h}, Plan::none);
    auto& grill = m.group(black, "metal");
    box(grill, {0.3, 0.12, 0.62}, {w - 0.3, d, 0.64}, Plan::none);
    auto& top = m.group(darkStone);
    box(top, {0, 0, 0.85}, {0.3, d, 0.9});
    box(top, {w - 0.3, 0, 0.85}, {w, d, 0.9});
}

void poolLadder(MeshBuilder& m) {
    const double w = m.width(), d = m.depth(), h = m.height();
    // This local name hides colour::steel for the rest of the function, where steel means the
    // group and no longer the colour.
    auto& steel = m.group(chrome, "metal");
    for (const double x : {0.05, w - 0.05}) {
        // Each rail rises from the water at the front, bends over the edge and anchors in the paving at the
        // back.
        tube(steel, {x, d - 0.08, 0}, {x, d - 0.08, h - 0.3}, 0.02, 0.02, 8);
        // Every tube starts at the exact end point of the one before, so a bend has to be moved in
        // both lines.
        tube(steel, {x, d - 0.08, h - 0.3}, {x, d * 0.5, h - 0.03}, 0.02, 0.02, 8);
        tube(steel, {x, d * 0.5, h - 0.03}, {x, 0.1, h - 0.2}, 0.02, 0.02, 8);
        tube(steel, {x, 0.1, h - 0.2}, {x, 0.1, h - 0.45}, 0.02, 0.02, 8);
    }
    auto& steps = m.group(0xE8ECEF);
    for (int k = 0; k < 3; ++k) {
        // Treads at 0.12, 0.37 and 0.62; the last ends at 0.65, below the first bend, which is at
        // 0.95 for a height of 1.25.
        const double z = 0.12 + k * 0.25;
        box(steps, {0.05, d - 0.16, z}, {w - 0.05, d - 0.04, z + 0.03});
    }
}

void ring(MeshBuilder& m) {
    const Vec2 c = m.centre();
    const double r = m.width() / 2, thickness = m.height() / 2;
    // The radius of the circle along the middle of the tube: a width of 1 and a height of 0.2 give
    // 0.5 - 0.1 = 0.4. The height must be less than the width, or no hole is left.
    const double core = r - thickness;
    std::vector<Vec2> section;
    for (int k = 0; k < 10; ++k) {
        const double a = 2 * pi * k / 10;
        // The section is drawn at 0.95 of the tube's radius, which leaves the remaining 0.005 for
        // the stripes to stand proud within the same box.
        section.push_back(
            {core + 0.95 * thickness * std::cos(a), thickness + 0.95 * thickness * std::sin(a)});
    }
    auto& body = m.group(white, "gloss", true);
    lathe(body, c, 1, 1, section, 24, Plan::outline, true);
    auto& stripes = m.group(red, "gloss");
    for (int k = 0; k < 4; ++k) {
        const double a = pi / 4 + k * pi / 2;
        // A stripe is a straight tube along a chord of the ring. At its middle the chord dips
        // inwards by 0.4 * (1 - cos 0.14), about 0.004, less than the 0.005 it gains in radius. A
        // much wider angle would sink the stripe into the ring on the outer side.
        tube(stripes, {c.x + core * std::cos(a - 0.14), c.y + core * std::sin(a - 0.14), thickness},
             {c.x + core * std::cos(a + 0.14), c.y + core * std::sin(a + 0.14), thickness}, thickness,
             thickness, 10);
    }
}

void gardenShower(MeshBuilder& m) {
    const Vec2 c = m.centre();
    const double h = m.height();
    auto& post = m.group(anthracite, "metal");
    box(post, {c.x - 0.06, c.y - 0.06, 0}, {c.x + 0.06, c.y + 0.06, h - 0.1});
    box(post, {c.x - 0.2, c.y - 0.2, 0}, {c.x + 0.2, c.y + 0.2, 0.03});
    // The arm runs from the post to the axis of the head and enters it at h - 0.12, between the
    // head's underside at h - 0.15 and its top at h - 0.08.
    tube(post, {c.x, c.y, h - 0.12}, {c.x, m.depth() - 0.12, h - 0.12}, 0.015, 0.015, 6);
    auto& head = m.group(chrome, "metal", true);
    lathe(head, {c.x, m.depth() - 0.12},
          {{0, h - 0.15}, {0.1, h - 0.15}, {0.1, h - 0.13}, {0.02, h - 0.08}, {0, h - 0.08}}, 12);
    auto& deck = m.group(teak);
    // The deck rests on the base plate, which ends at 0.03.
    box(deck, {0, 0, 0.03}, {m.width(), m.depth(), 0.06}, Plan::outline);
}

void trampoline(MeshBuilder& m) {
    const Vec2 c = m.centre();
    const double r = m.width() / 2 - 0.02, h = m.height();
    auto& frame = m.group(0x2E6FA8);
    // A flat ring 0.15 wide and 0.06 deep. The mat takes its inner radius and lies 0.03 below its
    // top, and the legs end at its underside, so all three change together.
    lathe(frame, c, {{r, h - 0.06}, {r, h}, {r - 0.15, h}, {r - 0.15, h - 0.06}}, 24, Plan::outline, true);
    auto& mat = m.group(black);
    prism(mat, c, r - 0.15, r - 0.15, h - 0.04, h - 0.03, 24, Plan::none);
    auto& legs = m.group(steel, "metal");
    for (int k = 0; k < 6; ++k) {
        const double a = 2 * pi * k / 6;
        tube(legs, {c.x + (r - 0.05) * std::cos(a), c.y + (r - 0.05) * std::sin(a), 0},
             {c.x + (r - 0.05) * std::cos(a), c.y + (r - 0.05) * std::sin(a), h - 0.06}, 0.02, 0.02, 6);
    }
}

void swingSet(MeshBuilder& m) {
    const double w = m.width(), d = m.depth(), h = m.height();
    auto& frame = m.group(0x2E6FA8, "paint");
    tube(frame, {0.05, d / 2, h - 0.05}, {w - 0.05, d / 2, h - 0.05}, 0.04, 0.04, 8, Plan::outline);
    for (const double x : {0.1, w - 0.1}) {
        // Both legs of a side end on the axis of the top bar, forming an A, so their joint is
        // hidden inside the thicker bar.
        tube(frame, {x, 0.05, 0}, {x, d / 2, h - 0.05}, 0.035, 0.035, 8, Plan::outline);
        tube(frame, {x, d - 0.05, 0}, {x, d / 2, h - 0.05}, 0.035, 0.035, 8, Plan::outline);
    }
    // Both groups are opened before the loop so that the two swings share them.
    auto& ropes = m.group(0xBFB6A2);
    auto& seats = m.group(red);
    for (const double x : {w * 0.32, w * 0.68}) {
        // The ropes start at h - 0.08, inside the bar, whose underside is at h - 0.09, and end at
        // the top of the seat.
        tube(ropes, {x - 0.2, d / 2, h - 0.08}, {x - 0.2, d / 2, 0.45}, 0.008, 0.008, 4);
        tube(ropes, {x + 0.2, d / 2, h - 0.08}, {x + 0.2, d / 2, 0.45}, 0.008, 0.008, 4);
        box(seats, {x - 0.23, d / 2 - 0.1, 0.41}, {x + 0.23, d / 2 + 0.1, 0.45});
    }
}

void firePit(MeshBuilder& m) {
    const Vec2 c = m.centre();
    const double r = m.width() / 2, h = m.height();
    auto& bowl = m.group(0x4A3B32, "metal", true);
    // The bottom is 0.04 thick, from 0.12 to 0.16, and rests on the stand, whose radius of 0.45 r
    // stays within the flat part of 0.5 r.
    lathe(bowl, c, {{0, 0.12}, {0.5 * r, 0.12}, {r, h}, {0.96 * r, h}, {0.48 * r, 0.16}, {0, 0.16}}, 20);
    auto& stand = m.group(black, "metal");
    prism(stand, c, 0.45 * r, 0.45 * r, 0, 0.12, 10, Plan::none);
    auto& logs = m.group(0x6B4E36);
    for (int k = 0; k < 3; ++k) {
        const double a = 2 * pi * k / 3;
        // Each log rises from its outer end to a point 0.1 r past the centre, so the three cross
        // and lean on one another. The lower end at 0.2 less the radius of 0.04 comes down to
        // about the bowl's floor at 0.16.
        tube(logs, {c.x + 0.35 * r * std::cos(a), c.y + 0.35 * r * std::sin(a), 0.2},
             {c.x - 0.1 * r * std::cos(a), c.y - 0.1 * r * std::sin(a), 0.32}, 0.04, 0.04, 6);
    }
    auto& flame = m.group(0xF08A24);
    // A fixed name as seed gives the same flame on every run, which the byte-for-byte comparison
    // of generated resources depends on.
    Random random("fire-pit");
    blob(flame, {c.x, c.y, 0.33}, {0.1, 0.1, 0.06}, random, 0.3, false, Plan::none);
}

} // namespace

void addGardenItems(PackMaker& maker) {
    // Posts end at 0.9, the two beams occupy 0.9 to 0.96 and the slats lie on them up to 1.
    maker.boxes("p-pergola", {"Pergola", "Pergola"}, "jardin", {4, 3, 2.6},
                join({{P{0, 0, 0, 0.03, 0.04, 0.9, teak}, P{0.97, 0, 0, 0.03, 0.04, 0.9, teak},
                       P{0, 0.96, 0, 0.03, 0.04, 0.9, teak}, P{0.97, 0.96, 0, 0.03, 0.04, 0.9, teak},
                       P{0, 0, 0.9, 1, 0.04, 0.06, teak}, P{0, 0.96, 0.9, 1, 0.04, 0.06, teak}},
                      rowAcross(9, 0, 1, 0.08, 0, 0.96, 1, 0.04, teak)}));
    // Seat cushions end at 0.4 + 0.14 = 0.54, where the back cushions begin. Gaps of 0.005 to the
    // arms and 0.01 between cushions keep neighbouring faces apart.
    maker.boxes("p-canape", {"Canapé de jardin", "Garden sofa"}, "jardin", {2, 0.85, 0.75},
                {P{0, 0, 0, 1, 1, 0.4, rattan}, P{0, 0, 0.4, 1, 0.2, 0.6, rattan},
                 P{0, 0.2, 0.4, 0.06, 0.8, 0.25, rattan}, P{0.94, 0.2, 0.4, 0.06, 0.8, 0.25, rattan},
                 P{0.065, 0.21, 0.4, 0.43, 0.78, 0.14, canvas}, P{0.505, 0.21, 0.4, 0.43, 0.78, 0.14, canvas},
                 P{0.08, 0.2, 0.54, 0.4, 0.12, 0.4, canvas}, P{0.52, 0.2, 0.54, 0.4, 0.12, 0.4, canvas}});
    maker.boxes(
        "p-tableBasse", {"Table basse de jardin", "Garden coffee table"}, "jardin", {1, 0.6, 0.4},
        join({CatalogPart::legs(teak, 0.85, 0.06), rowAcross(6, 0, 1, 0.015, 0, 0.85, 1, 0.15, teak)}));
    maker.meshed("p-transat", {"Transat", "Sun lounger"}, "jardin", {0.7, 1.95, 0.9}, lounger);
    maker.meshed("p-parasol", {"Parasol", "Parasol"}, "jardin", {2.6, 2.6, 2.5}, parasol);
    maker.meshed("p-barbecue", {"Barbecue", "Barbecue"}, "jardin", {1.4, 0.6, 1.2}, barbecue);
    maker.meshed("p-tableJardin", {"Table de jardin", "Garden table"}, "jardin", {1.6, 0.9, 0.74},
                 [](MeshBuilder& m) {
                     auto& top = m.group(teak);
                     for (int k = 0; k < 7; ++k) {
                         const double y0 = 0.01 + k * (m.depth() - 0.02) / 7;
                         // Seven boards share the depth less 0.02: for 0.9 the pitch is 0.1257, of
                         // which 0.01 is the gap. The heights 0.7 and 0.74 are written out, so a
                         // new item height also has to be entered here and in the legs.
                         box(top, {0, y0, 0.7}, {m.width(), y0 + (m.depth() - 0.02) / 7 - 0.01, 0.74});
                     }
                     auto& legs = m.group(anthracite, "metal");
                     for (const double x : {0.08, m.width() - 0.08}) {
                         // The two tubes swap their y between floor and top, making an X at each
                         // end of the table.
                         tube(legs, {x, 0.08, 0}, {x, m.depth() - 0.08, 0.7}, 0.02, 0.02, 6);
                         tube(legs, {x, m.depth() - 0.08, 0}, {x, 0.08, 0.7}, 0.02, 0.02, 6);
                     }
                 });
    maker.meshed("p-chaise", {"Chaise de jardin", "Garden chair"}, "jardin", {0.5, 0.56, 0.9},
                 [](MeshBuilder& m) {
                     // The values follow the order of ChairStyle: the two true flags are roundLegs
                     // and slatted, and arms keeps its default of false.
                     chair(m, {anthracite, teak, 0.45, 0.03, true, true});
                 });
    // The lower supports end at 0.52, inside the seat slab from 0.47 to 0.53, while the rear posts
    // go on to 1 and carry the three boards of the back.
    maker.boxes(
        "garden-bench", {"Banc de jardin", "Garden bench"}, "jardin", {1.5, 0.62, 0.85},
        join({{P{0.04, 0.1, 0, 0.04, 0.8, 0.52, anthracite}, P{0.92, 0.1, 0, 0.04, 0.8, 0.52, anthracite},
               P{0.04, 0.02, 0, 0.04, 0.08, 1, anthracite}, P{0.92, 0.02, 0, 0.04, 0.08, 1, anthracite}},
              stackUp(1, 0.47, 0.53, 0, 0, 0.1, 1, 0.88, teak),
              stackUp(3, 0.6, 1, 0.05, 0, 0.02, 1, 0.06, teak)}));
    maker.meshed("swing-set", {"Portique", "Swing set"}, "jardin", {2.6, 1.6, 2.1}, swingSet);
    // The side boards fit between the other two, from 0.06 to 0.94, so the corners do not overlap.
    // The sand fills 0.7 of the height.
    maker.boxes("sandbox", {"Bac à sable", "Sandpit"}, "jardin", {1.5, 1.5, 0.3},
                {P{0, 0, 0, 1, 0.06, 1, pale}, P{0, 0.94, 0, 1, 0.06, 1, pale},
                 P{0, 0.06, 0, 0.06, 0.88, 1, pale}, P{0.94, 0.06, 0, 0.06, 0.88, 1, pale},
                 P{0.06, 0.06, 0, 0.88, 0.88, 0.7, 0xE3CFA0}, P{0.3, 0.4, 0.7, 0.12, 0.12, 0.3, red}});
    maker.meshed("trampoline", {"Trampoline", "Trampoline"}, "jardin", {3, 3, 0.9}, trampoline);
    maker.meshed("fire-pit", {"Brasero", "Fire pit"}, "jardin", {0.8, 0.8, 0.45}, firePit);
    // All crops start on the soil at 0.8. The last row is 0.25 high and so ends at 1.05, slightly
    // above the item box.
    maker.boxes("vegetable-bed", {"Carré potager", "Raised vegetable bed"}, "jardin", {1.2, 1.2, 0.4},
                join({{P{0, 0, 0, 1, 0.05, 0.9, teak}, P{0, 0.95, 0, 1, 0.05, 0.9, teak},
                       P{0, 0.05, 0, 0.05, 0.9, 0.9, teak}, P{0.95, 0.05, 0, 0.05, 0.9, 0.9, teak},
                       P{0.05, 0.05, 0, 0.9, 0.9, 0.8, soil}},
                      rowAcross(3, 0.1, 0.9, 0.1, 0.12, 0.8, 0.2, 0.2, leafLight),
                      rowAcross(3, 0.1, 0.9, 0.1, 0.42, 0.8, 0.2, 0.15, leaf),
                      rowAcross(3, 0.1, 0.9, 0.1, 0.7, 0.8, 0.2, 0.25, 0x6E9A4A)}));

    maker.meshed("p-echelle", {"Échelle de piscine", "Pool ladder"}, "piscine", {0.6, 0.6, 1.25}, poolLadder);
    maker.meshed("p-bouee", {"Bouée", "Swim ring"}, "piscine", {1, 1, 0.2}, ring);
    maker.meshed("p-douche", {"Douche de jardin", "Outdoor shower"}, "piscine", {0.6, 0.6, 2.2},
                 gardenShower);
    // The base holds only the first 0.35 of the depth, so 0.65 of 2.2, or 1.43, hangs free.
    maker.boxes("diving-board", {"Plongeoir", "Diving board"}, "piscine", {0.5, 2.2, 0.5},
                {P{0.1, 0, 0, 0.8, 0.35, 0.85, white}, P{0, 0, 0.85, 1, 1, 0.15, 0x3E8FC2}});
    // The roof begins at -0.02 and is 1.04 wide, which makes it overhang the walls by 0.02 of the
    // size on all four sides.
    maker.boxes("pool-house", {"Local technique", "Pool plant room"}, "piscine", {1.3, 1, 1.1},
                {P{0, 0, 0, 1, 1, 0.9, teak}, P{-0.02, -0.02, 0.9, 1.04, 1.04, 0.1, anthracite},
                 P{0.1, 0.98, 0.1, 0.8, 0.02, 0.75, 0x8C6A48}});
    // The headrest starts inside the strips at 0.6 and ends at 1.1, so only its top 0.1 rises
    // above them.
    maker.boxes(
        "pool-lounge", {"Matelas de piscine", "Pool float"}, "piscine", {0.75, 1.8, 0.15},
        join({rowAcross(5, 0, 1, 0.01, 0, 0, 1, 1, 0x3E8FC2), {P{0.05, 0, 0.6, 0.9, 0.2, 0.5, white}}}));
}

} // namespace tavrelo::catalogue
