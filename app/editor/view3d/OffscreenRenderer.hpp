#pragma once
// The scene renderer off screen: its own 3.3 core context (Qt's offscreen surface under a display, EGL without
// a surface where there is none), a framebuffer of the requested size, and the pixels read back into an
// image. Without such a context it renders nothing and says why in `error()`.

#include <QImage>
#include <QString>

#include <memory>

#include "view3d/SceneRenderer.hpp"

namespace tavrelo {

class OffscreenContext;

class OffscreenRenderer {
public:
    OffscreenRenderer();
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool isValid() const { return valid_; }
    const QString& error() const { return error_; }
    // How the context was made ("Qt offscreen surface", "EGL surfaceless"), empty without one.
    QString contextKind() const;
    // The picture of the tree through the camera (straight RGBA, top row first), or a null image without a
    // context.
    QImage render(const Entity& root, const Entity& camera, QSize size, const RenderSettings& settings = {});
    SceneRenderer& renderer() { return renderer_; }
    // Makes the context current, for work that needs it between renders.
    bool makeCurrent();

private:
    bool ensureTarget(QSize size);
    void releaseTarget();

    std::unique_ptr<OffscreenContext> context_;
    SceneRenderer renderer_;
    unsigned targetFramebuffer_ = 0, targetColor_ = 0;
    QSize targetSize_;
    bool packInvert_ = false; // the driver turns the rows over as it reads them
    bool valid_ = false;
    QString error_;
};

} // namespace tavrelo
