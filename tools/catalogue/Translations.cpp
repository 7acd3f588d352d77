// The translation table: every French name the program ships, in English, German, Spanish and Italian.

#include <stdexcept>

#include "PackMaker.hpp"
#include "catalog/Catalog.hpp"
#include "catalog/Facade.hpp"
#include "catalog/Materials.hpp"
#include "catalog/RoomKinds.hpp"
#include "document/Roof.hpp"
#include "people/PersonLook.hpp"

namespace tavrelo::catalogue {

namespace {

struct Row {
    const char* fr;
    const char* en;
    const char* de;
    const char* es;
    const char* it;
};

// Where one French name stands for two things (an item and a room kind), the translation fits the one that
// has no other way to reach the language; the items carry their own English names.
const Row rows[] = {
#include "TranslationRows.inc"
};

void addFrench(std::vector<std::string>& names, const LocalizedNames& entry) {
    if (const auto found = entry.find("fr"); found != entry.end()) names.push_back(found->second);
}

std::vector<std::string> shippedFrenchNames(const std::vector<CatalogPack>& packs) {
    std::vector<std::string> names;
    for (const auto& entry : Materials::floors())
        addFrench(names, entry.names);
    for (const auto& entry : Materials::paints())
        addFrench(names, entry.names);
    for (const auto& entry : RoomKinds::all())
        addFrench(names, entry.names);
    for (const auto& entry : Facade::shutterColors())
        addFrench(names, entry.names);
    for (const auto& entry : Facade::ambiances())
        addFrench(names, entry.names);
    for (const auto& entry : Roof::covers())
        addFrench(names, entry.names);
    std::vector<CatalogPack> all{Catalog::starterPack()};
    all.insert(all.end(), packs.begin(), packs.end());
    for (const CatalogPack& pack : all) {
        addFrench(names, pack.names);
        for (const CatalogItem& item : pack.items)
            addFrench(names, item.names);
    }
    return names;
}

} // namespace

Localization::Translations translationTable(const std::vector<CatalogPack>& packs) {
    Localization::Translations table;
    for (const Row& row : rows) {
        const auto [entry, added] = table.try_emplace(
            row.fr, LocalizedNames{{"en", row.en}, {"de", row.de}, {"es", row.es}, {"it", row.it}});
        if (!added) throw std::runtime_error(std::string("two translations of ") + row.fr);
    }
    std::string missing;
    for (const std::string& name : shippedFrenchNames(packs)) {
        if (!table.contains(name)) missing += "\n  " + name;
    }
    if (!missing.empty()) throw std::runtime_error("names without translation:" + missing);
    return table;
}

} // namespace tavrelo::catalogue
