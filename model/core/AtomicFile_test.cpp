#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/AtomicFile.hpp"
#include "core/ReadFile.hpp"
#include "core/Uuid.hpp"
#include "core/testing/TemporaryFolder.hpp"

namespace tavrelo {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder_)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    testing::TemporaryFolder temporary_{"atomic"};
    const fs::path& folder_ = temporary_.path();
};

TEST_F(AtomicFileTest, WritesAndReplacesWholeLeavingNothingBeside) {
    writeFileAtomically(folder_ / "a.json", "first, longer content");
    writeFileAtomically(folder_ / "a.json", "second");
    EXPECT_EQ(readWholeFile(folder_ / "a.json", 64 * mebibyte), "second");
    writeFileAtomically(folder_ / "empty.json", "");
    EXPECT_EQ(readWholeFile(folder_ / "empty.json", 64 * mebibyte), "");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.json", "empty.json"}));
}

TEST_F(AtomicFileTest, AFailedWriteThrowsAndLeavesTheFolderAsItWas) {
    EXPECT_THROW(writeFileAtomically(folder_ / "missing" / "a.json", "x"), FileWriteError);
    fs::create_directories(folder_ / "taken.json" / "inside");
    EXPECT_THROW(writeFileAtomically(folder_ / "taken.json", "x"), FileWriteError); // a folder cannot be replaced
    EXPECT_EQ(names(), (std::vector<std::string>{"taken.json"}));
}

TEST(AtomicFile, RecognisesOnlyItsOwnTemporaryNames) {
    const std::string id = "0F8FAD5B-D9CB-469F-A165-70867728950E";
    const std::vector<std::pair<std::string, bool>> cases{
        {"." + id + ".json." + id + ".tmp", true},
        {".a.json." + id + ".tmp", true},
        {".a.json." + id + ".TMP", false},
        {"a.json." + id + ".tmp", false},
        {".." + id + ".tmp", false},
        {".a.json.0F8FAD5B-D9CB-469F-A165-70867728950.tmp", false},
        {".a.json.tmp", false},
        {id + ".json", false},
        {".hidden.json", false},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(isInterruptedWrite(name), expected) << name;
}

TEST_F(AtomicFileTest, RemovesTheLeftoversOfInterruptedWritesOnly) {
    const std::string leftover = ".a.json." + Uuid::random().toString() + ".tmp";
    for (const std::string& name : {leftover, std::string("a.json"), std::string(".note.tmp")})
        std::ofstream(folder_ / name) << "x";
    fs::create_directories(folder_ / ("." + std::string("b.json.") + Uuid::random().toString() + ".tmp"));
    EXPECT_EQ(removeInterruptedWrites(folder_), 1);
    const std::vector<std::string> left = names();
    EXPECT_EQ(left.size(), 3u);
    EXPECT_EQ(std::count(left.begin(), left.end(), leftover), 0);
    EXPECT_EQ(removeInterruptedWrites(folder_ / "missing"), 0);
}

} // namespace
} // namespace tavrelo
