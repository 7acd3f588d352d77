#pragma once
// Share links and plan codes: the texts outside readers hand over and the links the program makes.

#include <optional>
#include <string>
#include <string_view>

class QUrl;

namespace tavrelo {

// The web site root (https, ending in "/") followed by "p/?id=", so never "//p/"; none for any other root.
std::optional<std::string> shareLinkPrefix(const std::optional<QUrl>& webSite);
// The prefix followed by the id, when that parses as a URL.
std::optional<std::string> shareLink(const std::string& prefix, const std::string& shareId);

// The first run of 16 characters of [a-f0-9] in the lowercased text, or none.
std::optional<std::string> extractSharedPlanCode(std::string_view text);

} // namespace tavrelo
