#pragma once
// The faceted look of the realistic mode: solids re-emitted as flat-shaded triangles whose shade picks a
// column of a grey ramp, walls broken into jittered facets, role-graded colours; and the procedural helpers
// the terrain and the groves share (hash noise, distance to the site, rolling hills, colour textures).

#include <QPointF>

#include <array>
#include <initializer_list>

#include "core/Solid.hpp"
#include "view3d/Scene.hpp"

namespace tavrelo {

// A rectangle of the ground plane: plan x and plan y (the scene's z).
struct SiteRect {
    double minX = 0;
    double minZ = 0;
    double maxX = 0;
    double maxZ = 0;
};

// fract(sin(p · (12.9898, 78.233, 37.719) + c) × 43758.547), in 32-bit floats.
float hashNoise3(Float3 p, float c);
// fract(sin(a × 12.9898 + b × 78.233 + c) × 43758.5453), in 64-bit.
double hashNoise2(double a, double b, double c);
// The larger axis distance outside the rectangle: positive outside, 0 on the edge, negative inside.
double siteDistance(double x, double z, const SiteRect& site);
// Gentle hills growing with the distance d outside the site, for extent E and reach R; 0 on and in the site.
double rollingHeight(double x, double z, double d, double extent, double reach);

// A texture of the image, with mipmaps; none for a null image.
TexturePtr makeColorTexture(const QImage& image);
// The shared 64 × 4 grey ramp from 0.8 to white, made once per process.
TexturePtr shadingTexture();
// A shade in 0.03 ... 0.97 shared by the triangles of one plane (normal quantised to 1/300, offset to 2.5 cm).
float planeShade(Float3 n, float d);
// Appends the facets of the triangle a, b, c: split along its longest edge until every edge is at most
// 1.15 m or the depth passes 6, each facet shaded by noise.
void subdivideFacet(int depth, MeshLists& out, Float3 a, Float3 b, Float3 c, Float3 n);
// The solid as unindexed flat-shaded triangles; walls and gables cut into facets.
MeshLists lowPolyMesh(const Solid& solid);
// The colour graded by role: saturation, warmth, a darker roof; each component clamped to 0 ... 1.
RGB gradeColor(Solid::Role role, RGB color);

// The icosahedron the sun disc and the grove blobs are made of: twelve vertices (not unit length) and twenty
// faces, counter-clockwise seen from outside.
inline constexpr float goldenRatio = 1.618034f;
inline constexpr std::array<Float3, 12> icosahedronVertices{{
    {-1, goldenRatio, 0}, {1, goldenRatio, 0}, {-1, -goldenRatio, 0}, {1, -goldenRatio, 0},
    {0, -1, goldenRatio}, {0, 1, goldenRatio}, {0, -1, -goldenRatio}, {0, 1, -goldenRatio},
    {goldenRatio, 0, -1}, {goldenRatio, 0, 1}, {-goldenRatio, 0, -1}, {-goldenRatio, 0, 1}}};
inline constexpr std::array<std::array<std::size_t, 3>, 20> icosahedronFaces{{
    {0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
    {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
    {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1},
}};

// An image of the size filled with a linear gradient from `from` to `to` through the stops (position, sRGB
// colour, opacity 1).
struct GradientStop {
    double at;
    RGB color;
};
QImage gradientImage(QSize size, QPointF from, QPointF to, std::initializer_list<GradientStop> stops);

// Appends one triangle with its own three vertices, normal n and texture coordinate (u, v).
void appendFlatTriangle(MeshLists& out, Float3 a, Float3 b, Float3 c, Float3 n, Float2 uv);

// Float triple arithmetic shared by the builders.
inline Float3 operator+(Float3 a, Float3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Float3 operator-(Float3 a, Float3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Float3 operator*(Float3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Float3 operator-(Float3 a) { return {-a.x, -a.y, -a.z}; }
inline float dot(Float3 a, Float3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Float3 cross(Float3 a, Float3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float length(Float3 a);
inline Float3 toFloat3(const Vec3& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

} // namespace tavrelo
