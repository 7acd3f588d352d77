/*
 * Turns solids into triangles that each carry one normal and one texture coordinate, so that a
 * triangle shows a single flat shade. lowPolyMesh drives the work: it drops unusable triangles,
 * settles the direction of each normal, then sends walls and gables through subdivideFacet and
 * other roles straight to appendFlatTriangle. The shade is a horizontal position on the grey ramp
 * of shadingTexture, taken from noise for facets and from the plane for the rest. The shades and
 * heights are computed from their inputs alone, so rebuilding the same model gives the same look.
 */
#include "view3d/LowPoly.hpp"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tavrelo {

float length(Float3 a) { return std::sqrt(dot(a, a)); }

float hashNoise3(Float3 p, float c) {
    const float v = std::sin(p.x * 12.9898f + p.y * 78.233f + p.z * 37.719f + c) * 43758.547f;
    // Subtracting the floor, not truncating, keeps negative values from giving a negative result:
    // -2.25 becomes 0.75.
    return v - std::floor(v);
}

double hashNoise2(double a, double b, double c) {
    const double v = std::sin(a * 12.9898 + b * 78.233 + c) * 43758.5453;
    return v - std::floor(v);
}

double siteDistance(double x, double z, const SiteRect& site) {
    return std::max({site.minX - x, x - site.maxX, site.minZ - z, z - site.maxZ});
}

// The three waves sum to between -3 and 3, so the bracket stays within 0.1 to 1.9 and the ground
// never dips below 0 for a positive extent. The power 1.8 makes the rise start gently at the
// site's edge: halfway to `reach` it is about 0.29 of the full height, and beyond `reach` it stops
// growing.
double rollingHeight(double x, double z, double d, double extent, double reach) {
    if (d <= 0) return 0;
    const double g = std::min(1.0, d / reach);
    const double waves =
        std::sin(0.9 * x / extent + 1.3) + std::cos(1.1 * z / extent + 0.4) + std::sin(0.5 * (x + z) / extent);
    return (waves / 3 * 0.9 + 1) * std::pow(g, 1.8) * extent;
}

TexturePtr makeColorTexture(const QImage& image) {
    if (image.isNull()) return nullptr;
    auto texture = std::make_shared<Texture>();
    texture->image = image.convertToFormat(QImage::Format_RGBA8888);
    texture->mipmaps = true;
    return texture;
}

QImage gradientImage(QSize size, QPointF from, QPointF to, std::initializer_list<GradientStop> stops) {
    // Painted with premultiplied alpha and converted to straight alpha on return. An empty size
    // gives a null image, which is returned before a painter is opened on it.
    QImage image(size, QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull()) return image;
    QLinearGradient gradient(from, to);
    for (const GradientStop& stop : stops)
        gradient.setColorAt(stop.at, QColor::fromRgbF(static_cast<float>(stop.color.r), static_cast<float>(stop.color.g),
                                                      static_cast<float>(stop.color.b)));
    QPainter painter(&image);
    painter.fillRect(image.rect(), gradient);
    painter.end();
    return image.convertToFormat(QImage::Format_RGBA8888);
}

TexturePtr shadingTexture() {
    // Filled only on success: if the image can't be made, the slot stays empty and the next call
    // tries again.
    static TexturePtr slot;
    if (slot) return slot;
    QImage image(64, 4, QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull()) return nullptr;
    QPainter painter(&image);
    for (int i = 0; i < 64; ++i) {
        const double grey = 0.8 + 0.2 * i / 63.0;
        painter.fillRect(QRectF(i, 0, 1, 4), QColor::fromRgbF(float(grey), float(grey), float(grey), 1));
    }
    painter.end();
    slot = makeColorTexture(image);
    return slot;
}

// Rounds the plane to whole steps and hashes them, so that triangles of one plane agree despite
// small float differences. The 0.137 moves the step boundaries away from common values: a normal
// component of 0, or a hair below it, still lands in step 0.
float planeShade(Float3 n, float d) {
    // A plane too far off for a 64-bit step (a house placed absurdly far away) is shaded as step 0.
    const auto quantise = [](float v) {
        const float step = std::floor(v);
        // The bound lies just under 2^63, beyond which the cast would be undefined. NaN fails the
        // comparison too and becomes 0.
        return std::abs(step) < 9.2e18f ? static_cast<std::int64_t>(step) : std::int64_t(0);
    };
    const auto qx = static_cast<std::uint64_t>(quantise(n.x * 300.0f + 0.137f));
    const auto qy = static_cast<std::uint64_t>(quantise(n.y * 300.0f + 0.137f));
    const auto qz = static_cast<std::uint64_t>(quantise(n.z * 300.0f + 0.137f));
    const auto qd = static_cast<std::uint64_t>(quantise(d * 40.0f + 0.137f));
    std::uint64_t h = (qx * 73856093ULL) ^ (qy * 19349663ULL) ^ (qz * 83492791ULL) ^ (qd * 2654435761ULL);
    h ^= h >> 13;
    // The shift leaves the top 24 bits, which a float holds exactly; divided by 2^24 they give 0
    // to just under 1 before scaling.
    const std::uint64_t v = (h * 11400714819323198485ULL) >> 40;
    return static_cast<float>(v) * 0.94f / 16777216.0f + 0.03f;
}

void appendFlatTriangle(MeshLists& out, Float3 a, Float3 b, Float3 c, Float3 n, Float2 uv) {
    // Taken before the vertices are added, so it is the index of the first new one. The three
    // vertex lists must grow together for the indices to fit all of them.
    const auto base = static_cast<std::uint32_t>(out.positions.size());
    out.positions.insert(out.positions.end(), {a, b, c});
    out.normals.insert(out.normals.end(), {n, n, n});
    out.uvs.insert(out.uvs.end(), {uv, uv, uv});
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2});
}

// Each pass cuts the triangle in two, recurses into one half and loops on the other, with the same
// depth for both. Splits happen at depths 0 to 6, so one triangle yields at most 2^7 = 128 facets.
void subdivideFacet(int depth, MeshLists& out, Float3 a, Float3 b, Float3 c, Float3 n) {
    for (;;) {
        const float lab = length(a - b);
        const float lbc = length(b - c);
        const float lca = length(c - a);
        const float m = std::max({lab, lbc, lca});
        // A facet beyond the reach of floats (a house placed absurdly far away) is not seen: kept whole.
        if (depth > 6 || m <= 1.15f || !std::isfinite(m)) break;
        // Names the longest edge p-q and the opposite corner r by rotating a, b, c, never swapping
        // them: both halves, p-s-r and s-q-r, keep the winding.
        Float3 p = c, q = a, r = b;
        if (m == lab) {
            p = a, q = b, r = c;
        } else if (m == lbc) {
            p = b, q = c, r = a;
        }
        // The cut falls between 0.36 and 0.64 of the edge, off the middle but never near an end,
        // which would leave slivers.
        const float w = hashNoise3((p + q) * 0.5f, 1.7f) * 0.28f + 0.36f;
        const Float3 s = p + (q - p) * w;
        ++depth;
        subdivideFacet(depth, out, p, s, r, n);
        a = s;
        b = q;
        c = r;
    }
    const Float3 centroid{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
    const float shade = hashNoise3(centroid, 3.1f) * 0.92f + 0.04f;
    appendFlatTriangle(out, a, b, c, n, {shade, 0.5f});
}

MeshLists lowPolyMesh(const Solid& solid) {
    MeshLists out;
    if (solid.indices.size() < 3) return out;
    std::vector<Float3> positions;
    positions.reserve(solid.positions.size());
    for (const Vec3& p : solid.positions) positions.push_back(toFloat3(p));
    std::vector<Float3> normals;
    normals.reserve(solid.normals.size());
    for (const Vec3& n : solid.normals) normals.push_back(toFloat3(n));
    const bool faceted = solid.role == Solid::Role::wall || solid.role == Solid::Role::gable;
    const std::size_t count = positions.size();
    for (std::size_t t = 0; t + 2 < solid.indices.size(); t += 3) {
        const std::uint32_t ia = solid.indices[t], ib = solid.indices[t + 1], ic = solid.indices[t + 2];
        if (ia >= count || ib >= count || ic >= count) continue;
        const Float3 a = positions[ia], b = positions[ib], c = positions[ic];
        Float3 n = cross(b - a, c - a);
        const float len = length(n);
        // Drops triangles without area, which have no direction to normalise. A NaN length, from
        // coordinates too large for floats, passes this test.
        if (len <= 1e-9f) continue;
        n = n * (1.0f / len);
        // The vertex normals decide only which side the face looks to; the flat normal itself
        // comes from the winding. Indices past the end of the normals fall back to the last one. A
        // flip leaves the vertex order as it was.
        if (normals.size() > ia) {
            const std::size_t k = normals.size() - 1;
            const Float3 s = normals[ia] + normals[std::min<std::size_t>(ib, k)] + normals[std::min<std::size_t>(ic, k)];
            if (dot(s, n) < 0) n = -n;
        }
        if (faceted) {
            subdivideFacet(0, out, a, b, c, n);
        } else {
            // dot(a, n) is the plane's signed distance from the origin, the same for any point of
            // the plane, so the choice of corner doesn't matter.
            appendFlatTriangle(out, a, b, c, n, {planeShade(n, dot(a, n)), 0.5f});
        }
    }
    return out;
}

RGB gradeColor(Solid::Role role, RGB color) {
    using Role = Solid::Role;
    double s = 1.22;
    if (role == Role::wall || role == Role::gable) s = 1.06;
    if (role == Role::roof || role == Role::roofEdge) s = 0.92;
    const double k = (role == Role::roof || role == Role::roofEdge) ? 0.96 : 1.0;
    // The luminance. Each component is moved away from it when s is above 1 and towards it when
    // below; red then gains 3% and blue loses 5%. Pure red on a floor has l = 0.3: red reaches
    // 1.19 and green -0.07, hence the clamp.
    const double l = 0.3 * color.r + 0.59 * color.g + 0.11 * color.b;
    const auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return {clamp(((color.r - l) * s + l) * 1.03 * k), clamp(((color.g - l) * s + l) * k),
            clamp(((color.b - l) * s + l) * 0.95 * k)};
}

} // namespace tavrelo
