/*
 * Appends flat-shaded faces to a mesh. Each face brings its own vertices, shared with no
 * neighbour, so that every corner can carry that face's normal. Positions, normals and uvs grow in
 * step, and indices point into them; addBox builds on addQuad.
 */
#include "core/Solid.hpp"

namespace tavrelo {

Solid Solid::init(Role role, RGB color, double opacity, std::optional<std::string> floor) {
    Solid solid;
    solid.role = role;
    solid.color = color;
    solid.opacity = opacity;
    solid.floor = std::move(floor);
    return solid;
}

void Solid::addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    // Taken before the corners are pushed: with 4 positions already there, the quad's indices
    // become 4, 5, 6, 4, 6, 7.
    const auto m = static_cast<std::uint32_t>(positions.size());
    const Vec3 n = faceNormal(a, b, c);
    for (const Vec3* corner : {&a, &b, &c, &d}) {
        positions.push_back(*corner);
        normals.push_back(n);
        uvs.push_back({corner->x, corner->z});
    }
    indices.insert(indices.end(), {m, m + 1, m + 2, m, m + 2, m + 3});
}

void Solid::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    const auto m = static_cast<std::uint32_t>(positions.size());
    const Vec3 n = faceNormal(a, b, c);
    for (const Vec3* corner : {&a, &b, &c}) {
        positions.push_back(*corner);
        normals.push_back(n);
        uvs.push_back({corner->x, corner->z});
    }
    indices.insert(indices.end(), {m, m + 1, m + 2});
}

void Solid::addBox(const Vec3& o, const Vec3& a, const Vec3& b, const Vec3& c) {
    const std::array<std::array<Vec3, 4>, 6> faces{{
        {o, o + b, o + a + b, o + a},
        {o + c, o + a + c, o + a + b + c, o + b + c},
        {o, o + a, o + a + c, o + c},
        {o + b, o + b + c, o + a + b + c, o + a + b},
        {o, o + c, o + b + c, o + b},
        {o + a, o + a + b, o + a + b + c, o + a + c},
    }};
    // A left-handed frame turns every face inside out; reversing the corners turns them back.
    const bool reversed = Vec3::dot(Vec3::cross(a, b), c) < 0;
    for (const auto& f : faces) {
        if (reversed) {
            // Swapping the second and fourth corners keeps the first in place and flips the
            // winding, and with it the normal addQuad computes.
            addQuad(f[0], f[3], f[2], f[1]);
        } else {
            addQuad(f[0], f[1], f[2], f[3]);
        }
    }
}

} // namespace tavrelo
