/*
 * Builds the ground as a grid of flat triangles around a rectangular hole for the site.
 * makeTerrainEntity derives the grid from the extent, and terrainMesh lays lines along both axes,
 * turns each crossing into a displaced corner and splits each cell outside the site into two
 * triangles. Each triangle takes a single point of a small shared palette as its colour. All
 * irregularity comes from noise hashed from positions, so cells that share a corner compute the
 * same point for it and the surface has no cracks.
 */
#include "view3d/Terrain.hpp"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

#include "view3d/Groves.hpp"

namespace tavrelo {

// An extent of 12 would give a step of 2.4, so the floor of 2.5 applies and the reach is 84; an
// extent of 40 gives a step of 8 and a reach of 280.
TerrainGrid TerrainGrid::init(const SiteRect& site, double extent) {
    return {site, extent, std::max(2.5, extent / 5), 7 * extent};
}

namespace {

// A terrain reaching 7 E around its site has at most about 35 lines outward on each side and 5 or 6 cells
// across the site: these bounds are far above that, and keep a site far larger than its extent, or one so far
// from the origin that a step no longer moves along it, to a terrain of the same order.
constexpr int mostOutwardLines = 64;
constexpr double mostSiteCells = 256;

} // namespace

std::vector<double> terrainGridLines(double lo, double hi, double c, double step, double reach) {
    std::vector<double> lines{lo, hi};
    // From an end of the site outwards (`way` -1 or 1) up to `bound`, each cell wider than the one before.
    const auto outward = [&](double end, double way, double bound) {
        // Multiplying both sides of a comparison by `way` lets the same loop run towards smaller
        // and larger coordinates.
        double x = end + way * step;
        for (int k = 0; k < mostOutwardLines && way * x < way * bound; ++k) {
            lines.push_back(x);
            const double next = x + way * ((way * (x - end)) / reach * 1.5 + 1) * step;
            // Far from the origin the step can vanish in rounding and leave x where it was;
            // stopping here avoids a run of equal lines. The negated comparison stops on NaN as
            // well.
            if (!(way * next > way * x)) break;
            x = next;
        }
    };
    outward(lo, -1, c - reach);
    outward(hi, 1, c + reach);
    // The cap comes before the cast to int, so a huge ratio cannot overflow it. A 12 wide site
    // with step 2.5 gives 4.8, rounded to 5 cells of 2.4; a result below 2 leaves the site as a
    // single cell.
    const double n = std::min(std::round((hi - lo) / step), mostSiteCells);
    if (n >= 2) {
        for (int k = 1; k < static_cast<int>(n); ++k) lines.push_back(lo + k * (hi - lo) / n);
    }
    // The lines were gathered as ends, outward runs and inner lines, while terrainMesh needs
    // neighbours next to each other.
    std::sort(lines.begin(), lines.end());
    return lines;
}

TexturePtr terrainTexture() {
    static TexturePtr slot;
    // The texture is built on the first successful call and shared afterwards. A failed image
    // leaves the slot empty, so a later call tries again.
    if (slot) return slot;
    static constexpr std::array<RGB, 7> stops{{{0.33, 0.55, 0.24},
                                               {0.38, 0.59, 0.26},
                                               {0.43, 0.62, 0.28},
                                               {0.49, 0.63, 0.29},
                                               {0.55, 0.63, 0.31},
                                               {0.62, 0.62, 0.34},
                                               {0.70, 0.60, 0.38}}};
    static constexpr RGB haze{0.56, 0.72, 0.84};
    QImage image(64, 64, QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull()) return nullptr;
    QPainter painter(&image);
    for (int i = 0; i < 64; ++i) {
        const double a = 6.0 * i / 63;
        // Column 63 gives a = 6, which must stay in the last interval: k is held at 5 and t
        // becomes 1, the last stop. Without the limit, stops[k + 1] would read past the array.
        const auto k = static_cast<std::size_t>(std::min(5.0, std::floor(a)));
        const double t = a - static_cast<double>(k);
        const RGB base{stops[k].r + (stops[k + 1].r - stops[k].r) * t, stops[k].g + (stops[k + 1].g - stops[k].g) * t,
                       stops[k].b + (stops[k + 1].b - stops[k].b) * t};
        for (int j = 0; j < 64; ++j) {
            // The haze share grows slowly near the site and ends at 0.82, so the last row still
            // keeps 18 % of the ground colour.
            const double l = std::pow(j / 63.0, 1.5) * 0.82;
            painter.fillRect(QRectF(i, j, 1, 1),
                             QColor::fromRgbF(float(base.r + (haze.r - base.r) * l),
                                              float(base.g + (haze.g - base.g) * l),
                                              float(base.b + (haze.b - base.b) * l), 1));
        }
    }
    // Painting must end before the image is handed on, as an active painter still holds it as its
    // device.
    painter.end();
    slot = makeColorTexture(image);
    return slot;
}

Float3 terrainVertex(double x, double z, const TerrainGrid& grid) {
    const SiteRect& site = grid.site;
    const double d = siteDistance(x, z, site);
    const double dA = std::max(0.0, d);
    // The tolerance absorbs the rounding of computed grid lines. A corner on the site's edge must
    // not be jittered, or the ground would no longer meet the site's rectangle.
    const bool onSite = site.minX - 1e-6 <= x && x <= site.maxX + 1e-6 && site.minZ - 1e-6 <= z &&
                        z <= site.maxZ + 1e-6;
    if (!onSite) {
        // The shift fades out towards the site and, for noise from 0 to 1, is at most 0.32 of a
        // step, or 0.8 for a step of 2.5. Outward cells are at least one step wide, so two
        // neighbouring lines shifted towards each other do not cross.
        const double amp = 0.32 * std::min(grid.step, d);
        x = x + (hashNoise2(x, z, 1) - 0.5) * 2 * amp;
        // The noise for z is taken at the x already moved above, so swapping these two lines would
        // change the shape of the terrain.
        z = z + (hashNoise2(x, z, 2) - 0.5) * 2 * amp;
    }
    // The hills follow the moved position, with its distance measured anew, whereas the bump below
    // is scaled by the distance of the unmoved corner.
    const double hills = rollingHeight(x, z, siteDistance(x, z, site), grid.extent, grid.reach);
    // The two factors make the bump grow with the square of the distance over the first step, then
    // linearly up to three steps. Half a step out they give 0.5 × 0.5 = 0.25, and from three steps
    // on 3.
    const double bump = (hashNoise2(x, z, 3) - 0.5) * 0.35 * (std::min(grid.step, dA) / grid.step) *
                        std::min(3.0, dA / grid.step);
    float y = static_cast<float>(hills + bump);
    if (dA > 0) y -= 0.02f;
    return {static_cast<float>(x), y, static_cast<float>(z)};
}

Float2 terrainUV(Float3 a, Float3 b, Float3 c, const TerrainGrid& grid) {
    // The palette is read at the triangle's centre and the same coordinate serves its three
    // corners, which gives the facet one even colour.
    const float cx = (a.x + b.x + c.x) / 3, cz = (a.z + b.z + c.z) / 3;
    // Distance 42 with a reach of 84 gives v = 0.575; beyond about 85 % of the reach the limit of
    // 0.98 holds.
    const float v = static_cast<float>(std::max(0.0, siteDistance(cx, cz, grid.site))) /
                    static_cast<float>(grid.reach) * 1.15f;
    // Rounding to squares of 2.2 steps gives nearby triangles the same coarse value, which forms
    // patches; the fine value then varies from one triangle to the next. The power of 1.7 draws
    // the mix towards the lush end: 0.5 becomes about 0.31.
    const double coarse = hashNoise2(std::round(cx / static_cast<float>(grid.step) / 2.2f),
                                     std::round(cz / static_cast<float>(grid.step) / 2.2f), 5);
    const double fine = hashNoise2(cx, cz, 7);
    const float u = static_cast<float>(std::pow(0.4 * fine + 0.6 * coarse, 1.7));
    const auto limit = [](float value) { return value <= 0.02f ? 0.02f : std::min(value, 0.98f); };
    return {limit(u), limit(v)};
}

namespace {

// Appends the triangle with its first corner kept and the other two ordered so that it faces up.
void appendUpward(MeshLists& out, Float3 a, Float3 b, Float3 c, const TerrainGrid& grid) {
    Float3 n = cross(b - a, c - a);
    const float len = length(n);
    // A triangle without area has no direction to normalise, so it is dropped.
    if (len <= 1e-9f) return;
    n = n * (1.0f / len);
    // Corner order and normal are turned together, so that the winding and the lighting agree on
    // which side is up.
    if (n.y < 0) {
        std::swap(b, c);
        n = -n;
    }
    appendFlatTriangle(out, a, b, c, n, terrainUV(a, b, c, grid));
}

} // namespace

MeshLists terrainMesh(const TerrainGrid& grid) {
    const SiteRect& site = grid.site;
    const std::vector<double> xs =
        terrainGridLines(site.minX, site.maxX, (site.minX + site.maxX) / 2, grid.step, grid.reach);
    const std::vector<double> zs =
        terrainGridLines(site.minZ, site.maxZ, (site.minZ + site.maxZ) / 2, grid.step, grid.reach);
    MeshLists out;
    for (std::size_t t = 0; t + 1 < xs.size(); ++t) {
        for (std::size_t i = 0; i + 1 < zs.size(); ++i) {
            // The site's ends are grid lines themselves, so a cell lies wholly inside or outside
            // and its undisplaced centre is enough to decide.
            const double cx = (xs[t] + xs[t + 1]) / 2, cz = (zs[i] + zs[i + 1]) / 2;
            if (site.minX - 1e-6 <= cx && cx <= site.maxX + 1e-6 && site.minZ - 1e-6 <= cz &&
                cz <= site.maxZ + 1e-6)
                continue;
            const Float3 p00 = terrainVertex(xs[t], zs[i], grid);
            const Float3 p10 = terrainVertex(xs[t + 1], zs[i], grid);
            const Float3 p11 = terrainVertex(xs[t + 1], zs[i + 1], grid);
            const Float3 p01 = terrainVertex(xs[t], zs[i + 1], grid);
            // The diagonal alternates like a chessboard, so the facets do not line up in one
            // direction.
            if ((t + i) % 2 == 1) {
                appendUpward(out, p00, p10, p01, grid);
                appendUpward(out, p10, p11, p01, grid);
            } else {
                appendUpward(out, p00, p10, p11, grid);
                appendUpward(out, p00, p11, p01, grid);
            }
        }
    }
    return out;
}

EntityPtr makeTerrainEntity(double minX, double minZ, double maxX, double maxZ, double extent) {
    const TexturePtr texture = terrainTexture();
    // Without palette or mesh there is no terrain at all, whereas missing groves just leave the
    // ground without a child.
    if (!texture) return nullptr;
    const TerrainGrid grid = TerrainGrid::init({minX, minZ, maxX, maxZ}, extent);
    MeshPtr mesh = Mesh::make("terre", terrainMesh(grid));
    if (!mesh) return nullptr;
    PbrMaterial material;
    material.baseColor = texture;
    material.roughness = 1;
    material.metallic = 0;
    EntityPtr terrain = Entity::make("terre");
    terrain->model = ModelComponent{mesh, {material}, {}};
    if (EntityPtr groves = makeGroveEntity(grid.site, extent, grid.site, grid.reach, extent))
        terrain->addChild(groves);
    return terrain;
}

} // namespace tavrelo
