#include "view3d/OffscreenRenderer.hpp"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QtDebug>

namespace tavrelo {

namespace {

QSurfaceFormat coreFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    return format;
}

} // namespace

OffscreenRenderer::OffscreenRenderer() {
    context_ = std::make_unique<QOpenGLContext>();
    context_->setFormat(coreFormat());
    if (!context_->create()) {
        error_ = QStringLiteral("no OpenGL context could be made");
        qWarning().noquote() << "3D:" << error_;
        return;
    }
    surface_ = std::make_unique<QOffscreenSurface>();
    surface_->setFormat(context_->format());
    surface_->create();
    if (!surface_->isValid() || !context_->makeCurrent(surface_.get())) {
        error_ = QStringLiteral("no offscreen surface could be made current");
        qWarning().noquote() << "3D:" << error_;
        return;
    }
    if (!renderer_.initialize()) {
        error_ = renderer_.error();
        qWarning().noquote() << "3D:" << error_;
        return;
    }
    valid_ = true;
}

OffscreenRenderer::~OffscreenRenderer() {
    if (context_ && surface_ && context_->makeCurrent(surface_.get())) {
        target_.reset();
        renderer_.release();
        context_->doneCurrent();
    }
}

bool OffscreenRenderer::makeCurrent() { return valid_ && context_->makeCurrent(surface_.get()); }

QImage OffscreenRenderer::render(const Entity& root, const Entity& camera, QSize size, const RenderSettings& settings) {
    if (!makeCurrent() || size.isEmpty()) return {};
    if (!target_ || target_->size() != size) {
        target_ = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::NoAttachment);
        if (!target_->isValid()) {
            target_.reset();
            return {};
        }
    }
    renderer_.render(root, camera, size, target_->handle(), settings);
    QImage image = target_->toImage(true);
    return image.convertToFormat(QImage::Format_RGBA8888);
}

} // namespace tavrelo
