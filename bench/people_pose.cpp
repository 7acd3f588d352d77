// Posing a shipped figure, as the 3D view does for every rigged person on every frame.

#include <benchmark/benchmark.h>

#include "people/PersonModel.hpp"

namespace tavrelo {
namespace {

const PersonModel& figure() { return PersonModel::registry().at("dad"); }

void posedJointsOfAWalkingFigure(benchmark::State& state) {
    const PersonModel& model = figure();
    const auto attitude = model.attitude(0, 0, 0.37, PersonActivity::walk, 1.5);
    for (auto _ : state) benchmark::DoNotOptimize(model.posedJoints(attitude.turns, attitude.root));
}
BENCHMARK(posedJointsOfAWalkingFigure);

// The whole per-frame work: the attitude from the pose, then the joints.
void attitudeAndPosedJoints(benchmark::State& state) {
    const PersonModel& model = figure();
    double phase = 0;
    for (auto _ : state) {
        phase = phase > 0.99 ? 0 : phase + 0.01;
        const auto attitude = model.attitude(0, 0, phase, PersonActivity::walk, phase);
        benchmark::DoNotOptimize(model.posedJoints(attitude.turns, attitude.root));
    }
}
BENCHMARK(attitudeAndPosedJoints);

void idleAttitudeAndJointPositions(benchmark::State& state) {
    const PersonModel& model = figure();
    double t = 0;
    for (auto _ : state) {
        t += 0.016;
        benchmark::DoNotOptimize(model.jointPositions(model.attitude(0, 0, std::nullopt, PersonActivity::stand, t)));
    }
}
BENCHMARK(idleAttitudeAndJointPositions);

} // namespace
} // namespace tavrelo
