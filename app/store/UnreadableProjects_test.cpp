// Project files that cannot be read, as a user may receive them: the store opens something else, never writes
// over them, and names each of them once with the place where it is kept.
#include "store/testing/StorageFixture.hpp"

#include <gmock/gmock.h>

#include "core/ReadFile.hpp"

namespace tavrelo::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A project with many pieces of furniture, and the hostile files beside it in one folder.
struct HostileFiles {
    fs::path manyPieces, large, folder, empty, corrupt, levelless, missing;
    Project furnished;
};

class UnreadableProjects : public StorageTest {
protected:
    HostileFiles writeHostileFiles(const fs::path& folder) const;
};

HostileFiles UnreadableProjects::writeHostileFiles(const fs::path& folder) const {
    HostileFiles files;
    files.furnished = datedProject("Meublé", 10);
    Level& level = files.furnished.levels.front();
    for (int i = 0; i < 20000; ++i)
        level.furniture.push_back(
            Furniture::init(Uuid::random(), "chair", {i * 0.01, 1}, 0, 0.45, 0.5, 0.9, 0));
    files.manyPieces = folder / (files.furnished.id.toString() + ".json");
    writeFile(files.manyPieces, encodeProjectFile(files.furnished));
    // Past the bound without taking room on the disk; reading it would cost a gibibyte.
    files.large = folder / (Uuid::random().toString() + ".json");
    writeFile(files.large, encodeProjectFile(datedProject("Trop grand", 20)));
    fs::resize_file(files.large, std::uintmax_t{1} << 30);
    files.folder = folder / (Uuid::random().toString() + ".json");
    fs::create_directories(files.folder);
    files.empty = folder / (Uuid::random().toString() + ".json");
    writeFile(files.empty, "");
    files.corrupt = folder / (Uuid::random().toString() + ".json");
    writeFile(files.corrupt, encodeProjectFile(datedProject("Coupé", 30)).substr(0, 40));
    Project levelless = datedProject("Sans niveau", 40);
    levelless.levels.clear();
    files.levelless = folder / (levelless.id.toString() + ".json");
    writeFile(files.levelless, encodeProjectFile(levelless));
    files.missing = folder / (Uuid::random().toString() + ".json");
    return files;
}

std::string nameOf(const fs::path& file) {
    return file.filename().string();
}

TEST_F(UnreadableProjects, EachHostileFileOpensOrIsNamedWithWhereItIsKept) {
    const HostileFiles files = writeHostileFiles(root_ / "reçus");
    struct Case {
        const char* what;
        fs::path file;
        bool opens;
        std::string named; // what the notice calls it; empty: nothing is said
    };
    const Case cases[] = {
        {"many pieces", files.manyPieces, true, ""},
        {"a large file", files.large, false, nameOf(files.large)},
        {"a folder in place of the file", files.folder, false, nameOf(files.folder)},
        {"an empty file", files.empty, false, nameOf(files.empty)},
        {"a corrupt file", files.corrupt, false, nameOf(files.corrupt)},
        {"a project without a level", files.levelless, false, "Sans niveau"},
        {"no file at all", files.missing, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto sizeBefore = fs::is_regular_file(c.file) ? fs::file_size(c.file) : 0;
        EditorStore& store = start({"-reset", "-openProject", c.file.string()});
        if (c.opens) {
            EXPECT_EQ(store.project(), files.furnished);
        } else {
            EXPECT_EQ(store.project().name, "Maison de plain-pied"); // the sample stays open
        }
        if (c.named.empty()) {
            EXPECT_THAT(store.unreadableProjects(), IsEmpty());
        } else {
            EXPECT_THAT(store.unreadableProjects(), ElementsAre(UnreadableProject{c.named, c.file}));
        }
        stop();
        if (fs::is_regular_file(c.file)) {
            EXPECT_EQ(fs::file_size(c.file), sizeBefore); // never written over
        }
    }
}

TEST_F(UnreadableProjects, TheLibraryNamesEachUnreadableFileOnceAndNeverWritesOverIt) {
    const HostileFiles files = writeHostileFiles(projects());
    const std::string corruptBytes = *readWholeFile(files.corrupt, mebibyte);
    // The remembered project is the folder: the start falls back to the newest project, with the library.
    defaults_.setData("projetOuvert", files.folder.stem().string());
    EditorStore& store = start();
    EXPECT_EQ(store.project(), files.furnished);
    EXPECT_TRUE(store.showsLibrary());
    EXPECT_THAT(libraryNames(), ElementsAre("Meublé"));
    std::vector<std::string> named;
    for (const UnreadableProject& unreadable : store.unreadableProjects()) {
        EXPECT_EQ(unreadable.file.parent_path(), projects());
        named.push_back(unreadable.name);
    }
    EXPECT_THAT(named,
                ::testing::UnorderedElementsAre(nameOf(files.large), nameOf(files.folder),
                                                nameOf(files.empty), nameOf(files.corrupt), "Sans niveau"));

    // Said once: later listings add nothing, once the shell has told them.
    store.clearUnreadableProjects();
    store.reloadLibrary();
    store.newProject(ProjectStart::blank(), "Nouvelle");
    store.openProjectFile(Uuid::parse(files.corrupt.stem().string()).value());
    EXPECT_THAT(store.unreadableProjects(), IsEmpty());
    EXPECT_EQ(store.project().name, "Nouvelle");

    stop();
    EXPECT_EQ(readWholeFile(files.corrupt, mebibyte), corruptBytes);
    EXPECT_EQ(fs::file_size(files.large), std::uintmax_t{1} << 30);
    EXPECT_TRUE(fs::is_directory(files.folder));
}

} // namespace
} // namespace tavrelo::testing
