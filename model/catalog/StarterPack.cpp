// The starter pack: 33 items drawn from coloured boxes, always available even without the resource packs.

#include "catalog/Catalog.hpp"

namespace tavrelo::Catalog {

namespace {

using Parts = std::vector<CatalogPart>;

// The legs first, then the other parts.
Parts withLegs(std::int64_t color, double h, double s, const Parts& others) {
    // The legs get only the colour, h and s. In each of the five calls below, h equals the height
    // at which the seat or top begins: the coffee table passes 0.85 and its top is {0, 0, 0.85, 1,
    // 1, 0.15}. Change the two together, or a gap or an overlap appears between legs and top.
    Parts parts = CatalogPart::legs(color, h, s);
    // Copied after the legs in the order given, so a chair keeps its seat before its back. An
    // empty list leaves the legs alone.
    parts.insert(parts.end(), others.begin(), others.end());
    return parts;
}

// Builds the flight as solid boxes standing side by side on the floor, each one step further along
// and one step taller than the one before, so no box has to float on another.
Parts straightStairs() {
    // Shared by the depth and the height of the steps. On the item's 3 by 2.7 this gives treads of
    // 3 / 15 = 0.2 and risers of 2.7 / 15 = 0.18; another count changes both, while the flight
    // still fills the item exactly.
    constexpr int steps = 15;
    Parts parts;
    for (int k = 0; k < steps; ++k) {
        // Dividing by double(steps) matters: in whole numbers k / steps would be 0 for all fifteen
        // steps and pile them up at the start. Step 0 starts at 0 and is 1/15 high; step 14 starts
        // at 14/15 and is 15/15 = 1 high, the full height of the item.
        parts.push_back({0, k / double(steps), 0, 1, 1 / double(steps), (k + 1) / double(steps), 0xB98A5E});
    }
    return parts;
}

// Each entry gives an id, the French and English names, a category, then width, depth, height and
// the height above the floor, and last the boxes. A box is a corner, a size and a colour, in
// fractions of the item's own size, so it stretches with the item. The sofa's second arm runs from
// 0.9 to 1 of the width, that is from 1.89 to 2.1, and from 0.5 to 0.75 of the height, that is
// from 0.4 to 0.6. Backs lie at depth 0, doors and handles near depth 1.
std::vector<CatalogItem> starterItems() {
    // A short name for the table below. Default arguments do not pass through a function pointer,
    // so each entry spells out its height above the floor even when it is 0.
    const auto item = CatalogItem::initWithNames;
    // Fractions may pass 1 where a part stands above the nominal height: the sink's tap starts at
    // 1 and is 0.25 high, so it ends at 1.25 × 0.9 = 1.125. The beam alone is raised: 2.25 plus
    // its height of 0.25 puts its top at 2.5, level with the top of the post.
    return {
        item("sofa3", "Canapé 3 places", "3-seat sofa", "salon", 2.1, 0.9, 0.8, 0,
             {{0, 0, 0, 1, 1, 0.5, 0x8E9AAF},
              {0, 0, 0.5, 1, 0.25, 0.5, 0x6F7B91},
              {0, 0.25, 0.5, 0.1, 0.75, 0.25, 0x6F7B91},
              {0.9, 0.25, 0.5, 0.1, 0.75, 0.25, 0x6F7B91}}),
        item("armchair", "Fauteuil", "Armchair", "salon", 0.85, 0.85, 0.8, 0,
             {{0, 0, 0, 1, 1, 0.5, 0x8E9AAF},
              {0, 0, 0.5, 1, 0.25, 0.5, 0x6F7B91},
              {0, 0.25, 0.5, 0.15, 0.75, 0.25, 0x6F7B91},
              {0.85, 0.25, 0.5, 0.15, 0.75, 0.25, 0x6F7B91}}),
        item("coffee", "Table basse", "Coffee table", "salon", 1.1, 0.6, 0.4, 0,
             withLegs(0x7A5637, 0.85, 0.08, {{0, 0, 0.85, 1, 1, 0.15, 0xB98A5E}})),
        item("tv", "Meuble TV", "TV unit", "salon", 1.6, 0.42, 1.1, 0,
             {{0, 0, 0, 1, 1, 0.4, 0xB98A5E}, {0.1, 0.4, 0.45, 0.8, 0.12, 0.55, 0x3A3E49}}),
        item("shelf", "Bibliothèque", "Bookcase", "salon", 0.9, 0.32, 2, 0, {{0, 0, 0, 1, 1, 1, 0xB98A5E}}),
        item("rug", "Tapis", "Rug", "salon", 2, 1.4, 0.02, 0,
             {{0, 0, 0, 1, 1, 1, 0xC9B79C}, {0.08, 0.08, 0.5, 0.84, 0.84, 0.5, 0xD9CBB5}}),
        item("plant", "Plante", "Plant", "salon", 0.5, 0.5, 1.3, 0,
             {{0.25, 0.25, 0, 0.5, 0.5, 0.3, 0xA8704A}, {0.05, 0.05, 0.3, 0.9, 0.9, 0.7, 0x5E8C61}}),
        item("bed2", "Lit double", "Double bed", "chambre", 1.6, 2, 0.9, 0,
             {{0, 0, 0, 1, 1, 0.33, 0x7A5637},
              {0.02, 0.04, 0.33, 0.96, 0.95, 0.22, 0xF4F3EF},
              {0, 0, 0.33, 1, 0.04, 0.67, 0x7A5637},
              {0.06, 0.07, 0.55, 0.4, 0.17, 0.1, 0xE2E0DA},
              {0.54, 0.07, 0.55, 0.4, 0.17, 0.1, 0xE2E0DA}}),
        item("bed1", "Lit simple", "Single bed", "chambre", 0.9, 2, 0.9, 0,
             {{0, 0, 0, 1, 1, 0.33, 0x7A5637},
              {0.03, 0.04, 0.33, 0.94, 0.95, 0.22, 0xF4F3EF},
              {0, 0, 0.33, 1, 0.04, 0.67, 0x7A5637},
              {0.15, 0.07, 0.55, 0.7, 0.17, 0.1, 0xE2E0DA}}),
        item("nightstand", "Chevet", "Nightstand", "chambre", 0.45, 0.4, 0.5, 0,
             {{0, 0, 0, 1, 1, 1, 0xB98A5E}}),
        item("wardrobe", "Armoire", "Wardrobe", "chambre", 1.5, 0.6, 2.1, 0,
             {{0, 0, 0, 1, 1, 1, 0xF4F3EF}, {0.495, 0.97, 0.05, 0.01, 0.03, 0.9, 0x3A3E49}}),
        item("dresser", "Commode", "Dresser", "chambre", 1, 0.48, 0.85, 0, {{0, 0, 0, 1, 1, 1, 0xB98A5E}}),
        item("table", "Table à manger", "Dining table", "repas", 1.8, 0.9, 0.75, 0,
             withLegs(0x7A5637, 0.93, 0.06, {{0, 0, 0.93, 1, 1, 0.07, 0xB98A5E}})),
        item("chair", "Chaise", "Chair", "repas", 0.45, 0.48, 0.88, 0,
             withLegs(0x7A5637, 0.48, 0.1,
                      {{0, 0, 0.48, 1, 1, 0.06, 0xB98A5E}, {0, 0, 0.54, 1, 0.1, 0.46, 0xB98A5E}})),
        item("counter", "Plan de travail", "Kitchen counter", "cuisine", 1.8, 0.62, 0.9, 0,
             {{0, 0, 0, 1, 0.97, 0.95, 0xF4F3EF}, {0, 0, 0.95, 1, 1, 0.05, 0x3A3E49}}),
        item("sink", "Évier", "Sink", "cuisine", 0.9, 0.62, 0.9, 0,
             {{0, 0, 0, 1, 0.97, 0.95, 0xF4F3EF},
              {0, 0, 0.95, 1, 1, 0.05, 0x3A3E49},
              {0.15, 0.2, 0.96, 0.7, 0.6, 0.04, 0xB9BDC4},
              {0.47, 0.05, 1, 0.06, 0.12, 0.25, 0xB9BDC4}}),
        item("hob", "Plaque de cuisson", "Hob", "cuisine", 0.6, 0.62, 0.9, 0,
             {{0, 0, 0, 1, 0.97, 0.95, 0xF4F3EF},
              {0, 0, 0.95, 1, 1, 0.05, 0x3A3E49},
              {0.08, 0.15, 0.995, 0.84, 0.7, 0.005, 0x15171C}}),
        item("fridge", "Réfrigérateur", "Fridge", "cuisine", 0.6, 0.65, 1.85, 0,
             {{0, 0, 0, 1, 1, 1, 0xB9BDC4}, {0.85, 0.97, 0.3, 0.04, 0.03, 0.5, 0x3A3E49}}),
        item("island", "Îlot", "Island", "cuisine", 1.8, 0.9, 0.9, 0,
             {{0.03, 0.05, 0, 0.94, 0.9, 0.95, 0xF4F3EF}, {0, 0, 0.95, 1, 1, 0.05, 0xB98A5E}}),
        item("bath", "Baignoire", "Bathtub", "bain", 1.7, 0.75, 0.58, 0,
             {{0, 0, 0, 1, 1, 1, 0xF4F3EF}, {0.06, 0.12, 0.85, 0.88, 0.76, 0.15, 0xCFE3EE}}),
        item("shower", "Douche", "Shower", "bain", 0.9, 0.9, 2, 0,
             {{0, 0, 0, 1, 1, 0.04, 0xF4F3EF},
              {0, 0.97, 0.04, 1, 0.03, 0.96, 0xCFE3EE},
              {0.97, 0, 0.04, 0.03, 1, 0.96, 0xCFE3EE},
              {0.06, 0.04, 0.9, 0.12, 0.12, 0.04, 0xB9BDC4}}),
        item("basin", "Lavabo", "Washbasin", "bain", 0.8, 0.48, 0.85, 0,
             {{0, 0, 0, 1, 0.95, 0.9, 0xB98A5E},
              {0, 0, 0.9, 1, 1, 0.1, 0xF4F3EF},
              {0.47, 0.05, 1, 0.06, 0.15, 0.2, 0xB9BDC4}}),
        item("toilet", "WC", "Toilet", "bain", 0.38, 0.68, 0.8, 0,
             {{0, 0, 0, 1, 0.28, 1, 0xF4F3EF}, {0.05, 0.28, 0, 0.9, 0.72, 0.5, 0xF4F3EF}}),
        item("washer", "Lave-linge", "Washing machine", "bain", 0.6, 0.6, 0.85, 0,
             {{0, 0, 0, 1, 1, 1, 0xF4F3EF}, {0.25, 0.97, 0.3, 0.5, 0.03, 0.4, 0x3A3E49}}),
        item("desk", "Bureau", "Desk", "bureau", 1.4, 0.7, 0.74, 0,
             withLegs(0x3A3E49, 0.95, 0.05, {{0, 0, 0.95, 1, 1, 0.05, 0xB98A5E}})),
        item("officeChair", "Chaise de bureau", "Office chair", "bureau", 0.6, 0.6, 1, 0,
             {{0.42, 0.42, 0, 0.16, 0.16, 0.45, 0x3A3E49},
              {0.1, 0.1, 0.45, 0.8, 0.8, 0.08, 0x6F7B91},
              {0.1, 0.1, 0.53, 0.8, 0.12, 0.47, 0x6F7B91}}),
        item("stairs", "Escalier droit", "Straight stairs", "structure", 0.9, 3, 2.7, 0, straightStairs()),
        item("post", "Poteau", "Post", "structure", 0.2, 0.2, 2.5, 0, {{0, 0, 0, 1, 1, 1, 0xD9D5CC}}),
        item("beam", "Poutre", "Beam", "structure", 3, 0.2, 0.25, 2.25, {{0, 0, 0, 1, 1, 1, 0x7A5637}}),
        item("fireplace", "Cheminée", "Fireplace", "structure", 1.2, 0.5, 2.5, 0,
             {{0, 0, 0, 1, 1, 0.45, 0xD9D5CC},
              {0.2, 0.3, 0.05, 0.6, 0.7, 0.3, 0x15171C},
              {0.15, 0, 0.45, 0.7, 0.6, 0.55, 0xD9D5CC}}),
        item("gardenTable", "Table de jardin", "Garden table", "jardin", 1.6, 0.9, 0.74, 0,
             withLegs(0xB9BDC4, 0.95, 0.05, {{0, 0, 0.95, 1, 1, 0.05, 0x9AA39A}})),
        item("lounger", "Bain de soleil", "Sun lounger", "jardin", 0.7, 1.9, 0.35, 0,
             {{0, 0, 0.6, 1, 1, 0.4, 0xE8E2D4}, {0.05, 0.05, 0, 0.9, 0.9, 0.6, 0x9AA39A}}),
        item("car", "Voiture", "Car", "exterieur", 1.8, 4.3, 1.5, 0,
             {{0, 0, 0.12, 1, 1, 0.45, 0x7C8798}, {0.06, 0.25, 0.57, 0.88, 0.5, 0.43, 0x5B6577}}),
    };
}

} // namespace

// Hands out a reference to one shared pack, so callers neither own it nor pay for building the
// list again.
const CatalogPack& starterPack() {
    // Built on the first call, and only once even when several threads make that call together. If
    // building throws, nothing is kept and the next call tries again.
    static const CatalogPack pack{
        "base", {{"fr", "Pack de base"}, {"en", "Starter pack"}}, 1, starterItems()};
    return pack;
}

} // namespace tavrelo::Catalog
