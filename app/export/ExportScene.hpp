#pragma once
// The project as a plain scene for the exports that do not go through the 3D view's entities: one node per
// solid of the scene build, named by its role, coloured with the solid's own material values and centred on
// the house, plus a fixed set of lights and a pale background. The 3D image, the 3D model and the
// construction video use it; the permit drawings and the project PDF's fallback views too. Every node keeps a
// bounding box, a hidden flag, an opacity and a transform, which the construction video animates.

#include <optional>
#include <string>
#include <vector>

#include <QQuaternion>
#include <QVector3D>

#include "catalog/CatalogItem.hpp"
#include "core/RGB.hpp"
#include "core/Solid.hpp"
#include "view3d/Scene.hpp"

namespace tavrelo {

class EditorStore;
struct Project;

struct ExportMaterial {
    RGB color{1, 1, 1}; // sRGB, opaque
    float opacity = 1;  // the transparency of the surface
    float roughness = 0.85f;
    float metallic = 0;
    bool doubleSided = false; // roof, roofEdge and gable
    friend bool operator==(const ExportMaterial&, const ExportMaterial&) = default;
};

struct ExportNode {
    std::string name; // the role's raw value
    Solid::Role role = Solid::Role::floor;
    std::vector<Float3> positions; // centred on the house
    std::vector<Float3> normals;
    std::vector<std::uint32_t> indices; // three per triangle, as the solid has them
    ExportMaterial material;
    QVector3D boundsMin; // of the positions, in the node's own frame
    QVector3D boundsMax;
    bool hidden = false;
    float opacity = 1; // multiplies the material's
    QVector3D position;
    QQuaternion orientation;
    QVector3D scale{1, 1, 1};
};

struct ExportLight {
    enum class Kind { directional, ambient };
    Kind kind = Kind::directional;
    float intensity = 1000; // 1000 is one unit light of the renderer
    QVector3D position;     // directional lights shine from here towards the origin
    friend bool operator==(const ExportLight&, const ExportLight&) = default;
};

struct ExportScene {
    std::vector<ExportNode> nodes;
    std::vector<ExportLight> lights;
    std::optional<RGB> background; // sRGB; none: transparent
    Vec2 center;                   // the plan point the origin stands for
};

namespace Export {

// The scene of the store's project (it must have a level): every storey without a cut height, else the
// storeys up to the current one cut at that height; furniture and roof always, the store's packs besides the
// catalogue, people at that time (none: no people), ceilings and open doors together. Ground solids only when
// asked. No lights.
ExportScene sceneKitScene(const EditorStore& store, std::optional<double> cutHeight, bool includesGround,
                          std::optional<double> peopleTime, bool ceilingsAndOpenDoors);
// The same from a project and the items to build with (the store's packs), for callers without a store.
ExportScene exportScene(const Project& project, int currentLevel, const std::vector<CatalogItem>& packItems,
                        std::optional<double> cutHeight, bool includesGround, std::optional<double> peopleTime,
                        bool ceilingsAndOpenDoors);

// The centre of the first storey's building box, or (0, 0) without one.
Vec2 exportCenter(const Project& project);

// One node for the solid, its positions moved by minus the centre.
ExportNode solidNode(const Solid& solid, double centerX, double centerZ);

// The pale background and the three lights: 650 from (6, 10, 8), 300 from (−8, 6, −4), ambient 280.
void addSceneLights(ExportScene& scene);

} // namespace Export
} // namespace tavrelo
