#pragma once
// Small helpers of the scene builders: plan points lifted into the scene, and faces seen from both sides.

#include "core/Solid.hpp"
#include "core/Vec2.hpp"
#include "core/Vec3.hpp"

namespace tavrelo::SceneBuilder {

// The scene point at height y above the plan point p: the plan's y is the scene's z.
inline Vec3 scenePoint(Vec2 p, double y) { return {p.x, y, p.y}; }

// The face, then the same face with its corners reversed, so that it has a front on each side.
inline void addTriangleBothSides(Solid& solid, const Vec3& a, const Vec3& b, const Vec3& c) {
    solid.addTriangle(a, b, c);
    solid.addTriangle(c, b, a);
}

inline void addQuadBothSides(Solid& solid, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    solid.addQuad(a, b, c, d);
    solid.addQuad(d, c, b, a);
}

} // namespace tavrelo::SceneBuilder
