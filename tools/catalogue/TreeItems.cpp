// Trees: trunks and limbs as tapering tubes, crowns as clumps of foliage.

#include <cmath>
#include <numbers>

#include "Furnishing.hpp"
#include "PackMaker.hpp"
#include "Palette.hpp"

namespace tavrelo::catalogue {

namespace {

using namespace colour;

constexpr double pi = std::numbers::pi;

// Places a point by its offset from the vertical axis through the middle of the item box, with z
// measured from the ground. The drawing functions can then think in distances from the trunk: in a
// box 4 wide and deep, at(m, 1, 0, z) is {3, 2, z}.
Vec3 at(const MeshBuilder& m, double dx, double dy, double z) {
    return {m.width() / 2 + dx, m.depth() / 2 + dy, z};
}

// Limbs from the top of the trunk, spread evenly around it, ending at `reach` from the axis at height `top`.
std::vector<Branch> limbs(const MeshBuilder& m, Vec3 fork, int count, double reach, double top, double radius,
                          double turn = 0) {
    // The limbs share the start `fork`, but their ends circle the axis of the item box, not the
    // fork. Where the fork is off the axis, as in the olive tree, the limbs therefore differ in
    // length and slope. A count of 0 gives an empty list.
    std::vector<Branch> branches;
    for (int k = 0; k < count; ++k) {
        // With 4 limbs and a turn of 0.4 the angles are about 0.4, 1.97, 3.54 and 5.11 radians.
        const double a = turn + 2 * pi * k / count;
        branches.push_back({fork, at(m, reach * std::cos(a), reach * std::sin(a), top), radius});
    }
    return branches;
}

// `a` is taken by value, so the append works on a copy and the joined list goes straight into a
// call to `tree`.
std::vector<Branch> plus(std::vector<Branch> a, const std::vector<Branch>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The generator is local and has a seed of its own, so changing this tree leaves the foliage of
// the others as it was. The two trunk pieces share the point `bend`, and the limbs start at
// `fork`, where the second piece ends; keep these points shared or gaps open in the wood.
void oliveTree(MeshBuilder& m) {
    Random random("p-olivier");
    const Vec3 base = at(m, 0, 0, 0), bend = at(m, 0.25, -0.1, 0.8), fork = at(m, 0.05, 0.1, 1.4);
    tree(m, random, barkGrey,
         plus({{base, bend, 0.2}, {bend, fork, 0.16}}, limbs(m, fork, 4, 0.9, 2.3, 0.09, 0.4)),
         {olive, oliveDark, 0xA3AE8E}, clumps(random, at(m, 0, 0, 2.7), {1.15, 1.15, 0.6}, 0.62, 16));
}

// A straight trunk, with five limbs that rise from 2.8 to 4.6 and end 1.6 from the axis, below the
// crown's centre at 5.3.
void oakTree(MeshBuilder& m) {
    Random random("p-chene");
    const Vec3 fork = at(m, 0, 0, 2.8);
    tree(m, random, bark, plus({{at(m, 0, 0, 0), fork, 0.38}}, limbs(m, fork, 5, 1.6, 4.6, 0.18, 0.3)),
         {leafDark, leaf, 0x557D46}, clumps(random, at(m, 0, 0, 5.3), {1.9, 1.9, 1.3}, 1.15, 20));
}

void umbrellaPine(MeshBuilder& m) {
    Random random("p-pin");
    const Vec3 bend = at(m, 0.3, 0.1, 3.5), fork = at(m, 0.1, 0.2, 6.4);
    // A broad flat umbrella: a ring of clumps round a middle one.
    std::vector<Crown> crowns{{at(m, 0.1, 0.1, 7.9), {1.1, 1.1, 0.55}}};
    // Nine clumps stand 2π/9, about 0.70 radians, apart. The jitter of at most 0.15 either way
    // leaves at least 0.40 between neighbours, so they keep their order round the ring.
    for (int k = 0; k < 9; ++k) {
        const double a = 2 * pi * k / 9 + random.between(-0.15, 0.15), reach = random.between(1.35, 1.6);
        // The ring's centres lie lower than the middle clump at 7.9, which makes the crown slope
        // down towards its rim.
        crowns.push_back({at(m, reach * std::cos(a), reach * std::sin(a), random.between(7.5, 7.8)),
                          {random.between(0.8, 0.95), random.between(0.8, 0.95), 0.45}});
    }
    tree(m, random, 0x7A5A3E,
         plus({{at(m, 0, 0, 0), bend, 0.28}, {bend, fork, 0.22}}, limbs(m, fork, 4, 1.2, 7.4, 0.1)),
         {pine, 0x5B7A48}, crowns);
}

void almond(MeshBuilder& m) {
    Random random("p-amandier");
    const Vec3 fork = at(m, 0, 0, 1.2);
    tree(m, random, 0x5E4636, plus({{at(m, 0, 0, 0), fork, 0.16}}, limbs(m, fork, 4, 1.0, 2.8, 0.08, 0.7)),
         {leafLight, blossom, leaf}, clumps(random, at(m, 0, 0, 3.3), {1.35, 1.35, 0.8}, 0.55, 18));
}

// A narrow flame of foliage, widest a third of the way up.
void columnar(MeshBuilder& m, std::string_view seed, int layers) {
    // Sizes here follow the item box, so one function serves both cypresses; their different seeds
    // give them different jitter.
    Random random(seed);
    const double h = m.height(), r = m.width() / 2;
    std::vector<Crown> crowns;
    for (int k = 0; k < layers; ++k) {
        // The middle of layer k as a fraction of the height: with 9 layers, from about 0.06 to
        // 0.94. The centres so stay at least 0.35 from the ground and from the top.
        const double t = (k + 0.5) / layers;
        const double z = 0.35 + t * (h - 0.7);
        const double width = r * 0.78 * std::sin(pi * (0.15 + 0.85 * std::pow(1 - t, 0.8)));
        // The floor of 0.12 matters where the sine comes close to 0: for the lowest of 9 layers in
        // a box 1.3 wide the formula gives about 0.06. Vertically, each radius is 0.9 of the layer
        // spacing, so neighbouring layers overlap: 0.63 against a spacing of 0.7 at height 7.
        crowns.push_back({at(m, random.between(-0.03, 0.03), random.between(-0.03, 0.03), z),
                          {std::max(width, 0.12), std::max(width, 0.12), (h - 0.7) / layers * 0.9}});
    }
    tree(m, random, bark, {{at(m, 0, 0, 0), at(m, 0, 0, 0.6), 0.08}}, {cypress, pine}, crowns);
}

// No single trunk and no fork: three stems leave the ground 0.1 from the axis, a third of a turn
// apart, and lean out to 0.9 at height 2.2.
void figTree(MeshBuilder& m) {
    Random random("p-figuier");
    std::vector<Branch> trunks;
    for (int k = 0; k < 3; ++k) {
        const double a = 0.5 + 2 * pi * k / 3;
        trunks.push_back({at(m, 0.1 * std::cos(a), 0.1 * std::sin(a), 0),
                          at(m, 0.9 * std::cos(a), 0.9 * std::sin(a), 2.2), 0.1});
    }
    tree(m, random, barkGrey, trunks, {fig, leafDark},
         clumps(random, at(m, 0, 0, 2.6), {1.4, 1.4, 0.65}, 0.7, 14));
}

void birch(MeshBuilder& m) {
    Random random("tree-birch");
    const Vec3 top = at(m, 0.1, 0, 8.0);
    std::vector<Branch> branches{{at(m, 0, 0, 0), top, 0.14}};
    for (int k = 0; k < 5; ++k) {
        // Each branch starts 0.8 higher and turns 1.3 radians further than the last. The fifth has
        // turned 5.2, less than a full circle, so no two point the same way. Its tip reaches 6.7 +
        // 1.1 = 7.8, just under the trunk's top at 8.0.
        const double a = 1.3 * k, z = 3.5 + 0.8 * k;
        branches.push_back({at(m, 0.05, 0, z), at(m, 0.8 * std::cos(a), 0.8 * std::sin(a), z + 1.1), 0.04});
    }
    tree(m, random, birchBark, branches, {leafLight, 0x98B46E},
         clumps(random, at(m, 0, 0, 6.0), {1.05, 1.05, 2.2}, 0.6, 20));
}

void apple(MeshBuilder& m) {
    Random random("tree-apple");
    const Vec3 fork = at(m, 0, 0, 1.4);
    // The clumps are kept in a variable because the fruit below is placed on them after `tree` has
    // used them.
    std::vector<Crown> crowns = clumps(random, at(m, 0, 0, 3.0), {1.3, 1.3, 0.75}, 0.65, 16);
    tree(m, random, bark, plus({{at(m, 0, 0, 0), fork, 0.15}}, limbs(m, fork, 4, 0.8, 2.6, 0.07, 0.2)),
         {leaf, leafLight}, crowns);
    auto& fruit = m.group(red);
    for (int k = 0; k < 14; ++k) {
        // The remainder starts again from the first clump if there are fewer than 14.
        const Crown& crown = crowns[k % crowns.size()];
        const double a = random.between(0, 2 * pi);
        // At 0.95 of the horizontal radius and 0.2 of the vertical one below the centre, the
        // fruit's middle lies just within the clump's ellipsoid (√(0.95² + 0.2²) ≈ 0.97), so it
        // shows at the surface. It stays out of the top view.
        blob(fruit,
             {crown.centre.x + 0.95 * crown.radii.x * std::cos(a),
              crown.centre.y + 0.95 * crown.radii.y * std::sin(a), crown.centre.z - 0.2 * crown.radii.z},
             {0.05, 0.05, 0.05}, random, 0.1, false, Plan::none);
    }
}

void palm(MeshBuilder& m) {
    Random random("tree-palm");
    const Vec3 base = at(m, -0.25, 0, 0), middle = at(m, -0.05, 0, 3.0), top = at(m, 0.05, 0, 5.3);
    tree(m, random, 0x8A7356, {{base, middle, 0.2}, {middle, top, 0.17}}, {0x6F5A3E},
         {{top, {0.3, 0.3, 0.25}}});
    auto& fronds = m.group(0x4F7F3A);
    for (int k = 0; k < 12; ++k) {
        const double a = 2 * pi * k / 12 + random.between(-0.1, 0.1);
        const double reach = random.between(1.15, 1.4);
        // A frond is two blades meeting at this point: the first climbs 0.45 over 0.6 of the
        // reach, the second drops to 0.3 below the trunk's top. The longest reach, 1.4, plus the
        // trunk's offset of 0.05 stays within the half width of 1.5.
        const Vec3 middleLeaf{top.x + 0.6 * reach * std::cos(a), top.y + 0.6 * reach * std::sin(a),
                              top.z + 0.45};
        const Vec3 tip{top.x + reach * std::cos(a), top.y + reach * std::sin(a), top.z - 0.3};
        blade(fronds, top, middleLeaf, 0.35, Plan::outline);
        blade(fronds, middleLeaf, tip, 0.3, Plan::outline);
    }
}

// Built from stacked cones without `tree` or any random draw, so the result depends on the item
// box alone.
void fir(MeshBuilder& m) {
    const double h = m.height(), r = m.width() / 2 - 0.05;
    auto& trunk = m.group(bark);
    prism(trunk, m.centre(), 0.12, 0.12, 0, 1.2, 6, Plan::none);
    auto& needles = m.group(0x2F5A3C);
    for (int k = 0; k < 4; ++k) {
        // At height 8 the cones start at about 0.8, 2.28, 3.76 and 5.23 and are 3.27 tall, so each
        // overlaps the next. The last would end at 8.51; the minimum cuts it to 8, because `build`
        // refuses points outside the item box.
        const double z0 = 0.8 + k * (h - 1.2) / 4.6, z1 = std::min(h, z0 + (h - 0.8) / 2.2);
        const double radius = r * (1 - k * 0.2);
        // Starting and ending at radius 0 closes the cone underneath. The lowest cone is the
        // widest, so its outline alone covers the others in the top view.
        lathe(needles, m.centre(), {{0, z0}, {radius, z0}, {0, z1}}, 9, k == 0 ? Plan::outline : Plan::none);
    }
}

// Heights and spreads are fractions of the item box, while the trunk and limb radii are fixed. For
// a box 5 wide and 8 high the fork is at 2.8 and the limbs end 1.25 out at 4.8. Half the width
// serves for both horizontal directions, so the depth should equal the width.
void broadleaf(MeshBuilder& m, std::string_view seed, std::vector<std::int64_t> colors) {
    Random random(seed);
    const double h = m.height(), r = m.width() / 2;
    const Vec3 fork = at(m, 0, 0, h * 0.35);
    tree(m, random, bark,
         plus({{at(m, 0, 0, 0), fork, 0.25}}, limbs(m, fork, 5, r * 0.5, h * 0.6, 0.12, 0.9)), colors,
         clumps(random, at(m, 0, 0, h * 0.66), {r * 0.62, r * 0.62, h * 0.17}, r * 0.38, 18));
}

} // namespace

// The size is given as width, depth, height. Most drawing functions use fixed distances chosen for
// it, so a changed size needs their numbers checked; `columnar`, `fir` and `broadleaf` take theirs
// from the box.
void addTreeItems(PackMaker& maker) {
    maker.meshed("p-olivier", {"Olivier", "Olive tree"}, "arbres", {3.5, 3.5, 4}, oliveTree);
    maker.meshed("p-chene", {"Chêne", "Oak tree"}, "arbres", {6, 6, 8}, oakTree);
    maker.meshed("p-pin", {"Pin parasol", "Stone pine"}, "arbres", {5, 5, 9}, umbrellaPine);
    maker.meshed("p-amandier", {"Amandier", "Almond tree"}, "arbres", {4, 4, 4.5}, almond);
    maker.meshed("p-cypres", {"Cyprès", "Cypress"}, "arbres", {1.3, 1.3, 7},
                 [](MeshBuilder& m) { columnar(m, "p-cypres", 9); });
    maker.meshed("p-cypresPetit", {"Petit cyprès", "Young cypress"}, "arbres", {0.8, 0.8, 3},
                 [](MeshBuilder& m) { columnar(m, "p-cypresPetit", 5); });
    maker.meshed("p-figuier", {"Figuier", "Fig tree"}, "arbres", {4, 4, 3.8}, figTree);
    maker.meshed("tree-birch", {"Bouleau", "Birch"}, "arbres", {3, 3, 9}, birch);
    maker.meshed("tree-apple", {"Pommier", "Apple tree"}, "arbres", {4, 4, 4.2}, apple);
    maker.meshed("tree-palm", {"Palmier", "Palm tree"}, "arbres", {3, 3, 6.2}, palm);
    maker.meshed("tree-fir", {"Sapin", "Fir tree"}, "arbres", {3, 3, 8}, fir);
    maker.meshed("tree-maple", {"Érable", "Maple"}, "arbres", {5, 5, 8}, [](MeshBuilder& m) {
        broadleaf(m, "tree-maple", {0xC4572E, 0xD9822B, 0xA8432A});
    });
    maker.meshed("tree-cherry", {"Cerisier du Japon", "Japanese cherry"}, "arbres", {4, 4, 4.5},
                 [](MeshBuilder& m) {
                     broadleaf(m, "tree-cherry", {0xF2B8C6, 0xE89AAE, blossom});
                 });
    maker.meshed("tree-lime", {"Tilleul", "Lime tree"}, "arbres", {5.5, 5.5, 9}, [](MeshBuilder& m) {
        broadleaf(m, "tree-lime", {leaf, leafDark, leafLight});
    });
}

} // namespace tavrelo::catalogue
