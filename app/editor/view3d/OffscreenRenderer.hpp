#pragma once
// The scene renderer off screen: its own 3.3 core context on an offscreen surface, a framebuffer of the
// requested size, and the pixels read back into an image. Without such a context it renders nothing and
// says why in `error()`.

#include <QImage>
#include <QString>

#include <memory>

#include "view3d/SceneRenderer.hpp"

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace tavrelo {

class OffscreenRenderer {
public:
    OffscreenRenderer();
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool isValid() const { return valid_; }
    const QString& error() const { return error_; }
    // The picture of the tree through the camera, or a null image without a context.
    QImage render(const Entity& root, const Entity& camera, QSize size, const RenderSettings& settings = {});
    SceneRenderer& renderer() { return renderer_; }
    // Makes the context current, for work that needs it between renders.
    bool makeCurrent();

private:
    std::unique_ptr<QOffscreenSurface> surface_;
    std::unique_ptr<QOpenGLContext> context_;
    std::unique_ptr<QOpenGLFramebufferObject> target_;
    SceneRenderer renderer_;
    bool valid_ = false;
    QString error_;
};

} // namespace tavrelo
