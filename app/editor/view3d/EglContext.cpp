// An OpenGL 3.3 core context on Mesa's surfaceless EGL platform: renders without any display, into the
// renderer's own framebuffers.

#include <epoxy/egl.h>

#include "view3d/GlContext.hpp"

namespace tavrelo {

namespace {

// Usable only after create has succeeded; the destructor also copes with a create that stopped
// halfway, since the handles start at EGL's empty values.
class SurfacelessContext final : public OffscreenContext {
public:
    ~SurfacelessContext() override {
        // The display is shared by every context of the process, so it is not terminated here.
        if (context_ != EGL_NO_CONTEXT) {
            // EGL puts off destroying a context that is still current, so it is released first.
            if (eglGetCurrentContext() == context_) doneCurrent();
            eglDestroyContext(display_, context_);
        }
    }

    // Each step depends on the one before, and the first failure fills error and stops. Client
    // extensions are asked for with no display because they decide whether one can be opened at
    // all.
    bool create(QString& error) {
        if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless") ||
            !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base")) {
            error = QStringLiteral("EGL has no surfaceless platform");
            return false;
        }
        display_ = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor)) {
            error = QStringLiteral("the surfaceless EGL display cannot be opened");
            return false;
        }
        // EGL starts out bound to OpenGL ES, so without eglBindAPI the context would not be a
        // desktop one.
        if (!epoxy_has_egl_extension(display_, "EGL_KHR_surfaceless_context") || !eglBindAPI(EGL_OPENGL_API)) {
            error = QStringLiteral("EGL cannot make a desktop OpenGL context without a surface");
            return false;
        }
        // Drawing goes to framebuffers of our own, so any configuration does: none at all where EGL allows it.
        EGLConfig config = EGL_NO_CONFIG_KHR;
        if (!epoxy_has_egl_extension(display_, "EGL_KHR_no_config_context")) {
            // The surface type has to be named, because EGL otherwise asks for window support,
            // which a platform without windows cannot be expected to offer.
            const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                               EGL_NONE};
            EGLint found = 0;
            // eglChooseConfig succeeds even when nothing matches, hence the check on the count.
            if (!eglChooseConfig(display_, configAttributes, &config, 1, &found) || found < 1) {
                error = QStringLiteral("EGL has no configuration for desktop OpenGL");
                return false;
            }
        }
        const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                            EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                            EGL_NONE};
        context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttributes);
        // Making it current here proves that the context works without a surface, and leaves it
        // current for the caller on success.
        if (context_ == EGL_NO_CONTEXT || !makeCurrent()) {
            error = QStringLiteral("EGL cannot make an OpenGL 3.3 core context (error 0x%1)")
                        .arg(eglGetError(), 0, 16);
            return false;
        }
        return true;
    }

    bool makeCurrent() override { return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }
    void doneCurrent() override { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }
    QString kind() const override { return QStringLiteral("EGL surfaceless"); }

private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
};

} // namespace

// Returns null with the reason in error when a step fails; the half-made context is cleaned up by
// its destructor.
std::unique_ptr<OffscreenContext> makeSurfacelessContext(QString& error) {
    auto context = std::make_unique<SurfacelessContext>();
    if (!context->create(error)) return nullptr;
    return context;
}

// Answers for the calling thread, and for EGL contexts made elsewhere as well as those made here.
bool eglContextIsCurrent() { return eglGetCurrentContext() != EGL_NO_CONTEXT; }

} // namespace tavrelo
