/*
 * Reads, writes and counts the triangles of catalogue meshes. On reading, each group's index list
 * passes through a filter that needs the vertex and normal counts, so those lists are loaded
 * first. What is stored afterwards names only existing vertices, and writing emits that filtered
 * list, not the one first read.
 */
#include "catalog/CatalogMesh.hpp"

#include <algorithm>

#include "catalog/CatalogJson.hpp"

namespace tavrelo {

std::size_t CatalogMesh::triangleCount() const {
    std::size_t count = 0;
    for (const MeshGroup& group : groups)
        count += group.i.size() / 3;
    return count;
}

// Indices arrive as signed 64-bit numbers so that negative or oversized ones can be rejected
// before they are narrowed to 32 bits.
std::vector<std::uint32_t> checkedTriangles(const std::vector<std::int64_t>& indices, std::size_t vertexCount,
                                            std::optional<std::size_t> normalCount) {
    // A vertex needs a normal too when normals are given: three vertices with two normals leave
    // indices 0 and 1.
    const auto usable =
        static_cast<std::int64_t>(normalCount ? std::min(vertexCount, *normalCount) : vertexCount);
    const auto inRange = [usable](std::int64_t k) { return k >= 0 && k < usable; };
    std::vector<std::uint32_t> kept;
    kept.reserve(indices.size() - indices.size() % 3);
    // Adding to j avoids size() - 2, which would wrap on a list shorter than two.
    for (std::size_t j = 0; j + 2 < indices.size(); j += 3) {
        // One bad index drops its whole triple; removing it alone would shift the corners of the
        // triangles after it.
        if (!inRange(indices[j]) || !inRange(indices[j + 1]) || !inRange(indices[j + 2])) continue;
        for (std::size_t k = j; k < j + 3; ++k)
            kept.push_back(static_cast<std::uint32_t>(indices[k]));
    }
    return kept;
}

void from_json(const Json& json, MeshGroup& value) {
    expectObject(json);
    readRequired(json, "color", value.color);
    readRequired(json, "v", value.v);
    const auto indices = required<std::vector<std::int64_t>>(json, "i");
    readRequired(json, "t", value.t);
    readRequired(json, "h", value.h);
    readOptional(json, "n", value.n);
    readOptional(json, "finish", value.finish);
    const std::optional<std::size_t> normalCount =
        value.n ? std::optional<std::size_t>(value.n->size() / 3) : std::nullopt;
    value.i = checkedTriangles(indices, value.vertexCount(), normalCount);
}

void writeJson(JsonWriter& writer, const MeshGroup& value) {
    writer.beginObject();
    writer.field("color", value.color);
    writer.field("v", value.v);
    writer.field("i", value.i);
    writer.field("t", value.t);
    writer.field("h", value.h);
    writer.optionalField("n", value.n);
    writer.optionalField("finish", value.finish);
    writer.endObject();
}

void from_json(const Json& json, CatalogMesh& value) {
    expectObject(json);
    readRequired(json, "groups", value.groups);
}

void writeJson(JsonWriter& writer, const CatalogMesh& value) {
    writer.beginObject();
    writer.field("groups", value.groups);
    writer.endObject();
}

} // namespace tavrelo
