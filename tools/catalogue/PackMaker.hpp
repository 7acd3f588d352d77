#pragma once
// Collects the items of a generated pack, and writes packs and the translation table as reviewable text.

#include <functional>
#include <string>
#include <vector>

#include "MeshBuilder.hpp"
#include "Shapes.hpp"
#include "catalog/CatalogJson.hpp"
#include "core/Localization.hpp"

namespace tavrelo::catalogue {

struct Names {
    std::string fr;
    std::string en;
};

class PackMaker {
public:
    // An item drawn from coloured boxes.
    void boxes(std::string id, Names names, std::string category, Vec3 size, std::vector<CatalogPart> parts,
               double elevation = 0);
    // An item drawn from a mesh made by `draw` in the item's own box.
    void meshed(std::string id, Names names, std::string category, Vec3 size,
                const std::function<void(MeshBuilder&)>& draw, double elevation = 0);
    // A vehicle that borrows another's mesh and repaints it; its parts draw it where the mesh is not
    // resolved.
    void borrowing(std::string id, Names names, std::string category, Vec3 size, std::string like,
                   std::int64_t paint, std::vector<CatalogPart> parts);

    // The items; throws std::runtime_error listing every item whose shapes left its box.
    std::vector<CatalogItem> take();

private:
    CatalogItem& add(std::string id, Names names, std::string category, Vec3 size, double elevation);

    std::vector<CatalogItem> items_;
    std::string problems_;
};

void addLivingItems(PackMaker& maker);  // salon, deco
void addBedroomItems(PackMaker& maker); // chambre, children's room
void addKitchenItems(PackMaker& maker); // cuisine, repas
void addBathItems(PackMaker& maker);    // bain
void addOfficeItems(PackMaker& maker);  // bureau, structure
void addTreeItems(PackMaker& maker);    // arbres
void addPlantItems(PackMaker& maker);   // plantes
void addGardenItems(PackMaker& maker);  // jardin, piscine
void addOutdoorItems(PackMaker& maker); // facade, exterieur, the bicycle
void addVehicleItems(PackMaker& maker); // the vehicles pack

CatalogPack housePack();
CatalogPack vehiclesPack();

// Translations of every French name of the built-in tables and the shipped packs into en, de, es and it.
// Throws std::runtime_error listing the names that have none, so that no name is shipped untranslated.
Localization::Translations translationTable(const std::vector<CatalogPack>& packs);

// One item (or one entry) per line, so that a change to one item shows as a change to one line.
std::string packText(const CatalogPack& pack);
std::string translationsText(const Localization::Translations& table);

} // namespace tavrelo::catalogue
