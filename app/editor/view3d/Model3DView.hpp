#pragma once
// The 3D view's state that outlives its updates (camera mode, the caches, the director) and its house step:
// what to build from the editor store, the rebuild key, and the rebuild of "maison" when the key changed,
// with the build animation on request. The widget that shows it owns one.

#include <cstdint>

#include "scene/SceneOptions.hpp"
#include "view3d/Director.hpp"
#include "view3d/Realism.hpp"
#include "view3d/RenderStage.hpp"
#include "view3d/SolidEntity.hpp"

namespace tavrelo {

class EditorStore;

class Model3DView {
public:
    explicit Model3DView(EditorStore& store);

    EditorStore& store;
    bool isVisiting = false;
    bool isPlaying = false;
    OrbitCamera orbit;
    FloorTextures textures;
    Realism realism;
    Director director;

    // The index of the highest level to build: the current one while visiting or in the cutaway, else the last.
    int topLevel() const;
    SceneOptions sceneOptions() const;
    // A hash of everything the house depends on; stable within one run.
    std::uint64_t rebuildKey() const;
    // Rebuilds the house's children when the key changed or the house is empty, then takes up a pending build
    // request (animating it when it is less than 20 s old).
    void rebuildHouse(Entity& house);

    bool realistic() const;
    bool cutaway() const;
};

// Clears the store's build request later on the main thread, after the current update.
void clearBuildRequest(EditorStore& store);

} // namespace tavrelo
