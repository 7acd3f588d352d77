/*
 * Turns item descriptions into catalogue packs and packs into JSON text. Each add...Items()
 * function registers items through boxes(), meshed() or borrowing(), which all append through
 * add(). Shapes that fail are noted rather than stopping the run, and take() then reports them
 * together or hands over the list. housePack() and vehiclesPack() each use a fresh maker, so
 * neither items nor problems pass between packs.
 */
#include "PackMaker.hpp"

namespace tavrelo::catalogue {

// The reference points into items_ and is valid only until the next add(), so callers fill in the
// rest of the item at once.
CatalogItem& PackMaker::add(std::string id, Names names, std::string category, Vec3 size, double elevation) {
    CatalogItem item = CatalogItem::initWithNames(std::move(id), std::move(names.fr), std::move(names.en),
                                                  std::move(category), size.x, size.y, size.z, elevation, {});
    items_.push_back(std::move(item));
    return items_.back();
}

void PackMaker::boxes(std::string id, Names names, std::string category, Vec3 size,
                      std::vector<CatalogPart> parts, double elevation) {
    add(std::move(id), std::move(names), std::move(category), size, elevation).parts = std::move(parts);
}

void PackMaker::meshed(std::string id, Names names, std::string category, Vec3 size,
                       const std::function<void(MeshBuilder&)>& draw, double elevation) {
    CatalogItem& item = add(std::move(id), std::move(names), std::move(category), size, elevation);
    // A failed item stays in the list without a mesh, so the remaining items are still tried;
    // take() refuses the whole list afterwards. Exceptions other than std::runtime_error pass
    // through.
    try {
        MeshBuilder builder(size.x, size.y, size.z);
        draw(builder);
        item.mesh = builder.build();
    } catch (const std::runtime_error& error) {
        problems_ += "\n  " + item.id + ": " + error.what();
    }
}

void PackMaker::borrowing(std::string id, Names names, std::string category, Vec3 size, std::string like,
                          std::int64_t paint, std::vector<CatalogPart> parts) {
    CatalogItem& item = add(std::move(id), std::move(names), std::move(category), size, 0);
    item.like = std::move(like);
    item.paint = paint;
    item.parts = std::move(parts);
}

std::vector<CatalogItem> PackMaker::take() {
    if (!problems_.empty()) throw std::runtime_error("items that cannot be drawn:" + problems_);
    // Moves the items out, so a maker is good for one take().
    return std::move(items_);
}

CatalogPack housePack() {
    PackMaker maker;
    addLivingItems(maker);
    addBedroomItems(maker);
    addKitchenItems(maker);
    addBathItems(maker);
    addOfficeItems(maker);
    addTreeItems(maker);
    addPlantItems(maker);
    addGardenItems(maker);
    addOutdoorItems(maker);
    return {"maison", {{"fr", "Maison et jardin"}, {"en", "House and garden"}}, 1, maker.take()};
}

CatalogPack vehiclesPack() {
    PackMaker maker;
    addVehicleItems(maker);
    return {"vehicules", {{"fr", "Véhicules"}, {"en", "Vehicles"}}, 1, maker.take()};
}

std::string packText(const CatalogPack& pack) {
    std::string text = R"({"id":)" + encodeJson(pack.id) + R"(,"names":)" + encodeJson(pack.names) +
                       R"(,"version":)" + encodeJson(pack.version) + R"(,"items":[)";
    for (std::size_t k = 0; k < pack.items.size(); ++k) {
        // The separator goes before each item, so no comma follows the last one, and an empty pack
        // still gives valid JSON.
        text += k == 0 ? "\n" : ",\n";
        text += encodeJson(pack.items[k]);
    }
    text += "\n]}\n";
    return text;
}

std::string translationsText(const Localization::Translations& table) {
    std::string text = "{";
    bool first = true;
    for (const auto& [french, names] : table) {
        text += first ? "\n" : ",\n";
        text += encodeJson(french) + ":" + encodeJson(names);
        first = false;
    }
    text += "\n}\n";
    return text;
}

} // namespace tavrelo::catalogue
