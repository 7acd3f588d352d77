// Saves two versions of one project file in turn, for ever, through the program's own project-file writer,
// until the crash test kills it. Prints "ready" once the file exists.
#include <cstdio>
#include <filesystem>

#include "CrashVersions.hpp"
#include "store/ProjectFileWriter.hpp"
#include "store/StorageLayout.hpp"

int main(int argc, char** argv) {
    using namespace tavrelo;
    if (argc != 2) return 2;
    const std::filesystem::path projects = argv[1];
    const Project versions[2] = {crashtest::version(0), crashtest::version(1)};
    const auto target = projectFile(projects, versions[0].id);
    ProjectFileWriter writer;
    writer.write(target, versions[0]);
    writer.waitUntilWritten();
    std::puts("ready");
    std::fflush(stdout);
    for (unsigned long turn = 1;; ++turn) {
        writer.write(target, versions[turn % 2]);
        writer.waitUntilWritten();
    }
}
