// The solids of a storey's people at one moment, as the 3D view rebuilds them on every frame it animates
// them: twenty walkers with the shipped figures, two of each look. Target: under 2 ms, and the 20 walkers
// within 10 % of their time when run alone (--benchmark_filter=skinnedWalkersAtOneMoment/20): a frame after
// another build must not pay for storage handed back to the system.

#include <benchmark/benchmark.h>

#include "people/PersonLook.hpp"
#include "scene/PeopleSolids.hpp"
#include "scene/ProceduralPeople.hpp"

namespace tavrelo {
namespace {

Level walkers(int count) {
    Level level;
    const auto& looks = PersonLook::catalog();
    for (int n = 0; n < count; ++n) {
        const double lane = 1.5 * n;
        level.people.push_back(Person::init(Uuid::random(), PersonKind::man, {0, lane}, 0,
                                            PersonActivity::walk, {{8, lane}, {8, lane + 1}},
                                            looks[static_cast<std::size_t>(n) % looks.size()].id));
    }
    return level;
}

const SceneBuilder::GroundProbe flat = [](double, double) { return 0.0; };

void skinnedWalkersAtOneMoment(benchmark::State& state) {
    const Level level = walkers(static_cast<int>(state.range(0)));
    double t = 3;
    std::size_t triangles = 0;
    SceneBuilder::PeopleFrames frames; // as the 3D view keeps it from one frame to the next
    for (auto _ : state) {
        t += 1.0 / 60;
        const auto& solids = frames.build(level, flat, 0, t);
        triangles = 0;
        for (const Solid& solid : solids) triangles += solid.triangleCount();
        benchmark::DoNotOptimize(solids.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(skinnedWalkersAtOneMoment)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

// The same people as low-poly figures, as drawn without the shipped figures.
void lowPolyWalkersAtOneMoment(benchmark::State& state) {
    const Level level = walkers(static_cast<int>(state.range(0)));
    double t = 3;
    for (auto _ : state) {
        t += 1.0 / 60;
        benchmark::DoNotOptimize(SceneBuilder::proceduralPeople(level, flat, 0, t).data());
    }
}
BENCHMARK(lowPolyWalkersAtOneMoment)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrelo
