/*
 * Converts packs and online index entries to and from JSON, and tells how an index entry stands
 * against the installed packs. The readers ask for each key with readRequired and give no fallback
 * value, and the writers put out the same keys in the same order, so what is written can be read
 * back.
 */
#include "catalog/CatalogPack.hpp"

#include "catalog/CatalogJson.hpp"

namespace tavrelo {

CatalogEntry::State CatalogEntry::state(const std::vector<CatalogPack>& installed) const {
    // The search ends at the first equal id, whatever its version. For an entry at version 3, an
    // installed 3 or 5 gives upToDate and an installed 2 gives outdated.
    for (const CatalogPack& pack : installed) {
        if (pack.id == id) return pack.version >= version ? State::upToDate : State::outdated;
    }
    return State::available;
}

// Members are filled one by one, so an exception partway leaves value partly changed.
void from_json(const Json& json, CatalogPack& value) {
    expectObject(json);
    readRequired(json, "id", value.id);
    readRequired(json, "names", value.names);
    readRequired(json, "version", value.version);
    readRequired(json, "items", value.items);
}

void writeJson(JsonWriter& writer, const CatalogPack& value) {
    writer.beginObject();
    writer.field("id", value.id);
    writer.field("names", value.names);
    writer.field("version", value.version);
    writer.field("items", value.items);
    writer.endObject();
}

void from_json(const Json& json, CatalogEntry& value) {
    expectObject(json);
    readRequired(json, "id", value.id);
    readRequired(json, "names", value.names);
    readRequired(json, "version", value.version);
    readRequired(json, "count", value.count);
    readRequired(json, "bytes", value.bytes);
    readRequired(json, "url", value.url);
}

void writeJson(JsonWriter& writer, const CatalogEntry& value) {
    writer.beginObject();
    writer.field("id", value.id);
    writer.field("names", value.names);
    writer.field("version", value.version);
    writer.field("count", value.count);
    writer.field("bytes", value.bytes);
    writer.field("url", value.url);
    writer.endObject();
}

} // namespace tavrelo
