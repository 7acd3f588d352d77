/*
 * Exercises whole-file writing, copying and the removal of leftovers on a real temporary folder.
 * Most tests follow one pattern: prepare files, run an operation that succeeds or must throw, then
 * compare both the contents and the complete list of names. The list is what reveals a forgotten
 * temporary file, since hidden names are included.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "core/AtomicFile.hpp"
#include "core/ReadFile.hpp"
#include "core/Uuid.hpp"
#include "core/testing/FileSizeLimit.hpp"
#include "core/testing/TemporaryFolder.hpp"

namespace tavrelo {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    // Sorted because a folder is listed in no fixed order; the expected lists below are therefore
    // written in byte order, with "." before letters.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder_)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    // Must stay declared before folder_, which refers to its path: members are initialised in the
    // order of their declaration.
    testing::TemporaryFolder temporary_{"atomic"};
    const fs::path& folder_ = temporary_.path();
};

TEST_F(AtomicFileTest, WritesAndReplacesWholeLeavingNothingBeside) {
    writeFileAtomically(folder_ / "a.json", "first, longer content");
    // Shorter than the first content, so any old bytes left at the end would show.
    writeFileAtomically(folder_ / "a.json", "second");
    EXPECT_EQ(readWholeFile(folder_ / "a.json", 64 * mebibyte), "second");
    // With no bytes the write loop does not run at all, yet an empty file must appear.
    writeFileAtomically(folder_ / "empty.json", "");
    EXPECT_EQ(readWholeFile(folder_ / "empty.json", 64 * mebibyte), "");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.json", "empty.json"}));
}

TEST_F(AtomicFileTest, AFailedWriteThrowsAndLeavesTheFolderAsItWas) {
    EXPECT_THROW(writeFileAtomically(folder_ / "missing" / "a.json", "x"), FileWriteError);
    // The folder has something in it, so a replacement would lose content, not just an empty
    // folder.
    fs::create_directories(folder_ / "taken.json" / "inside");
    EXPECT_THROW(writeFileAtomically(folder_ / "taken.json", "x"), FileWriteError); // a folder cannot be replaced
    EXPECT_EQ(names(), (std::vector<std::string>{"taken.json"}));
}

TEST_F(AtomicFileTest, CopiesInPlaceOfALinkWithoutWritingThroughIt) {
    writeFileAtomically(folder_ / "made.pdf", "new document");
    writeFileAtomically(folder_ / "elsewhere", "keep");
    fs::create_symlink(folder_ / "elsewhere", folder_ / "copy.pdf");
    copyFileAtomically(folder_ / "made.pdf", folder_ / "copy.pdf");
    // The link itself has been replaced by a regular file; the check on "elsewhere" below shows
    // that the bytes did not go through it.
    EXPECT_FALSE(fs::is_symlink(folder_ / "copy.pdf"));
    EXPECT_EQ(readWholeFile(folder_ / "copy.pdf", 64 * mebibyte), "new document");
    EXPECT_EQ(readWholeFile(folder_ / "elsewhere", 64 * mebibyte), "keep");

    // A name at the longest a file name can be still gets its temporary twin.
    const std::string longest = std::string(250, 'a') + ".pdf";
    // The name has 254 bytes. With 42 more the temporary name would pass 255, so its copy of the
    // name is cut to 213 bytes while the target keeps its full name.
    copyFileAtomically(folder_ / "made.pdf", folder_ / longest);
    EXPECT_EQ(readWholeFile(folder_ / longest, 64 * mebibyte), "new document");
    EXPECT_EQ(names(), (std::vector<std::string>{longest, "copy.pdf", "elsewhere", "made.pdf"}));
}

TEST_F(AtomicFileTest, ACopyThatFailsKeepsTheOldFileAndLeavesNothingBeside) {
    // Four times the copy's buffer of 64 KiB, so the copy needs several writes and can fail after
    // the first.
    const std::string large(256 * 1024, 'x');
    writeFileAtomically(folder_ / "large.mp4", large);
    writeFileAtomically(folder_ / "old.mp4", "old video");
    fs::create_directories(folder_ / "folder.mp4" / "inside");
    struct Case {
        const char* what;
        fs::path source;
        fs::path target;
        bool diskFillsUp;
    };
    const Case cases[] = {
        {"missing source", folder_ / "absent.mp4", folder_ / "old.mp4", false},
        {"source is a folder", folder_ / "folder.mp4", folder_ / "old.mp4", false},
        {"target is a folder", folder_ / "large.mp4", folder_ / "folder.mp4", false},
        {"disk fills up", folder_ / "large.mp4", folder_ / "old.mp4", true},
    };
    for (const Case& c : cases) {
        {
            // Lives only in this inner block, so the limit is gone before the checks below and
            // before the next case.
            std::optional<testing::FileSizeLimit> limit;
            // The limit equals one buffer: the first 64 KiB fit and the next write is refused,
            // which leaves a partly written temporary file to clean up.
            if (c.diskFillsUp) limit.emplace(64 * 1024);
            EXPECT_THROW(copyFileAtomically(c.source, c.target), FileWriteError) << c.what;
        }
        EXPECT_EQ(readWholeFile(folder_ / "old.mp4", 64 * mebibyte), "old video") << c.what;
        EXPECT_TRUE(fs::is_directory(folder_ / "folder.mp4" / "inside")) << c.what;
        // Checked after every case, so a leftover is reported against the case that made it.
        EXPECT_EQ(names(), (std::vector<std::string>{"folder.mp4", "large.mp4", "old.mp4"})) << c.what;
    }
    EXPECT_THROW(copyFileAtomically(folder_ / "large.mp4", folder_ / "missing" / "a.mp4"), FileWriteError);
}

TEST(AtomicFile, RecognisesOnlyItsOwnTemporaryNames) {
    const std::string id = "0F8FAD5B-D9CB-469F-A165-70867728950E";
    // The first name has an identifier in the target's own name as well, and only the last one
    // counts. The refused ones differ by one thing each, such as the case of the suffix or the
    // leading dot. In "..<uuid>.tmp" nothing stands between the two dots, which makes 42 bytes
    // where 43 are the least. With an identifier of 35 characters, the place where the dot is
    // expected holds the "n" of "json".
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

// Puts one true leftover among near misses: an ordinary file, a hidden .tmp file without an
// identifier, and a folder whose name has exactly the right form.
TEST_F(AtomicFileTest, RemovesTheLeftoversOfInterruptedWritesOnly) {
    const std::string leftover = ".a.json." + Uuid::random().toString() + ".tmp";
    for (const std::string& name : {leftover, std::string("a.json"), std::string(".note.tmp")})
        std::ofstream(folder_ / name) << "x";
    fs::create_directories(folder_ / ("." + std::string("b.json.") + Uuid::random().toString() + ".tmp"));
    EXPECT_EQ(removeInterruptedWrites(folder_), 1);
    const std::vector<std::string> left = names();
    // The two other files and the folder remain; the folder is kept because only regular files are
    // removed.
    EXPECT_EQ(left.size(), 3u);
    EXPECT_EQ(std::count(left.begin(), left.end(), leftover), 0);
    EXPECT_EQ(removeInterruptedWrites(folder_ / "missing"), 0);
}

} // namespace
} // namespace tavrelo
