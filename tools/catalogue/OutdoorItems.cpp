// The facade and the surroundings of the house: chimney, lights, awnings, letterbox, walls, well, shed.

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

// The lantern's parts share the centre c, 0.62 of the way to the front, so that the widest radius
// of 0.09 clears both the wall plate and the front edge of the default box.
void wallLantern(MeshBuilder& m) {
    const double w = m.width(), d = m.depth(), h = m.height();
    auto& metal = m.group(black, "metal");
    box(metal, {w / 2 - 0.04, 0, h * 0.35}, {w / 2 + 0.04, 0.02, h * 0.75});
    // The arm leaves the plate at y 0.02 and ends at 0.45 d, about 0.117, which is already inside
    // the glass around y 0.161, so no gap shows.
    box(metal, {w / 2 - 0.01, 0.02, h * 0.6}, {w / 2 + 0.01, d * 0.45, h * 0.64}, Plan::none);
    const Vec2 c{w / 2, d * 0.62};
    lathe(metal, c, {{0, 0}, {0.07, 0}, {0.07, 0.03}, {0, 0.03}}, 6, Plan::outline);
    lathe(metal, c, {{0.09, h - 0.1}, {0.01, h}, {0, h}, {0, h - 0.1}}, 6, Plan::outline, true);
    auto& light = m.group(lampLight, "glass");
    // The glass fills the height between the base's top at 0.03 and the roof's underside at h -
    // 0.1. It is left off the plan, where the wider roof covers it.
    prism(light, c, 0.065, 0.065, 0.03, h - 0.1, 6, Plan::none);
}

// The shelter is drawn first, and the logs are then stacked to whatever depth and height it
// leaves, so their number follows the item's size.
void woodPile(MeshBuilder& m) {
    const double w = m.width(), d = m.depth(), h = m.height();
    auto& shelter = m.group(anthracite, "metal");
    box(shelter, {0, 0, 0}, {0.04, d, h});
    box(shelter, {w - 0.04, 0, 0}, {w, d, h});
    box(shelter, {0, 0, h - 0.04}, {w, d, h});
    auto& logs = m.group(0x8B6A48);
    auto& ends = m.group(0xC8A77C);
    const double r = 0.06;
    int row = 0;
    // Rows rise by 0.108, less than a diameter, because odd rows are shifted by one radius into
    // the hollows. Log centres in neighbouring rows are then about 0.123 apart, just over the 0.12
    // diameter, so logs do not cut into each other. The limit h - 0.05 keeps them below the roof
    // slab, which starts at h - 0.04.
    for (double z = r + 0.01; z + r < h - 0.05; z += 2 * r * 0.9, ++row) {
        for (double y = r + 0.01 + (row % 2) * r; y + r < d - 0.01; y += 2 * r) {
            // Logs lie across the width: their round ends show at the sides.
            tube(logs, {0.06, y, z}, {w - 0.06, y, z}, r, r, 7);
            // A thin pale plate fills the space between the left wall, which ends at x 0.04, and
            // the logs, which start at 0.06.
            prism(ends, {0.05, y}, 0.01, r * 0.9, z - r * 0.9, z + r * 0.9, 4, Plan::none);
        }
    }
}

// Sizes across follow r, which leaves 2 cm around the curb, while the curb and the crossbar have
// fixed heights. The posts start at 0.75, the curb's top, and must move with it.
void well(MeshBuilder& m) {
    const Vec2 c = m.centre();
    const double r = m.width() / 2 - 0.02, h = m.height();
    auto& masonry = m.group(stone);
    // The profile goes up the outside and down the inside, leaving a hollow ring 0.15 thick. The
    // water uses the same inner radius, r - 0.15, so it meets the wall.
    lathe(masonry, c, {{r, 0}, {r, 0.75}, {r - 0.15, 0.75}, {r - 0.15, 0}}, 16, Plan::outline, true);
    auto& water = m.group(0x2D4E5C);
    prism(water, c, r - 0.15, r - 0.15, 0, 0.3, 16, Plan::none);
    auto& posts = m.group(teak);
    box(posts, {c.x - r + 0.02, c.y - 0.05, 0.75}, {c.x - r + 0.12, c.y + 0.05, h - 0.45});
    box(posts, {c.x + r - 0.12, c.y - 0.05, 0.75}, {c.x + r - 0.02, c.y + 0.05, h - 0.45});
    // The crossbar runs between the inner faces of the posts, hence the same offset of 0.12.
    tube(posts, {c.x - r + 0.12, c.y, 1.35}, {c.x + r - 0.12, c.y, 1.35}, 0.04, 0.04, 8);
    auto& roof = m.group(terracotta);
    extrudeAcross(roof,
                  {{0.02, h - 0.5},
                   {m.depth() / 2, h},
                   {m.depth() - 0.02, h - 0.5},
                   {m.depth() - 0.02, h - 0.56},
                   {m.depth() / 2, h - 0.06},
                   {0.02, h - 0.56}},
                  0.02, m.width() - 0.02);
    // 1000 is the full height in thousandths, so on the plan the roof is painted over the curb and
    // the posts, whose tops are lower.
    roof.setPlanOrder(1000);
}

// The heights hang from h: the post ends at h - 0.42 where the glass begins, and the glass ends at
// h - 0.08 where the hood begins. A taller lamp only gets a longer post.
void gardenLamp(MeshBuilder& m) {
    const Vec2 c = m.centre();
    const double h = m.height();
    auto& post = m.group(black, "metal", true);
    lathe(post, c,
          {{0, 0}, {0.12, 0}, {0.1, 0.1}, {0.035, 0.2}, {0.03, h - 0.45}, {0.05, h - 0.42}, {0, h - 0.42}},
          10);
    lathe(post, c, {{0.14, h - 0.08}, {0.02, h}, {0, h}, {0, h - 0.08}}, 8, Plan::outline, true);
    auto& light = m.group(lampLight, "glass");
    // The glass widens to 0.12 under a hood of 0.14, which hides it from above, so it needs no
    // outline on the plan.
    lathe(light, c, {{0, h - 0.42}, {0.07, h - 0.42}, {0.12, h - 0.08}, {0, h - 0.08}}, 8, Plan::none);
}

// The random values are drawn in a fixed order: offset, rotation, then one factor per corner. An
// extra draw shifts those after it and changes the later stones.
void steppingStones(MeshBuilder& m) {
    Random random("p-dalles");
    const double w = m.width(), d = m.depth(), h = m.height();
    auto& slabs = m.group(stone);
    for (int k = 0; k < 3; ++k) {
        const Vec2 centre{w * (k + 0.5) / 3, d / 2 + random.between(-0.05, 0.05)};
        // The half depth d / 2 - 0.05 leaves exactly the room that the random offset can use: at
        // 0.5 m deep, 0.25 + 0.05 + 0.2 reaches 0.5. Across the width, neighbouring stones keep at
        // least 6 cm between them.
        std::vector<Vec2> outline = ellipse(centre, w / 6 - 0.03, d / 2 - 0.05, 9, random.between(0, 1));
        for (Vec2& p : outline) {
            // Factors stay at or below 1, so a corner only moves towards its centre and the
            // outline cannot leave the room set aside for it.
            const double s = random.between(0.88, 1.0);
            p = centre + (p - centre) * s;
        }
        extrudeUp(slabs, outline, 0, h);
    }
}

// The walls are set in by 0.1 on each side while the roof takes the full width and depth, which
// gives the overhang and leaves room for the door and window to stand out from the walls.
void shed(MeshBuilder& m) {
    const double w = m.width(), d = m.depth(), h = m.height();
    auto& walls = m.group(0x8C6A48);
    // The gable is a single profile in (y, z), extruded across the width, so the sloping ends come
    // with it. At y 0.1 the walls reach 1.9, inside the thickness of the roof.
    extrudeAcross(walls, {{0.1, 0}, {d - 0.1, 0}, {d - 0.1, 1.9}, {d / 2, h - 0.1}, {0.1, 1.9}}, 0.1,
                  w - 0.1);
    auto& door = m.group(0x6B4E36);
    // A 2 cm plate on the outside of the front wall, whose face is at d - 0.1; placed further back
    // it would vanish inside the solid walls.
    box(door, {w / 2 - 0.4, d - 0.1, 0.02}, {w / 2 + 0.4, d - 0.08, 1.8}, Plan::none);
    auto& roof = m.group(anthracite);
    extrudeAcross(roof, {{0, 1.8}, {d / 2, h - 0.06}, {d, 1.8}, {d, 1.86}, {d / 2, h}, {0, 1.86}}, 0, w);
    auto& window = m.group(glass, "glass");
    box(window, {0.08, d * 0.3, 1.1}, {0.1, d * 0.7, 1.6}, Plan::none);
}

void waterButt(MeshBuilder& m) {
    const Vec2 c = m.centre();
    const double r = m.width() / 2 - 0.01, h = m.height();
    auto& barrel = m.group(0x3F5E43, std::nullopt, true);
    // The barrel is widest at half height and ends at h - 0.04 with radius 0.9 r, the height and
    // radius with which the lid continues.
    lathe(barrel, c, {{0, 0}, {0.85 * r, 0}, {r, 0.5 * h}, {0.9 * r, h - 0.04}, {0, h - 0.04}}, 16);
    auto& lid = m.group(black);
    prism(lid, c, 0.9 * r, 0.9 * r, h - 0.04, h, 16, Plan::none);
    auto& tap = m.group(chrome, "metal");
    // The tap starts inside the barrel, so it joins the curved side, and ends 5 mm from the box's
    // front edge. This is why r is 1 cm less than half the width.
    box(tap, {c.x - 0.02, c.y + 0.8 * r, 0.12}, {c.x + 0.02, c.y + r + 0.005, 0.16}, Plan::none);
}

void bicycle(MeshBuilder& m) {
    const double w = m.width(), d = m.depth();
    const double x = w / 2, r = 0.33;
    // Each hub lies r + 0.02 from its end of the box, so the tyres stop 2 cm short of it. Hub
    // height uses the same sum, here and in the rings.
    const double rear = r + 0.02, front = d - r - 0.02;
    auto& tyres = m.group(rubber);
    for (const double y : {rear, front}) {
        // A wheel stands in the (y, z) plane: a ring of short tubes.
        for (int k = 0; k < 16; ++k) {
            // Segment k ends at the angle where k + 1 starts, and the last ends at a full turn, so
            // the ring closes. Its radius is r - 0.02 because the tube adds 0.02 again, bringing
            // the tyre to r.
            const double a0 = 2 * pi * k / 16, a1 = 2 * pi * (k + 1) / 16;
            tube(tyres, {x, y + (r - 0.02) * std::cos(a0), r + 0.02 + (r - 0.02) * std::sin(a0)},
                 {x, y + (r - 0.02) * std::cos(a1), r + 0.02 + (r - 0.02) * std::sin(a1)}, 0.02, 0.02, 5);
        }
    }
    auto& frame = m.group(0x2E6FA8, "paint");
    const double hub = r + 0.02;
    // The frame's tubes share these named joints; the saddle and the handlebar are placed from
    // seat and head, so they follow when a joint moves.
    const Vec3 rearHub{x, rear, hub}, frontHub{x, front, hub}, pedal{x, d * 0.45, 0.3},
        seat{x, d * 0.36, 0.85}, head{x, front - 0.15, 0.9};
    tube(frame, rearHub, pedal, 0.015, 0.015, 5, Plan::outline);
    tube(frame, rearHub, seat, 0.015, 0.015, 5);
    tube(frame, pedal, seat, 0.02, 0.02, 5);
    tube(frame, pedal, head, 0.022, 0.022, 5, Plan::outline);
    tube(frame, seat, head, 0.02, 0.02, 5);
    tube(frame, head, frontHub, 0.018, 0.018, 5, Plan::outline);
    auto& parts = m.group(black);
    box(parts, {x - 0.06, seat.y - 0.12, 0.86}, {x + 0.06, seat.y + 0.08, 0.92});
    tube(parts, {0.02, head.y - 0.05, 1.0}, {w - 0.02, head.y - 0.05, 1.0}, 0.015, 0.015, 5, Plan::outline);
    tube(parts, head, {x, head.y - 0.05, 1.0}, 0.018, 0.018, 5);
}

} // namespace

void addOutdoorItems(PackMaker& maker) {
    // The cap starts at -0.05 and is 1.1 wide, so it overhangs by 3 cm on each side. boxes() does
    // not check parts against the box, whereas a mesh like this would be refused.
    maker.boxes("p-cheminee", {"Souche de cheminée", "Chimney stack"}, "facade", {0.6, 0.6, 1.2},
                {P{0, 0, 0, 1, 1, 0.9, plaster}, P{-0.05, -0.05, 0.9, 1.1, 1.1, 0.06, darkStone},
                 P{0.25, 0.25, 0.96, 0.5, 0.5, 0.04, terracotta}, P{0.3, 0.3, 0.9, 0.4, 0.4, 0.1, black}});
    // The last argument is the elevation: this lantern hangs with its underside at 1.9 m.
    maker.meshed("p-lanterne", {"Lanterne murale", "Wall lantern"}, "facade", {0.24, 0.26, 0.45}, wallLantern,
                 1.9);
    // The heights build on each other: posts into the beam, which ends at 0.92, rafters from there
    // to 0.95, and the covering up to 1.
    maker.boxes("p-auvent", {"Auvent", "Canopy"}, "facade", {3.5, 2.8, 2.6},
                join({{P{0.02, 0.94, 0, 0.03, 0.04, 0.9, teak}, P{0.95, 0.94, 0, 0.03, 0.04, 0.9, teak},
                       P{0.48, 0.94, 0, 0.03, 0.04, 0.9, teak}, P{0, 0.93, 0.88, 1, 0.06, 0.04, teak},
                       P{0, 0, 0.94, 1, 0.02, 0.06, teak}},
                      rowAcross(8, 0, 1, 0.06, 0.02, 0.92, 0.93, 0.03, teak),
                      {P{0, 0, 0.95, 1, 1, 0.05, 0xE9E4D8}}}));
    maker.boxes("awning", {"Store banne", "Retractable awning"}, "facade", {3, 1.5, 0.45},
                join({{P{0, 0, 0.75, 1, 0.06, 0.25, anthracite}},
                      rowAcross(10, 0, 1, 0, 0.06, 0.0, 0.94, 0.75, 0xE9E4D8),
                      rowAcross(5, 0.05, 0.95, 0.1, 0.06, 0.01, 0.94, 0.74, 0x4F86A8)}),
                2.1);
    maker.boxes("door-canopy", {"Marquise", "Door canopy"}, "facade", {1.5, 0.8, 0.35},
                {P{0, 0, 0.85, 1, 1, 0.15, glass}, P{0, 0, 0, 0.03, 0.05, 0.85, black},
                 P{0.97, 0, 0, 0.03, 0.05, 0.85, black}, P{0, 0.9, 0.8, 1, 0.1, 0.05, black}},
                2.2);
    maker.meshed(
        "window-box", {"Jardinière de fenêtre", "Window box"}, "facade", {0.8, 0.22, 0.45},
        [](MeshBuilder& m) {
            Random random("window-box");
            auto& trough = m.group(terracotta);
            box(trough, {0, 0, 0}, {m.width(), m.depth(), 0.18});
            std::vector<Crown> crowns;
            for (int k = 0; k < 5; ++k)
                crowns.push_back({{0.08 + 0.16 * k, 0.11, 0.26}, {0.09, 0.09, 0.1}});
            tree(m, random, bark, {}, {leaf, leafDark}, crowns);
            auto& heads = m.group(geranium);
            for (int k = 0; k < 8; ++k) {
                // The braces fix the evaluation order, so y is drawn before z. The ranges keep a
                // flower of radius 0.04 within the box: at most 0.2 of the 0.22 depth and 0.42 of
                // the 0.45 height, before its random unevenness.
                blob(heads, {0.06 + 0.095 * k, random.between(0.06, 0.16), random.between(0.3, 0.38)},
                     {0.04, 0.04, 0.04}, random, 0.15, false, Plan::none);
            }
        },
        0.95);
    maker.boxes("heat-pump", {"Pompe à chaleur", "Heat pump"}, "facade", {0.9, 0.4, 0.75},
                {P{0, 0.05, 0.05, 1, 0.95, 0.95, 0xECEBE6}, P{0.1, 0, 0, 0.06, 1, 0.05, anthracite},
                 P{0.84, 0, 0, 0.06, 1, 0.05, anthracite}, P{0.05, 0.99, 0.12, 0.58, 0.01, 0.8, 0x5A5F6B},
                 P{0.7, 0.99, 0.3, 0.25, 0.01, 0.5, 0xDCDCD8}});
    maker.boxes(
        "solar-panel", {"Panneau solaire", "Solar panel"}, "facade", {1.7, 1.05, 0.04},
        join({{P{0, 0, 0, 1, 1, 1, steel}}, rowAcross(6, 0.02, 0.98, 0.01, 0.03, 0.5, 0.94, 0.5, 0x1E2A45)}));

    maker.boxes("p-boite", {"Boîte aux lettres", "Letterbox"}, "exterieur", {0.4, 0.32, 1.2},
                {P{0.4, 0.35, 0, 0.2, 0.25, 0.7, anthracite}, P{0, 0, 0.7, 1, 1, 0.3, 0x3F5E43},
                 P{0.2, 0.99, 0.85, 0.6, 0.01, 0.05, black}});
    maker.boxes("p-muret", {"Muret", "Low stone wall"}, "exterieur", {2, 0.3, 0.6},
                join({stackUp(3, 0, 0.9, 0.02, 0, 0.02, 1, 0.96, stone),
                      rowAcross(5, 0, 1, 0.01, 0.0, 0.32, 0.04, 0.28, darkStone),
                      {P{-0.01, -0.05, 0.9, 1.02, 1.1, 0.1, darkStone}}}));
    maker.meshed("p-dalles", {"Pas japonais", "Stepping stones"}, "exterieur", {1.2, 0.5, 0.03},
                 steppingStones);
    maker.meshed("p-lampadaire", {"Lampadaire de jardin", "Garden lamp post"}, "exterieur", {0.3, 0.3, 2.4},
                 gardenLamp);
    maker.meshed("p-puits", {"Puits", "Well"}, "exterieur", {1.4, 1.4, 2.2}, well);
    maker.meshed("p-bois", {"Abri à bûches", "Log store"}, "exterieur", {1.5, 0.5, 1.2}, woodPile);
    maker.boxes("bin", {"Poubelle", "Wheelie bin"}, "exterieur", {0.58, 0.74, 1.07},
                {P{0.03, 0.02, 0.05, 0.94, 0.9, 0.88, 0x3F5E43}, P{0, 0, 0.93, 1, 1, 0.07, 0x2F4A35},
                 P{0.05, 0, 0, 0.15, 0.2, 0.2, black}, P{0.8, 0, 0, 0.15, 0.2, 0.2, black},
                 P{0.1, 0, 0.86, 0.8, 0.05, 0.05, 0x2F4A35}});
    maker.meshed("garden-shed", {"Abri de jardin", "Garden shed"}, "exterieur", {2.5, 2, 2.4}, shed);
    maker.meshed("water-butt", {"Récupérateur d'eau", "Water butt"}, "exterieur", {0.7, 0.7, 1.1}, waterButt);
    // The front and back boards take the full width and the side boards only the 0.9 between them,
    // so the corners do not overlap; the soil fills the inside to half height.
    maker.boxes("compost", {"Composteur", "Compost bin"}, "exterieur", {1, 1, 0.8},
                join({stackUp(5, 0, 1, 0.04, 0, 0, 1, 0.05, teak),
                      stackUp(5, 0, 1, 0.04, 0, 0.95, 1, 0.05, teak),
                      stackUp(5, 0, 1, 0.04, 0, 0.05, 0.05, 0.9, teak),
                      stackUp(5, 0, 1, 0.04, 0.95, 0.05, 0.05, 0.9, teak),
                      {P{0.05, 0.05, 0, 0.9, 0.9, 0.5, soil}}}));
    maker.boxes("gate-post", {"Pilier de portail", "Gate pillar"}, "exterieur", {0.45, 0.45, 1.8},
                {P{0, 0, 0, 1, 1, 0.92, plaster}, P{-0.05, -0.05, 0.92, 1.1, 1.1, 0.08, darkStone}});
    // This item is in the house pack although its category is "vehicules".
    maker.meshed("v-velo", {"Vélo", "Bicycle"}, "vehicules", {0.6, 1.8, 1.05}, bicycle);
}

} // namespace tavrelo::catalogue
