#pragma once
// The export scene drawn by the 3D view's renderer: one entity per node (meshes made once, so a video's frames
// only move, hide and fade them), the scene's directional lights, its ambient light as a uniform sky, and its
// background. Directional intensities count 1000 per unit light: the light under which a white matte surface
// facing it reaches full exposure.

#include <vector>

#include "export/ExportScene.hpp"
#include "view3d/SceneRenderer.hpp"

namespace tavrelo {

class ExportSceneEntities {
public:
    // Lux of one unit light: the renderer divides matte reflection by π and exposes at 1/1200.
    static constexpr float unitLux = 1200.0f * 3.14159265f;

    explicit ExportSceneEntities(const ExportScene& scene);

    const EntityPtr& root() const { return root_; }
    RenderSettings settings() const { return settings_; }
    // Copies each node's hidden flag, opacity and transform to its entity (the scene must be the one the
    // entities were made from, with its nodes in the same order).
    void update(const ExportScene& scene);
    // Replaces the people group's content with these nodes (made afresh: people move from frame to frame).
    void setPeople(const std::vector<ExportNode>& people);
    void setPeopleVisible(bool visible);

private:
    EntityPtr root_;
    EntityPtr nodes_;
    EntityPtr people_;
    std::vector<EntityPtr> entities_; // one per node, null for a node without a whole triangle
    RenderSettings settings_;
};

// The entity of one node; null when the node has no whole triangle. Both-sided materials get their triangles
// twice, the second time turned around with the normals reversed.
EntityPtr exportNodeEntity(const ExportNode& node);

} // namespace tavrelo
