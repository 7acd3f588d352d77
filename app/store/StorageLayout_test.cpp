/*
 * Runs the storage layout functions against real files: the choice of the root, the paths of each
 * space, the reading of project files and the move of one legacy "projet.json" into the projects
 * folder. Most tests write bytes below a temporary base folder, call one function, then check both
 * its answer and what is left on the disk. The migration tests matter most for a user's data: a
 * project may leave its old place only once it can be read back from the new one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/ReadFile.hpp"
#include "core/testing/TemporaryFolder.hpp"
#include "geometry/SampleHouse.hpp"
#include "store/StorageLayout.hpp"

namespace tavrelo {
namespace {

namespace fs = std::filesystem;

class StorageLayoutTest : public ::testing::Test {
protected:
    // Only "tmp" is made here; "data" stays absent, so that a test can tell whether choosing the
    // root created it.
    void SetUp() override { fs::create_directories(base_ / "tmp"); }
    // Parent folders come first because an ofstream creates none. The unnamed stream closes at the
    // end of its statement, so the bytes can be read back as soon as this returns.
    static void writeFile(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    testing::TemporaryFolder temporary_{"layout"};
    // Members are initialised in the order they are declared, so temporary_ must stay above this
    // line, which calls path() on it.
    const fs::path& base_ = temporary_.path();
};

TEST_F(StorageLayoutTest, TheRootIsTheProgramsDataFolderElseTheTemporaryFolder) {
    const StorageFolders folders{base_ / "data", base_ / "tmp"};
    EXPECT_EQ(chooseStorageRoot(folders, false), base_ / "data" / "tavrelo3d");
    EXPECT_TRUE(fs::is_directory(base_ / "data" / "tavrelo3d"));

    EXPECT_EQ(chooseStorageRoot({std::nullopt, base_ / "tmp"}, false), base_ / "tmp");
    // A plain file given as the data folder cannot hold a subfolder, so the choice falls back to
    // the temporary one.
    writeFile(base_ / "file", "not a folder");
    EXPECT_EQ(chooseStorageRoot({base_ / "file", base_ / "tmp"}, false), base_ / "tmp");
}

TEST_F(StorageLayoutTest, ResetTakesANewTrialFolderEachTimeAndCreatesNothing) {
    const StorageFolders folders{base_ / "data", base_ / "tmp"};
    const fs::path first = chooseStorageRoot(folders, true);
    const fs::path second = chooseStorageRoot(folders, true);
    EXPECT_NE(first, second);
    for (const fs::path& root : {first, second}) {
        EXPECT_EQ(root.parent_path(), base_ / "tmp");
        const std::string name = root.filename().string();
        ASSERT_TRUE(name.starts_with("essai-"));
        // "essai-" is six characters long, so the id starts at index 6.
        const auto id = Uuid::parse(name.substr(6));
        ASSERT_TRUE(id);
        EXPECT_EQ(id->toString(), name.substr(6)); // canonical uppercase
        EXPECT_FALSE(fs::exists(root));
    }
    EXPECT_FALSE(fs::exists(base_ / "data"));
}

TEST(StorageLayout, SpacesAndTheirRememberedProjectKeys) {
    const fs::path root = "/r";
    EXPECT_EQ(projectsFolder(root, guestSpace), "/r/projets");
    EXPECT_EQ(plansFolder(root, guestSpace), "/r/plans");
    EXPECT_EQ(openProjectKey(guestSpace), "projetOuvert");
    EXPECT_EQ(projectsFolder(root, "u1"), "/r/comptes/u1/projets");
    EXPECT_EQ(plansFolder(root, "u1"), "/r/comptes/u1/plans");
    EXPECT_EQ(openProjectKey("u1"), "projetOuvert-u1");
    EXPECT_EQ(packsFolder(root), "/r/packs");
    // Each of these names gives the root itself; joined as they are, names such as "../x" would
    // lead out of the folder of their space.
    for (const char* unsafe : {"..", "../x", "a/b", "", ".hidden", "-x"})
        EXPECT_EQ(spaceFolder(root, unsafe), root);
    // The id is given in lower case but the file name has it in upper case: on a case-sensitive
    // file system the two spellings would be two files.
    const Uuid id = *Uuid::parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(projectFile("/r/projets", id), "/r/projets/0F8FAD5B-D9CB-469F-A165-70867728950E.json");
}

TEST_F(StorageLayoutTest, OnlyWholeDecodableProjectsWithALevelAreRead) {
    Project valid = sampleHouse();
    valid.updatedAt = Date{1234.5};
    Project levelless = valid;
    levelless.levels.clear();
    const std::string validText = encodeProjectFile(valid);
    // Each text is paired with whether it must be read. Half of a valid text is cut JSON, while
    // the pack is whole JSON that is no project.
    const std::vector<std::pair<std::string, bool>> files{
        {validText, true},
        {validText.substr(0, validText.size() / 2), false},
        {"{broken", false},
        {encodeProjectFile(levelless), false},
        {R"({"id":"pack","names":{},"version":1,"items":[]})", false},
        {"", false},
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path file = base_ / ("f" + std::to_string(i) + ".json");
        writeFile(file, files[i].first);
        EXPECT_EQ(readProjectFile(file).has_value(), files[i].second) << i;
    }
    EXPECT_EQ(readProjectFile(base_ / "missing.json"), std::nullopt);
    writeFile(projectFile(base_ / "projets", valid.id), validText);
    // Compares the whole project, so the half second in its date must survive the round trip too.
    EXPECT_EQ(readStoredProject(base_ / "projets", valid.id), valid);
    EXPECT_EQ(validText.find('\n'), std::string::npos); // compact
    EXPECT_NE(validText.find("\"updatedAt\":1234.5"), std::string::npos);
}

TEST_F(StorageLayoutTest, ALegacyProjectIsCopiedUnderItsIdBeforeItsFileGoes) {
    const Project legacy = sampleHouse();
    writeFile(base_ / "projet.json", encodeProjectFile(legacy));
    // The target folder has to exist beforehand; with a missing one nothing moves.
    fs::create_directories(base_ / "projets");
    EXPECT_EQ(migrateLegacyProject(base_, base_ / "projets"), legacy);
    EXPECT_FALSE(fs::exists(base_ / "projet.json"));
    EXPECT_EQ(readStoredProject(base_ / "projets", legacy.id), legacy);
}

// A legacy file whose removal failed at an earlier start must not put its old copy back over the project
// edited since: the stored copy that is at least as new stays, and nothing is moved again.
TEST_F(StorageLayoutTest, AStaleLegacyFileNeverReplacesTheNewerStoredProject) {
    Project legacy = sampleHouse();
    legacy.updatedAt = Date{1000};
    Project edited = legacy;
    edited.name = "Maison agrandie";
    edited.updatedAt = Date{2000};
    const std::string legacyBytes = encodeProjectFile(legacy);
    writeFile(base_ / "projet.json", legacyBytes);
    writeFile(base_ / "projets" / (legacy.id.toString() + ".json"), encodeProjectFile(edited));

    // 1000 is older than the stored 2000, so nothing is returned and both files keep their
    // content.
    EXPECT_EQ(migrateLegacyProject(base_, base_ / "projets"), std::nullopt);
    EXPECT_EQ(readStoredProject(base_ / "projets", legacy.id), edited);
    EXPECT_EQ(readWholeFile(base_ / "projet.json", 64 * mebibyte), legacyBytes);

    // A legacy copy newer than the stored one still moves.
    legacy.updatedAt = Date{3000};
    writeFile(base_ / "projet.json", encodeProjectFile(legacy));
    // 3000 is later than the stored 2000, so this time the legacy copy replaces the edited one,
    // its name included.
    EXPECT_EQ(migrateLegacyProject(base_, base_ / "projets"), legacy);
    EXPECT_EQ(readStoredProject(base_ / "projets", legacy.id), legacy);
    EXPECT_FALSE(fs::exists(base_ / "projet.json"));

    // A stored file of that id that cannot be read is kept as it is, and so is the legacy file.
    writeFile(base_ / "projet.json", encodeProjectFile(legacy));
    const fs::path stored = base_ / "projets" / (legacy.id.toString() + ".json");
    // JSON cut after the key gives no date to compare with, so the newer legacy copy must not win
    // by default.
    writeFile(stored, "{\"id\":");
    EXPECT_EQ(migrateLegacyProject(base_, base_ / "projets"), std::nullopt);
    EXPECT_EQ(readWholeFile(stored, mebibyte), "{\"id\":");
    EXPECT_TRUE(fs::exists(base_ / "projet.json"));
}

TEST_F(StorageLayoutTest, ALegacyFileThatCannotMoveStaysByteForByte) {
    Project levelless = sampleHouse();
    levelless.levels.clear();
    // One text is no JSON at all; the other decodes but has no level.
    const std::vector<std::string> cases{"{not json", encodeProjectFile(levelless)};
    fs::create_directories(base_ / "projets");
    for (const std::string& bytes : cases) {
        writeFile(base_ / "projet.json", bytes);
        EXPECT_EQ(migrateLegacyProject(base_, base_ / "projets"), std::nullopt);
        EXPECT_EQ(readWholeFile(base_ / "projet.json", 64 * mebibyte), bytes);
    }
    // Looked at after both cases: a refused move must not leave even a partial file in the target.
    EXPECT_TRUE(fs::is_empty(base_ / "projets"));

    // No folder to copy into: the project stays where it is.
    const std::string valid = encodeProjectFile(sampleHouse());
    writeFile(base_ / "projet.json", valid);
    EXPECT_EQ(migrateLegacyProject(base_, base_ / "nowhere"), std::nullopt);
    EXPECT_EQ(readWholeFile(base_ / "projet.json", 64 * mebibyte), valid);
    // "empty" was never created, so there is no legacy file to find, and that is no error.
    EXPECT_EQ(migrateLegacyProject(base_ / "empty", base_ / "projets"), std::nullopt);
}

} // namespace
} // namespace tavrelo
