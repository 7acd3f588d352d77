/*
 * The tests check the writer's queue with a gated write function, which holds the worker so that
 * the order of entries is predictable, and its effect on real files in a temporary folder. The
 * gate notes each write by file name and project name, so a test can tell which version was
 * written. The disk tests compare what is read back with the project last handed over.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <limits>
#include <mutex>

#include "core/AtomicFile.hpp"
#include "core/testing/TemporaryFolder.hpp"
#include "document/DocumentJson.hpp"
#include "geometry/SampleHouse.hpp"
#include "store/ProjectFileWriter.hpp"
#include "store/StorageLayout.hpp"

namespace tavrelo {
namespace {

namespace fs = std::filesystem;

// A write function that holds the writer thread on its first write until the test opens the gate, and notes
// every write it is asked for.
class GatedWrites {
public:
    ProjectFileWriter::WriteFile function() {
        // The note is made before the wait, so waitForFirstWrite() can return while the writer is
        // still held. Waiting releases the mutex, which lets the test thread call made() and
        // open() meanwhile. The gate is not closed again, so later writes pass straight through.
        return [this](const fs::path& target, std::string_view bytes) {
            std::unique_lock lock(mutex_);
            made_.push_back({target.filename().string(), decodeJson<Project>(bytes).name});
            started_.notify_all();
            opened_.wait(lock, [this] { return open_; });
        };
    }
    void waitForFirstWrite() {
        std::unique_lock lock(mutex_);
        started_.wait(lock, [this] { return !made_.empty(); });
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    std::vector<std::pair<std::string, std::string>> made() {
        std::lock_guard lock(mutex_);
        return made_;
    }

private:
    std::mutex mutex_;
    std::condition_variable started_;
    std::condition_variable opened_;
    bool open_ = false;
    std::vector<std::pair<std::string, std::string>> made_;
};

Project named(const std::string& name) {
    Project project = sampleHouse();
    project.name = name;
    return project;
}

TEST(ProjectFileWriter, OfTheWritesWaitingForOneFileOnlyTheNewestIsMadeInOrder) {
    // Declared before the writer and so destroyed after it: the worker thread uses the gate until
    // the writer's destructor has joined it.
    GatedWrites gate;
    ProjectFileWriter writer(gate.function());
    writer.write("/x/a.json", named("a1"));
    gate.waitForFirstWrite(); // a1 is being written; everything below waits behind it
    writer.write("/x/b.json", named("b1"));
    // a1 has left the queue, so a2 gets a new entry behind b1. b2 and a3 then replace b1 and a2
    // where they stand: b.json is written before a.json, and two writes are coalesced.
    writer.write("/x/a.json", named("a2"));
    writer.write("/x/b.json", named("b2"));
    writer.write("/x/a.json", named("a3"));
    gate.open();
    writer.waitUntilWritten();
    using Made = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(gate.made(), (Made{{"a.json", "a1"}, {"b.json", "b2"}, {"a.json", "a3"}}));
    EXPECT_EQ(writer.counts().written, 3);
    EXPECT_EQ(writer.counts().coalesced, 2);
}

class ProjectFileWriterOnDisk : public ::testing::Test {
protected:
    testing::TemporaryFolder temporary_{"writer"};
    const fs::path& folder_ = temporary_.path();
};

TEST_F(ProjectFileWriterOnDisk, AWaitSeesEveryWriteHandedOverAndTheDestructorFinishesThem) {
    Project project = sampleHouse();
    project.updatedAt = Date{789.25};
    {
        ProjectFileWriter writer;
        // How many of these writes are coalesced depends on timing, so only the final content is
        // checked.
        for (int i = 0; i < 20; ++i) {
            project.name = "v" + std::to_string(i);
            writer.write(projectFile(folder_, project.id), project);
        }
        writer.waitUntilWritten();
        EXPECT_EQ(readStoredProject(folder_, project.id), project);
        project.name = "last";
        // No wait follows: the end of the block destroys the writer, which must still write this
        // version.
        writer.write(projectFile(folder_, project.id), project);
    }
    EXPECT_EQ(readStoredProject(folder_, project.id), project);
    EXPECT_EQ(removeInterruptedWrites(folder_), 0);
}

TEST_F(ProjectFileWriterOnDisk, FailuresLeaveTheFileAsItWasAndAreOnlyCounted) {
    ProjectFileWriter writer;
    Project project = sampleHouse();
    writer.write(projectFile(folder_, project.id), project);
    // Without this wait the broken project could replace the good one in the queue, and no earlier
    // file would be there to compare.
    writer.waitUntilWritten();

    Project broken = project;
    broken.levels[0].ceilingHeight = std::numeric_limits<double>::infinity(); // cannot be encoded
    writer.write(projectFile(folder_, project.id), broken);
    writer.write(folder_ / "missing" / "x.json", project); // no such folder
    writer.waitUntilWritten();
    // One failure comes from encoding, before the write function is called, and one from the write
    // itself; both go into the same counter.
    EXPECT_EQ(writer.counts().failed, 2);
    EXPECT_EQ(readStoredProject(folder_, project.id), project);
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

} // namespace
} // namespace tavrelo
