/*
 * Scatters plants around a site and gathers them all into one mesh with one material, whose
 * colours come from a small palette picture. Clusters of trees are laid first, then patches of
 * lavender; both build their plants from blobs and spindles, which emit single flat faces. One
 * random generator runs through all of it, so a draw added, dropped or moved changes everything
 * laid out after it.
 */
#include "view3d/Groves.hpp"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace tavrelo {

namespace {

// The two ends of a colour ramp: faces in shade take the dark end, faces turned upwards the light
// one.
struct Band {
    RGB dark;
    RGB light;
};

// The position in this list is the `band` number the plants pass, so the order matters. The count
// of 7 is also written into the palette's width (7 × 16 = 112) and into the division in
// `emitFace`.
constexpr std::array<Band, 7> bands{{
    {{0.13, 0.33, 0.20}, {0.22, 0.45, 0.26}}, // conifers
    {{0.42, 0.55, 0.38}, {0.58, 0.68, 0.48}}, // broadleaf crowns
    {{0.25, 0.48, 0.22}, {0.40, 0.62, 0.28}}, // broadleaf crowns
    {{0.33, 0.52, 0.25}, {0.50, 0.66, 0.32}}, // bushes
    {{0.36, 0.26, 0.18}, {0.48, 0.35, 0.24}}, // trunks
    {{0.50, 0.38, 0.72}, {0.68, 0.56, 0.86}}, // lavender
    {{0.60, 0.57, 0.52}, {0.78, 0.75, 0.69}}, // stones
}};

// Emits the face turned away from o, shaded by its slope and one draw; a degenerate face draws nothing.
void emitFace(int band, GroveGenerator& random, MeshLists& out, Float3 a, Float3 b, Float3 c, Float3 o) {
    Float3 n = cross(b - a, c - a);
    const float len = length(n);
    // Returning here comes before the draw, so a degenerate face takes no number from the
    // generator.
    if (len <= 1e-9f) return;
    n = n * (1.0f / len);
    const Float3 centroid{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
    // The normal points towards o, so it is reversed, and two corners are swapped to keep the
    // winding in agreement with it.
    if (dot(centroid - o, n) < 0) {
        n = -n;
        std::swap(b, c);
    }
    const double r = random.next();
    // With a middle draw of 0.5, a face looking straight up gets 0.88 and one looking down 0.12;
    // the draw moves this by up to 0.175 either way.
    double shade = 0.5 + 0.38 * n.y + (r - 0.5) * 0.35;
    // The limits fall at 0.64 and 15.36 of the band's 16 columns, between the centres of the first
    // and the last, so smoothing the full-size palette mixes in no neighbouring band. Shade 0.88
    // in band 2 gives u = 2.88 / 7, about column 46 of 112.
    shade = shade <= 0.04 ? 0.04 : std::min(shade, 0.96);
    appendFlatTriangle(out, a, b, c, n, {static_cast<float>((shade + band) / 7), 0.5f});
}

} // namespace

TexturePtr plantTexture() {
    // Made on the first call and shared afterwards; a failure leaves it null, so the next call
    // tries again.
    static TexturePtr slot;
    if (slot) return slot;
    QImage image(112, 4, QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull()) return nullptr;
    QPainter painter(&image);
    for (int k = 0; k < 7; ++k) {
        for (int j = 0; j < 16; ++j) {
            const RGB& d = bands[static_cast<std::size_t>(k)].dark;
            const RGB& l = bands[static_cast<std::size_t>(k)].light;
            const double t = j / 15.0;
            painter.fillRect(QRectF(16 * k + j, 0, 1, 4),
                             QColor::fromRgbF(float(d.r + (l.r - d.r) * t), float(d.g + (l.g - d.g) * t),
                                              float(d.b + (l.b - d.b) * t), 1));
        }
    }
    painter.end();
    slot = makeColorTexture(image);
    return slot;
}

// All 12 corners are moved before any face is emitted, so neighbouring faces share the moved
// corners and no gap opens. A draw of 0.25 puts a corner at 0.9 of its radius; the range is 0.8 to
// 1.2. The corners take 12 draws, then each face that is not degenerate takes one more.
void addBlob(int band, GroveGenerator& random, MeshLists& out, Float3 centre, Float3 radii) {
    std::array<Float3, 12> vertices;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const float r = static_cast<float>(random.next());
        const Float3 d = icosahedronVertices[i] * (1.0f / length(icosahedronVertices[i]));
        const float grow = 0.8f + 0.4f * r;
        vertices[i] = {centre.x + d.x * radii.x * grow, centre.y + d.y * radii.y * grow,
                       centre.z + d.z * radii.z * grow};
    }
    for (const auto& face : icosahedronFaces)
        emitFace(band, random, out, vertices[face[0]], vertices[face[1]], vertices[face[2]], centre);
}

// One draw turns the ring about the axis so that spindles do not all face the same way. Each ring
// edge then gives a face up to the apex and one down to the base, 12 faces for 6 segments.
void addSpindle(int segments, int band, GroveGenerator& random, MeshLists& out, Float3 base, float radius,
                float height, float ringFraction) {
    const float phase = static_cast<float>(random.next() * 2 * M_PI);
    std::vector<Float3> ring;
    ring.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float angle = static_cast<float>(i) * 2.0f * 3.1415925f / static_cast<float>(segments) + phase;
        ring.push_back({base.x + std::cos(angle) * radius, base.y + ringFraction * height,
                        base.z + std::sin(angle) * radius});
    }
    const Float3 apex{base.x, base.y + height, base.z};
    // A point on the axis between base and apex, from which `emitFace` tells the outer side of a
    // face.
    const Float3 inside{base.x, base.y + 0.4f * height, base.z};
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Float3 p = ring[i];
        // The remainder joins the last ring point back to the first.
        const Float3 q = ring[(i + 1) % ring.size()];
        emitFace(band, random, out, p, q, apex, inside);
        emitFace(band, random, out, p, q, base, inside);
    }
}

namespace {

// `site` is the rectangle kept free of plants; `groundSite` is the one from which distances for
// the hills are measured.
struct GroveSite {
    SiteRect site;
    SiteRect groundSite;
    double groundReach = 0;
    double groundExtent = 0;

    float groundHeight(float x, float z) const {
        const double d = siteDistance(x, z, groundSite);
        return static_cast<float>(rollingHeight(x, z, d, groundExtent, groundReach));
    }
};

bool inside(const SiteRect& r, double x, double z) {
    return r.minX <= x && x <= r.maxX && r.minZ <= z && z <= r.maxZ;
}

SiteRect grown(const SiteRect& r, double by) { return {r.minX - by, r.minZ - by, r.maxX + by, r.maxZ + by}; }

// The kind is drawn once per cluster, so its trees are alike: below 0.28 conifers, below 0.62 the
// first crown colour, above that the second.
void plantTree(const GroveSite& g, GroveGenerator& random, MeshLists& out, float x, float z, double kind,
               float s) {
    // Sunk by 0.15 so that the foot does not hang in the air where the ground slopes.
    const float y = g.groundHeight(x, z) - 0.15f;
    const float a = static_cast<float>(random.next());
    if (kind < 0.28) {
        // At scale 1 the height runs from 5.5 to 9; a draw of 0.5 gives 7.25 with a radius of
        // about 0.94.
        const float j = (3.5f * a + 5.5f) * s;
        addSpindle(6, 0, random, out, {x, y, z}, 0.13f * j, j, 0.28f);
    } else {
        // A draw of 0.5 at scale 1 gives j = 2.25: the trunk ends at 2.59, and the crown, centred
        // at 3.26 with a half-height of 1.8, reaches down to about 1.46 and hides the trunk's top.
        const float j = (1.3f * a + 1.6f) * s;
        addSpindle(5, 4, random, out, {x, y, z}, 0.14f * j, 1.15f * j, 0.05f);
        const int band = kind < 0.62 ? 1 : 2;
        addBlob(band, random, out, {x, y + 1.45f * j, z}, {j, 0.8f * j, j});
        if (random.next() < 0.6)
            addBlob(band, random, out, {x + 0.55f * j, y + 1.15f * j, z + 0.2f * j}, {0.62f * j, 0.62f * j, 0.62f * j});
    }
    // A bush, or one time in five a stone, beside the tree. It moves at most 2 s along each axis,
    // and the tree stands outside a margin of 2.5 s, so its centre stays off the site without a
    // test of its own.
    if (random.next() < 0.7) {
        const float xb = static_cast<float>(x + (random.next() - 0.5) * 4 * s);
        const float zb = static_cast<float>(z + (random.next() - 0.5) * 4 * s);
        const float beta = static_cast<float>((0.6 * random.next() + 0.5) * s);
        const float yb = g.groundHeight(xb, zb) - 0.15f + 0.5f * beta;
        const int band = random.next() < 0.2 ? 6 : 3;
        addBlob(band, random, out, {xb, yb, zb}, {beta, 0.7f * beta, beta});
    }
}

void plantClusters(const GroveSite& g, GroveGenerator& random, MeshLists& out, double extent, float s) {
    const double cx = (g.site.minX + g.site.maxX) / 2, cz = (g.site.minZ + g.site.maxZ) / 2;
    const SiteRect keepOut = grown(g.site, 2.5 * s);
    for (int cluster = 0; cluster < 46; ++cluster) {
        const double theta = random.next() * 2 * M_PI;
        // The power draws clusters towards the site: a draw of 0.5 gives about 2.44 extents from
        // the centre, where an even spread would give 2.85.
        const double rho = 1.15 + 3.4 * std::pow(random.next(), 1.4);
        const double kind = random.next();
        // From 3 to 8 plants, as a draw never reaches 1.
        const int count = static_cast<int>(std::floor(3 + 6 * random.next()));
        const double centreX = cx + rho * extent * std::cos(theta);
        const double centreZ = cz + rho * extent * std::sin(theta);
        for (int plant = 0; plant < count; ++plant) {
            const double x = centreX + (random.next() - 0.5) * extent * 0.5;
            const double z = centreZ + (random.next() - 0.5) * extent * 0.5;
            // A plant skipped here has used its two position draws but none of those in
            // `plantTree`, so another site rectangle also changes the plants that follow.
            if (inside(keepOut, x, z)) continue;
            plantTree(g, random, out, static_cast<float>(x), static_cast<float>(z), kind, s);
        }
    }
}

void plantLavender(const GroveSite& g, GroveGenerator& random, MeshLists& out, double extent, float s) {
    const double cx = (g.site.minX + g.site.maxX) / 2, cz = (g.site.minZ + g.site.maxZ) / 2;
    const SiteRect keepOut = grown(g.site, 2.0 * s);
    for (int patch = 0; patch < 7; ++patch) {
        const double theta = random.next() * 2 * M_PI;
        const double distance = (1.2 + 1.6 * random.next()) * extent;
        const double rowAngle = random.next() * M_PI;
        const double startX = cx + distance * std::cos(theta), startZ = cz + distance * std::sin(theta);
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 12; ++j) {
                // Steps of 0.88 s along a row and 1.54 s between rows, turned by the row angle. At
                // scale 1 and angle 0, i = 1 and j = 2 lies 1.76 along x and 1.54 along z from the
                // start.
                const double x = startX + j * 0.88 * s * std::cos(rowAngle) + i * 1.54 * s * -std::sin(rowAngle);
                const double z = startZ + j * 0.88 * s * std::sin(rowAngle) + i * 1.54 * s * std::cos(rowAngle);
                if (inside(keepOut, x, z)) continue;
                const float beta = static_cast<float>((0.14 * random.next() + 0.42) * s);
                const float fx = static_cast<float>(x), fz = static_cast<float>(z);
                const float y = g.groundHeight(fx, fz) - 0.15f + 0.55f * beta;
                addBlob(5, random, out, {fx, y, fz}, {beta, 0.85f * beta, beta});
            }
        }
    }
}

} // namespace

EntityPtr makeGroveEntity(const SiteRect& site, double extent, const SiteRect& groundSite, double groundReach,
                          double groundExtent) {
    const TexturePtr texture = plantTexture();
    if (!texture) return nullptr;
    GroveGenerator random;
    // Plants grow with the site: an extent of 26 gives 1, 52 gives 2, and anything below 20.8
    // stays at 0.8.
    const float s = std::max(0.8f, static_cast<float>(extent / 26));
    const GroveSite g{site, groundSite, groundReach, groundExtent};
    MeshLists out;
    plantClusters(g, random, out, extent, s);
    plantLavender(g, random, out, extent, s);
    // Every plant may have fallen inside the margins kept free.
    if (out.positions.empty()) return nullptr;
    MeshPtr mesh = Mesh::make("bosquets", std::move(out));
    if (!mesh) return nullptr;
    PbrMaterial material;
    material.baseColor = texture;
    material.roughness = 1;
    EntityPtr entity = Entity::make("bosquets");
    entity->model = ModelComponent{mesh, {material}, {}};
    return entity;
}

} // namespace tavrelo
