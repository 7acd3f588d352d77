#pragma once
// Reading a whole file.

#include <filesystem>
#include <optional>
#include <string>

namespace tavrelo {

// The bytes of the file; absent when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

} // namespace tavrelo
