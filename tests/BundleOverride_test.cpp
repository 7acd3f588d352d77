/*
 * Points the bundle at a fixture folder and checks that lookups, the catalogue and the
 * translations all read from it. The folder is found once per process and then kept, so the
 * override has to come before anything asks for the bundle.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "catalog/Catalog.hpp"
#include "core/Bundle.hpp"
#include "core/Localization.hpp"

namespace tavrelo {
namespace {

std::filesystem::path fixtureBundle() {
    const char* testdata = std::getenv("TAVRELO_TESTDATA");
    // The fallback is relative, so without the variable the tests must run from the folder that
    // holds testdata.
    return std::filesystem::path(testdata ? testdata : "testdata") / "bundle";
}

class BundleOverride : public testing::Test {
protected:
    // Runs once, ahead of the suite's first test; an override set after the first lookup would
    // change nothing.
    static void SetUpTestSuite() { Bundle::setOverride(fixtureBundle()); }
};

TEST_F(BundleOverride, AnswersTheFolderSetBeforeFirstUse) {
    const auto expected = std::filesystem::weakly_canonical(fixtureBundle());
    EXPECT_EQ(Bundle::module(), expected);
    Bundle::setOverride("/elsewhere");
    EXPECT_EQ(Bundle::module(), expected) << "found once, the same for the rest of the run";
    EXPECT_EQ(Bundle::resource("maison", "json", "Catalogue"), expected / "Catalogue" / "maison.json");
    EXPECT_FALSE(Bundle::resource("personnages", "json", "Catalogue"));
    EXPECT_FALSE(Bundle::readResource("personnages", "json", "Catalogue"));
}

TEST_F(BundleOverride, CatalogueReadsItsPacksThroughTheBundle) {
    const CatalogPack& bundled = Catalog::bundledPack();
    EXPECT_EQ(bundled.id, "maison");
    EXPECT_EQ(bundled.version, 3);
    const auto& items = Catalog::allItems();
    // The bundled pack comes first and wins over a starter item with the same id, so the starter's
    // own items begin at index 3.
    ASSERT_EQ(items.size(), 3u + 32u); // sofa3 replaces the starter's
    EXPECT_EQ(items[0].id, "sofa3");
    EXPECT_EQ(items[1].id, "hatchback");
    EXPECT_EQ(items[2].id, "car-red");
    ASSERT_TRUE(items[2].mesh);
    EXPECT_EQ(items[2].mesh->groups[0].color, 0xCC2222);
    EXPECT_EQ(items[2].mesh->groups[1].color, 0x203040);
    EXPECT_EQ(items[3].id, "armchair");
    // The same address means the list is built once, so references into it stay usable.
    EXPECT_EQ(&Catalog::allItems(), &items);
}

TEST_F(BundleOverride, TranslationsComeFromTheBundle) {
    EXPECT_EQ(Localization::translations().at("Canapé").at("de"), "Sofa");
    EXPECT_EQ(Catalog::allItems()[0].displayName("de"), "Sofa");
    EXPECT_EQ(Catalog::allItems()[0].displayName("pt"), "Couch");
}

} // namespace
} // namespace tavrelo
