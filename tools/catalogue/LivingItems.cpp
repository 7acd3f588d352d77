// The living room and decoration.

#include <cmath>
#include <numbers>

#include "Furnishing.hpp"
#include "PackMaker.hpp"
#include "Palette.hpp"
#include "Parts.hpp"

namespace tavrelo::catalogue {

namespace {

using namespace colour;

// A sofa of `seats` cushions: a base on short feet, a back, two arms.
Parts sofa(int seats, std::int64_t fabric, std::int64_t cushion, double armWidth) {
    // The seat base ends at z 0.42, where back, arms and seat cushions start. Seat cushions are
    // 0.13 high, so the back cushions begin at 0.55. These start at y 0.18, inside the backrest
    // that ends at 0.24, and show only their front 0.04. The cushion rows fit between the arms:
    // with an arm width of 0.08 the seats run from 0.085 to 0.915.
    return join(
        {CatalogPart::legs(walnut, 0.12, 0.04),
         {P{0, 0, 0.12, 1, 1, 0.3, fabric}, P{0, 0, 0.42, 1, 0.24, 0.58, fabric},
          P{0, 0.24, 0.42, armWidth, 0.76, 0.3, fabric},
          P{1 - armWidth, 0.24, 0.42, armWidth, 0.76, 0.3, fabric}},
         rowAcross(seats, armWidth + 0.005, 1 - armWidth - 0.005, 0.01, 0.25, 0.42, 0.73, 0.13, cushion),
         rowAcross(seats, armWidth + 0.01, 1 - armWidth - 0.01, 0.02, 0.18, 0.55, 0.1, 0.33, cushion)});
}

void pouf(MeshBuilder& m) {
    const double r = m.width() / 2, h = m.height();
    auto& fabric = m.group(mustard, std::nullopt, true);
    // The edge rounding of 0.06 is absolute while the waist is at half the height. For a height of
    // 0.42 the points rise through 0.06, 0.21 and 0.36. A height under 0.12 would make the profile
    // turn back on itself.
    lathe(
        fabric, m.centre(),
        {{0, 0}, {0.85 * r, 0}, {0.97 * r, 0.06}, {r, h * 0.5}, {0.97 * r, h - 0.06}, {0.85 * r, h}, {0, h}},
        20);
}

// The heights are absolute and made for a box 0.8 high, while the radii follow the width. A lower
// box makes the mesh build throw, because the rim would lie outside it.
void rattanArmchair(MeshBuilder& m) {
    const Vec2 c = m.centre();
    const double r = m.width() / 2;
    auto& shell = m.group(rattan, std::nullopt, true);
    // The profile climbs the outside to the rim at 0.8, then comes down the inside to a floor at
    // 0.4. That floor is where the seat cushion starts.
    lathe(shell, c,
          {{0.45 * r, 0.3},
           {0.95 * r, 0.5},
           {r, 0.78},
           {0.94 * r, 0.8},
           {0.88 * r, 0.55},
           {0.4 * r, 0.4},
           {0, 0.4}},
          20);
    auto& seat = m.group(cream, std::nullopt, true);
    lathe(seat, c, {{0, 0.4}, {0.8 * r, 0.4}, {0.82 * r, 0.46}, {0.7 * r, 0.5}, {0, 0.5}}, 16, Plan::none);
    auto& feet = m.group(walnut);
    for (int k = 0; k < 4; ++k) {
        const double a = std::numbers::pi / 4 + k * std::numbers::pi / 2;
        // Each foot ends at 0.34, above the lower edge of the shell at 0.3, so that no gap opens
        // between them.
        tube(feet, {c.x + 0.62 * r * std::cos(a), c.y + 0.62 * r * std::sin(a), 0},
             {c.x + 0.4 * r * std::cos(a), c.y + 0.4 * r * std::sin(a), 0.34}, 0.018, 0.022, 6);
    }
}

// The generator comes from the caller and is passed on to two helpers. The clumps are an argument
// of the tree call, so they are made before the tree itself. Any extra draw placed ahead of them
// would alter the plant.
void pottedPlant(MeshBuilder& m, Random& random) {
    const Vec2 c = m.centre();
    const double r = m.width() / 2;
    pot(m, terracotta, c, 0.5 * r, 0.35);
    std::vector<Branch> stems;
    for (int k = 0; k < 3; ++k) {
        const double a = k * 2 * std::numbers::pi / 3;
        // Stems start at 0.3, lower than the 0.35 given to the pot, and lean out by 0.3r towards
        // three directions 120 degrees apart. They end at 0.8, just under the centre of the leaf
        // clumps at 0.9.
        stems.push_back(
            {{c.x, c.y, 0.3}, {c.x + 0.3 * r * std::cos(a), c.y + 0.3 * r * std::sin(a), 0.8}, 0.012});
    }
    tree(m, random, bark, stems, {leaf, leafDark, leafLight},
         clumps(random, {c.x, c.y, 0.9}, {0.45 * r, 0.45 * r, 0.25}, 0.22, 9));
}

void woodStove(MeshBuilder& m) {
    const Vec2 c = m.centre();
    // The margin of 0.01 leaves room for the window, which stands 0.005 proud of the body. With a
    // depth of 0.5, ry is 0.24 and the window ends at 0.495, still inside the box.
    const double rx = m.width() / 2 - 0.01, ry = m.depth() / 2 - 0.01;
    auto& body = m.group(anthracite, "metal");
    prism(body, c, rx, ry, 0.08, 0.8, 16);
    prism(body, c, 0.07, 0.07, 0.8, m.height(), 10, Plan::none);
    for (const double side : {-1.0, 1.0}) {
        box(body, {c.x + side * 0.6 * rx - 0.02, c.y - 0.02, 0},
            {c.x + side * 0.6 * rx + 0.02, c.y + 0.02, 0.08}, Plan::none);
    }
    auto& window = m.group(0xE07B39, "glass");
    // The body is rounded, so the window has to start well inside it. At half of rx an ellipse has
    // already fallen back to about 0.87 of ry, and starting at 0.7 keeps the side edges sunk in
    // the body.
    box(window, {c.x - 0.5 * rx, c.y + 0.7 * ry, 0.3}, {c.x + 0.5 * rx, c.y + ry + 0.005, 0.62}, Plan::none);
}

void roundRug(MeshBuilder& m) {
    const Vec2 c = m.centre();
    const double r = m.width() / 2;
    auto& outer = m.group(0xB7A48A);
    // The discs overlap and both start on the floor. The border stops at 0.6 of the height, so the
    // inner disc stands above it: 0.009 against 0.015 for this rug.
    prism(outer, c, r, r, 0, m.height() * 0.6, 32);
    auto& inner = m.group(0xD9CBB5);
    prism(inner, c, 0.75 * r, 0.75 * r, 0, m.height(), 32);
}

void vase(MeshBuilder& m) {
    const Vec2 c = m.centre();
    const double r = m.width() / 2, h = m.height();
    auto& body = m.group(0x5F8A96, "gloss", true);
    // After the lip at full height the profile turns down into the neck, but it closes at 0.88h.
    // The opening is therefore a shallow dip, 0.06 deep for a height of 0.5, and the body is not
    // hollow.
    lathe(body, c,
          {{0, 0},
           {0.55 * r, 0},
           {0.95 * r, 0.35 * h},
           {0.8 * r, 0.7 * h},
           {0.45 * r, 0.9 * h},
           {0.55 * r, h},
           {0.45 * r, h},
           {0.4 * r, 0.9 * h},
           {0, 0.88 * h}},
          16);
}

void pendantLight(MeshBuilder& m) {
    const Vec2 c = m.centre();
    const double r = m.width() / 2, h = m.height();
    auto& cord = m.group(black);
    // The cord starts at 0.2, slightly below the top of the shade at 0.22, so the two overlap. It
    // passes through the opening of radius 0.05.
    prism(cord, c, 0.006, 0.006, 0.2, h, 6, Plan::none);
    auto& shade = m.group(0x2E4A3F, "paint", true);
    // The profile goes up the outside and returns 0.01 lower on the inside, which gives the shade
    // its thickness. It never reaches the axis, so both ends stay open. The 0.05 at the top is
    // absolute, and 0.3r must stay larger than it.
    lathe(shade, c,
          {{r, 0},
           {0.8 * r, 0.1},
           {0.3 * r, 0.2},
           {0.05, 0.22},
           {0.05, 0.21},
           {0.29 * r, 0.19},
           {0.79 * r, 0.09},
           {0.99 * r, 0}},
          24, Plan::outline, true);
    auto& bulb = m.group(lampLight);
    // A generator made here from a fixed text isn't advanced by the other items, whatever order
    // they are registered in.
    Random random("pendant");
    blob(bulb, {c.x, c.y, 0.1}, {0.05, 0.05, 0.06}, random, 0, false, Plan::none);
}

void basket(MeshBuilder& m) {
    const Vec2 c = m.centre();
    const double r = m.width() / 2, h = m.height();
    auto& weave = m.group(rattan, std::nullopt, true);
    // The wall tapers from 0.05r thick at the rim to 0.04r at the foot. The floor is 0.03 thick
    // whatever the height, so the basket must be clearly higher than that.
    lathe(weave, c, {{0, 0}, {0.8 * r, 0}, {r, h}, {0.95 * r, h}, {0.76 * r, 0.03}, {0, 0.03}}, 18);
    auto& throwBlanket = m.group(rust);
    Random random("basket");
    // Centred at 0.85h, the blanket shows inside the basket while its middle stays below the rim.
    blob(throwBlanket, {c.x, c.y, h * 0.85}, {0.7 * r, 0.7 * r, 0.1 * h}, random, 0.15, false, Plan::none);
}

void floorCushions(MeshBuilder& m) {
    auto& a = m.group(slateBlue, std::nullopt, true);
    const double w = m.width(), d = m.depth();
    // Centres scale with the box but radii don't. This cushion reaches 0.27 from a centre at 0.35
    // of the width, so a width under about 0.77 pushes it over the side and the build throws.
    lathe(a, {w * 0.35, d * 0.4}, {{0, 0}, {0.24, 0}, {0.27, 0.06}, {0.24, 0.12}, {0, 0.12}}, 16);
    auto& b = m.group(mustard, std::nullopt, true);
    lathe(b, {w * 0.65, d * 0.62}, {{0, 0.0}, {0.2, 0}, {0.22, 0.05}, {0.2, 0.1}, {0, 0.1}}, 16);
}

} // namespace

void addLivingItems(PackMaker& maker) {
    maker.boxes("sofa3", {"Canapé 3 places", "3-seat sofa"}, "salon", {2.1, 0.9, 0.8},
                sofa(3, greyBlue, 0x9CA7BA, 0.08));
    // Arm width is a fraction of the sofa's width, so the shorter sofa takes a larger one: 0.1 of
    // 1.6 is 0.16, close to 0.08 of 2.1, which is 0.168.
    maker.boxes("sofa2", {"Canapé 2 places", "2-seat sofa"}, "salon", {1.6, 0.88, 0.8},
                sofa(2, sage, 0xA9B1A8, 0.1));
    // An L in plan: the long run fills y 0 to 0.53, and a second seat continues from there at x
    // 0.7 to 1. Only the low x end has an arm, so the cushion row runs on to 0.995 at the other
    // end.
    maker.boxes(
        "sofa-corner", {"Canapé d'angle", "Corner sofa"}, "salon", {2.7, 1.7, 0.8},
        join({CatalogPart::legs(walnut, 0.12, 0.025),
              {P{0, 0, 0.12, 1, 0.53, 0.3, anthracite}, P{0.7, 0.53, 0.12, 0.3, 0.47, 0.3, anthracite},
               P{0, 0, 0.42, 1, 0.13, 0.58, anthracite}, P{0, 0.13, 0.42, 0.06, 0.4, 0.3, anthracite}},
              rowAcross(3, 0.065, 0.995, 0.005, 0.14, 0.42, 0.385, 0.12, 0x5A5F6B),
              {P{0.705, 0.53, 0.42, 0.29, 0.465, 0.12, 0x5A5F6B}}}));
    // The seat cushion spans 0.16 to 0.84, leaving 0.01 between it and each arm.
    maker.boxes("armchair", {"Fauteuil", "Armchair"}, "salon", {0.85, 0.85, 0.8},
                join({CatalogPart::legs(walnut, 0.12, 0.06),
                      {P{0, 0, 0.12, 1, 1, 0.33, greyBlue}, P{0, 0, 0.45, 1, 0.25, 0.55, slateBlue},
                       P{0, 0.25, 0.45, 0.15, 0.75, 0.25, slateBlue},
                       P{0.85, 0.25, 0.45, 0.15, 0.75, 0.25, slateBlue},
                       P{0.16, 0.26, 0.45, 0.68, 0.72, 0.12, 0x9CA7BA}}}));
    maker.boxes("armchair-club", {"Fauteuil club", "Club armchair"}, "salon", {0.9, 0.9, 0.78},
                join({CatalogPart::legs(walnut, 0.08, 0.05),
                      {P{0, 0, 0.08, 1, 1, 0.4, leather}, P{0, 0, 0.48, 1, 0.28, 0.52, leather},
                       P{0, 0.28, 0.48, 0.2, 0.72, 0.3, leather}, P{0.8, 0.28, 0.48, 0.2, 0.72, 0.3, leather},
                       P{0.21, 0.29, 0.48, 0.58, 0.7, 0.1, 0x8C5A3A}}}));
    maker.meshed("armchair-rattan", {"Fauteuil en rotin", "Rattan armchair"}, "salon", {0.8, 0.8, 0.8},
                 rattanArmchair);
    maker.meshed("pouf", {"Pouf", "Pouffe"}, "salon", {0.5, 0.5, 0.42}, pouf);
    // The leg height of 0.88 is also where the top begins. A lower shelf sits at z 0.2, inset from
    // all four sides.
    maker.boxes("coffee", {"Table basse", "Coffee table"}, "salon", {1.1, 0.6, 0.4},
                join({CatalogPart::legs(walnut, 0.88, 0.06),
                      {P{0, 0, 0.88, 1, 1, 0.12, oak}, P{0.06, 0.1, 0.2, 0.88, 0.8, 0.06, oak}}}));
    maker.meshed("coffee-round", {"Table basse ronde", "Round coffee table"}, "salon", {0.8, 0.8, 0.4},
                 [](MeshBuilder& m) { roundTable(m, pale, walnut, 0.04, false); });
    maker.meshed("side-table", {"Bout de canapé", "Side table"}, "salon", {0.45, 0.45, 0.55},
                 [](MeshBuilder& m) { roundTable(m, white, brass, 0.025, true); });
    // The height covers the screen too. The cabinet ends at z 0.4, or 0.44 of the 1.1, then a
    // stand fills 0.4 to 0.44 and the screen takes the rest.
    maker.boxes("tv", {"Meuble TV", "TV unit"}, "salon", {1.6, 0.42, 1.1},
                {P{0, 0, 0.04, 1, 1, 0.36, oak}, P{0.02, 0, 0, 0.04, 0.9, 0.04, walnut},
                 P{0.94, 0, 0, 0.04, 0.9, 0.04, walnut}, P{0.005, 0.97, 0.08, 0.49, 0.03, 0.28, pale},
                 P{0.505, 0.97, 0.08, 0.49, 0.03, 0.28, pale}, P{0.44, 0.45, 0.4, 0.12, 0.2, 0.04, black},
                 P{0.1, 0.5, 0.44, 0.8, 0.06, 0.56, black}});
    // Book blocks rise in steps of 0.2, from z 0.05 to 0.85, to match the spacing of the six
    // boards. The two are set separately, so a different board count means moving every block.
    maker.boxes(
        "shelf", {"Bibliothèque", "Bookcase"}, "salon", {0.9, 0.32, 2},
        join({{P{0, 0, 0, 0.03, 1, 1, oak}, P{0.97, 0, 0, 0.03, 1, 1, oak}, P{0, 0, 0, 1, 0.06, 1, pale}},
              stackUp(6, 0, 1, 0.18, 0.03, 0.06, 0.94, 0.94, oak),
              {P{0.05, 0.1, 0.05, 0.35, 0.8, 0.13, rust}, P{0.45, 0.1, 0.05, 0.3, 0.8, 0.11, slateBlue},
               P{0.05, 0.1, 0.25, 0.5, 0.8, 0.12, mustard}, P{0.6, 0.1, 0.25, 0.3, 0.8, 0.13, sage},
               P{0.1, 0.1, 0.45, 0.3, 0.8, 0.12, 0x6B3A3A}, P{0.5, 0.1, 0.45, 0.42, 0.8, 0.1, cream},
               P{0.05, 0.1, 0.65, 0.6, 0.8, 0.13, greyBlue}, P{0.3, 0.1, 0.85, 0.5, 0.8, 0.11, rust}}}));
    maker.boxes("rug", {"Tapis", "Rug"}, "salon", {2, 1.4, 0.02},
                {P{0, 0, 0, 1, 1, 1, 0xC9B79C}, P{0.08, 0.08, 0.5, 0.84, 0.84, 0.5, 0xD9CBB5}});
    maker.meshed("rug-round", {"Tapis rond", "Round rug"}, "salon", {1.6, 1.6, 0.015}, roundRug);
    maker.meshed("plant", {"Plante", "Plant"}, "salon", {0.55, 0.55, 1.3}, [](MeshBuilder& m) {
        // Made anew on each call, so the plant doesn't depend on how often or when the function
        // runs.
        Random random("plant");
        pottedPlant(m, random);
    });
    maker.meshed("floor-lamp", {"Lampadaire", "Floor lamp"}, "salon", {0.45, 0.45, 1.65},
                 [](MeshBuilder& m) { standingLamp(m, brass, linen, 0.35, 0.21); });
    maker.boxes("sideboard", {"Buffet bas", "Sideboard"}, "salon", {1.8, 0.45, 0.8},
                join({CatalogPart::legs(walnut, 0.2, 0.025),
                      {P{0, 0, 0.2, 1, 1, 0.8, walnut}},
                      rowAcross(4, 0.01, 0.99, 0.01, 0.97, 0.25, 0.03, 0.7, oak)}));
    maker.boxes("piano", {"Piano droit", "Upright piano"}, "salon", {1.48, 0.6, 1.22},
                {P{0, 0, 0, 1, 0.55, 1, black}, P{0, 0.55, 0.55, 0.04, 0.45, 0.2, black},
                 P{0.96, 0.55, 0.55, 0.04, 0.45, 0.2, black}, P{0.04, 0.55, 0.58, 0.92, 0.3, 0.05, porcelain},
                 P{0.04, 0.55, 0.63, 0.92, 0.18, 0.02, black}, P{0.1, 0.85, 0, 0.04, 0.08, 0.58, black},
                 P{0.86, 0.85, 0, 0.04, 0.08, 0.58, black}});
    maker.meshed("stove", {"Poêle à bois", "Wood stove"}, "salon", {0.55, 0.5, 1.2}, woodStove);

    maker.meshed("vase", {"Vase", "Vase"}, "deco", {0.25, 0.25, 0.5}, vase);
    maker.meshed("table-lamp", {"Lampe à poser", "Table lamp"}, "deco", {0.32, 0.32, 0.55},
                 [](MeshBuilder& m) { standingLamp(m, 0x5F8A96, canvas, 0.22, 0.15); });
    // The mesh is drawn from the shade's lower rim at 0 up to the end of the cord. It is the only
    // meshed item here with a number after its function.
    maker.meshed("pendant", {"Suspension", "Pendant light"}, "deco", {0.45, 0.45, 0.5}, pendantLight, 1.9);
    // Every layer ends further forward than the one before, at y 1, 1.1, 1.2 and 1.22, so no two
    // front faces share a plane where they overlap. Values over 1 pass the box front, but the
    // depth is only 0.03, so 0.22 is under 0.007.
    maker.boxes("wall-art", {"Tableau", "Painting"}, "deco", {0.9, 0.03, 0.6},
                {P{0, 0, 0, 1, 1, 1, walnut}, P{0.05, 0.5, 0.07, 0.9, 0.6, 0.86, 0xE9DCC0},
                 P{0.15, 0.6, 0.2, 0.4, 0.6, 0.5, 0x5F8A96}, P{0.5, 0.62, 0.35, 0.35, 0.6, 0.4, rust}},
                1.3);
    maker.boxes("mirror", {"Miroir sur pied", "Standing mirror"}, "deco", {0.55, 0.4, 1.7},
                {P{0, 0.3, 0, 1, 0.12, 1, walnut}, P{0.06, 0.42, 0.04, 0.88, 0.03, 0.92, glass},
                 P{0.1, 0, 0, 0.08, 0.35, 0.04, walnut}, P{0.82, 0, 0, 0.08, 0.35, 0.04, walnut}});
    // Door and dial end at y 1.01, just ahead of the hood and foot at 1, so that they stay
    // visible.
    maker.boxes("clock", {"Horloge comtoise", "Grandfather clock"}, "deco", {0.5, 0.3, 2.1},
                {P{0, 0, 0, 1, 1, 0.35, walnut}, P{0.1, 0.05, 0.35, 0.8, 0.9, 0.4, walnut},
                 P{0.3, 0.95, 0.42, 0.4, 0.06, 0.3, brass}, P{0, 0, 0.75, 1, 1, 0.25, walnut},
                 P{0.2, 0.95, 0.8, 0.6, 0.06, 0.15, cream}});
    // Each side has a row of four strips and, further forward, two narrower folds in a darker
    // colour. The middle from 0.3 to 0.7 stays open, and the cloth ends at 0.97, just under the
    // rod at 0.98.
    maker.boxes("curtains", {"Rideaux", "Curtains"}, "deco", {1.6, 0.12, 2.4},
                join({{P{0, 0.3, 0.98, 1, 0.15, 0.02, brass}},
                      rowAcross(4, 0, 0.3, 0.0, 0.35, 0, 0.4, 0.97, 0xC9B79C),
                      rowAcross(4, 0.7, 1, 0.0, 0.35, 0, 0.4, 0.97, 0xC9B79C),
                      rowAcross(2, 0.04, 0.26, 0.1, 0.6, 0, 0.4, 0.97, 0xB9A78C),
                      rowAcross(2, 0.74, 0.96, 0.1, 0.6, 0, 0.4, 0.97, 0xB9A78C)}));
    // The parts are aligned with the axes, so the zigzag is made of steps. Panels stand at y 0,
    // 0.45 and 0.9, and each teak strip is deep enough to touch two neighbours: 0 to 0.55, then
    // 0.45 to 1.
    maker.boxes("screen", {"Paravent", "Folding screen"}, "deco", {1.5, 0.45, 1.7},
                {P{0, 0, 0, 0.34, 0.1, 1, rattan}, P{0.33, 0.45, 0, 0.34, 0.1, 1, rattan},
                 P{0.66, 0.9, 0, 0.34, 0.1, 1, rattan}, P{0.32, 0, 0, 0.02, 0.55, 1, teak},
                 P{0.65, 0.45, 0, 0.02, 0.55, 1, teak}});
    maker.meshed("floor-cushions", {"Coussins de sol", "Floor cushions"}, "deco", {1, 0.9, 0.12},
                 floorCushions);
    maker.meshed("basket", {"Panier en osier", "Wicker basket"}, "deco", {0.45, 0.45, 0.4}, basket);
}

} // namespace tavrelo::catalogue
