#pragma once
// A named, versioned list of catalogue items (the file format of every pack), and one entry of the online
// index of downloadable packs.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Hasher.hpp"
#include "catalog/CatalogItem.hpp"

namespace tavrelo {

struct CatalogPack {
    std::string id; // an installed pack is stored as "<id>.json"
    LocalizedNames names;
    std::int64_t version = 0; // a later publication has a higher number
    std::vector<CatalogItem> items;

    static bool isEqual(const CatalogPack& a, const CatalogPack& b) { return a == b; }

    friend bool operator==(const CatalogPack&, const CatalogPack&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, id, names, version, items); }
};

struct CatalogEntry {
    std::string id; // the id inside the pack file
    LocalizedNames names;
    std::int64_t version = 0;
    std::int64_t count = 0; // items in the pack
    std::int64_t bytes = 0; // size of the pack file
    std::string url;        // absolute, or relative to the index's own address

    // What the online library offers for this entry, given the installed packs.
    enum class State {
        available, // no pack with this id is installed: download
        upToDate,  // installed at this version or later: delete
        outdated,  // installed at a lower version: update
    };
    // The first installed pack with the entry's id decides.
    State state(const std::vector<CatalogPack>& installed) const;

    friend bool operator==(const CatalogEntry&, const CatalogEntry&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, id, names, version, count, bytes, url); }
};

} // namespace tavrelo
