// The kitchen and the dining room.

#include "Furnishing.hpp"
#include "PackMaker.hpp"
#include "Palette.hpp"
#include "Parts.hpp"

namespace tavrelo::catalogue {

namespace {

using namespace colour;

// Only carcasses take this colour. The door and drawer panels use the literal 0xF7F6F2, so
// changing this constant leaves them as they are.
constexpr std::int64_t front = white;
constexpr std::int64_t worktop = anthracite;
constexpr std::int64_t plinth = 0x2C2F36;

// A base unit: plinth, carcass and worktop; the fronts are added by each item.
Parts baseUnit() {
    // A part gives x, y, z, then width, depth and height as fractions of the item box, then its
    // colour. The layers stack without a gap: 0 to 0.11, 0.11 to 0.95, 0.95 to 1. The front is at
    // high y, where the carcass stops at 0.95 and leaves 0.05 of depth under the worktop for
    // panels.
    return {P{0.01, 0, 0, 0.98, 0.9, 0.11, plinth}, P{0, 0, 0.11, 1, 0.95, 0.84, front},
            P{0, 0, 0.95, 1, 1, 0.05, worktop}};
}

// Extras share the box of the whole item, so their z counts from the floor and not from the
// worktop. Panels need to stay between z 0.11 and 0.95 to clear the plinth and the worktop.
Parts withBaseUnit(const Parts& extras) {
    return join({baseUnit(), extras});
}

void barStool(MeshBuilder& m) {
    const Vec2 c = m.centre();
    const double r = m.width() / 2, h = m.height();
    auto& seat = m.group(oak, std::nullopt, true);
    // The profile lists radius and height, going from the axis along the underside, up the rim and
    // back to the axis over the top. The step from r to 0.95r bevels the upper edge.
    lathe(seat, c, {{0, h - 0.05}, {r, h - 0.05}, {r, h - 0.01}, {0.95 * r, h}, {0, h}}, 20);
    auto& frame = m.group(anthracite, "metal");
    for (int k = 0; k < 4; ++k) {
        // Starting at a quarter of pi and adding half of pi puts the legs on the diagonals, at 45,
        // 135, 225 and 315 degrees.
        const double a = 0.785398 + k * 1.570796;
        tube(frame, {c.x + 0.92 * r * std::cos(a), c.y + 0.92 * r * std::sin(a), 0},
             {c.x + 0.6 * r * std::cos(a), c.y + 0.6 * r * std::sin(a), h - 0.05}, 0.012, 0.012, 6);
    }
    // The foot ring has to meet the leaning legs. At height 0.3 a leg of the 0.75 high stool is
    // about 0.78r from the axis, or 0.157 for r 0.2. Its tube radius of 0.012 then covers the
    // ring, which lies between 0.148 and 0.152. Changing the lean or the ring height can part
    // them.
    lathe(frame, c, {{0.74 * r, 0.3}, {0.76 * r, 0.3}, {0.76 * r, 0.32}, {0.74 * r, 0.32}}, 16, Plan::none,
          true);
}

// Heights are absolute except for the top of the back, while the far sides follow the width and
// depth. The box must therefore stay at least as high as the tray, whose top is at 0.8, or
// building the mesh throws.
void highChair(MeshBuilder& m) {
    const double w = m.width(), d = m.depth(), h = m.height();
    auto& frame = m.group(pale);
    tube(frame, {0.03, 0.05, 0}, {0.1, 0.18, 0.55}, 0.018, 0.016, 6);
    tube(frame, {w - 0.03, 0.05, 0}, {w - 0.1, 0.18, 0.55}, 0.018, 0.016, 6);
    tube(frame, {0.03, d - 0.03, 0}, {0.1, d - 0.2, 0.55}, 0.018, 0.016, 6);
    tube(frame, {w - 0.03, d - 0.03, 0}, {w - 0.1, d - 0.2, 0.55}, 0.018, 0.016, 6);
    // The legs end at 0.55, the underside of this slab, and lean inwards so that their tops fall
    // within its outline.
    box(frame, {0.08, 0.15, 0.55}, {w - 0.08, d - 0.18, 0.6});
    box(frame, {0.08, 0.15, 0.6}, {w - 0.08, 0.19, h});
    box(frame, {0.08, 0.2, 0.2}, {w - 0.08, d - 0.15, 0.23}, Plan::none);
    auto& tray = m.group(white);
    box(tray, {0.06, d - 0.2, 0.78}, {w - 0.06, d - 0.02, 0.8});
    box(tray, {0.08, 0.19, 0.72}, {0.11, d - 0.2, 0.75}, Plan::none);
    box(tray, {w - 0.11, 0.19, 0.72}, {w - 0.08, d - 0.2, 0.75}, Plan::none);
}

} // namespace

void addKitchenItems(PackMaker& maker) {
    // After the count come the first and last x, the gap, then y, z, depth and height. The panels
    // run from z 0.12 to 0.94, which leaves a 0.01 joint above the plinth and below the worktop.
    maker.boxes("counter", {"Plan de travail", "Kitchen counter"}, "cuisine", {1.8, 0.62, 0.9},
                withBaseUnit(rowAcross(3, 0.005, 0.995, 0.005, 0.95, 0.12, 0.03, 0.82, 0xF7F6F2)));
    // The panels end at y 0.98, and the handles start there and fill the last 0.02 up to the box
    // front. Their three heights are written by hand, so another drawer count needs new ones.
    maker.boxes("k-cabinetDrawer", {"Meuble à tiroirs", "Drawer unit"}, "cuisine", {0.6, 0.62, 0.9},
                withBaseUnit(join({stackUp(3, 0.12, 0.94, 0.01, 0.01, 0.95, 0.98, 0.03, 0xF7F6F2),
                                   {P{0.35, 0.98, 0.84, 0.3, 0.02, 0.015, steel},
                                    P{0.35, 0.98, 0.57, 0.3, 0.02, 0.015, steel},
                                    P{0.35, 0.98, 0.29, 0.3, 0.02, 0.015, steel}}})));
    // In this function only the two wall cabinets and the hood pass a number after the parts.
    // There is no plinth or worktop here, so the carcass fills the full height.
    maker.boxes("k-cabinetUpper", {"Meuble haut", "Wall cabinet"}, "cuisine", {0.6, 0.35, 0.7},
                {P{0, 0, 0, 1, 0.93, 1, front}, P{0.01, 0.93, 0.01, 0.98, 0.07, 0.98, 0xF7F6F2},
                 P{0.85, 0.99, 0.05, 0.03, 0.01, 0.25, steel}},
                1.45);
    // The doors cover 0.005 to 0.495 and 0.505 to 0.995, leaving a joint of 0.01. The handles
    // mirror each other around x 0.5.
    maker.boxes("k-cabinetUpperDouble", {"Meuble haut double", "Double wall cabinet"}, "cuisine",
                {0.8, 0.35, 0.7},
                {P{0, 0, 0, 1, 0.93, 1, front}, P{0.005, 0.93, 0.01, 0.49, 0.07, 0.98, 0xF7F6F2},
                 P{0.505, 0.93, 0.01, 0.49, 0.07, 0.98, 0xF7F6F2},
                 P{0.44, 0.99, 0.05, 0.02, 0.01, 0.25, steel}, P{0.54, 0.99, 0.05, 0.02, 0.01, 0.25, steel}},
                1.45);
    // The tap starts on top of the worktop at z 1 and ends at 1.25, so this item rises above its
    // stated size: 0.25 of 0.9 is 0.225.
    maker.boxes("sink", {"Évier", "Sink"}, "cuisine", {0.9, 0.62, 0.9},
                withBaseUnit({P{0.005, 0.95, 0.12, 0.49, 0.03, 0.82, 0xF7F6F2},
                              P{0.505, 0.95, 0.12, 0.49, 0.03, 0.82, 0xF7F6F2},
                              P{0.15, 0.2, 0.955, 0.7, 0.6, 0.05, steel},
                              P{0.2, 0.25, 0.96, 0.6, 0.5, 0.045, 0x9BA0A8},
                              P{0.47, 0.05, 1, 0.06, 0.12, 0.25, chrome}}));
    // Fractions of width and depth differ so that the four rings look square: 0.25 of 0.6 is 0.15,
    // and 0.24 of 0.62 is about 0.149.
    maker.boxes("hob", {"Plaque de cuisson", "Hob"}, "cuisine", {0.6, 0.62, 0.9},
                withBaseUnit({P{0.005, 0.95, 0.12, 0.99, 0.03, 0.82, 0xF7F6F2},
                              P{0.08, 0.15, 0.995, 0.84, 0.7, 0.005, black},
                              P{0.15, 0.22, 0.999, 0.25, 0.24, 0.001, 0x33363D},
                              P{0.6, 0.22, 0.999, 0.25, 0.24, 0.001, 0x33363D},
                              P{0.15, 0.55, 0.999, 0.25, 0.24, 0.001, 0x33363D},
                              P{0.6, 0.55, 0.999, 0.25, 0.24, 0.001, 0x33363D}}));
    // Built without the base unit, because the steel body goes down to the floor with no plinth.
    // The oven door ends at z 0.7, below the handle at 0.75 and the control strip at 0.82.
    maker.boxes("k-stove", {"Cuisinière", "Cooker"}, "cuisine", {0.6, 0.62, 0.9},
                {P{0, 0, 0, 1, 0.95, 0.95, steel}, P{0, 0, 0.95, 1, 1, 0.05, black},
                 P{0.05, 0.95, 0.1, 0.9, 0.04, 0.6, black}, P{0.12, 0.99, 0.2, 0.76, 0.01, 0.4, 0x3B3F48},
                 P{0.1, 0.97, 0.75, 0.8, 0.03, 0.03, chrome}, P{0.1, 0.95, 0.82, 0.8, 0.05, 0.1, steel},
                 P{0.15, 0.2, 0.995, 0.25, 0.24, 0.005, 0x33363D},
                 P{0.6, 0.2, 0.995, 0.25, 0.24, 0.005, 0x33363D},
                 P{0.15, 0.55, 0.995, 0.25, 0.24, 0.005, 0x33363D},
                 P{0.6, 0.55, 0.995, 0.25, 0.24, 0.005, 0x33363D}});
    // The last part begins at z -0.001 so that it shows just below the hood. Starting at 0 would
    // put its lower face in the same plane as the steel underside.
    maker.boxes("k-hood", {"Hotte", "Cooker hood"}, "cuisine", {0.6, 0.5, 0.8},
                {P{0, 0, 0, 1, 1, 0.12, steel}, P{0.1, 0, 0.12, 0.8, 0.6, 0.08, steel},
                 P{0.3, 0, 0.2, 0.4, 0.5, 0.8, steel}, P{0.05, 0.1, -0.001, 0.9, 0.8, 0.002, 0x6E737B}},
                1.55);
    // The doors meet around z 0.61 to 0.62, and the handles sit on either side of that joint, one
    // ending at 0.57 and the other starting at 0.66.
    maker.boxes("fridge", {"Réfrigérateur", "Fridge"}, "cuisine", {0.6, 0.65, 1.85},
                {P{0, 0, 0, 1, 0.95, 1, steel}, P{0.005, 0.95, 0.01, 0.99, 0.05, 0.6, chrome},
                 P{0.005, 0.95, 0.62, 0.99, 0.05, 0.37, chrome},
                 P{0.85, 0.99, 0.45, 0.04, 0.01, 0.12, anthracite},
                 P{0.85, 0.99, 0.66, 0.04, 0.01, 0.12, anthracite}});
    maker.boxes(
        "k-fridgeAmerican", {"Réfrigérateur américain", "American fridge-freezer"}, "cuisine",
        {0.91, 0.72, 1.78},
        {P{0, 0, 0, 1, 0.94, 1, steel}, P{0.005, 0.94, 0.01, 0.49, 0.06, 0.98, chrome},
         P{0.505, 0.94, 0.01, 0.49, 0.06, 0.98, chrome}, P{0.44, 0.995, 0.35, 0.02, 0.005, 0.4, anthracite},
         P{0.54, 0.995, 0.35, 0.02, 0.005, 0.4, anthracite}, P{0.1, 0.995, 0.55, 0.25, 0.005, 0.15, black}});
    // The base unit doesn't fit here, as this top overhangs on all four sides, by 0.03 of the
    // width and 0.05 of the depth. Panels are added at high y alone.
    maker.boxes("island", {"Îlot", "Island"}, "cuisine", {1.8, 0.9, 0.9},
                {P{0.03, 0.05, 0, 0.94, 0.9, 0.11, plinth}, P{0.03, 0.05, 0.11, 0.94, 0.9, 0.84, front},
                 P{0, 0, 0.95, 1, 1, 0.05, oak}, P{0.04, 0.95, 0.12, 0.3, 0.01, 0.82, 0xF7F6F2},
                 P{0.35, 0.95, 0.12, 0.3, 0.01, 0.82, 0xF7F6F2},
                 P{0.66, 0.95, 0.12, 0.3, 0.01, 0.82, 0xF7F6F2}});
    maker.boxes("k-dishwasher", {"Lave-vaisselle", "Dishwasher"}, "cuisine", {0.6, 0.62, 0.9},
                withBaseUnit({P{0.005, 0.95, 0.12, 0.99, 0.04, 0.82, steel},
                              P{0.2, 0.99, 0.86, 0.6, 0.01, 0.04, anthracite}}));
    maker.boxes(
        "k-oven", {"Colonne four", "Oven tower"}, "cuisine", {0.6, 0.6, 2.1},
        {P{0, 0, 0, 1, 0.95, 1, front}, P{0.01, 0.95, 0.02, 0.98, 0.05, 0.3, 0xF7F6F2},
         P{0.01, 0.95, 0.34, 0.98, 0.05, 0.13, black}, P{0.08, 0.99, 0.36, 0.84, 0.01, 0.09, 0x3B3F48},
         P{0.01, 0.95, 0.48, 0.98, 0.05, 0.08, black}, P{0.01, 0.95, 0.57, 0.98, 0.05, 0.42, 0xF7F6F2}});
    maker.boxes("k-tallCabinet", {"Colonne de rangement", "Tall cabinet"}, "cuisine", {0.6, 0.6, 2.1},
                {P{0, 0, 0, 1, 0.95, 1, front}, P{0.01, 0.95, 0.02, 0.98, 0.05, 0.47, 0xF7F6F2},
                 P{0.01, 0.95, 0.51, 0.98, 0.05, 0.48, 0xF7F6F2},
                 P{0.85, 0.995, 0.4, 0.03, 0.005, 0.2, steel}});
    maker.meshed("k-stool", {"Tabouret de bar", "Bar stool"}, "cuisine", {0.4, 0.4, 0.75}, barStool);

    // The 0.93 given to the legs matches the z where the top begins, so change both together. The
    // two rails end at that height as well, 0.85 plus 0.08.
    maker.boxes("table", {"Table à manger", "Dining table"}, "repas", {1.8, 0.9, 0.75},
                join({CatalogPart::legs(walnut, 0.93, 0.05),
                      {P{0, 0, 0.93, 1, 1, 0.07, oak}, P{0.03, 0.05, 0.85, 0.94, 0.02, 0.08, walnut},
                       P{0.03, 0.93, 0.85, 0.94, 0.02, 0.08, walnut}}}));
    maker.boxes("table-long", {"Grande table", "Long table"}, "repas", {2.4, 1, 0.76},
                {P{0.06, 0.1, 0, 0.04, 0.8, 0.94, teak}, P{0.9, 0.1, 0, 0.04, 0.8, 0.94, teak},
                 P{0.06, 0.45, 0.1, 0.88, 0.1, 0.06, teak}, P{0, 0, 0.94, 1, 1, 0.06, teak}});
    maker.meshed("table-round", {"Table ronde", "Round table"}, "repas", {1.2, 1.2, 0.75},
                 [](MeshBuilder& m) { roundTable(m, oak, walnut, 0.04, true); });
    maker.meshed("chair", {"Chaise", "Chair"}, "repas", {0.45, 0.5, 0.88}, [](MeshBuilder& m) {
        chair(m, {walnut, oak, 0.47});
    });
    maker.meshed("chair-armed", {"Chaise à accoudoirs", "Carver chair"}, "repas", {0.56, 0.52, 0.88},
                 [](MeshBuilder& m) {
                     // Options are matched by position, so the seventh can be set only by writing
                     // out the six before it. Shorter lists leave the rest at their defaults.
                     chair(m, {walnut, greyBlue, 0.47, 0.04, false, false, true});
                 });
    maker.meshed("chair-bistro", {"Chaise bistrot", "Bistro chair"}, "repas", {0.42, 0.48, 0.85},
                 [](MeshBuilder& m) {
                     chair(m, {black, black, 0.46, 0.025, true, true});
                 });
    maker.meshed("chair-scandi", {"Chaise scandinave", "Scandinavian chair"}, "repas", {0.47, 0.5, 0.82},
                 [](MeshBuilder& m) {
                     chair(m, {pale, white, 0.46, 0.035, true, false});
                 });
    maker.boxes("bench", {"Banc", "Bench"}, "repas", {1.6, 0.35, 0.45},
                {P{0.05, 0.1, 0, 0.04, 0.8, 0.9, walnut}, P{0.91, 0.1, 0, 0.04, 0.8, 0.9, walnut},
                 P{0, 0, 0.9, 1, 1, 0.1, oak}});
    maker.meshed("highchair", {"Chaise haute", "High chair"}, "repas", {0.55, 0.62, 1.02}, highChair);
    // The lower half uses the full depth and the upper half only 0.5, so the glass panes start at
    // y 0.5, on the face of the upper part.
    maker.boxes("dresser-dish", {"Vaisselier", "Kitchen dresser"}, "repas", {1.2, 0.45, 2},
                join({{P{0, 0, 0, 1, 1, 0.45, pale}, P{0, 0, 0.45, 1, 1, 0.02, oak},
                       P{0.02, 0, 0.47, 0.96, 0.5, 0.53, pale}, P{0.05, 0.5, 0.5, 0.42, 0.01, 0.45, glass},
                       P{0.53, 0.5, 0.5, 0.42, 0.01, 0.45, glass}},
                      rowAcross(2, 0.02, 0.98, 0.02, 0.97, 0.03, 0.03, 0.38, 0xE9DCC0)}));
}

} // namespace tavrelo::catalogue
