#include "view3d/OffscreenRenderer.hpp"

#include <epoxy/gl.h>

#include <QtDebug>

#include "view3d/GlContext.hpp"

namespace tavrelo {

OffscreenRenderer::OffscreenRenderer() {
    context_ = makeOffscreenContext(error_);
    if (!context_) {
        error_ = QStringLiteral("no OpenGL context could be made: ") + error_;
        qWarning().noquote() << "3D:" << error_;
        return;
    }
    if (!renderer_.initialize()) {
        error_ = renderer_.error();
        qWarning().noquote() << "3D:" << error_;
        return;
    }
    valid_ = true;
    qInfo().noquote() << "3D: off-screen renders through" << context_->kind();
}

OffscreenRenderer::~OffscreenRenderer() {
    if (context_ && context_->makeCurrent()) {
        releaseTarget();
        renderer_.release();
        context_->doneCurrent();
    }
}

QString OffscreenRenderer::contextKind() const { return context_ ? context_->kind() : QString(); }

bool OffscreenRenderer::makeCurrent() { return valid_ && context_->makeCurrent(); }

void OffscreenRenderer::releaseTarget() {
    if (targetFramebuffer_) glDeleteFramebuffers(1, &targetFramebuffer_);
    if (targetColor_) glDeleteRenderbuffers(1, &targetColor_);
    targetFramebuffer_ = targetColor_ = 0;
    targetSize_ = {};
}

// The single-sampled target the renderer resolves into and the pixels are read from.
bool OffscreenRenderer::ensureTarget(QSize size) {
    if (targetFramebuffer_ && targetSize_ == size) return true;
    releaseTarget();
    glGenFramebuffers(1, &targetFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_);
    glGenRenderbuffers(1, &targetColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, targetColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width(), size.height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, targetColor_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        releaseTarget();
        return false;
    }
    targetSize_ = size;
    return true;
}

QImage OffscreenRenderer::render(const Entity& root, const Entity& camera, QSize size, const RenderSettings& settings) {
    if (size.isEmpty() || !makeCurrent() || !ensureTarget(size)) return {};
    renderer_.render(root, camera, size, targetFramebuffer_, settings);
    // Blending leaves colour multiplied by coverage: the rows are premultiplied, and OpenGL's run bottom up.
    QImage image(size, QImage::Format_RGBA8888_Premultiplied);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFramebuffer_);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(image.bytesPerLine() / 4));
    glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    image.mirror(false, true);
    return image.convertToFormat(QImage::Format_RGBA8888);
}

} // namespace tavrelo
