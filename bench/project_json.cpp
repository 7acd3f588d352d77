// Reading and writing a large project file, against nlohmann-json's own parse and dump of the same text.
//
// The project: 20 storeys, each with 500 walls, 100 openings and 200 pieces of furniture. Decoding should
// cost at most twice the parse alone, and encoding at most twice the dump alone.

#include "document/DocumentJson.hpp"
#include "document/Project.hpp"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace tavrelo {
namespace {

// Times this program's JSON reading and writing beside the bare library work on the same project.
// generatedProject() and projectText() each make their value on the first call and keep it, so the
// four benchmarks share one project and one text. decodeProject is to be read against parseText,
// and encodeProject against dumpValue. Ids come from one counter passed through the whole
// generation, so the order of the countedId calls decides the text.
constexpr int storeys = 20;
constexpr int wallsPerStorey = 500;
constexpr int openingsPerStorey = 100;
constexpr int furniturePerStorey = 200;

// Ids from a counter, so that every run writes the same text.
Uuid countedId(std::uint64_t& counter) {
    Uuid::Bytes bytes{};
    const std::uint64_t value = ++counter;
    // Writes the counter into bytes 8 to 15, lowest byte last: 258 puts 2 in byte 15 and 1 in byte
    // 14. Byte 0 is then fixed and bytes 1 to 7 stay zero, so ids differ as long as the counter
    // does.
    for (int i = 0; i < 8; ++i)
        bytes[15 - i] = static_cast<std::uint8_t>(value >> (8 * i));
    bytes[0] = 0xA5;
    return Uuid(bytes);
}

Level generatedStorey(int index, std::uint64_t& counter) {
    Level level;
    level.id = countedId(counter);
    level.name = "Étage " + std::to_string(index);
    // A zigzag chain of walls: point k to point k + 1.
    for (int k = 0; k <= wallsPerStorey; ++k) {
        // The loop runs to k = 500 inclusive, as 500 walls in a chain need 501 points. Point 3 of
        // storey 2 lies at x = 2.193, y = 3.217 + 0.02 = 3.237.
        level.points.push_back({countedId(counter), {k * 0.731, (k % 2) * 3.217 + index * 0.01}});
    }
    constexpr WallKind kinds[] = {WallKind::bearing, WallKind::partition, WallKind::low, WallKind::fence};
    for (int k = 0; k < wallsPerStorey; ++k) {
        Wall wall = Wall::init(countedId(counter), level.points[k].id, level.points[k + 1].id, 0.2, 2.5,
                               kinds[k % 4]);
        if (k % 5 == 0) wall.paint = "white";
        if (k % 7 == 0) wall.existing = true;
        level.walls.push_back(wall);
    }
    for (int k = 0; k < openingsPerStorey; ++k) {
        // Openings go on every fifth wall, the painted ones; the last, k = 99, takes wall 495.
        // Raising the opening count past 100 needs more walls, or the index runs off the list.
        level.openings.push_back(Opening::init(countedId(counter), level.walls[k * 5].id,
                                               k % 2 ? OpeningKind::window : OpeningKind::door,
                                               1.137 + k * 0.01));
    }
    for (int k = 0; k < furniturePerStorey; ++k) {
        Furniture item = Furniture::init(countedId(counter), "chair-" + std::to_string(k % 13),
                                         {k * 0.173, k * 0.291}, (k * 15) % 360, 0.45, 0.52, 0.9, 0.0);
        // Every fourth piece gets a new group id of its own, so no two pieces share a group.
        if (k % 4 == 0) item.group = countedId(counter);
        level.furniture.push_back(item);
    }
    level.labels.push_back(RoomLabel::init(countedId(counter), "Séjour", {2.5, 1.5}));
    return level;
}

const Project& generatedProject() {
    static const Project project = [] {
        std::uint64_t counter = 0;
        std::vector<Level> levels;
        for (int index = 0; index < storeys; ++index)
            levels.push_back(generatedStorey(index, counter));
        Project value = Project::init(countedId(counter), "Grande maison", std::move(levels));
        value.roof = Roof::init(RoofKind::hip, 35, 0.4);
        // A fixed date, not the current time, keeps the text the same from run to run.
        value.updatedAt = Date{789012345.678};
        return value;
    }();
    return project;
}

const std::string& projectText() {
    static const std::string text = encodeJson(generatedProject());
    return text;
}

void decodeProject(benchmark::State& state) {
    const std::string& text = projectText();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeJson<Project>(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void parseText(benchmark::State& state) {
    const std::string& text = projectText();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void encodeProject(benchmark::State& state) {
    const Project& project = generatedProject();
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeJson(project));
    // All four rates divide by the length of the same text, so they compare directly. Here it may
    // be encoded for the first time, but after the timed loop.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * projectText().size()));
}

void dumpValue(benchmark::State& state) {
    const nlohmann::json value = nlohmann::json::parse(projectText());
    for (auto _ : state)
        benchmark::DoNotOptimize(value.dump());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * projectText().size()));
}

BENCHMARK(decodeProject)->Unit(benchmark::kMillisecond);
BENCHMARK(parseText)->Unit(benchmark::kMillisecond);
BENCHMARK(encodeProject)->Unit(benchmark::kMillisecond);
BENCHMARK(dumpValue)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrelo
