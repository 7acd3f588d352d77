/*
 * Runs the import, load and delete functions of the pack folder against real files in a temporary
 * directory. Packs get there in two ways: through importPack, which names the file after the id,
 * or through writeFile, which puts any bytes under any name. The tests then compare the complete
 * list of files under the root, so that a stray or left-over file fails them as surely as a
 * missing one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "catalog/PackFolder.hpp"
#include "catalog/CatalogJson.hpp"
#include "core/ReadFile.hpp"

namespace tavrelo {
namespace {

namespace fs = std::filesystem;

// The id is pasted into the JSON without escaping, so a test can pass a JSON escape sequence and
// have the decoder turn it into the real character. The version lets two packs with one id be told
// apart.
std::string packWithId(const std::string& id, int version = 1) {
    return R"({"id":")" + id + R"(","names":{"fr":"Pack"},"version":)" + std::to_string(version) +
           R"(,"items":[{"id":"stool","names":{},"category":"repas","width":0.4,"depth":0.4,"height":0.7,)"
           R"("elevation":0,"parts":[]}]})";
}

// A fresh root with the folder "packs" inside it (not yet created), removed afterwards.
class PackFolderTest : public testing::Test {
protected:
    // The random name keeps test runs going on at the same time out of each other's files.
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("tavrelo-packs-" + Uuid::random().toString());
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path packs() const { return root_ / "packs"; }

    // Goes around importPack on purpose: this is how a test gets a file whose name differs from
    // its pack id, or whose content is no pack.
    void writeFile(const fs::path& path, const std::string& bytes) const {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Every file under the root, as paths relative to it.
    std::vector<std::string> filesUnderRoot() const {
        std::vector<std::string> names;
        // Folders are listed too, hence the bare "packs" in the expected lists. The iteration
        // order is unspecified, so the names are sorted before they are compared.
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            names.push_back(fs::relative(entry.path(), root_).string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
};

TEST_F(PackFolderTest, ImportStoresTheBytesUnchangedUnderTheId) {
    // The trailing blanks are not part of the JSON value. They would be lost if the pack were
    // encoded again instead of stored byte for byte.
    const std::string bytes = packWithId("bistro") + "\n  ";
    const CatalogPack pack = importPack(packs(), bytes);
    EXPECT_EQ(pack.id, "bistro");
    EXPECT_EQ(filesUnderRoot(), (std::vector<std::string>{"packs", "packs/bistro.json"}));
    EXPECT_EQ(readWholeFile(packs() / "bistro.json", 64 * mebibyte), bytes);

    // The same id leads to the same file name, so both a repeated import and a newer version
    // replace the file rather than add one.
    importPack(packs(), packWithId("bistro"));
    importPack(packs(), packWithId("bistro", 2));
    EXPECT_EQ(filesUnderRoot(), (std::vector<std::string>{"packs", "packs/bistro.json"}));
    EXPECT_EQ(readWholeFile(packs() / "bistro.json", 64 * mebibyte), packWithId("bistro", 2));
}

TEST_F(PackFolderTest, ImportRefusesBadPacksAndUnsafeIdsWithoutWriting) {
    // A pack already in place shows that a refused import leaves the folder as it was, not merely
    // empty.
    importPack(packs(), packWithId("kept"));
    const auto before = filesUnderRoot();
    EXPECT_THROW(importPack(packs(), "{\"id\":\"x\"}"), DecodeError);
    EXPECT_THROW(importPack(packs(), "not json"), DecodeError);
    // These are well-formed packs, so decoding succeeds and the id check is what refuses them. The
    // last one reaches the decoder as the JSON escape for an accented e, which is outside the
    // permitted characters.
    for (const char* id : {"", ".", "..", "../escape", "a/b", "/tmp/abs", "sub/../x", ".hidden", "a b",
                           "-dash", "caf\\u00e9"}) {
        EXPECT_THROW(importPack(packs(), packWithId(id)), PackImportError) << id;
    }
    // One leading character plus at most 127 more makes 128 the longest id, so 129 is the first
    // length refused.
    EXPECT_THROW(importPack(packs(), packWithId(std::string(129, 'a'))), PackImportError);
    // Larger than a pack is ever read back: still a pack, refused.
    std::string huge = packWithId("huge");
    // Blanks after the JSON keep the text a pack while making it one byte too long, so size alone
    // is the reason for the refusal.
    huge.resize(largestPackFile + 1, ' ');
    EXPECT_THROW(importPack(packs(), huge), PackImportError);
    EXPECT_EQ(filesUnderRoot(), before);
    EXPECT_EQ(readWholeFile(packs() / "kept.json", 64 * mebibyte), packWithId("kept"));
}

TEST_F(PackFolderTest, ImportThatCannotWriteSaysSoAndKeepsTheOldFile) {
    // Two obstacles at different steps: here creating the folder fails, and further down a
    // directory already holds the final name, so the file cannot be put in place. The closing list
    // also shows that no temporary file stays behind.
    writeFile(root_ / "blocked", "a file where the folder should be");
    EXPECT_THROW(importPack(root_ / "blocked", packWithId("bistro")), PackImportError);
    fs::create_directories(packs() / "bistro.json"); // a folder in the way of the file
    EXPECT_THROW(importPack(packs(), packWithId("bistro")), PackImportError);
    EXPECT_EQ(filesUnderRoot(), (std::vector<std::string>{"blocked", "packs", "packs/bistro.json"}));
}

TEST_F(PackFolderTest, LoadingSkipsWhatIsNotAPackAndSortsById) {
    EXPECT_TRUE(loadPacks(packs()).empty()); // no folder yet
    writeFile(packs() / "zeta.json", packWithId("zeta"));
    writeFile(packs() / "alpha.json", packWithId("alpha"));
    writeFile(packs() / "Beta.json", packWithId("Beta"));
    writeFile(packs() / "shouting.JSON", packWithId("shouting"));
    writeFile(packs() / "notes.txt", packWithId("notes"));
    // Dropping ten characters cuts off {"id":"bro and leaves text starting with ken", which is not
    // JSON.
    writeFile(packs() / "broken.json", packWithId("broken").substr(10));
    // Valid JSON, but without the list of items.
    writeFile(packs() / "partial.json", R"({"id":"partial","names":{},"version":1})");
    // A second file with the id alpha; version 7 marks it in the check at the end.
    writeFile(packs() / "renamed.json", packWithId("alpha", 7));
    fs::create_directories(packs() / "folder.json");
    // A pack followed by blanks past the bound: still a pack, refused unread.
    std::string huge = packWithId("huge");
    huge.resize(largestPackFile + 1, ' ');
    writeFile(packs() / "huge.json", huge);

    const auto loaded = loadPacks(packs());
    std::vector<std::string> order;
    for (const auto& entry : loaded)
        order.push_back(entry.pack.id + " " + entry.fileName);
    // Ids compare by byte value, so the capital B comes before the small a. The two alpha files
    // are ordered by whether the name matches the id, which puts alpha.json first and version 7 at
    // index 2.
    EXPECT_EQ(order, (std::vector<std::string>{"Beta Beta.json", "alpha alpha.json", "alpha renamed.json",
                                               "zeta zeta.json"}));
    EXPECT_EQ(packsOf(loaded).at(2).version, 7);
}

TEST_F(PackFolderTest, AnImportedUpdateComesBeforeACopyUnderAnotherName) {
    // By file name alone "an old download.json" would sort before "bistro.json", and version 1
    // would win. The test fails if the name-matches-id step is taken out of the sort.
    writeFile(packs() / "an old download.json", packWithId("bistro", 1));
    importPack(packs(), packWithId("bistro", 2));
    const auto loaded = loadPacks(packs());
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].fileName, "bistro.json");
    // Both versions are in the list given to state(), so the result depends on the imported one
    // being first.
    const CatalogEntry entry{"bistro", {}, 2, 1, 100, "bistro.json"};
    EXPECT_EQ(entry.state(packsOf(loaded)), CatalogEntry::State::upToDate);
}

TEST_F(PackFolderTest, DeletingRemovesTheFileThePackCameFrom) {
    // The file name has nothing to do with the id, so deleting "<id>.json" instead of the recorded
    // name would fail here.
    writeFile(packs() / "download (1).json", packWithId("bistro"));
    writeFile(packs() / "other.json", packWithId("other"));
    auto loaded = loadPacks(packs());
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].pack.id, "bistro");
    EXPECT_TRUE(deletePack(packs(), loaded[0]));
    EXPECT_EQ(filesUnderRoot(), (std::vector<std::string>{"packs", "packs/other.json"}));
    // The loaded list is a snapshot and still holds the entry; removing a file that no longer
    // exists gives false, not an exception.
    EXPECT_FALSE(deletePack(packs(), loaded[0])); // already gone

    writeFile(root_ / "outside.json", packWithId("outside"));
    // Each name is refused before the disk is touched. Joined to the folder, the first would reach
    // a file that exists, which the last check finds still there.
    for (const char* name : {"../outside.json", "..", ".", ""}) {
        EXPECT_FALSE(deletePack(packs(), {loaded[1].pack, name})) << name;
    }
    EXPECT_TRUE(fs::exists(root_ / "outside.json"));
}

} // namespace
} // namespace tavrelo
