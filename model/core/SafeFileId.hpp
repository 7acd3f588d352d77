#pragma once
// Ids from outside input that become part of a file name.

#include <string_view>

namespace tavrelo {

// True when the id can name a file inside a folder and nothing else: [A-Za-z0-9][A-Za-z0-9._-]{0,127}.
// So no separator, no "." or "..", no leading dot or dash, no blank and no control character.
constexpr bool isSafeFileId(std::string_view id) {
    constexpr auto isAlnum = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    };
    if (id.empty() || id.size() > 128 || !isAlnum(id.front())) return false;
    for (const char c : id) {
        if (!isAlnum(c) && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
}

} // namespace tavrelo
