#pragma once
// One coloured triangle mesh of the 3D scene, and the appenders every builder adds faces with.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enum.hpp"
#include "core/RGB.hpp"
#include "core/Vec2.hpp"
#include "core/Vec3.hpp"

namespace tavrelo {

struct Solid {
    enum class Role { floor, ceiling, wall, wallCap, opening, glass, furniture, person, roof, roofEdge, gable, ground, trim };

    Role role = Role::floor;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals; // one unit normal per position
    std::vector<Vec2> uvs;     // one per position: the corner's horizontal position (x, z) in metres
    std::vector<std::uint32_t> indices; // three per triangle
    RGB color;
    double opacity = 1;
    std::optional<std::string> floor; // floor material whose texture replaces the colour
    double roughness = 0.85;
    double metallic = 0;

    static Solid init(Role role, RGB color, double opacity = 1, std::optional<std::string> floor = std::nullopt);

    // Two triangles (a, b, c) and (a, c, d), flat-shaded with the normal of a, b, c.
    void addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
    void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    // The six outward faces of the parallelepiped spanned by the edges a, b, c from the corner origin.
    void addBox(const Vec3& origin, const Vec3& a, const Vec3& b, const Vec3& c);
    static constexpr std::size_t boxTriangles = 12; // what addBox appends

    std::size_t triangleCount() const { return indices.size() / 3; }
    bool isEmpty() const { return indices.empty(); }
};

template <> struct EnumTraits<Solid::Role> {
    static constexpr std::array<std::string_view, 13> names{"floor", "ceiling", "wall",   "wallCap",  "opening",
                                                            "glass", "furniture", "person", "roof",  "roofEdge",
                                                            "gable", "ground",  "trim"};
};

// The unit normal of the face a, b, c (counter-clockwise seen from where it points), or (0, 1, 0) when the
// three corners are collinear. Inline: the builders call it for every face of the scene.
inline Vec3 faceNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 n = Vec3::cross(b - a, c - a);
    const double squared = n.lengthSquared();
    if (squared > 0) return n * (1.0 / std::sqrt(squared));
    return {0, 1, 0};
}

} // namespace tavrelo
