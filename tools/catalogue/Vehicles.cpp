// The vehicles pack: a few bodies of their own, and repainted copies that borrow them.

#include "PackMaker.hpp"
#include "Palette.hpp"
#include "Parts.hpp"

namespace tavrelo::catalogue {

namespace {

using namespace colour;

// Shared by the glass of the road vehicles and the upper block of `carBox`, so both show the same
// tint.
constexpr std::int64_t tinted = 0x2B3440;
constexpr std::int64_t headlight = 0xF3F1E4;
constexpr std::int64_t taillight = 0xB0211C;

// A road vehicle seen from its left side: the body and the glasshouse as side profiles (y from the back to
// the front, z up), extruded across the width.
struct Body {
    // Also read by `pickup`, which paints its bed walls to match the shell.
    std::int64_t paint;
    std::vector<Vec2> shell;
    std::vector<Vec2> glasshouse;
    std::vector<Vec2> roof; // a painted slab over the glass; may be empty
    // Also the height of the axles, which puts the bottom of the tyres at z = 0.
    double wheelRadius;
    double rearAxle; // y of the axles
    double frontAxle;
    double lightHeight;
};

void wheels(MeshBuilder& m, const Body& body) {
    auto& tyres = m.group(rubber);
    auto& hubs = m.group(steel, "metal");
    const double w = m.width(), r = body.wheelRadius;
    for (const double y : {body.rearAxle, body.frontAxle}) {
        tube(tyres, {0.01, y, r}, {0.23, y, r}, r, r, 14, Plan::outline);
        tube(tyres, {w - 0.23, y, r}, {w - 0.01, y, r}, r, r, 14, Plan::outline);
        // The hub starts where the tyre ends and goes 0.007 further out, so its face does not
        // coincide with the tyre's.
        tube(hubs, {0.003, y, r}, {0.01, y, r}, r * 0.55, r * 0.55, 10);
        tube(hubs, {w - 0.01, y, r}, {w - 0.003, y, r}, r * 0.55, r * 0.55, 10);
    }
}

// The lamps are slabs 0.02 thick that end exactly at the front and back faces of the item box, y =
// depth and y = 0, and are mirrored about the middle of the width.
void lights(MeshBuilder& m, double z) {
    const double w = m.width(), d = m.depth();
    auto& front = m.group(headlight, "glass");
    box(front, {0.12, d - 0.02, z}, {0.42, d, z + 0.09}, Plan::none);
    box(front, {w - 0.42, d - 0.02, z}, {w - 0.12, d, z + 0.09}, Plan::none);
    auto& rear = m.group(taillight, "glass");
    box(rear, {0.1, 0, z}, {0.3, 0.02, z + 0.12}, Plan::none);
    box(rear, {w - 0.3, 0, z}, {w - 0.1, 0.02, z + 0.12}, Plan::none);
}

// Layers the profiles by inset from the sides: shell 0.05, glass 0.13, roof 0.16. The roof goes
// into the shell's group and so shares its paint. Only the shell and the tyres add outlines to the
// top view.
void drawBody(MeshBuilder& m, const Body& body) {
    const double w = m.width();
    auto& shell = m.group(body.paint, "paint");
    extrudeAcross(shell, body.shell, 0.05, w - 0.05);
    // The van has no roof slab, since its shell already runs up to the top.
    if (!body.roof.empty()) extrudeAcross(shell, body.roof, 0.16, w - 0.16, Plan::none);
    auto& glass = m.group(tinted, "glass");
    extrudeAcross(glass, body.glasshouse, 0.13, w - 0.13, Plan::none);
    shell.setPlanOrder(900);
    wheels(m, body);
    lights(m, body.lightHeight);
}

// The profile runs along the underside to the nose at 3.9, then back over the top. The glass
// starts slightly below the shell's upper edge and ends inside the roof slab (1.42 to 1.44, within
// 1.38 to 1.49), so no gap shows. The slab's top at 1.49 fits the item height of 1.5.
const Body hatchback{
    0x7C8798,
    {{0.02, 0.26}, {3.85, 0.26}, {3.9, 0.5}, {3.85, 0.68}, {3.2, 0.84}, {0.25, 0.88}, {0.02, 0.78}},
    {{0.3, 0.86}, {3.05, 0.84}, {2.2, 1.42}, {0.55, 1.44}},
    {{0.5, 1.4}, {2.25, 1.38}, {2.2, 1.47}, {0.58, 1.49}},
    0.3,
    0.7,
    3.2,
    0.62};

const Body estate{
    0x8A8F96,
    {{0.02, 0.26}, {4.65, 0.26}, {4.7, 0.5}, {4.65, 0.68}, {3.95, 0.84}, {0.2, 0.9}, {0.02, 0.8}},
    {{0.15, 0.88}, {3.8, 0.84}, {2.9, 1.38}, {0.3, 1.41}},
    {{0.22, 1.37}, {2.95, 1.34}, {2.9, 1.44}, {0.3, 1.47}},
    0.32,
    0.85,
    3.9,
    0.64};

// The slab's inner edge lies on the line from {4.1, 1.1} to {3.4, 1.88}, and its outer edge about
// 0.02 in front of it. If the front's slope changes, these four points must move with it.
const Body van{
    0xEDEDE8,
    {{0.02, 0.3}, {4.75, 0.3}, {4.8, 0.6}, {4.7, 0.95}, {4.1, 1.1}, {3.4, 1.88}, {0.05, 1.9}, {0.02, 1.8}},
    // The windscreen: a thin slab standing just proud of the slanted front.
    {{3.974, 1.24}, {3.519, 1.747}, {3.534, 1.76}, {3.989, 1.253}},
    {},
    0.33,
    0.8,
    3.95,
    0.75};

// The shell's top drops to 1.05 behind the cab, from y = 2.6 back to 0.05. This is the deck on
// which the bed is built once `drawBody` has drawn the rest.
void pickup(MeshBuilder& m) {
    const Body cab{0xD9DCDF,
                   {{0.02, 0.38},
                    {5.25, 0.38},
                    {5.3, 0.7},
                    {5.2, 1.05},
                    {4.2, 1.15},
                    {4.1, 1.18},
                    {2.6, 1.18},
                    {2.6, 1.05},
                    {0.05, 1.05},
                    {0.02, 0.95}},
                   {{2.65, 1.16}, {4.05, 1.16}, {3.55, 1.74}, {2.75, 1.76}},
                   {{2.68, 1.72}, {3.6, 1.7}, {3.55, 1.8}, {2.72, 1.83}},
                   0.38,
                   0.95,
                   4.4,
                   0.85};
    drawBody(m, cab);
    auto& bed = m.group(cab.paint, "paint");
    const double w = m.width();
    // The four walls stand on the deck and overlap at the corners. They lie over the shell, whose
    // outline already covers them in the top view.
    box(bed, {0.05, 0.05, 1.05}, {0.15, 2.55, 1.35}, Plan::none);
    box(bed, {w - 0.15, 0.05, 1.05}, {w - 0.05, 2.55, 1.35}, Plan::none);
    box(bed, {0.05, 0.02, 1.05}, {w - 0.05, 0.12, 1.32}, Plan::none);
    box(bed, {0.05, 2.45, 1.05}, {w - 0.05, 2.55, 1.35}, Plan::none);
    auto& liner = m.group(black);
    // The liner fills the space between the walls and rises 0.02 above the deck, so black shows
    // instead of paint.
    box(liner, {0.15, 0.12, 1.05}, {w - 0.15, 2.45, 1.07}, Plan::none);
}

void trailer(MeshBuilder& m) {
    const double w = m.width(), d = m.depth();
    auto& bed = m.group(0x5A5F6B, "metal");
    // The floor ends 0.75 short of the front, leaving room for the drawbar. It alone gives the
    // bed's outline, as the walls stand on its edges.
    box(bed, {0.22, 0.02, 0.35}, {w - 0.22, d - 0.75, 0.4});
    box(bed, {0.22, 0.02, 0.4}, {0.26, d - 0.75, 0.75}, Plan::none);
    box(bed, {w - 0.26, 0.02, 0.4}, {w - 0.22, d - 0.75, 0.75}, Plan::none);
    box(bed, {0.22, 0.02, 0.4}, {w - 0.22, 0.06, 0.75}, Plan::none);
    box(bed, {0.22, d - 0.79, 0.4}, {w - 0.22, d - 0.75, 0.75}, Plan::none);
    tube(bed, {w / 2 - 0.4, d - 0.75, 0.37}, {w / 2, d - 0.05, 0.4}, 0.03, 0.03, 6, Plan::outline);
    tube(bed, {w / 2 + 0.4, d - 0.75, 0.37}, {w / 2, d - 0.05, 0.4}, 0.03, 0.03, 6, Plan::outline);
    auto& tyres = m.group(rubber);
    // The wheels stand outside the bed, with 0.02 between tyre and side wall. Axle height and
    // radius are both 0.26, so they rest on the ground.
    tube(tyres, {0.02, d * 0.38, 0.26}, {0.2, d * 0.38, 0.26}, 0.26, 0.26, 12, Plan::outline);
    tube(tyres, {w - 0.2, d * 0.38, 0.26}, {w - 0.02, d * 0.38, 0.26}, 0.26, 0.26, 12, Plan::outline);
}

void scooter(MeshBuilder& m) {
    const double w = m.width(), d = m.depth();
    auto& tyres = m.group(rubber);
    tube(tyres, {w / 2 - 0.05, 0.25, 0.23}, {w / 2 + 0.05, 0.25, 0.23}, 0.23, 0.23, 12, Plan::outline);
    tube(tyres, {w / 2 - 0.05, d - 0.25, 0.23}, {w / 2 + 0.05, d - 0.25, 0.23}, 0.23, 0.23, 12,
         Plan::outline);
    auto& body = m.group(0x9ACBB5, "paint");
    // A concave side view: the dip between {1.2, 0.42} and {0.7, 0.5} is the step-through, with
    // the seat's support behind it and the front shield before it.
    extrudeAcross(body,
                  {{0.05, 0.35},
                   {0.55, 0.3},
                   {1.3, 0.3},
                   {1.35, 0.45},
                   {1.5, 0.95},
                   {1.4, 1.0},
                   {1.2, 0.42},
                   {0.7, 0.5},
                   {0.6, 0.8},
                   {0.08, 0.75}},
                  w / 2 - 0.16, w / 2 + 0.16);
    auto& seat = m.group(black);
    box(seat, {w / 2 - 0.14, 0.15, 0.8}, {w / 2 + 0.14, 0.68, 0.88});
    // The handlebar and its stem share the seat's black group. The stem starts at 0.95, within the
    // shield that ends at 1.0, and meets the bar at 1.1. Their y values are fixed, so a change of
    // the scooter's length must move them too.
    tube(seat, {0.05, 1.42, 1.1}, {w - 0.05, 1.42, 1.1}, 0.02, 0.02, 6, Plan::outline);
    tube(seat, {w / 2, 1.45, 0.95}, {w / 2, 1.42, 1.1}, 0.025, 0.025, 6);
}

// The simple form of a repainted car, two stacked blocks: the tinted one starts at 0.57, where the
// painted one ends (0.15 + 0.42).
Parts carBox(std::int64_t paint) {
    return {P{0, 0, 0.15, 1, 1, 0.42, paint}, P{0.06, 0.15, 0.57, 0.88, 0.55, 0.4, tinted}};
}

} // namespace

void addVehicleItems(PackMaker& maker) {
    maker.meshed("v-citadine", {"Citadine", "City car"}, "vehicules", {1.75, 3.9, 1.5},
                 [](MeshBuilder& m) { drawBody(m, hatchback); });
    // A borrowed item names its source by id and repeats the source's size. Mesh coordinates are
    // stored as thousandths of the item's size, so a different size here would stretch the body.
    // The colour is given twice, for the borrowed mesh and for `carBox`; keep the two equal.
    maker.borrowing("car-red", {"Voiture rouge", "Red car"}, "vehicules", {1.75, 3.9, 1.5}, "v-citadine", red,
                    carBox(red));
    maker.borrowing("car-blue", {"Voiture bleue", "Blue car"}, "vehicules", {1.75, 3.9, 1.5}, "v-citadine",
                    0x2F5D8C, carBox(0x2F5D8C));
    maker.borrowing("car-white", {"Voiture blanche", "White car"}, "vehicules", {1.75, 3.9, 1.5},
                    "v-citadine", 0xEDEDE8, carBox(0xEDEDE8));
    maker.meshed("v-break", {"Break", "Estate car"}, "vehicules", {1.85, 4.7, 1.5},
                 [](MeshBuilder& m) { drawBody(m, estate); });
    maker.borrowing("v-break-noir", {"Break noir", "Black estate car"}, "vehicules", {1.85, 4.7, 1.5},
                    "v-break", 0x23262B, carBox(0x23262B));
    maker.meshed("v-pickup", {"Pick-up", "Pickup truck"}, "vehicules", {1.95, 5.3, 1.85}, pickup);
    maker.borrowing("v-pickup-vert", {"Pick-up vert", "Green pickup truck"}, "vehicules", {1.95, 5.3, 1.85},
                    "v-pickup", 0x3F5E43, carBox(0x3F5E43));
    maker.meshed("v-utilitaire", {"Fourgonnette", "Van"}, "vehicules", {1.9, 4.8, 1.95}, [](MeshBuilder& m) {
        drawBody(m, van);
        auto& windows = m.group(tinted, "glass");
        // The side panes are 0.01 thick and lie against the outside of the shell, whose sides are
        // at 0.05 from the box's edges.
        box(windows, {0.04, 3.45, 1.2}, {0.05, 3.95, 1.68}, Plan::none);
        box(windows, {m.width() - 0.05, 3.45, 1.2}, {m.width() - 0.04, 3.95, 1.68}, Plan::none);
    });
    maker.meshed("v-remorque", {"Remorque", "Trailer"}, "vehicules", {1.5, 2.8, 0.8}, trailer);
    maker.meshed("v-scooter", {"Scooter", "Scooter"}, "vehicules", {0.7, 1.7, 1.15}, scooter);
}

} // namespace tavrelo::catalogue
