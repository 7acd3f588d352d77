// Reading the two shipped packs from the bundle and building the list of built-in items, as the first use of
// Catalog::allItems() does.

#include <benchmark/benchmark.h>

#include "catalog/Catalog.hpp"
#include "catalog/CatalogJson.hpp"
#include "core/Bundle.hpp"

namespace {

using namespace tavrelo;

std::optional<CatalogPack> readPack(std::string_view name) {
    const auto bytes = Bundle::readResource(name, "json", "Catalogue");
    if (!bytes) return std::nullopt;
    return decodePack(*bytes);
}

void shippedCatalogue(benchmark::State& state) {
    std::size_t bytes = 0;
    for (const char* name : {"maison", "vehicules"})
        bytes += Bundle::readResource(name, "json", "Catalogue")->size();
    for (auto _ : state) {
        const CatalogPack bundled = Catalog::combinePacks(readPack("maison"), readPack("vehicules"));
        auto items = Catalog::withStarterItems(bundled, Catalog::starterPack());
        benchmark::DoNotOptimize(items.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["items"] = static_cast<double>(Catalog::allItems().size());
}
BENCHMARK(shippedCatalogue)->Unit(benchmark::kMillisecond);

} // namespace
