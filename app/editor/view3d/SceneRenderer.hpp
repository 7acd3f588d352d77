#pragma once
// Draws an entity tree through a perspective camera into a framebuffer of the current OpenGL 3.3 core
// context: physically based and unlit materials, two directional lights with the sun's filtered shadow map,
// the sky's image-based light, an opaque then a sorted blended pass, skinned parts, 4× multisampling unless told otherwise, one
// exposure and one tone curve. GPU copies of meshes and textures are made on first use and released once
// their mesh or texture is gone.

#include <QColor>
#include <QString>

#include <memory>

#include "view3d/Scene.hpp"

namespace tavrelo {

struct RenderSettings {
    QColor backgroundTop = QColor(0, 0, 0, 0); // sRGB; the gradient behind the scene
    QColor backgroundBottom = QColor(0, 0, 0, 0);
    int samples = 4; // multisampling of the colour and depth targets
    // The scene's display colours (after the tone curve, in linear light) times this before they are encoded:
    // a picture whose finish brightens it by an exposure step renders that much under the view, so that the
    // two meet. The background is drawn as given.
    float gain = 1;
};

class SceneRenderer {
public:
    // Lux to display: one constant for every picture, and the radiance of an environment value of 1.
    static constexpr float exposure = 1.0f / 1200.0f;
    static constexpr float skyRadiance = 900.0f;

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders in the current context; false with the driver's log in `error()`.
    bool initialize();
    const QString& error() const;
    // Draws the tree seen from the camera entity (one with a camera component) into the framebuffer
    // `target` of the given size in pixels. The camera need not be in the tree.
    void render(const Entity& root, const Entity& camera, QSize size, unsigned target,
                const RenderSettings& settings = {});
    // Makes the GPU copies of every mesh and texture of the tree now (they are otherwise made on first draw).
    void upload(const Entity& root);
    // Releases every GPU object; the context must be current.
    void release();

    std::size_t meshesOnGpu() const;
    std::size_t texturesOnGpu() const;
    // How many times the shadow map was drawn: it is kept while the light and every caster stay as they were.
    std::size_t shadowMapsDrawn() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace tavrelo
