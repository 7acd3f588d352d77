/*
 * Tries two ways to get an OpenGL context for drawing off screen. Qt's own comes first and has
 * proved it can be made current before it is returned; if any step of that fails, the EGL one is
 * tried, and the caller gets both reasons only when neither works.
 */
#include "view3d/GlContext.hpp"

#include <QOffscreenSurface>
#include <QOpenGLContext>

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

class QtOffscreenContext final : public OffscreenContext {
public:
    bool create(QString& error) {
        context_.setFormat(coreFormat());
        if (!context_.create()) {
            error = QStringLiteral("the platform gives no OpenGL context");
            return false;
        }
        // The surface takes the format the context really got, which can differ from the one asked
        // for, because a context can be made current only on a surface of a compatible format.
        surface_.setFormat(context_.format());
        surface_.create();
        if (!surface_.isValid() || !context_.makeCurrent(&surface_)) {
            error = QStringLiteral("no offscreen surface could be made current");
            return false;
        }
        return true;
    }
    bool makeCurrent() override { return context_.makeCurrent(&surface_); }
    void doneCurrent() override { context_.doneCurrent(); }
    QString kind() const override { return QStringLiteral("Qt offscreen surface"); }

private:
    QOpenGLContext context_;
    QOffscreenSurface surface_;
};

} // namespace

std::unique_ptr<OffscreenContext> makeOffscreenContext(QString& error) {
    auto qt = std::make_unique<QtOffscreenContext>();
    QString qtError;
    if (qt->create(qtError)) return qt;
    QString eglError;
    if (auto egl = makeSurfacelessContext(eglError)) return egl;
    error = qtError + QStringLiteral("; ") + eglError;
    return nullptr;
}

// Qt knows only the contexts made through Qt, so EGL is asked as well.
bool glContextIsCurrent() { return QOpenGLContext::currentContext() != nullptr || eglContextIsCurrent(); }

} // namespace tavrelo
