#pragma once
// A store on the program's real storage in a fresh temporary root, with a manual clock, defaults in memory, a
// recording analytics and a cloud in memory. The root is removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/testing/TemporaryFolder.hpp"
#include "store/Analytics.hpp"
#include "store/EditorStore.hpp"
#include "store/LaunchArgs.hpp"
#include "store/ManualClock.hpp"
#include "store/MemoryCloudStore.hpp"
#include "store/ProjectFiles.hpp"
#include "store/StorageLayout.hpp"

namespace tavrelo::testing {

class StorageTest : public ::testing::Test {
protected:
    StorageTest() {
        Uuid::seedThreadGenerator(17);
        clock_.setNow(Date{1.5e9}); // later than any file written by the test run itself
    }
    ~StorageTest() override {
        store_.reset();
        files_.reset();
    }

    // Starts a store on the root with these launch arguments (after the program path).
    EditorStore& start(std::vector<std::string> arguments = {}) {
        return startWith(&cloud_, std::move(arguments));
    }
    // The same with no cloud client, as on a computer whose settings name no database.
    EditorStore& startWithoutCloud() { return startWith(nullptr, {}); }
    EditorStore& startWith(CloudProjectStore* cloud, std::vector<std::string> arguments) {
        stop();
        files_ = std::make_unique<ProjectFiles>(root_, defaults_);
        arguments.insert(arguments.begin(), "tavrelo3d");
        store_ = EditorStore::start({clock_, defaults_, locale_, *files_, root_},
                                    LaunchArgs(std::move(arguments)), analytics_, cloud);
        return *store_;
    }
    EditorStore& store() { return *store_; }
    // Lets the store go and waits for every write it handed over, so that the test may look at or clear the root.
    void stop() {
        store_.reset();
        if (files_) files_->waitUntilWritten();
    }

    std::filesystem::path projects(std::string_view space = guestSpace) const { return projectsFolder(root_, space); }
    void writeFile(const std::filesystem::path& path, const std::string& bytes) const {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Stores the project as a file of the guest space, as an earlier run would have.
    void storeProject(const Project& project) const {
        writeFile(projectFile(projects(), project.id), encodeProjectFile(project));
    }
    std::vector<std::string> projectFileNames(std::string_view space = guestSpace) const {
        if (files_) files_->waitUntilWritten();
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(projects(space), error))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> libraryNames() const {
        std::vector<std::string> names;
        for (const ProjectSummary& summary : store_->library()) names.push_back(summary.name);
        return names;
    }

    TemporaryFolder temporary_{"storage"};
    const std::filesystem::path& root_ = temporary_.path();
    ManualClock clock_;
    MemoryDefaults defaults_;
    FixedLocale locale_;
    RecordingAnalytics analytics_;
    MemoryCloudStore cloud_;
    std::unique_ptr<ProjectFiles> files_;
    std::unique_ptr<EditorStore> store_;
};

// A project of one storey with a name and a date.
inline Project datedProject(const std::string& name, double updatedAt) {
    Project project = Project::initWithOneLevel(name, "Rez-de-chaussée");
    project.updatedAt = Date{updatedAt};
    return project;
}

} // namespace tavrelo::testing
