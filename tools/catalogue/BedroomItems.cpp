// Bedrooms, the children's room included.

#include "Furnishing.hpp"
#include "PackMaker.hpp"
#include "Palette.hpp"
#include "Parts.hpp"

namespace tavrelo::catalogue {

namespace {

using namespace colour;

// A bed: frame, mattress, headboard and one pillow per sleeper.
Parts bed(int pillows, std::int64_t frame, std::int64_t cover, double headboard) {
    // Layers overlap in height: the mattress spans 0.33 to 0.55, the cover starts inside it at 0.5
    // and shows only its top 0.02, and the pillows start at 0.55. The headboard stands on the
    // frame at 0.33, so a value of 0.67 brings it exactly to the top of the item box and a larger
    // one would pass it.
    Parts parts{P{0, 0, 0, 1, 1, 0.33, frame}, P{0.02, 0.04, 0.33, 0.96, 0.95, 0.22, white},
                P{0.03, 0.35, 0.5, 0.94, 0.62, 0.07, cover}, P{0, 0, 0.33, 1, 0.04, headboard, frame}};
    // The row is kept in a variable because begin() and end() must come from the same container;
    // two separate calls would yield unrelated iterators.
    const Parts pillowRow = rowAcross(pillows, 0.06, 0.94, 0.08, 0.07, 0.55, 0.17, 0.1, linen);
    parts.insert(parts.end(), pillowRow.begin(), pillowRow.end());
    return parts;
}

// Drawer fronts over the whole front of a chest.
Parts drawers(int rows, int columns, double z0, double z1, std::int64_t color) {
    // Each column is one stack of fronts, and the columns are appended from left to right. The
    // fronts occupy y from 0.97 to 1, so the carcass behind them should be only 0.97 deep, as in
    // the dresser. With no columns the result is empty.
    Parts parts;
    for (int c = 0; c < columns; ++c) {
        // Margins of 0.01 at both sides and gaps of 0.01 between columns are taken off first. Two
        // columns get (0.98 - 0.01) / 2 = 0.485 each, covering 0.01 to 0.495 and 0.505 to 0.99.
        const double w = (0.98 - 0.01 * (columns - 1)) / columns;
        const Parts column = stackUp(rows, z0, z1, 0.015, 0.01 + c * (w + 0.01), 0.97, w, 0.03, color);
        parts.insert(parts.end(), column.begin(), column.end());
    }
    return parts;
}

void tipi(MeshBuilder& m) {
    const Vec2 c = m.centre();
    // The radius comes from the width alone, so the item box has to be square for the tent to fit
    // its depth.
    const double r = m.width() / 2 - 0.02, h = m.height();
    auto& cloth = m.group(canvas);
    // The profile is the cloth's thin wall, outside going up and inside coming down, closed into a
    // ring so that the top stays open for the poles.
    lathe(cloth, c, {{r, 0}, {0.12, h - 0.25}, {0.1, h - 0.25}, {r - 0.01, 0}}, 6, Plan::outline, true);
    auto& poles = m.group(pale);
    for (int k = 0; k < 6; ++k) {
        const double a = k * 3.14159265358979 / 3;
        // Each pole leans across the axis to end 0.12 beyond it on the far side. At a height of
        // 1.7 all six meet on the axis near 1.39, then fan out through the cloth's opening at
        // 1.45.
        tube(poles, {c.x + r * 0.98 * std::cos(a), c.y + r * 0.98 * std::sin(a), 0},
             {c.x - 0.12 * std::cos(a), c.y - 0.12 * std::sin(a), h - 0.02}, 0.015, 0.012, 5);
    }
    auto& stripe = m.group(toyBlue);
    lathe(stripe, c, {{r * 0.72 + 0.01, 0.45}, {r * 0.62 + 0.01, 0.6}, {r * 0.62, 0.6}, {r * 0.72, 0.45}}, 6,
          Plan::none, true);
}

void rockingHorse(MeshBuilder& m) {
    const double w = m.width(), d = m.depth();
    auto& rockers = m.group(walnut);
    // The outline lists y and z: five points along the lower edge, then five back along the upper
    // one. Only the middle point is at z = 0, and the ends rise to 0.12, which makes the curve it
    // rocks on. The order must go around the outline, and d must exceed 0.4 to keep the points in
    // sequence.
    const std::vector<Vec2> rocker{{0.02, 0.12},     {0.2, 0.04},      {d / 2, 0.0},    {d - 0.2, 0.04},
                                   {d - 0.02, 0.12}, {d - 0.02, 0.15}, {d - 0.2, 0.08}, {d / 2, 0.04},
                                   {0.2, 0.08},      {0.02, 0.15}};
    extrudeAcross(rockers, rocker, 0.02, 0.05);
    extrudeAcross(rockers, rocker, w - 0.05, w - 0.02);
    auto& body = m.group(toyYellow);
    for (const double y : {0.3, d - 0.3}) {
        // A leg starts at x = 0.035, the middle of the rocker that spans 0.02 to 0.05, and ends on
        // the centre line at 0.3, inside the body, whose underside is at 0.28. Both ends are thus
        // buried and no joint needs modelling.
        tube(body, {0.035, y, 0.06}, {w / 2, y, 0.3}, 0.02, 0.02, 6);
        tube(body, {w - 0.035, y, 0.06}, {w / 2, y, 0.3}, 0.02, 0.02, 6);
    }
    extrudeAcross(body, {{0.22, 0.28}, {d - 0.3, 0.28}, {d - 0.25, 0.42}, {0.25, 0.45}}, w / 2 - 0.1,
                  w / 2 + 0.1);
    // The neck and head rise towards y = 0 and overlap the front of the body around y = 0.25 to
    // 0.3, which joins the two shapes.
    extrudeAcross(body, {{0.1, 0.42}, {0.3, 0.4}, {0.26, 0.62}, {0.04, 0.6}}, w / 2 - 0.06, w / 2 + 0.06);
    auto& mane = m.group(rust);
    box(mane, {w / 2 - 0.02, 0.22, 0.45}, {w / 2 + 0.02, 0.3, 0.63}, Plan::none);
}

} // namespace

void addBedroomItems(PackMaker& maker) {
    maker.boxes("bed2", {"Lit double", "Double bed"}, "chambre", {1.6, 2, 0.9},
                bed(2, walnut, 0x9CA7BA, 0.67));
    maker.boxes("bed1", {"Lit simple", "Single bed"}, "chambre", {0.9, 2, 0.9}, bed(1, walnut, sage, 0.67));
    // The frame's own headboard is cut to 0.2, so it ends at 0.53. The thicker panel, 0.06 deep
    // against 0.04, covers it from 0.36 and goes on to 1 in another colour.
    maker.boxes("bed-king", {"Lit king size", "King-size bed"}, "chambre", {1.8, 2.05, 1.1},
                join({bed(2, anthracite, 0xC9B79C, 0.2), {P{-0.0, 0, 0.36, 1, 0.06, 0.64, 0x5A5F6B}}}));
    // The upper bed repeats the base, mattress and pillow of the lower one exactly 0.5 higher;
    // move both sets together to keep them alike.
    maker.boxes("bunk", {"Lits superposés", "Bunk beds"}, "chambre", {0.98, 2.05, 1.65},
                {P{0, 0, 0, 0.05, 0.04, 1, pale}, P{0.95, 0, 0, 0.05, 0.04, 1, pale},
                 P{0, 0.96, 0, 0.05, 0.04, 1, pale}, P{0.95, 0.96, 0, 0.05, 0.04, 1, pale},
                 P{0.03, 0.02, 0.1, 0.94, 0.96, 0.05, pale}, P{0.04, 0.03, 0.15, 0.92, 0.94, 0.1, white},
                 P{0.03, 0.02, 0.6, 0.94, 0.96, 0.05, pale}, P{0.04, 0.03, 0.65, 0.92, 0.94, 0.1, white},
                 P{0.03, 0.02, 0.85, 0.94, 0.02, 0.12, pale}, P{0.03, 0.96, 0.85, 0.94, 0.02, 0.12, pale},
                 P{0.03, 0.02, 0.85, 0.02, 0.6, 0.12, pale}, P{0.2, 0.045, 0.25, 0.5, 0.15, 0.06, toyBlue},
                 P{0.2, 0.045, 0.75, 0.5, 0.15, 0.06, toyYellow}});
    // The bars start at 0.35 and are 0.58 high, so they end at 0.93, right under the top rails.
    // Changing either height means changing the other.
    maker.boxes(
        "crib", {"Lit bébé", "Cot"}, "chambre", {0.66, 1.26, 0.9},
        join({{P{0, 0, 0, 0.06, 0.04, 1, white}, P{0.94, 0, 0, 0.06, 0.04, 1, white},
               P{0, 0.96, 0, 0.06, 0.04, 1, white}, P{0.94, 0.96, 0, 0.06, 0.04, 1, white},
               P{0.04, 0.02, 0.3, 0.92, 0.96, 0.05, white}, P{0.05, 0.03, 0.35, 0.9, 0.94, 0.1, linen},
               P{0, 0, 0.93, 1, 0.03, 0.05, white}, P{0, 0.97, 0.93, 1, 0.03, 0.05, white},
               P{0, 0, 0.93, 0.05, 1, 0.05, white}, P{0.95, 0, 0.93, 0.05, 1, 0.05, white}},
              rowAcross(9, 0.06, 0.94, 0.07, 0.0, 0.35, 0.02, 0.58, white),
              rowAcross(9, 0.06, 0.94, 0.07, 0.98, 0.35, 0.02, 0.58, white)}));
    maker.boxes("nightstand", {"Chevet", "Nightstand"}, "chambre", {0.45, 0.4, 0.5},
                join({CatalogPart::legs(walnut, 0.25, 0.06),
                      {P{0, 0, 0.25, 1, 1, 0.75, oak}},
                      {P{0.04, 0.97, 0.55, 0.92, 0.03, 0.35, pale}}}));
    // The shade radius of 0.12 must stay below half the box, here 0.125, because standingLamp does
    // not limit it.
    maker.meshed("bedside-lamp", {"Lampe de chevet", "Bedside lamp"}, "chambre", {0.25, 0.25, 0.42},
                 [](MeshBuilder& m) { standingLamp(m, porcelain, linen, 0.18, 0.12); });
    maker.boxes("wardrobe", {"Armoire", "Wardrobe"}, "chambre", {1.5, 0.6, 2.1},
                {P{0, 0, 0, 1, 1, 1, white}, P{0.005, 0.97, 0.02, 0.49, 0.03, 0.97, 0xECEBE6},
                 P{0.505, 0.97, 0.02, 0.49, 0.03, 0.97, 0xECEBE6},
                 P{0.47, 0.99, 0.45, 0.01, 0.01, 0.15, steel}, P{0.52, 0.99, 0.45, 0.01, 0.01, 0.15, steel}});
    // The doors run in two planes, y from 0.93 to 0.965 and from 0.965 to 1, so they can overlap
    // between x = 0.48 and 0.52 without cutting into each other.
    maker.boxes("wardrobe-sliding", {"Armoire à portes coulissantes", "Sliding-door wardrobe"}, "chambre",
                {2, 0.65, 2.3},
                {P{0, 0, 0, 1, 0.95, 1, white}, P{0, 0.93, 0.01, 0.52, 0.035, 0.98, oak},
                 P{0.48, 0.965, 0.01, 0.52, 0.035, 0.98, glass},
                 P{0.5, 0.975, 0.4, 0.005, 0.025, 0.3, steel}});
    // The carcass begins where the legs end, at 0.12, and stops at 0.97 in depth to leave room for
    // the drawer fronts.
    maker.boxes("dresser", {"Commode", "Dresser"}, "chambre", {1, 0.48, 0.85},
                join({CatalogPart::legs(walnut, 0.12, 0.05),
                      {P{0, 0, 0.12, 1, 0.97, 0.88, oak}},
                      drawers(3, 2, 0.14, 0.98, pale)}));
    // The item height includes the mirror: the table top ends at 0.55 of 1.4, which is 0.77.
    maker.boxes(
        "vanity", {"Coiffeuse", "Dressing table"}, "chambre", {1, 0.45, 1.4},
        join({CatalogPart::legs(white, 0.5, 0.04),
              {P{0, 0, 0.5, 1, 1, 0.05, white}, P{0.03, 0.05, 0.4, 0.94, 0.9, 0.1, white},
               P{0.25, 0.02, 0.55, 0.5, 0.05, 0.45, brass}, P{0.28, 0.07, 0.58, 0.44, 0.01, 0.39, glass}}}));
    maker.boxes("bench-bed", {"Banc de lit", "Bed bench"}, "chambre", {1.2, 0.4, 0.45},
                join({CatalogPart::legs(walnut, 0.8, 0.05), {P{0, 0, 0.8, 1, 1, 0.2, 0xC9B79C}}}));
    maker.boxes("toy-chest", {"Coffre à jouets", "Toy chest"}, "chambre", {0.8, 0.45, 0.5},
                {P{0, 0, 0, 1, 1, 0.85, toyBlue}, P{0, 0, 0.85, 1, 1, 0.15, white},
                 P{0.1, 0.97, 0.3, 0.2, 0.03, 0.3, toyYellow}, P{0.4, 0.97, 0.3, 0.2, 0.03, 0.3, red},
                 P{0.7, 0.97, 0.3, 0.2, 0.03, 0.3, leaf}});
    // The roof is a stepped gable: layers at 0.75, 0.8 and 0.9 narrow from the full width to 0.6
    // and then 0.1. The four posts end at 0.75, where the lowest layer begins.
    maker.boxes("cabin-bed", {"Lit cabane", "Cabin bed"}, "chambre", {0.98, 2.05, 1.7},
                {P{0, 0, 0, 1, 1, 0.15, pale}, P{0.02, 0.02, 0.15, 0.96, 0.96, 0.1, white},
                 P{0, 0, 0, 0.05, 0.04, 0.75, pale}, P{0.95, 0, 0, 0.05, 0.04, 0.75, pale},
                 P{0, 0.96, 0, 0.05, 0.04, 0.75, pale}, P{0.95, 0.96, 0, 0.05, 0.04, 0.75, pale},
                 P{0, 0, 0.75, 0.5, 1, 0.05, pale}, P{0.5, 0, 0.75, 0.5, 1, 0.05, pale},
                 P{0.2, 0, 0.8, 0.3, 1, 0.1, pale}, P{0.5, 0, 0.8, 0.3, 1, 0.1, pale},
                 P{0.45, 0, 0.9, 0.1, 1, 0.1, pale}});
    maker.meshed("tipi", {"Tipi enfant", "Play tepee"}, "chambre", {1.2, 1.2, 1.7}, tipi);
    maker.meshed("rocking-horse", {"Cheval à bascule", "Rocking horse"}, "chambre", {0.35, 0.9, 0.65},
                 rockingHorse);
}

} // namespace tavrelo::catalogue
