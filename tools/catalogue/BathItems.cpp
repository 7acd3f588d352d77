// Bathrooms, toilets and the laundry.

#include "Furnishing.hpp"
#include "PackMaker.hpp"
#include "Palette.hpp"
#include "Parts.hpp"

namespace tavrelo::catalogue {

namespace {

using namespace colour;

// Turns one wall profile around the centre: along the underside, up the outer wall, over the rim
// at h, then down the inner wall to a floor at 0.12. Heights are plain lengths while radii are
// fractions, so the floor stays 0.07 thick whatever the size of the tub. The profile needs h above
// 0.3, the last inner height below the rim.
void freestandingBath(MeshBuilder& m) {
    const Vec2 c = m.centre();
    const double sx = m.width() / 2, sy = m.depth() / 2, h = m.height();
    auto& shell = m.group(porcelain, "gloss", true);
    // Radii in fractions of the half sizes, so the round profile stretches to an oval tub.
    lathe(shell, c, sx, sy,
          {{0, 0.05}, {0.8, 0.05}, {0.93, 0.25}, {1, h}, {0.92, h}, {0.88, 0.3}, {0.75, 0.12}, {0, 0.12}},
          28);
    auto& water = m.group(glass, "glass");
    // The water starts at the inner floor and stops 0.12 below the rim, so at 0.50 for a height of
    // 0.62.
    prism(water, c, 0.86 * sx, 0.86 * sy, 0.12, h - 0.12, 28, Plan::none);
    auto& feet = m.group(chrome, "metal");
    for (const double fx : {-0.6, 0.6}) {
        for (const double fy : {-0.55, 0.55}) {
            // The feet end at 0.07, above the flat underside at 0.05, so they overlap the shell
            // instead of merely touching it.
            prism(feet, {c.x + fx * sx, c.y + fy * sy}, 0.03, 0.03, 0, 0.07, 6, Plan::none);
        }
    }
}

// The column's top, the bowl and the tap are all placed by their distance below h, so another item
// height only lengthens the shaft between 0.1 and h - 0.3.
void pedestalBasin(MeshBuilder& m) {
    const Vec2 c = m.centre();
    const double sx = m.width() / 2, sy = m.depth() / 2, h = m.height();
    auto& column = m.group(porcelain, "gloss", true);
    // Without half sizes the radii are lengths, which keeps the column round under an oval bowl.
    // Its centre lies towards the back at y = 0, at 0.144 for a depth of 0.48. Its top at h - 0.25
    // is just above the bowl's lowest point at h - 0.26, so the two overlap in height.
    lathe(column, {c.x, sy * 0.6},
          {{0, 0}, {0.14, 0}, {0.09, 0.1}, {0.08, h - 0.3}, {0.12, h - 0.25}, {0, h - 0.25}}, 16, Plan::none);
    auto& bowl = m.group(porcelain, "gloss", true);
    const double rim = h - 0.08; // the tap stands above the rim
    lathe(bowl, c, sx, sy,
          {{0.3, rim - 0.18}, {0.9, rim - 0.06}, {1, rim}, {0.85, rim}, {0.55, rim - 0.1}, {0, rim - 0.12}},
          24);
    auto& tap = m.group(chrome, "metal");
    tube(tap, {c.x, 0.05, rim}, {c.x, 0.05, h - 0.02}, 0.012, 0.012, 6);
    // With its axis at h - 0.03 and a radius of 0.01, the spout's upper side is level with the end
    // of the stem.
    tube(tap, {c.x, 0.05, h - 0.03}, {c.x, 0.12, h - 0.03}, 0.01, 0.01, 6);
}

void toilet(MeshBuilder& m) {
    const double w = m.width(), d = m.depth(), h = m.height();
    auto& cistern = m.group(porcelain, "gloss");
    box(cistern, {0.02, 0, 0.38}, {w - 0.02, 0.17, h - 0.02});
    box(cistern, {0, 0, h - 0.02}, {w, 0.18, h});
    auto& bowl = m.group(porcelain, "gloss", true);
    // The bowl fills the depth left by the cistern: for d = 0.68 the centre is at 0.425 and the
    // half depth 0.255, so it reaches from 0.17 to 0.68. The item must be deeper than 0.17.
    const Vec2 c{w / 2, 0.17 + (d - 0.17) / 2};
    const double sx = w / 2, sy = (d - 0.17) / 2;
    lathe(bowl, c, sx, sy,
          {{0, 0}, {0.5, 0}, {0.55, 0.2}, {0.95, 0.36}, {1, 0.4}, {0.7, 0.4}, {0.5, 0.3}, {0, 0.28}}, 20);
    auto& seat = m.group(white);
    // The seat lies at the rim height of 0.4. Its four points stay off the axis, so the last
    // argument closes them into a ring with a hole.
    lathe(seat, c, sx, sy, {{0.98, 0.4}, {0.98, 0.42}, {0.68, 0.42}, {0.68, 0.4}}, 20, Plan::none, true);
}

} // namespace

// A P gives x, y and z of a corner, then width, depth, height and colour, all lengths being
// fractions of the item size. The meshed items instead work in the units of that size.
void addBathItems(PackMaker& maker) {
    // Parts may leave the unit box: the tap starts at 1 and ends at 1.25, which is 0.725 for a
    // height of 0.58.
    maker.boxes("bath", {"Baignoire", "Bathtub"}, "bain", {1.7, 0.75, 0.58},
                {P{0, 0, 0, 1, 1, 1, porcelain}, P{0.05, 0.1, 0.4, 0.9, 0.8, 0.5, glass},
                 P{0.88, 0.02, 1, 0.04, 0.06, 0.25, chrome}});
    maker.meshed("bath-freestanding", {"Baignoire îlot", "Freestanding bathtub"}, "bain", {1.7, 0.8, 0.62},
                 freestandingBath);
    maker.boxes("shower", {"Douche", "Shower"}, "bain", {0.9, 0.9, 2},
                {P{0, 0, 0, 1, 1, 0.04, porcelain}, P{0, 0.97, 0.04, 1, 0.03, 0.96, glass},
                 P{0.97, 0, 0.04, 0.03, 1, 0.96, glass}, P{0.06, 0.04, 0.9, 0.12, 0.12, 0.04, chrome},
                 P{0.1, 0, 0.45, 0.04, 0.04, 0.45, chrome}});
    // The drain is 0.011 high against 0.01 for the floor, so it stands 0.002 proud at a height of
    // 2 and stays visible.
    maker.boxes("shower-walkin", {"Douche à l'italienne", "Walk-in shower"}, "bain", {1.4, 0.9, 2},
                {P{0, 0, 0, 1, 1, 0.01, 0x9BA3A6}, P{0.55, 0.97, 0.01, 0.45, 0.02, 0.99, glass},
                 P{0.55, 0.97, 0.99, 0.45, 0.03, 0.01, anthracite},
                 P{0.7, 0.03, 0.95, 0.16, 0.25, 0.01, chrome}, P{0.1, 0.45, 0.0, 0.3, 0.05, 0.011, steel}});
    maker.boxes("basin", {"Lavabo", "Washbasin"}, "bain", {0.8, 0.48, 0.85},
                {P{0, 0, 0.2, 1, 0.95, 0.7, oak}, P{0, 0, 0.9, 1, 1, 0.1, porcelain},
                 P{0.15, 0.25, 0.95, 0.7, 0.55, 0.05, 0xE6E8E8}, P{0.47, 0.05, 1, 0.06, 0.15, 0.2, chrome},
                 P{0.01, 0.95, 0.25, 0.48, 0.05, 0.6, pale}, P{0.51, 0.95, 0.25, 0.48, 0.05, 0.6, pale}},
                0);
    maker.boxes("basin-double", {"Double vasque", "Double washbasin"}, "bain", {1.4, 0.5, 0.85},
                {P{0, 0, 0.25, 1, 0.95, 0.65, white}, P{0, 0, 0.9, 1, 1, 0.1, porcelain},
                 P{0.1, 0.25, 0.95, 0.32, 0.55, 0.05, 0xE6E8E8},
                 P{0.58, 0.25, 0.95, 0.32, 0.55, 0.05, 0xE6E8E8}, P{0.25, 0.05, 1, 0.03, 0.15, 0.2, chrome},
                 P{0.72, 0.05, 1, 0.03, 0.15, 0.2, chrome}, P{0.01, 0.95, 0.3, 0.485, 0.05, 0.55, 0xECEBE6},
                 P{0.505, 0.95, 0.3, 0.485, 0.05, 0.55, 0xECEBE6}});
    maker.meshed("basin-pedestal", {"Lavabo sur colonne", "Pedestal basin"}, "bain", {0.6, 0.48, 0.86},
                 pedestalBasin);
    maker.meshed("toilet", {"WC", "Toilet"}, "bain", {0.38, 0.68, 0.8}, toilet);
    maker.boxes("toilet-wall", {"WC suspendu", "Wall-hung toilet"}, "bain", {0.38, 0.55, 1.1},
                {P{0, 0, 0, 1, 0.25, 1, porcelain}, P{0.4, 0.24, 0.85, 0.2, 0.01, 0.08, chrome},
                 P{0.05, 0.25, 0.25, 0.9, 0.75, 0.15, porcelain}, P{0.05, 0.28, 0.4, 0.9, 0.7, 0.02, white}});
    maker.boxes("washer", {"Lave-linge", "Washing machine"}, "bain", {0.6, 0.6, 0.85},
                {P{0, 0, 0, 1, 1, 1, white}, P{0.25, 0.97, 0.25, 0.5, 0.03, 0.45, anthracite},
                 P{0.3, 0.99, 0.3, 0.4, 0.01, 0.35, glass}, P{0.05, 0.97, 0.85, 0.4, 0.03, 0.1, 0xDCDCD8}});
    maker.boxes("dryer", {"Sèche-linge", "Tumble dryer"}, "bain", {0.6, 0.6, 0.85},
                {P{0, 0, 0, 1, 1, 1, white}, P{0.2, 0.97, 0.2, 0.6, 0.03, 0.55, 0xDCDCD8},
                 P{0.25, 0.99, 0.25, 0.5, 0.01, 0.45, anthracite},
                 P{0.6, 0.97, 0.85, 0.35, 0.03, 0.1, 0xDCDCD8}});
    // The bars fill the 0.88 between the uprights. The towel starts at y = 0.75, just in front of
    // the bars, which end at 0.7.
    maker.boxes("towel-rail", {"Sèche-serviettes", "Towel radiator"}, "bain", {0.5, 0.1, 1.2},
                join({{P{0, 0.3, 0, 0.06, 0.5, 1, white}, P{0.94, 0.3, 0, 0.06, 0.5, 1, white}},
                      stackUp(12, 0.02, 0.98, 0.05, 0.06, 0.4, 0.88, 0.3, white),
                      {P{0.1, 0.75, 0.55, 0.8, 0.2, 0.35, 0x8FB8C9}}}),
                0.2);
    maker.boxes("mirror-cabinet", {"Armoire de toilette", "Mirror cabinet"}, "bain", {0.8, 0.15, 0.7},
                {P{0, 0, 0, 1, 0.9, 1, white}, P{0.01, 0.9, 0.01, 0.485, 0.1, 0.98, glass},
                 P{0.505, 0.9, 0.01, 0.485, 0.1, 0.98, glass}, P{0.05, 0.9, 1, 0.9, 0.3, 0.03, lampLight}},
                1.2);
    maker.boxes("bath-stool", {"Tabouret de salle de bain", "Bathroom stool"}, "bain", {0.35, 0.35, 0.45},
                join({CatalogPart::legs(teak, 0.9, 0.1), stackUp(1, 0.9, 1, 0, 0, 0, 1, 1, teak),
                      rowAcross(4, 0, 1, 0.05, 0, 0.3, 1, 0.08, teak)}));
}

} // namespace tavrelo::catalogue
