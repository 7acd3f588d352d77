#pragma once
// Reading and writing the catalogue types as JSON.

#include <string_view>
#include <vector>

#include "core/JsonRead.hpp"
#include "core/JsonWriter.hpp"
#include "core/VecJson.hpp"
#include "catalog/CatalogMesh.hpp"
#include "catalog/CatalogItem.hpp"
#include "catalog/CatalogPack.hpp"

namespace tavrelo {

void from_json(const Json& json, MeshGroup& value);
void writeJson(JsonWriter& writer, const MeshGroup& value);
void from_json(const Json& json, CatalogMesh& value);
void writeJson(JsonWriter& writer, const CatalogMesh& value);
void from_json(const Json& json, CatalogPart& value);
void writeJson(JsonWriter& writer, const CatalogPart& value);
void from_json(const Json& json, CatalogItem& value);
void writeJson(JsonWriter& writer, const CatalogItem& value);
void from_json(const Json& json, CatalogPack& value);
void writeJson(JsonWriter& writer, const CatalogPack& value);
void from_json(const Json& json, CatalogEntry& value);
void writeJson(JsonWriter& writer, const CatalogEntry& value);

// The index document is a JSON array of entries; one bad entry fails the whole index.
inline std::vector<CatalogEntry> decodeIndex(std::string_view bytes) {
    return decodeJson<std::vector<CatalogEntry>>(bytes);
}
inline CatalogPack decodePack(std::string_view bytes) {
    return decodeJson<CatalogPack>(bytes);
}

} // namespace tavrelo
