// Parsing and building a plan description of six storeys with 60 rooms each (a 6 × 10 grid of 4 × 3 m rooms,
// a door between neighbours, a window on every outer side, a piece of furniture per room): under 100 ms.
// Describing the built project back is measured too.

#include "catalog/CatalogItem.hpp"
#include "plandesc/PlanSpec.hpp"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace tavrelo {
namespace {

// Builds a JSON plan description by joining strings, then times both directions: text to project,
// and project back to text. storey() writes one level, description() joins the six levels and adds
// the roof, outdoor and clip settings, and both benchmarks start from that text. The text is made
// before the timed loops, so joining strings is not measured. The furniture names the item "bed",
// which items() has to supply.
constexpr int storeys = 6;
constexpr int columns = 10;
constexpr int rows = 6;

std::string roomId(int column, int row) {
    return "r" + std::to_string(row) + "-" + std::to_string(column);
}

std::string storey(int index) {
    std::string rooms, doors, windows, furniture;
    const auto add = [](std::string& list, const std::string& element) {
        // The comma goes before each element except the first, since JSON allows none after the
        // last.
        list += (list.empty() ? "" : ",") + element;
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::string id = roomId(column, row);
            add(rooms, R"({"id":")" + id + R"(","type":"bedroom","x":)" + std::to_string(column * 4) +
                           R"(,"y":)" + std::to_string(row * 3) + R"(,"width":4,"depth":3})");
            // Each pair of neighbours is named once, from its left or upper room: r0-0 gives doors
            // to r0-1 and r1-0. That asks for 9 × 6 + 10 × 5 = 104 doors a storey.
            if (column + 1 < columns)
                add(doors, R"({"between":[")" + id + R"(",")" + roomId(column + 1, row) + "\"]}");
            if (row + 1 < rows)
                add(doors, R"({"between":[")" + id + R"(",")" + roomId(column, row + 1) + "\"]}");
            // Separate tests, not a chain of else, so a corner room gets two windows: 10 + 10 + 6
            // + 6 = 32 a storey.
            if (row == 0) add(windows, R"({"room":")" + id + R"(","side":"north"})");
            if (row + 1 == rows) add(windows, R"({"room":")" + id + R"(","side":"south"})");
            if (column == 0) add(windows, R"({"room":")" + id + R"(","side":"west"})");
            if (column + 1 == columns) add(windows, R"({"room":")" + id + R"(","side":"east"})");
            add(furniture, R"({"item":"bed","room":")" + id + R"(","x":2,"y":1.5,"rotation":90})");
        }
    }
    return R"({"name":"Étage )" + std::to_string(index) + R"(","rooms":[)" + rooms + R"(],"doors":[)" +
           doors + R"(],"windows":[)" + windows + R"(],"furniture":[)" + furniture + "]}";
}

std::string description() {
    std::string levels;
    for (int i = 0; i < storeys; ++i) levels += (i ? "," : "") + storey(i);
    return R"({"name":"Immeuble","levels":[)" + levels +
           R"(],"roof":{"kind":"hip"},"outdoor":{"plotMargin":5},"clips":[{"preset":"walkthrough"}]})";
}

const std::vector<CatalogItem>& items() {
    static const std::vector<CatalogItem> list{
        CatalogItem::initWithNames("bed", "Lit", "Bed", "chambre", 1.6, 2.0, 0.5, 0, {})};
    return list;
}

void parseAndBuild(benchmark::State& state) {
    const std::string text = description();
    // Declared outside the loop because the built project ends with each iteration, while the
    // counters are set after the last one.
    std::size_t warnings = 0, openings = 0;
    for (auto _ : state) {
        auto built = PlanSpec::parse(text).build("Rez-de-chaussée", items());
        warnings = built.warnings.size();
        openings = built.project.levels.back().openings.size();
        benchmark::DoNotOptimize(built);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["warnings"] = static_cast<double>(warnings);
    state.counters["openings"] = static_cast<double>(openings); // per storey
}
BENCHMARK(parseAndBuild)->Unit(benchmark::kMillisecond);

void describeBack(benchmark::State& state) {
    // Parsed and built once before the loop, so that only describing and encoding are timed.
    const Project project = PlanSpec::parse(description()).build("Rez-de-chaussée", items()).project;
    for (auto _ : state) {
        auto text = PlanSpec::describe(project)->encode();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(describeBack)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrelo
