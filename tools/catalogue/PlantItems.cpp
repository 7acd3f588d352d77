// Shrubs, flowers and pot plants.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "Furnishing.hpp"
#include "PackMaker.hpp"
#include "Palette.hpp"

namespace tavrelo::catalogue {

namespace {

using namespace colour;

constexpr double pi = std::numbers::pi;

// Turns a plan position into a point at height z, mostly to place crowns and trunks over the
// middle of the item.
Vec3 above(Vec2 p, double z) {
    return {p.x, p.y, z};
}

// Small flower heads scattered over the upper half of the crowns.
void flowers(MeshBuilder& m, Random& random, std::int64_t color, const std::vector<Crown>& crowns, int count,
             double size) {
    // All heads of one call share the group of the bloom colour.
    auto& heads = m.group(color);
    for (int k = 0; k < count; ++k) {
        // Heads are dealt to the crowns in turn: 34 heads on 14 crowns give the first six crowns
        // three each and the others two. The list must not be empty, because the index is taken
        // modulo its size.
        const Crown& crown = crowns[k % crowns.size()];
        const double a = random.between(0, 2 * pi), lift = random.between(0.2, 0.8);
        // At height lift a unit sphere has a cross-section of radius sqrt(1 - lift²); the factor
        // 0.95 sets the head slightly inside that surface. For lift 0.6 the radius is 0.8 and
        // spread becomes 0.76.
        const double spread = std::sqrt(1 - lift * lift) * 0.95;
        Vec3 centre{crown.centre.x + spread * crown.radii.x * std::cos(a),
                    crown.centre.y + spread * crown.radii.y * std::sin(a),
                    crown.centre.z + lift * crown.radii.z};
        // The margin of 1.2 sizes covers the largest jittered head, which reaches just under 1.15
        // sizes from its centre. std::clamp needs its lower bound not to exceed the upper one, so
        // the item must be at least 2.4 sizes wide and deep.
        centre.x = std::clamp(centre.x, size * 1.2, m.width() - size * 1.2);
        centre.y = std::clamp(centre.y, size * 1.2, m.depth() - size * 1.2);
        // Only the top needs a limit, since blob flattens whatever would reach below the floor.
        centre.z = std::min(centre.z, m.height() - size * 1.2);
        blob(heads, centre, {size, size, size}, random, 0.15, false, Plan::none);
    }
}

// Four tufts stand in a line, each ringed by five flower spikes that lean outwards.
void lavenderRow(MeshBuilder& m) {
    Random random("p-lavandes");
    const double w = m.width(), d = m.depth();
    std::vector<Crown> tufts;
    for (int k = 0; k < 4; ++k) {
        // Each tuft sits in the middle of its quarter of the width. With a width of 1.6 the
        // centres are 0.2, 0.6, 1.0 and 1.4, so radii of 0.19 leave neighbours 0.02 apart.
        tufts.push_back({{w * (k + 0.5) / 4, d / 2, 0.17}, {0.19, 0.19, 0.16}});
    }
    tree(m, random, bark, {}, {0x8A9A80}, tufts);
    auto& spikes = m.group(lavender);
    for (const Crown& tuft : tufts) {
        for (int k = 0; k < 5; ++k) {
            // Spikes are a fifth of a turn apart, about 1.26 radians. The random offset stays
            // below that at 0.6, so they keep their order around the tuft and cannot bunch up on
            // one side.
            const double a = 2 * pi * k / 5 + random.between(0, 0.6);
            const Vec3 base{tuft.centre.x + 0.06 * std::cos(a), tuft.centre.y + 0.06 * std::sin(a), 0.26};
            // The two offsets add up to 0.13 from the tuft's axis. A spike's top is at 0.56, or
            // 0.572 with full jitter, which stays under the item height of 0.6.
            blob(spikes, {base.x + 0.07 * std::cos(a), base.y + 0.07 * std::sin(a), 0.44}, {0.05, 0.05, 0.12},
                 random, 0.1, false, Plan::outline);
        }
    }
}

void wisteriaVine(MeshBuilder& m) {
    Random random("p-glycine");
    const double w = m.width();
    // All stems lie in this one plane near y = 0; the crowns at 0.22 and the racemes at 0.3 come
    // out in front of it.
    const double back = 0.12;
    // The stems form a connected chain: the second starts where the first ends, and the last two
    // fork from the end of the second. Moving a joint means changing each stem that shares it.
    std::vector<Branch> stems{{{w * 0.5, back, 0}, {w * 0.45, back, 1.2}, 0.07},
                              {{w * 0.45, back, 1.2}, {w * 0.55, back, 2.3}, 0.06},
                              {{w * 0.55, back, 2.3}, {w * 0.08, back, 2.45}, 0.04},
                              {{w * 0.55, back, 2.3}, {w * 0.92, back, 2.5}, 0.04}};
    std::vector<Crown> crowns;
    for (int k = 0; k < 9; ++k) {
        // Crown centres run evenly from 0.08 to 0.92 of the width. For a width of 2.5 the step is
        // about 0.26, less than the crown radius of 0.32, so the crowns overlap into one canopy.
        crowns.push_back({{w * (0.08 + 0.84 * k / 8), 0.22, random.between(2.45, 2.65)}, {0.32, 0.2, 0.22}});
    }
    tree(m, random, barkGrey, stems, {leaf, leafLight}, crowns);
    auto& racemes = m.group(colour::wisteria);
    // Sixteen steps from 0.07 to 0.93 of the width; the division by 15 puts the last raceme
    // exactly on the far end. Their centres lie below those of the crowns, so they hang down from
    // the canopy.
    for (int k = 0; k < 16; ++k) {
        const double x = w * (0.07 + 0.86 * k / 15);
        blob(racemes, {x, 0.3, random.between(2.0, 2.2)}, {0.07, 0.07, 0.22}, random, 0.1, false, Plan::none);
    }
}

// The seed fixes the random shape, so the same name gives the same plant on each run. Stems,
// foliage and flowers share one generator, and an added or removed draw changes what is drawn
// after it.
void climber(MeshBuilder& m, std::string_view seed, std::int64_t bloom) {
    Random random(seed);
    const double w = m.width(), h = m.height();
    // Stems fan out from one root against the wall; the foliage covers their upper half.
    std::vector<Branch> stems;
    for (int k = 0; k < 3; ++k) {
        // The tops land at 0.3, 0.5 and 0.7 of the width, all at 0.55 of the height.
        stems.push_back({{w * 0.5, 0.15, 0}, {w * (0.3 + 0.2 * k), 0.15, h * 0.55}, 0.035});
    }
    std::vector<Crown> crowns;
    for (int k = 0; k < 14; ++k) {
        // One draw sets both height and permitted spread, which makes the foliage widen upwards.
        // For a box 2 wide and 2.5 high, t = 0 gives height 1.0 and a spread of 0.21 either way, t
        // = 1 gives 2.125 and 0.7.
        const double t = random.between(0, 1);
        const double spread = (w / 2 - 0.3) * (0.3 + 0.7 * t);
        crowns.push_back(
            {{w / 2 + random.between(-spread, spread), 0.25, h * (0.4 + 0.45 * t)}, {0.32, 0.2, 0.3}});
    }
    tree(m, random, bark, stems, {leafDark, leaf}, crowns);
    // Needs the finished crown list, since the heads are placed on the crowns' surfaces.
    flowers(m, random, bloom, crowns, 34, 0.07);
}

// Builds optional stems, a cluster of leafy crowns around 0.6 of the height, and flowers on those
// crowns. Without a bloom colour, bloomCount and bloomSize have no effect. Low, dense plants pass
// false for stems.
void shrub(MeshBuilder& m, std::string_view seed, std::vector<std::int64_t> leaves, int clumpCount,
           double clumpRadius, std::optional<std::int64_t> bloom, int bloomCount, double bloomSize,
           bool stems = true) {
    Random random(seed);
    const double h = m.height(), r = m.width() / 2;
    std::vector<Branch> branches;
    if (stems) {
        for (int k = 0; k < 3; ++k) {
            const double a = 2 * pi * k / 3;
            // Stems lean out to 0.4 of the half width. Their thickness follows the plant but has a
            // floor of 0.015: a half width of 0.8 gives 0.024, while 0.4 would give 0.012 and is
            // raised to 0.015.
            branches.push_back(
                {{m.centre().x, m.centre().y, 0},
                 {m.centre().x + 0.4 * r * std::cos(a), m.centre().y + 0.4 * r * std::sin(a), h * 0.55},
                 std::max(0.015, 0.03 * r)});
        }
    }
    // The x and y extents come from width and depth separately, so an oblong bed stays oblong: 1.5
    // by 1 gives 0.4125 and 0.275.
    const auto crowns = clumps(random, above(m.centre(), h * 0.6), {r * 0.55, m.depth() / 2 * 0.55, h * 0.25},
                               clumpRadius, clumpCount);
    tree(m, random, bark, branches, leaves, crowns);
    if (bloom) flowers(m, random, *bloom, crowns, bloomCount, bloomSize);
}

void boxBall(MeshBuilder& m) {
    Random random("p-buis");
    auto& foliage = m.group(leafDark);
    const double r = m.width() / 2;
    // Even with full jitter the underside stays about 0.02 above the floor at a height of 0.6, so
    // the ball is not flattened. The fine shape has 80 faces instead of 20 and looks rounder.
    blob(foliage, above(m.centre(), m.height() * 0.52), {r * 0.82, r * 0.82, m.height() * 0.45}, random, 0.08,
         true);
}

void jar(MeshBuilder& m) {
    const double r = m.width() / 2, h = m.height();
    auto& clay = m.group(terracotta, std::nullopt, true);
    // The profile lists (radius, height) from the middle of the base up the outside, over the lip
    // and down into the neck. That direction matters, as lathe takes the outward side to be on the
    // right of it. Both ends have radius 0, which closes the base and the mouth without separate
    // caps.
    lathe(clay, m.centre(),
          {{0, 0},
           {0.45 * r, 0},
           {0.9 * r, 0.3 * h},
           {r, 0.5 * h},
           {0.8 * r, 0.8 * h},
           {0.5 * r, 0.92 * h},
           {0.58 * r, h},
           {0.48 * r, h},
           {0.42 * r, 0.93 * h},
           {0, 0.9 * h}},
          18);
}

void geraniums(MeshBuilder& m) {
    Random random("p-geranium");
    const double r = m.width() / 2;
    pot(m, terracotta, m.centre(), 0.7 * r, 0.2);
    // The crowns centre at 0.28, just above the pot's 0.2, and spread little in height, which
    // gives a low cushion over the rim.
    const auto crowns = clumps(random, above(m.centre(), 0.28), {0.4 * r, 0.4 * r, 0.03}, 0.11, 5);
    tree(m, random, bark, {}, {leaf, leafDark}, crowns);
    flowers(m, random, geranium, crowns, 9, 0.045);
}

void agavePlant(MeshBuilder& m) {
    Random random("p-agave");
    const Vec2 c = m.centre();
    const double r = m.width() / 2 - 0.03, h = m.height();
    auto& leaves = m.group(agave);
    for (int ring = 0; ring < 3; ++ring) {
        // Rings hold 7, 6 and 5 leaves from the outside in.
        const int count = 7 - ring;
        for (int k = 0; k < count; ++k) {
            // Each ring is turned by 0.45 radians, about half the 0.898 between two outer leaves,
            // so the second ring starts in a gap of the first.
            const double a = 2 * pi * k / count + ring * 0.45;
            // Inner leaves are shorter and steeper: reach falls from 1 to 0.72 and 0.44 of r,
            // while the tips rise from 0.35 to 0.65 and 0.95 of the height.
            const double reach = r * (1 - 0.28 * ring), rise = h * (0.35 + 0.3 * ring);
            blade(leaves, {c.x, c.y, 0.05}, {c.x + reach * std::cos(a), c.y + reach * std::sin(a), rise},
                  0.16 - 0.03 * ring, Plan::outline);
        }
    }
}

void rockery(MeshBuilder& m) {
    Random random("p-rocaille");
    const double w = m.width(), d = m.depth();
    auto& rocks = m.group(stone);
    auto& darkRocks = m.group(darkStone);
    // The x and y figures are scaled by w / 2 and d / 1.5, so they are true positions for a box of
    // 2 by 1.5 and stretch with another size. Heights are used unscaled.
    const Vec3 stones[] = {
        {0.45, 0.5, 0.12}, {1.1, 0.45, 0.18}, {1.55, 0.9, 0.13}, {0.8, 1.0, 0.1}, {0.35, 1.05, 0.08}};
    int k = 0;
    for (const Vec3& s : stones) {
        // The first, third and fifth stones take the lighter colour. Half the stone's height is
        // 0.05 more than the height of its centre, so at nominal size it dips below the floor and
        // blob flattens it, as if bedded in.
        blob(k++ % 2 ? darkRocks : rocks, {s.x * w / 2, s.y * d / 1.5, s.z}, {0.3, 0.24, s.z + 0.05}, random,
             0.25);
    }
    std::vector<Crown> tufts;
    for (int t = 0; t < 7; ++t) {
        // Braced lists are evaluated left to right, so x is drawn before y; plain function
        // arguments would not guarantee that order. The 0.2 margin exceeds the tuft radius of
        // 0.14.
        tufts.push_back(
            {{random.between(0.2, w - 0.2), random.between(0.2, d - 0.2), 0.1}, {0.14, 0.14, 0.1}});
    }
    tree(m, random, bark, {}, {0x7E9E6A, agave}, tufts);
    flowers(m, random, flowerYellow, tufts, 10, 0.04);
}

void grasses(MeshBuilder& m) {
    Random random("p-herbes");
    const Vec2 c = m.centre();
    const double r = m.width() / 2 - 0.04, h = m.height();
    auto& blades = m.group(grass);
    for (int k = 0; k < 22; ++k) {
        // Foot and tip share the angle a, so each blade leans away from the middle. A small lean
        // gives a nearly upright blade, a lean of 1 reaches the full radius r.
        const double a = random.between(0, 2 * pi), lean = random.between(0.3, 1.0);
        blade(blades, {c.x + 0.05 * std::cos(a), c.y + 0.05 * std::sin(a), 0},
              {c.x + lean * r * std::cos(a), c.y + lean * r * std::sin(a), h * random.between(0.65, 0.98)},
              0.04, Plan::outline);
    }
}

void pottedTree(MeshBuilder& m, std::string_view seed, double potHeight, std::vector<std::int64_t> leaves,
                int clumpCount, double clumpRadius) {
    Random random(seed);
    const double h = m.height(), r = m.width() / 2;
    pot(m, anthracite, m.centre(), 0.5 * r, potHeight);
    // The trunk starts 0.05 below the pot's top so that no gap shows, and ends inside the crown
    // area. At height 1.8 it stops at 1.08, while the crowns spread from about 0.94 upwards around
    // 1.26. The clumps are drawn before tree runs, because arguments are evaluated first.
    tree(m, random, bark, {{above(m.centre(), potHeight - 0.05), above(m.centre(), h * 0.6), 0.025}}, leaves,
         clumps(random, above(m.centre(), h * 0.7), {r * 0.55, r * 0.55, h * 0.18}, clumpRadius, clumpCount));
}

void monstera(MeshBuilder& m) {
    Random random("plant-monstera");
    const Vec2 c = m.centre();
    const double r = m.width() / 2 - 0.05, h = m.height();
    pot(m, white, c, 0.22, 0.35);
    auto& leaves = m.group(0x2F6B3A);
    for (int k = 0; k < 9; ++k) {
        // The offset of up to 0.2 either way is well below the 0.698 between leaves, so neighbours
        // cannot change places.
        const double a = 2 * pi * k / 9 + random.between(-0.2, 0.2);
        const double reach = r * random.between(0.6, 1.0);
        // The stalk ends at 0.4 of the leaf's reach. Its height is drawn between 0.7 and h - 0.15,
        // which needs an item at least 0.85 high.
        const Vec3 stem{c.x + 0.4 * reach * std::cos(a), c.y + 0.4 * reach * std::sin(a),
                        random.between(0.7, h - 0.15)};
        blade(leaves, {c.x, c.y, 0.3}, stem, 0.02);
        // The leaf is widest where it meets the stalk and droops by 0.1 towards its tip.
        blade(leaves, stem, {c.x + reach * std::cos(a), c.y + reach * std::sin(a), stem.z - 0.1}, 0.3,
              Plan::outline);
    }
}

void bamboo(MeshBuilder& m) {
    Random random("plant-bamboo");
    const Vec2 c = m.centre();
    const double h = m.height();
    pot(m, 0x5A5F6B, c, 0.25, 0.4);
    std::vector<Branch> canes;
    for (int k = 0; k < 6; ++k) {
        const double a = 2 * pi * k / 6;
        // Canes start at 0.3, below the pot's top at 0.4, and splay from 0.1 to 0.16 off the axis.
        canes.push_back({{c.x + 0.1 * std::cos(a), c.y + 0.1 * std::sin(a), 0.3},
                         {c.x + 0.16 * std::cos(a), c.y + 0.16 * std::sin(a), h - 0.25},
                         0.015});
    }
    std::vector<Crown> leaves;
    for (int k = 0; k < 12; ++k) {
        const double a = random.between(0, 2 * pi);
        // Leaf clumps start at 1.0, leaving the lower canes bare, and follow the canes' ring at
        // 0.14 from the axis.
        leaves.push_back({{c.x + 0.14 * std::cos(a), c.y + 0.14 * std::sin(a), random.between(1.0, h - 0.25)},
                          {0.12, 0.12, 0.16}});
    }
    tree(m, random, 0x9AA35A, canes, {leafLight, 0x93B25A}, leaves);
}

void cactus(MeshBuilder& m) {
    const Vec2 c = m.centre();
    const double h = m.height();
    pot(m, terracotta, c, 0.13, 0.18);
    auto& body = m.group(0x4E7D4A, std::nullopt, true);
    // The foot at 0.12 is hidden inside the pot, which is 0.18 high. The upper points follow the
    // item height, but the arm below has fixed heights, so a much lower cactus would need new
    // figures for it.
    lathe(body, c, {{0, 0.12}, {0.07, 0.12}, {0.08, h - 0.12}, {0.05, h - 0.03}, {0, h}}, 8, Plan::none);
    lathe(body, {c.x + 0.1, c.y}, {{0, 0.45}, {0.04, 0.45}, {0.045, 0.72}, {0.02, 0.76}, {0, 0.76}}, 8,
          Plan::none);
    // Joins arm and trunk: it starts at 0.05 from the axis, inside the trunk's radius of about
    // 0.075 there, and ends on the arm's axis just above its foot.
    tube(body, {c.x + 0.05, c.y, 0.42}, {c.x + 0.1, c.y, 0.47}, 0.035, 0.035, 6);
}

} // namespace

// Registers the plants with their size and the function that builds each mesh. Where a builder is
// shared, a lambda supplies its settings and repeats the item's id as seed, so that plants from
// one builder differ in shape.
void addPlantItems(PackMaker& maker) {
    maker.meshed("p-lavandes", {"Lavandes", "Lavender row"}, "plantes", {1.6, 0.5, 0.6}, lavenderRow);
    maker.meshed("p-glycine", {"Glycine", "Wisteria"}, "plantes", {2.5, 0.5, 2.9}, wisteriaVine);
    maker.meshed("p-bougainvillier", {"Bougainvillier", "Bougainvillea"}, "plantes", {2, 0.5, 2.5},
                 [](MeshBuilder& m) { climber(m, "p-bougainvillier", magenta); });
    maker.meshed("p-buis", {"Buis", "Box ball"}, "plantes", {0.6, 0.6, 0.6}, boxBall);
    maker.meshed("p-jarre", {"Jarre", "Earthenware jar"}, "plantes", {0.6, 0.6, 0.9}, jar);
    maker.meshed("p-geranium", {"Géraniums", "Geraniums"}, "plantes", {0.4, 0.4, 0.42}, geraniums);
    maker.meshed("p-agave", {"Agave", "Agave"}, "plantes", {1, 1, 0.8}, agavePlant);
    maker.meshed("p-rocaille", {"Rocaille", "Rockery"}, "plantes", {2, 1.5, 0.5}, rockery);
    maker.meshed("p-romarin", {"Romarin", "Rosemary"}, "plantes", {0.8, 0.8, 0.7}, [](MeshBuilder& m) {
        shrub(m, "p-romarin", {0x6F8468, 0x5B7157}, 9, 0.2, 0x9DB3E0, 12, 0.03, false);
    });
    maker.meshed("p-massif", {"Massif fleuri", "Flower bed"}, "plantes", {1.5, 1, 0.5}, [](MeshBuilder& m) {
        shrub(m, "p-massif", {leaf, leafLight}, 10, 0.25, rose, 30, 0.05, false);
    });
    maker.meshed("p-laurier", {"Laurier-rose", "Oleander"}, "plantes", {1.6, 1.6, 2.4}, [](MeshBuilder& m) {
        // Leaves out the last argument, so this one has visible stems.
        shrub(m, "p-laurier", {leafDark, 0x4F7A4A}, 14, 0.42, pink, 30, 0.07);
    });
    maker.meshed("p-rosier", {"Rosier", "Rose bush"}, "plantes", {0.8, 0.8, 1.2}, [](MeshBuilder& m) {
        shrub(m, "p-rosier", {leafDark, leaf}, 8, 0.2, rose, 14, 0.05);
    });
    maker.meshed("p-herbes", {"Graminées", "Ornamental grass"}, "plantes", {0.8, 0.8, 1}, grasses);
    maker.meshed("plant-hydrangea", {"Hortensia", "Hydrangea"}, "plantes", {1, 1, 1}, [](MeshBuilder& m) {
        shrub(m, "plant-hydrangea", {leaf, leafDark}, 10, 0.26, hydrangea, 16, 0.1, false);
    });
    maker.meshed("plant-ficus", {"Ficus", "Weeping fig"}, "plantes", {0.7, 0.7, 1.8}, [](MeshBuilder& m) {
        pottedTree(m, "plant-ficus", 0.4, {leaf, leafDark}, 12, 0.18);
    });
    maker.meshed("plant-olive-pot", {"Olivier en pot", "Potted olive tree"}, "plantes", {0.8, 0.8, 1.6},
                 [](MeshBuilder& m) {
                     pottedTree(m, "plant-olive-pot", 0.5, {olive, oliveDark}, 10, 0.2);
                 });
    maker.meshed("plant-monstera", {"Monstera", "Swiss cheese plant"}, "plantes", {0.9, 0.9, 1.1}, monstera);
    maker.meshed("plant-bamboo", {"Bambou en pot", "Potted bamboo"}, "plantes", {0.6, 0.6, 2.1}, bamboo);
    maker.meshed("plant-cactus", {"Cactus", "Cactus"}, "plantes", {0.3, 0.3, 0.9}, cactus);
}

} // namespace tavrelo::catalogue
