#pragma once
// A project file the store could not read (corrupt, empty, too large, unreadable, a folder in place of the
// file): the store opens something else and never writes over it, and the user is told once where it is kept.

#include <filesystem>
#include <string>

namespace tavrelo {

struct UnreadableProject {
    std::string name; // the project's own name when the file still gives it, else the file's name
    std::filesystem::path file;

    friend bool operator==(const UnreadableProject&, const UnreadableProject&) = default;
};

} // namespace tavrelo
