/*
 * Turns a project into a plain scene: SceneBuilder makes the solids, and those kept become nodes
 * moved so that the centre of the first storey lies at the origin. sceneKitScene only gathers the
 * project, current level and pack items from the store, then leaves the work to exportScene.
 * Lights and background are a separate step, addSceneLights, applied to a scene already built.
 */
#include "export/ExportScene.hpp"

#include <algorithm>
#include <limits>

#include "core/Enum.hpp"
#include "document/Project.hpp"
#include "geometry/WallQueries.hpp"
#include "scene/SceneBuild.hpp"
#include "store/EditorStore.hpp"

namespace tavrelo::Export {
namespace {

// The flag makes exportNodeEntity add reversed copies of the triangles, so these surfaces also
// show from behind.
bool isDoubleSided(Solid::Role role) {
    return role == Solid::Role::roof || role == Solid::Role::roofEdge || role == Solid::Role::gable;
}

// Copies the items pack after pack, keeping duplicates, so the list does not depend on the packs'
// lifetime.
std::vector<CatalogItem> packItems(const EditorStore& store) {
    std::vector<CatalogItem> items;
    for (const CatalogPack& pack : store.packs()) items.insert(items.end(), pack.items.begin(), pack.items.end());
    return items;
}

} // namespace

// Uses the first storey whatever level is current or cut, so the origin stays put between exports
// of the same project. A box from x = 2 to x = 10 gives 6.
Vec2 exportCenter(const Project& project) {
    if (project.levels.empty()) return {0, 0};
    const auto box = buildingBox(project.levels.front());
    if (!box) return {0, 0};
    return {(box->min.x + box->max.x) * 0.5, (box->min.y + box->max.y) * 0.5};
}

ExportNode solidNode(const Solid& solid, double centerX, double centerZ) {
    ExportNode node;
    node.role = solid.role;
    node.name = std::string(rawValue(solid.role));
    node.positions.reserve(solid.positions.size());
    Bounds bounds;
    for (const Vec3& p : solid.positions) {
        // The centre is taken off in double precision before narrowing to float, which keeps
        // detail for a house drawn far from the plan's origin. The bounds use the narrowed values,
        // so they match the stored positions.
        const Float3 moved{float(p.x - centerX), float(p.y), float(p.z - centerZ)};
        node.positions.push_back(moved);
        bounds.add({moved.x, moved.y, moved.z});
    }
    node.normals.reserve(solid.normals.size());
    for (const Vec3& n : solid.normals) node.normals.push_back({float(n.x), float(n.y), float(n.z)});
    node.indices = solid.indices;
    node.material = {solid.color, float(solid.opacity), float(solid.roughness), float(solid.metallic),
                     isDoubleSided(solid.role)};
    node.boundsMin = bounds.min;
    node.boundsMax = bounds.max;
    return node;
}

ExportScene exportScene(const Project& project, int currentLevel, const std::vector<CatalogItem>& items,
                        std::optional<double> cutHeight, bool includesGround, std::optional<double> peopleTime,
                        bool ceilingsAndOpenDoors) {
    SceneOptions options = SceneOptions::init(cutHeight);
    options.extraItems = items;
    options.peopleTime = peopleTime;
    options.showsCeilings = ceilingsAndOpenDoors;
    options.openDoors = ceilingsAndOpenDoors;
    // Without a cut every storey (the builder clamps the index to the last); with one, up to the current.
    const int levelIndex = cutHeight ? currentLevel : std::numeric_limits<int>::max();
    const std::vector<Solid> solids = SceneBuilder::build(project, levelIndex, options);

    ExportScene scene;
    scene.center = exportCenter(project);
    scene.nodes.reserve(solids.size());
    for (const Solid& solid : solids) {
        // Ground is dropped after the build, so the reserved size is only an upper limit and node
        // indices need not match those of the solids.
        if (solid.role == Solid::Role::ground && !includesGround) continue;
        // The plan's y axis runs along the scene's z axis, so center.y is passed as centerZ;
        // heights are not shifted.
        scene.nodes.push_back(solidNode(solid, scene.center.x, scene.center.y));
    }
    return scene;
}

ExportScene sceneKitScene(const EditorStore& store, std::optional<double> cutHeight, bool includesGround,
                          std::optional<double> peopleTime, bool ceilingsAndOpenDoors) {
    return exportScene(store.project(), store.levelIndex(), packItems(store), cutHeight, includesGround,
                       peopleTime, ceilingsAndOpenDoors);
}

// The lights are appended, so a second call on the same scene would double them, while the
// background is simply set again.
void addSceneLights(ExportScene& scene) {
    scene.background = RGB{0.953, 0.945, 0.925};
    scene.lights.push_back({ExportLight::Kind::directional, 650, {6, 10, 8}});
    scene.lights.push_back({ExportLight::Kind::directional, 300, {-8, 6, -4}});
    scene.lights.push_back({ExportLight::Kind::ambient, 280, {}});
}

} // namespace tavrelo::Export
