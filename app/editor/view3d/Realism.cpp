/*
 * Picks a surface kind for a solid and builds one mesh of soft shadow quads for a project. The
 * shadow path first needs the texture, then collects a quad for the house and one for each low
 * piece of furniture on the shown levels, and wraps them in a single unlit, transparent entity.
 * The texture is kept in the object and shared by later calls, while the mesh is rebuilt on each
 * call. A null result means that the texture or mesh could not be made or that nothing casts a
 * shadow.
 */
#include "view3d/Realism.hpp"

#include <algorithm>
#include <array>

#include "geometry/FurnitureEdits.hpp"
#include "geometry/Storeys.hpp"
#include "geometry/WallQueries.hpp"
#include "scene/Zones.hpp"
#include "view3d/LowPoly.hpp"

namespace tavrelo {

std::optional<Realism::Surface> Realism::surface(const Solid& solid) {
    using Role = Solid::Role;
    switch (solid.role) {
    case Role::floor:
        // Opacity is tested before the floor's finish, so a see-through floor counts as water even
        // when it names one. An opaque floor with a finish gets no surface here.
        if (solid.opacity < 1) return Surface::water;
        if (!solid.floor) return Surface::grain;
        return std::nullopt;
    case Role::wall:
    case Role::gable:
    case Role::trim: return Surface::plaster;
    case Role::roof:
    case Role::roofEdge: return Surface::tiles;
    case Role::ground: return Surface::grass;
    default: return std::nullopt;
    }
}

TexturePtr Realism::loadShadowTexture() {
    if (shadowTexture_) return shadowTexture_;
    QImage image(128, 128, QImage::Format_RGBA8888);
    // A failed image is not remembered, so the next call tries again.
    if (image.isNull()) return nullptr;
    image.fill(Qt::transparent);
    const auto smooth = [](double g) { return g * g * (3 - 2 * g); };
    for (int i = 0; i < 128; ++i) {
        const double ty = i / 127.0;
        // Rises from 0 at the border to 1 at 34% of the side, then stays flat. Row 20 gives 0.157
        // / 0.34 = 0.46, which the smoothing turns into 0.44, so alpha is 47 there against 107 in
        // the middle.
        const double gy = std::min(1.0, std::min(ty, 1 - ty) / 0.34);
        uchar* row = image.scanLine(i);
        for (int j = 0; j < 128; ++j) {
            const double tx = j / 127.0;
            const double gx = std::min(1.0, std::min(tx, 1 - tx) / 0.34);
            // Only the fourth byte of each pixel, the alpha, is written; the transparent fill has
            // already left the colour black.
            row[4 * j + 3] = static_cast<uchar>(smooth(gx) * smooth(gy) * 0.42 * 255);
        }
    }
    shadowTexture_ = makeColorTexture(image);
    return shadowTexture_;
}

namespace {

using Corners = std::array<Vec2, 4>;

Vec2 centreOf(const Corners& corners) {
    Vec2 sum{0, 0};
    for (const Vec2& c : corners) sum = {sum.x + c.x, sum.y + c.y};
    return {sum.x / 4, sum.y / 4};
}

// Appends the quad of the corners spread by k about their centre at height y, drawn from both sides.
void appendShadowQuad(MeshLists& lists, const Corners& corners, double k, double y) {
    const Vec2 centre = centreOf(corners);
    // Taken before the corners are pushed, so the indices refer to this quad and not to earlier
    // ones in the shared lists.
    const auto base = static_cast<std::uint32_t>(lists.positions.size());
    for (const Vec2& c : corners) {
        const double x = centre.x + (c.x - centre.x) * k;
        const double z = centre.y + (c.y - centre.y) * k;
        lists.positions.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    }
    lists.uvs.insert(lists.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The last six indices repeat the two triangles with reversed winding, which makes the quad
    // visible from below too.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u, 0u, 2u, 1u, 0u, 3u, 2u}) lists.indices.push_back(base + i);
}

} // namespace

EntityPtr Realism::shadowEntity(const Project& project, int topLevel, bool showsFurniture) {
    const TexturePtr texture = loadShadowTexture();
    if (!texture) return nullptr;
    const SceneBuilder::GroundProbe ground = SceneBuilder::groundSampler(project);
    MeshLists lists;
    if (!project.levels.empty()) {
        if (const std::optional<Box2> box = buildingBox(project.levels.front())) {
            // The ground is sampled 0.6 outside the box's lowest corner, and the quad is raised
            // slightly above it.
            const double y = ground(box->min.x - 0.6, box->min.y - 0.6) + 0.012;
            // The shorter side grows by 2.4 in all and the longer one in proportion: a 10 by 8
            // house gives k = 1.3, so 13 by 10.4. The floor of 1.0 limits k to 3.4 for tiny
            // houses.
            const double k = 1 + 2.4 / std::max(1.0, std::min(box->max.x - box->min.x, box->max.y - box->min.y));
            const Corners corners{Vec2{box->min.x, box->min.y}, Vec2{box->max.x, box->min.y},
                                  Vec2{box->max.x, box->max.y}, Vec2{box->min.x, box->max.y}};
            appendShadowQuad(lists, corners, k, y);
        }
    }
    // The size is cast before subtracting, so a project without levels gives -1 and the loop does
    // not run.
    const int last = std::min(topLevel, static_cast<int>(project.levels.size()) - 1);
    for (int i = 0; showsFurniture && i <= last; ++i) {
        for (const Furniture& item : project.levels[static_cast<std::size_t>(i)].furniture) {
            const Corners corners = footprintCorners(item);
            const Vec2 centre = centreOf(corners);
            if (item.elevation > 0.3) continue;
            double base = 0;
            // Pools and sampled ground matter only on the lowest level; higher levels rely on
            // their elevation alone.
            if (i == 0) {
                const std::optional<OutdoorZone> zone = project.zoneAt(centre);
                if (zone && zone->kind == OutdoorKind::pool) continue;
                base = ground(centre.x, centre.y);
            }
            // The offset is 0.004 more than the house's, which keeps the two overlapping quads
            // from sharing a plane on level ground. The item's own elevation is not added: the
            // shadow stays on the floor beneath it.
            const double y = base + levelElevation(project, static_cast<std::size_t>(i)) + 0.016;
            appendShadowQuad(lists, corners, 1.28, y);
        }
    }
    if (lists.positions.empty()) return nullptr;
    MeshPtr mesh = Mesh::make("ombres", std::move(lists));
    if (!mesh) return nullptr;
    UnlitMaterial material;
    material.color = {0, 0, 0};
    material.texture = texture;
    material.blending = Blending::transparent;
    material.opacity = 1;
    EntityPtr entity = Entity::make("ombres");
    entity->model = ModelComponent{mesh, {material}, {}};
    return entity;
}

} // namespace tavrelo
