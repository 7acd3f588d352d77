// A saving process killed at random moments never leaves a torn project file: the file always holds one whole
// version, the temporary files it leaves are never taken for projects and go at the next start, and corrupt
// files beside it are never touched.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "CrashVersions.hpp"
#include "core/AtomicFile.hpp"
#include "core/ReadFile.hpp"
#include "core/testing/TemporaryFolder.hpp"
#include "store/EditorStore.hpp"
#include "store/LaunchArgs.hpp"
#include "store/ManualClock.hpp"
#include "store/MemoryCloudStore.hpp"
#include "store/ProjectFiles.hpp"
#include "store/StorageLayout.hpp"
#include "store/Analytics.hpp"

extern char** environ;

namespace tavrelo {
namespace {

namespace fs = std::filesystem;

// The writer process, started with its output on a pipe; killed and reaped when the test is done with it.
class WriterProcess {
public:
    explicit WriterProcess(const fs::path& projects) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const std::string program = STORE_CRASH_WRITER;
        const std::string folder = projects.string();
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        output_ = pipeEnds[0];
    }
    ~WriterProcess() {
        kill();
        if (output_ >= 0) ::close(output_);
    }

    // True once the process said it wrote the file a first time.
    bool waitUntilReady() {
        std::string line;
        char c = 0;
        while (pid_ > 0 && ::read(output_, &c, 1) == 1 && c != '\n') line.push_back(c);
        return line == "ready";
    }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

std::vector<std::string> fileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(StoreCrash, AKilledSaveLeavesOneWholeVersionAndCorruptNeighboursUntouched) {
    const testing::TemporaryFolder temporary("crash");
    const fs::path& root = temporary.path();
    const fs::path projects = projectsFolder(root, guestSpace);
    fs::create_directories(projects);
    const Project versions[2] = {crashtest::version(0), crashtest::version(1)};
    const std::string target = projectFile(projects, versions[0].id).filename().string();
    const std::map<std::string, std::string> corrupt{
        {"7D3C2B1A-0000-4000-8000-000000000001.json", "{\"id\":\"7D3C2B1A-0000-4000-8000-000000000001\",\"na"},
        {"7D3C2B1A-0000-4000-8000-000000000002.json",
         R"({"id":"7D3C2B1A-0000-4000-8000-000000000002","name":"Vide","levels":[]})"},
        {"notes.json", "[1,2,3]"},
    };
    for (const auto& [name, bytes] : corrupt) std::ofstream(projects / name, std::ios::binary) << bytes;

    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> microseconds(0, 60000);
    int leftoversSeen = 0;
    for (int round = 0; round < 50; ++round) {
        {
            WriterProcess writer(projects);
            ASSERT_TRUE(writer.waitUntilReady()) << "round " << round;
            std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
            writer.kill();
        }
        const auto saved = readStoredProject(projects, versions[0].id);
        ASSERT_TRUE(saved) << "round " << round;
        EXPECT_TRUE(*saved == versions[0] || *saved == versions[1]) << "round " << round;

        int leftovers = 0;
        for (const auto& entry : fs::directory_iterator(projects)) leftovers += isInterruptedWrite(entry.path());
        leftoversSeen += leftovers;

        // The next start lists the project once, opens it, and clears what the cut-short save left.
        {
            ManualClock clock;
            MemoryDefaults defaults;
            FixedLocale locale;
            NoAnalytics analytics;
            ProjectFiles files(root, defaults);
            auto store = EditorStore::start({clock, defaults, locale, files, root}, LaunchArgs({"tavrelo3d"}),
                                            analytics);
            ASSERT_EQ(store->library().size(), 1u) << "round " << round;
            EXPECT_EQ(store->library()[0].id, versions[0].id);
            EXPECT_EQ(store->project(), *saved);
            std::vector<std::string> expected{target};
            for (const auto& [name, bytes] : corrupt) expected.push_back(name);
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(fileNames(projects), expected) << "round " << round;
            if (round % 10 == 0) { // edits and reloads leave the corrupt files alone too
                store->renameCurrentProject("Modifié " + std::to_string(round));
                store->reloadLibrary();
                EXPECT_EQ(store->library().size(), 1u);
            }
        }
        for (const auto& [name, bytes] : corrupt)
            EXPECT_EQ(readWholeFile(projects / name, 64 * mebibyte), bytes) << name;
    }
    RecordProperty("leftovers", leftoversSeen);
}

} // namespace
} // namespace tavrelo
