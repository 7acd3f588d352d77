#include <gtest/gtest.h>

#include "PackMaker.hpp"
#include "core/ReadFile.hpp"

namespace tavrelo::catalogue {
namespace {

// The committed resources are what the generator writes, so that they can be reviewed as code and
// regenerated.
TEST(CatalogueResources, AreReproducedByteForByte) {
    const std::filesystem::path folder = TAVRELO_RESOURCES;
    const CatalogPack house = housePack();
    const CatalogPack vehicles = vehiclesPack();
    EXPECT_TRUE(readWholeFile(folder / "maison.json", 64 * mebibyte) == packText(house))
        << "run: cmake --build build --target catalogue_resources";
    EXPECT_TRUE(readWholeFile(folder / "vehicules.json", 64 * mebibyte) == packText(vehicles));
    EXPECT_TRUE(readWholeFile(folder / "noms.json", 64 * mebibyte) ==
                translationsText(translationTable({house, vehicles})));
}

} // namespace
} // namespace tavrelo::catalogue
