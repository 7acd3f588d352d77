#pragma once
// The quantised triangle mesh of a catalogue item: colour groups in thousandths of the item box.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Hasher.hpp"

namespace tavrelo {

// One colour group. Coordinates are thousandths of the item box (1000 = the full width, depth or height),
// x from the left edge, y from the back edge, z up from the underside.
//
// Reading checks the triangles against the lists they index: a triangle naming a vertex that `v` lacks, or
// one without a normal when `n` is present, is dropped, and so are numbers left over after the last whole
// triangle. Every triangle of a group read from JSON is therefore safe to draw.
struct MeshGroup {
    std::int64_t color = 0;       // 0xRRGGBB; readers take the low 24 bits
    std::vector<std::int32_t> v;  // x, y, z per vertex
    std::vector<std::uint32_t> i; // three vertex numbers per triangle, counter-clockwise seen from outside
    std::vector<std::int32_t> t;  // plan triangles for the top view: x0, y0, x1, y1, x2, y2
    std::int64_t h = 0;           // painting order on the plan: larger covers smaller
    std::optional<std::vector<std::int32_t>> n; // vertex normals, indexed like v; absent: flat shading
    std::optional<std::string> finish;          // "paint", "glass", "gloss", "metal"; else matte

    std::size_t vertexCount() const { return v.size() / 3; }

    friend bool operator==(const MeshGroup&, const MeshGroup&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, color, v, i, t, h, n, finish); }
};

struct CatalogMesh {
    std::vector<MeshGroup> groups; // no groups: the item draws nothing

    std::size_t triangleCount() const;

    friend bool operator==(const CatalogMesh&, const CatalogMesh&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, groups); }
};

// The vertex numbers of a triangle list that name existing vertices (and normals, when normalCount is given),
// whole triangles only; the others are dropped.
std::vector<std::uint32_t> checkedTriangles(const std::vector<std::int64_t>& indices, std::size_t vertexCount,
                                            std::optional<std::size_t> normalCount);

} // namespace tavrelo
