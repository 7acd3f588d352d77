// A click on the one-storey 32 × 32 room plan that misses people, furniture, openings and walls and falls
// through to the rooms, against finding the rooms of that storey.

#include <benchmark/benchmark.h>

#include "geometry/RoomDetection.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "store/testing/GridPlans.hpp"

namespace tavrelo {
namespace {

// The centre of a room in the middle of the plan, 1.5 m from its walls.
constexpr Vec2 roomCentre{16 * testing::gridCell + 1.5, 16 * testing::gridCell + 1.5};

void roomsOfTheStorey(benchmark::State& state) {
    const Project project = testing::wideGridProject();
    for (auto _ : state) benchmark::DoNotOptimize(rooms(project.levels.front()));
}
BENCHMARK(roomsOfTheStorey)->Unit(benchmark::kMicrosecond);

void clickFallingThroughToTheRooms(benchmark::State& state) {
    TestEnvironment environment;
    EditorStore store(environment.environment(), testing::wideGridProject());
    for (auto _ : state) {
        store.setSelection(std::nullopt);
        store.select(roomCentre, 0.1);
    }
    if (!store.selection() || !store.selection()->is(Selection::Kind::room)) state.SkipWithError("no room selected");
}
BENCHMARK(clickFallingThroughToTheRooms)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrelo
