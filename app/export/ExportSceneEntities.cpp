/*
 * Turns an export scene into an entity tree for the renderer. The constructor builds the meshes,
 * lights and background once; update then copies only visibility, opacity and transform, so
 * animation does not rebuild geometry. Nodes and entities are paired by index, which means the
 * scene given to update must keep the order it was built with. People sit in a branch of their
 * own, so they can be replaced or hidden without touching the house.
 */
#include "export/ExportSceneEntities.hpp"

#include <cmath>

namespace tavrelo {
namespace {

void applyTransform(Entity& entity, const ExportNode& node) {
    entity.enabled = !node.hidden;
    // This is the node's own opacity, kept apart from the material's. At 1 or above it is left
    // unset.
    entity.opacity = node.opacity < 1 ? std::optional<float>(node.opacity) : std::nullopt;
    entity.position = node.position;
    entity.orientation = node.orientation;
    entity.scale = node.scale;
}

// A small uniform white environment: the ambient light as a sky of equal radiance in every direction.
TexturePtr uniformEnvironment() {
    // Made on the first call and then shared by all later ones, so several scenes with ambient
    // light use one texture.
    static const TexturePtr texture = [] {
        auto made = std::make_shared<Texture>();
        made->image = QImage(8, 4, QImage::Format_RGBA8888);
        made->image.fill(Qt::white);
        made->mipmaps = true;
        return TexturePtr(std::move(made));
    }();
    return texture;
}

} // namespace

// Builds the mesh and material for one node. The result is null when Mesh::make yields no mesh, so
// callers must test it before use.
EntityPtr exportNodeEntity(const ExportNode& node) {
    MeshLists lists;
    lists.positions = node.positions;
    // Normals are taken only when there is one per position; otherwise the list stays empty and
    // the back faces get none either.
    if (node.normals.size() == node.positions.size()) lists.normals = node.normals;
    lists.indices = node.indices;
    // Drops an incomplete last triangle, for example 8 indices become 6, so that i + 1 and i + 2
    // stay in range in the loop below.
    lists.indices.resize(lists.indices.size() / 3 * 3);
    if (node.material.doubleSided) {
        // The back faces: the same corners in the other order, with their own reversed normals.
        const auto count = std::uint32_t(lists.positions.size());
        // Runs over the node's positions, since the list being filled grows with each pass.
        for (std::size_t i = 0; i < node.positions.size(); ++i) {
            lists.positions.push_back(node.positions[i]);
            if (!lists.normals.empty()) {
                const Float3 n = node.normals[i];
                lists.normals.push_back({-n.x, -n.y, -n.z});
            }
        }
        // The count is fixed before the loop appends, or it would go on to process its own back
        // faces. With 4 positions, the triangle 0, 1, 2 gains the back face 4, 6, 5.
        const std::size_t front = lists.indices.size();
        for (std::size_t i = 0; i < front; i += 3) {
            lists.indices.push_back(lists.indices[i] + count);
            lists.indices.push_back(lists.indices[i + 2] + count);
            lists.indices.push_back(lists.indices[i + 1] + count);
        }
    }
    MeshPtr mesh = Mesh::make(node.name, std::move(lists));
    if (!mesh) return nullptr;
    PbrMaterial material;
    material.tint = node.material.color;
    material.roughness = node.material.roughness;
    material.metallic = node.material.metallic;
    material.opacity = node.material.opacity;
    material.blending = node.material.opacity < 1 ? Blending::transparent : Blending::opaque;
    EntityPtr entity = Entity::make(node.name);
    entity->model = ModelComponent{std::move(mesh), {material}, {}};
    applyTransform(*entity, node);
    return entity;
}

ExportSceneEntities::ExportSceneEntities(const ExportScene& scene)
    : root_(Entity::make("export")), nodes_(Entity::make("noeuds")), people_(Entity::make("vivant")) {
    root_->addChild(nodes_);
    root_->addChild(people_);
    entities_.reserve(scene.nodes.size());
    for (const ExportNode& node : scene.nodes) {
        EntityPtr entity = exportNodeEntity(node);
        if (entity) nodes_->addChild(entity);
        // A null entity is stored as well, to keep entities_ in step with scene.nodes for update.
        // The move comes last because addChild still needs the pointer.
        entities_.push_back(std::move(entity));
    }
    for (const ExportLight& light : scene.lights) {
        if (light.kind == ExportLight::Kind::directional) {
            EntityPtr lamp = Entity::make("lumiere");
            // An intensity of 650 becomes 0.65 of unitLux.
            lamp->directionalLight = DirectionalLight{{1, 1, 1}, light.intensity / 1000.0f * unitLux, std::nullopt};
            lamp->look({0, 0, 0}, light.position, {0, 1, 0});
            root_->addChild(lamp);
        } else {
            // Uniform radiance L lights a matte surface as L; one unit light exposes it fully at 1200.
            const float radiance = light.intensity / 1000.0f * 1200.0f;
            EntityPtr ambient = Entity::make("ambiance");
            // The exposure is a power of two relative to the sky's radiance, hence the logarithm.
            // An intensity of 280 gives a radiance of 336, and the exponent is log2 of 336 over
            // skyRadiance.
            ambient->imageBasedLight =
                ImageBasedLight{uniformEnvironment(), std::log2(radiance / SceneRenderer::skyRadiance)};
            root_->addChild(ambient);
            nodes_->receivesImageLight = true;
            // Set on the branch even though it is still empty, so it is in place before setPeople
            // adds anyone.
            people_->receivesImageLight = true;
        }
    }
    if (scene.background) {
        const RGB& b = *scene.background;
        // The same colour at top and bottom gives a flat background. Without one in the scene, the
        // settings keep their defaults.
        settings_.backgroundTop = settings_.backgroundBottom = QColor::fromRgbF(float(b.r), float(b.g), float(b.b));
    }
}

void ExportSceneEntities::update(const ExportScene& scene) {
    // The smaller count guards against a scene of another length: extra nodes are ignored, and
    // entities without a node keep their last state.
    const std::size_t count = std::min(scene.nodes.size(), entities_.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (entities_[i]) applyTransform(*entities_[i], scene.nodes[i]);
    }
}

// Replaces the whole group and builds new meshes, unlike update. Visibility belongs to the parent,
// so a hidden group stays hidden.
void ExportSceneEntities::setPeople(const std::vector<ExportNode>& people) {
    people_->removeAllChildren();
    for (const ExportNode& node : people) {
        if (EntityPtr entity = exportNodeEntity(node)) people_->addChild(entity);
    }
}

void ExportSceneEntities::setPeopleVisible(bool visible) { people_->enabled = visible; }

} // namespace tavrelo
