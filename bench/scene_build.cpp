// Building the solids of whole projects: the sample house furnished under a tiled hip roof, and generated
// storeys of rooms, five and ten of them, under a tiled roof.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchProjects.hpp"
#include "catalog/Catalog.hpp"
#include "scene/SceneBuild.hpp"

namespace tavrelo {
namespace {

using namespace tavrelo::bench;

std::size_t triangles(const std::vector<Solid>& solids) {
    std::size_t count = 0;
    for (const Solid& solid : solids) count += solid.triangleCount();
    return count;
}

// Builds the whole project on every iteration; the catalogue is read once before, as the application has
// by the time it draws.
void buildRepeatedly(benchmark::State& state, const Project& project) {
    Catalog::allItems();
    std::size_t count = 0;
    for (auto _ : state) {
        const auto solids = SceneBuilder::build(project, 1000, SceneOptions{});
        count = triangles(solids);
        benchmark::DoNotOptimize(solids.data());
    }
    state.counters["triangles"] = static_cast<double>(count);
}

void sampleHouseUnderATiledHipRoof(benchmark::State& state) { buildRepeatedly(state, furnishedSample()); }
BENCHMARK(sampleHouseUnderATiledHipRoof)->Unit(benchmark::kMillisecond);

// Five storeys: 1,000 walls and 500 openings; ten storeys double both.
void generatedStoreys(benchmark::State& state) {
    buildRepeatedly(state, generatedProject(static_cast<int>(state.range(0))));
}
BENCHMARK(generatedStoreys)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrelo
