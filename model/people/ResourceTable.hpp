#pragma once
// Reading the people resources: one JSON object of named entries, each checked before it is kept.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/Bundle.hpp"
#include "core/JsonRead.hpp"

namespace tavrelo {

// The entries of the text, keyed by name. Text that is not such an object, or any entry that does not follow
// the format, yields an empty table: no part of a malformed file is used. Entries that read but fail `keep`
// (values out of range, indices outside their lists) are left out and the others stay.
template <class T, class Keep> std::map<std::string, T> readResourceTable(std::string_view text, Keep keep) {
    std::map<std::string, T> table;
    try {
        const Json json = parseJsonText(text);
        expectObject(json);
        readJson(json, table);
    } catch (const DecodeError&) {
        return {};
    }
    std::erase_if(table, [&](const auto& entry) { return !keep(entry.first, entry.second); });
    return table;
}

// The text of a JSON resource in the bundle's "Catalogue" folder; absent when missing or unreadable.
inline std::optional<std::string> catalogueResource(std::string_view name) {
    return Bundle::readResource(name, "json", "Catalogue");
}

} // namespace tavrelo
