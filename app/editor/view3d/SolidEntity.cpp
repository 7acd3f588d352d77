/*
 * Turns a solid into an entity with one mesh and one material. A floor texture, when there is one,
 * decides the look first; otherwise the realistic mode may replace the mesh by a low-poly one with
 * a shading texture, and whatever is left gets the solid's own geometry. Floor textures are
 * painted once per material id and then shared from the cache. Recolouring starts from a finished
 * entity and changes only the tint, through the same helper that the factory uses.
 */
#include "view3d/SolidEntity.hpp"

#include <QPainter>

#include <array>

#include "view3d/LowPoly.hpp"
#include "view3d/Realism.hpp"

namespace tavrelo {

namespace {

QColor scaled(const RGB& c, double factor) {
    // A component above 1 saturates, as an 8-bit fill does.
    const auto component = [factor](double v) { return static_cast<float>(std::clamp(v * factor, 0.0, 1.0)); };
    return QColor::fromRgbF(component(c.r), component(c.g), component(c.b), 1);
}

} // namespace

// The pattern is drawn to repeat without a seam in its joints, since the texture is laid over the
// floor many times.
QImage floorPatternImage(const FloorMaterial& material) {
    if (material.pattern == FloorMaterial::Pattern::plain) return {};
    QImage image(512, 512, QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull()) return image;
    const RGB& c = material.color;
    QPainter painter(&image);
    // The darker colour fills everything first; the joints are what the tiles or planks painted
    // over it leave bare.
    painter.fillRect(QRectF(0, 0, 512, 512), scaled(c, 0.72));
    if (material.pattern == FloorMaterial::Pattern::tiles) {
        // Two by two tiles of 251 pixels: 5 pixels stay bare between them and 2.5 at each border,
        // which make 5 again where two repeats meet.
        painter.fillRect(QRectF(2.5, 2.5, 251, 251), scaled(c, 1));
        painter.fillRect(QRectF(258.5, 258.5, 251, 251), scaled(c, 1));
        painter.fillRect(QRectF(258.5, 2.5, 251, 251), scaled(c, 0.965));
        painter.fillRect(QRectF(2.5, 258.5, 251, 251), scaled(c, 0.965));
    } else {
        static constexpr std::array<double, 8> split{0.35, 0.8, 0.15, 0.6, 0.45, 0.9, 0.25, 0.7};
        static constexpr std::array<double, 8> shade{1.0, 0.93, 0.98, 0.9, 1.03, 0.95, 0.99, 0.91};
        // Eight rows of 64 pixels, each with one joint across it. In row 0 the split is at 512 ×
        // 0.35 = 179.2, so the planks cover 0 to 178.2 and 180.2 to 512. The second plank takes
        // its shade three places further on, so that it differs from its neighbour.
        for (std::size_t i = 0; i < 8; ++i) {
            const double y = 64.0 * static_cast<double>(i) + 1;
            const double f = 512 * split[i];
            painter.fillRect(QRectF(0, y, f - 1, 62), scaled(c, shade[i]));
            painter.fillRect(QRectF(f + 1, y, 511 - f, 62), scaled(c, shade[(i + 3) % 8]));
        }
    }
    // Painting has to end before the image is handed out, while the painter still refers to it.
    painter.end();
    return image;
}

std::optional<FloorTextures::Entry> FloorTextures::texture(const std::string& materialId) {
    // A hit is returned by id alone, without looking the material up again.
    if (auto cached = cache_.find(materialId); cached != cache_.end()) return cached->second;
    const std::optional<FloorMaterial> material = Materials::floor(materialId);
    if (!material || material->pattern == FloorMaterial::Pattern::plain) return std::nullopt;
    const TexturePtr resource = makeColorTexture(floorPatternImage(*material));
    if (!resource) return std::nullopt;
    // The image holds eight rows of planks or two tiles a side, so a tile size of 0.3 gives a
    // period of 0.6.
    const double period = material->size * (material->pattern == FloorMaterial::Pattern::planks ? 8 : 2);
    return cache_.emplace(materialId, Entry{resource, period}).first->second;
}

namespace {

MeshLists plainLists(const Solid& solid, const std::optional<FloorTextures::Entry>& floor) {
    MeshLists lists;
    lists.positions.reserve(solid.positions.size());
    for (const Vec3& p : solid.positions) lists.positions.push_back(toFloat3(p));
    // Normals that do not match the positions are left out rather than failing the mesh.
    if (solid.normals.size() == solid.positions.size()) {
        lists.normals.reserve(solid.normals.size());
        for (const Vec3& n : solid.normals) lists.normals.push_back(toFloat3(n));
    }
    // Texture coordinates are needed only for a floor pattern. Dividing by the period turns them
    // into repeats: 1.5 over a period of 0.6 gives 2.5.
    if (floor && solid.uvs.size() == solid.positions.size()) {
        lists.uvs.reserve(solid.uvs.size());
        for (const Vec2& uv : solid.uvs)
            lists.uvs.push_back({static_cast<float>(uv.x / floor->period), static_cast<float>(uv.y / floor->period)});
    }
    lists.indices = solid.indices;
    return lists;
}

RGB tintOf(Solid::Role role, RGB color, bool realistic) { return realistic ? gradeColor(role, color) : color; }

PbrMaterial solidMaterial(const Solid& solid, bool realistic, bool floorTexture, TexturePtr texture,
                          std::optional<Realism::Surface> surface) {
    PbrMaterial material;
    // The floor pattern is already painted in the material's colour; a tint other than white would
    // colour it a second time.
    material.tint = floorTexture ? RGB{1, 1, 1} : tintOf(solid.role, solid.color, realistic);
    material.baseColor = std::move(texture);
    const bool glass = solid.role == Solid::Role::glass;
    material.roughness = static_cast<float>(glass ? 0.1 : solid.roughness);
    material.metallic = static_cast<float>(solid.metallic);
    if (realistic) {
        // An absent surface never equals water, so a textured floor goes on to the matte case
        // below. Metals, from 0.3 up, keep the roughness of the solid.
        if (surface == Realism::Surface::water) {
            material.roughness = 0.06f;
            material.clearcoat = 1;
            material.clearcoatRoughness = 0.05f;
        } else if (solid.metallic < 0.3) {
            material.roughness = 1;
        }
        // Must come after the matte case, which has just set non-metallic glass to roughness 1.
        if (glass) {
            material.roughness = 0.04f;
            material.clearcoat = 1;
            material.clearcoatRoughness = 0.03f;
            material.specular = 0.9f;
        }
    }
    if (solid.opacity < 1) {
        material.blending = Blending::transparent;
        material.opacity = static_cast<float>(solid.opacity);
    }
    return material;
}

} // namespace

EntityPtr makeSolidEntity(const Solid& solid, FloorTextures* textures, const Realism* realism) {
    const std::string name(rawValue(solid.role));
    std::optional<FloorTextures::Entry> floor;
    if (solid.floor && textures) floor = textures->texture(*solid.floor);
    std::optional<Realism::Surface> surface;
    MeshPtr mesh;
    TexturePtr texture;
    if (floor) {
        texture = floor->resource;
    } else if (realism) {
        surface = Realism::surface(solid);
        // Glass and persons keep their own mesh and get no shading texture, though their material
        // is still the realistic one.
        const bool keepsGeometry = solid.role == Solid::Role::glass || solid.role == Solid::Role::person;
        if (!keepsGeometry) {
            // Without the shading texture the solid falls back to its plain mesh. Once the texture
            // is there, a low-poly mesh that cannot be made fails the whole entity instead.
            if (TexturePtr shading = shadingTexture()) {
                mesh = Mesh::make(name, lowPolyMesh(solid));
                if (!mesh) return nullptr;
                texture = std::move(shading);
            }
        }
    }
    if (!mesh) mesh = Mesh::make(name, plainLists(solid, floor));
    if (!mesh) return nullptr;
    EntityPtr entity = Entity::make();
    entity->model = ModelComponent{mesh, {solidMaterial(solid, realism != nullptr, floor.has_value(), texture, surface)}, {}};
    return entity;
}

EntityPtr recolouredSolidEntity(const Entity& made, Solid::Role role, RGB color, bool realistic) {
    if (!made.model) return nullptr;
    EntityPtr entity = Entity::make();
    // The copy shares the mesh but has materials of its own, so the new tint leaves the entity it
    // came from as it was.
    entity->model = made.model;
    for (Material& material : entity->model->materials) {
        if (auto* pbr = std::get_if<PbrMaterial>(&material)) pbr->tint = tintOf(role, color, realistic);
    }
    return entity;
}

} // namespace tavrelo
