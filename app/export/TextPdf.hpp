#pragma once
// A titled plain text laid out on A4 portrait pages (at most 20) with a footer line on each: the descriptive
// notice of a permit file. Set in Nimbus Sans, the metric twin of Helvetica.

#include <filesystem>
#include <optional>
#include <string>

namespace tavrelo::Export {

inline constexpr int textPDFMaximumPages = 20;

// Writes code + " - " + name + ".pdf" in the exports folder; its path, or none when no PDF could be written.
std::optional<std::filesystem::path> textPDF(const std::string& code, const std::string& name,
                                             const std::string& title, const std::string& text);

// The same into a file of the caller's.
std::optional<std::filesystem::path> textPDFAt(const std::filesystem::path& path, const std::string& code,
                                               const std::string& name, const std::string& title,
                                               const std::string& text);

} // namespace tavrelo::Export
