#pragma once
// Small catalogues and shortcuts for the tests of building and describing plans.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/CatalogItem.hpp"
#include "plandesc/PlanSpecJson.hpp"
#include "core/ReadFile.hpp"
#include "plandesc/PlanSpec.hpp"

namespace tavrelo::testing {

inline const std::vector<CatalogItem>& testItems() {
    static const std::vector<CatalogItem> items{
        CatalogItem::initWithNames("sofa", "Canapé", "Sofa", "salon", 2.0, 0.9, 0.8, 0, {}),
        CatalogItem::initWithNames("chair", "Chaise", "Chair", "repas", 0.45, 0.5, 0.9, 0, {}),
        CatalogItem::initWithNames("bed", "Lit", "Bed", "chambre", 1.6, 2.0, 0.5, 0, {}),
        CatalogItem::initWithNames("shelf", "Étagère", "Shelf", "salon", 0.8, 0.3, 0.4, 1.5, {}),
    };
    return items;
}

// A fixture of testdata/, beside the tests.
inline std::string readFixture(const std::string& name) {
    const char* folder = std::getenv("TAVRELO_TESTDATA");
    const auto text = readWholeFile(std::string(folder ? folder : "testdata") + "/" + name, 64 * mebibyte);
    if (!text) throw std::runtime_error("missing fixture " + name);
    return *text;
}

inline PlanSpec::LevelSpec levelSpec(std::string_view json) {
    return decodeJson<PlanSpec::LevelSpec>(json);
}

// One storey named "RDC" painted "white", with the warnings it gave.
struct BuiltLevel {
    Level level;
    std::vector<std::string> warnings;
};

inline BuiltLevel buildLevel(std::string_view json) {
    BuiltLevel built;
    built.level =
        PlanSpec::buildLevel(levelSpec(json), "RDC", std::string("white"), testItems(), built.warnings);
    return built;
}

inline PlanSpec::Built buildPlan(std::string_view json) {
    return PlanSpec::parse(json).build("Rez-de-chaussée", testItems());
}

// The message of the BuildError the call throws; fails the test when it throws none.
inline std::string buildErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const PlanSpec::BuildError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no BuildError";
    return {};
}

} // namespace tavrelo::testing
