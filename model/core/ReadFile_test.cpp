/*
 * Runs readFile and readWholeFile over one table of real files in a temporary folder: sizes around
 * the bound, an empty file, a huge one, a folder and an absent path. Both functions must agree on
 * the bytes of each case.
 */
#include "core/ReadFile.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "core/testing/TemporaryFolder.hpp"

namespace tavrelo {
namespace {

namespace fs = std::filesystem;

TEST(ReadFile, GivesTheBytesUpToTheBoundAndSaysWhyNotOtherwise) {
    const testing::TemporaryFolder folder("read");
    const auto write = [&](const std::string& name, const std::string& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before its path is returned.
        std::ofstream(folder.path() / name, std::ios::binary) << bytes;
        return folder.path() / name;
    };
    // A gibibyte that takes no room on the disk: were it read, the test would take seconds and as much
    // memory.
    const fs::path huge = write("huge.json", "");
    fs::resize_file(huge, std::uintmax_t{1} << 30);
    fs::create_directory(folder.path() / "folder.json");

    struct Case {
        const char* what;
        fs::path path;
        std::uintmax_t limit;
        std::optional<std::string> bytes;
        FileReadFailure failure;
    };
    // The empty braces in the failure column are a filler: that column is compared only when no
    // bytes are expected.
    const Case cases[] = {
        {"within the bound", write("a.json", "abc"), 4, "abc", {}},
        {"exactly the bound", write("b.json", "abcd"), 4, "abcd", {}},
        {"one byte over", write("c.json", "abcde"), 4, std::nullopt, FileReadFailure::tooLarge},
        {"empty", write("d.json", ""), 4, "", {}},
        {"a gibibyte, never read", huge, 64 * mebibyte, std::nullopt, FileReadFailure::tooLarge},
        {"a folder in place of the file", folder.path() / "folder.json", 4, std::nullopt,
         FileReadFailure::notAFile},
        {"nothing there", folder.path() / "absent.json", 4, std::nullopt, FileReadFailure::missing},
    };
    for (const Case& c : cases) {
        const FileRead read = readFile(c.path, c.limit);
        EXPECT_EQ(read.bytes, c.bytes) << c.what;
        if (!c.bytes) {
            EXPECT_EQ(read.failure, c.failure) << c.what;
        }
        // The short form must give the same bytes, and nothing for each kind of failure.
        EXPECT_EQ(readWholeFile(c.path, c.limit), c.bytes) << c.what;
    }
}

} // namespace
} // namespace tavrelo
