// The realistic content of the 3D view built from the solids: low-poly meshes and materials of every solid,
// the terrain with its groves and the soft shadows; and the person rigs, built and posed.

#include <benchmark/benchmark.h>

#include "BenchProjects.hpp"
#include "people/PersonModel.hpp"
#include "scene/ProjectShots.hpp"
#include "scene/SceneBuild.hpp"
#include "view3d/PersonRig.hpp"
#include "view3d/Realism.hpp"
#include "view3d/SolidEntity.hpp"
#include "view3d/Terrain.hpp"

namespace tavrelo {
namespace {

// Solids and framing are computed once before the timed loop, so a pass covers only making the
// entities, the terrain and the shadows, plus destroying them when the vector goes out of scope.
void buildContent(benchmark::State& state, const Project& project) {
    const std::vector<Solid> solids = SceneBuilder::build(project, 1000, SceneOptions{});
    const ProjectShots::Framing framing = ProjectShots::framing(project, project.levels.front());
    // Both helpers outlive the passes, so whatever they keep from the first one is there for the
    // next.
    FloorTextures textures;
    Realism realism;
    std::size_t triangles = 0;
    for (auto _ : state) {
        std::vector<EntityPtr> entities;
        entities.reserve(solids.size() + 2);
        // Reset in each pass, so the counter reports one build rather than a sum over the
        // iterations.
        triangles = 0;
        for (const Solid& solid : solids) {
            // A solid that yields no entity is skipped. The triangles, three indices each, are
            // read before the move empties the pointer.
            if (EntityPtr entity = makeSolidEntity(solid, &textures, &realism)) {
                triangles += entity->model->mesh->lists().indices.size() / 3;
                entities.push_back(std::move(entity));
            }
        }
        // The bounds are passed relative to the framing centre: with a centre of 7, edges at 2 and
        // 12 become -5 and 5.
        const Vec2 c = framing.center;
        entities.push_back(makeTerrainEntity(framing.min.x - c.x, framing.min.y - c.y, framing.max.x - c.x,
                                             framing.max.y - c.y, framing.size));
        entities.push_back(realism.shadowEntity(project, 1000, true));
        benchmark::DoNotOptimize(entities.data());
    }
    state.counters["house triangles"] = static_cast<double>(triangles);
}

void realisticFurnishedSample(benchmark::State& state) { buildContent(state, bench::furnishedSample()); }
BENCHMARK(realisticFurnishedSample)->Unit(benchmark::kMillisecond);

void realisticTwiceTheSample(benchmark::State& state) { buildContent(state, bench::furnishedTwoStoreys()); }
BENCHMARK(realisticTwiceTheSample)->Unit(benchmark::kMillisecond);

const PersonModel& shippedFigure() {
    const auto& registry = PersonModel::registry();
    // Needs at least one registered model, as the first entry is taken unchecked.
    return registry.begin()->second;
}

void buildOneRig(benchmark::State& state) {
    const PersonModel& model = shippedFigure();
    for (auto _ : state) {
        PersonRig rig(model, model.look);
        benchmark::DoNotOptimize(rig.body());
    }
}
BENCHMARK(buildOneRig)->Unit(benchmark::kMicrosecond);

void poseTwentyRigs(benchmark::State& state) {
    const PersonModel& model = shippedFigure();
    std::vector<PersonRig> rigs;
    for (int i = 0; i < 20; ++i) rigs.emplace_back(model, model.look);
    std::vector<PersonModel::Attitude> attitudes;
    // Attitudes are worked out beforehand, at 0 to 1.9 in steps of 0.1, which leaves only apply in
    // the timed loop.
    for (int i = 0; i < 20; ++i) attitudes.push_back(model.idleAttitude(0.1 * i));
    PersonPose pose;
    for (auto _ : state) {
        for (std::size_t i = 0; i < rigs.size(); ++i) {
            // Twenty rigs get headings from 0 to 342; rig 5 gets 90.
            pose.heading = static_cast<double>(i) * 18;
            rigs[i].apply(pose, attitudes[i], 0);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(poseTwentyRigs)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrelo
