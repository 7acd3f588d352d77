#pragma once
// Small helpers of the scene builders: plan points lifted into the scene, and faces seen from both sides.

#include <vector>

#include "core/Solid.hpp"
#include "core/Vec2.hpp"
#include "core/Vec3.hpp"

namespace tavrelo::SceneBuilder {

// The scene point at height y above the plan point p: the plan's y is the scene's z.
inline Vec3 scenePoint(Vec2 p, double y) {
    return {p.x, y, p.y};
}

// Every corner of the plan polygon at height y, in order.
inline std::vector<Vec3> liftedPolygon(const std::vector<Vec2>& polygon, double y) {
    std::vector<Vec3> corners;
    corners.reserve(polygon.size());
    for (const Vec2& p : polygon) corners.push_back(scenePoint(p, y));
    return corners;
}

// The face, then the same face with its corners reversed, so that it has a front on each side.
inline void addTriangleBothSides(Solid& solid, const Vec3& a, const Vec3& b, const Vec3& c) {
    solid.addTriangle(a, b, c);
    solid.addTriangle(c, b, a);
}

inline void addQuadBothSides(Solid& solid, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    solid.addQuad(a, b, c, d);
    solid.addQuad(d, c, b, a);
}

// The edge of a slab whose top runs through the corners (a closed ring), down by drop: two quads per side,
// the second from the far corner, so that the edge shows from inside and outside.
inline constexpr std::size_t slabEdgeTriangles = 4; // for each corner
inline void addSlabEdge(Solid& solid, const std::vector<Vec3>& top, double drop) {
    for (std::size_t i = 0; i < top.size(); ++i) {
        const Vec3& a = top[i];
        const Vec3& b = top[(i + 1) % top.size()];
        const Vec3 aLow{a.x, a.y - drop, a.z}, bLow{b.x, b.y - drop, b.z};
        solid.addQuad(a, b, bLow, aLow);
        solid.addQuad(b, a, aLow, bLow);
    }
}

} // namespace tavrelo::SceneBuilder
