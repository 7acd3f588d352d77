#include "view3d/OffscreenRenderer.hpp"

#include <epoxy/gl.h>

#include <QtDebug>

#include <cstdint>
#include <cstring>

#include "view3d/GlContext.hpp"

namespace tavrelo {

namespace {

// Blending leaves colour multiplied by coverage: straight alpha for the pixels blended over nothing (the
// others, opaque or empty, are the same either way), as Qt's own conversion computes it. Rows of opaque
// pixels, nearly all of them, are passed over with one test per row.
void unpremultiply(QImage& image) {
    const int width = image.width(), height = image.height();
    const uchar opaqueBytes[4] = {0, 0, 0, 255};
    std::uint32_t alphaMask = 0; // the alpha byte of a pixel read as one word, in this machine's byte order
    std::memcpy(&alphaMask, opaqueBytes, sizeof alphaMask);
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        std::uint32_t all = alphaMask;
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, row + 4 * x, sizeof pixel);
            all &= pixel;
        }
        if (all == alphaMask) continue;
        for (uchar* p = row; p < row + 4 * width; p += 4) {
            if (p[3] == 255) continue;
            const QRgb straight = qUnpremultiply(qRgba(p[0], p[1], p[2], p[3]));
            p[0] = static_cast<uchar>(qRed(straight));
            p[1] = static_cast<uchar>(qGreen(straight));
            p[2] = static_cast<uchar>(qBlue(straight));
        }
    }
}

} // namespace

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
    packInvert_ = epoxy_has_gl_extension("GL_MESA_pack_invert");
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
    // OpenGL's rows run bottom up: Mesa turns them over as it reads when it can.
    QImage image(size, QImage::Format_RGBA8888);
    if (image.isNull()) return {}; // too large for memory
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFramebuffer_);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(image.bytesPerLine() / 4));
    const bool invert = packInvert_;
    if (invert) glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
    glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    if (invert) glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    if (!invert) image.mirror(false, true);
    unpremultiply(image);
    return image;
}

} // namespace tavrelo
