#pragma once
// Lookup by id in the built-in tables: the first entry whose id is exactly the one asked for.

#include <optional>
#include <string>
#include <vector>

namespace tavrelo {

template <class Entry>
std::optional<Entry> findById(const std::vector<Entry>& table, const std::optional<std::string>& id) {
    if (!id) return std::nullopt;
    for (const Entry& entry : table) {
        if (entry.id == *id) return entry;
    }
    return std::nullopt;
}

} // namespace tavrelo
