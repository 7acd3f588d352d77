#pragma once
// The read-only resource bundle shipped with the program: the folder "TavreloModel_TavreloModel.bundle".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavrelo::Bundle {

inline constexpr std::string_view folderName = "TavreloModel_TavreloModel.bundle";

// The bundle folder, found on first use and the same on every later use: beside the executable, then in
// ../share/tavrelo/ from it (the installed layout). When neither exists the program stops with the message
// "unable to find bundle named TavreloModel_TavreloModel".
const std::filesystem::path& module();

// Makes module() answer this folder, and no other, when it exists; only takes effect before the first use of
// module() (tests, tools).
void setOverride(std::filesystem::path folder);

// The file name.extension in the subfolder of the bundle, when it exists.
std::optional<std::filesystem::path> resource(std::string_view name, std::string_view extension,
                                              std::string_view subfolder);

// The whole content of a resource file; absent when it is missing, unreadable or larger than any resource.
std::optional<std::string> readResource(std::string_view name, std::string_view extension,
                                        std::string_view subfolder);

} // namespace tavrelo::Bundle
