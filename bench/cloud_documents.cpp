// Reading the cloud database's list reply of 100 project documents, against decoding the same 100 project
// files directly, in the same run. Reading the reply should cost at most three times the direct decoding: the
// reply wraps each project's JSON in a string of a JSON document, read once more.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "document/DocumentJson.hpp"
#include "store/CloudDocuments.hpp"
#include "store/EditorStore.hpp"
#include "store/StorageLayout.hpp"

namespace tavrelo {
namespace {

constexpr int documents = 100;

std::vector<std::string> projectFiles() {
    std::vector<std::string> files;
    for (int i = 0; i < documents; ++i) {
        Project project = EditorStore::makeSampleProject();
        project.name = "Maison " + std::to_string(i);
        project.updatedAt = Date{1e8 + i};
        files.push_back(encodeProjectFile(project));
    }
    return files;
}

std::string listReply(const std::vector<std::string>& files) {
    nlohmann::json reply = nlohmann::json::array();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string time = formatTimestamp(Date{8e8 - static_cast<double>(i)});
        reply.push_back({{"document",
                          {{"name", "projects/p/databases/(default)/documents/users/u1/projects/" + std::to_string(i)},
                           {"fields",
                            {{"name", {{"stringValue", "Maison"}}},
                             {"json", {{"stringValue", files[i]}}},
                             {"updatedAt", {{"timestampValue", time}}}}},
                           {"createTime", time},
                           {"updateTime", time}}},
                         {"readTime", time}});
    }
    return reply.dump();
}

void BM_DecodeProjectFiles(benchmark::State& state) {
    const auto files = projectFiles();
    for (auto _ : state) {
        for (const std::string& file : files) benchmark::DoNotOptimize(decodeJson<Project>(file));
    }
    state.SetItemsProcessed(state.iterations() * documents);
}
BENCHMARK(BM_DecodeProjectFiles)->Unit(benchmark::kMillisecond);

void BM_ReadListReply(benchmark::State& state) {
    const std::string reply = listReply(projectFiles());
    for (auto _ : state) {
        auto projects = readProjectListReply(reply);
        if (!projects || projects->size() != documents) state.SkipWithError("the reply did not read whole");
        benchmark::DoNotOptimize(projects);
    }
    state.SetItemsProcessed(state.iterations() * documents);
}
BENCHMARK(BM_ReadListReply)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrelo
