#pragma once
// An OpenGL 3.3 core context for renders off screen. Under a display it is Qt's context on an offscreen
// surface; where the platform gives none (no display, the off-screen platform) it is an EGL context without
// any surface on Mesa's surfaceless platform. Either way the renderer draws into framebuffers of its own.

#include <QString>

#include <memory>

namespace tavrelo {

class OffscreenContext {
public:
    virtual ~OffscreenContext() = default;
    virtual bool makeCurrent() = 0;
    virtual void doneCurrent() = 0;
    // How the context was made, for the program's log.
    virtual QString kind() const = 0;
};

// Qt's context where the platform has one, else EGL surfaceless; null with the reasons in `error`.
std::unique_ptr<OffscreenContext> makeOffscreenContext(QString& error);

// Whether any OpenGL context (Qt's, GLX or EGL) is current on this thread.
bool glContextIsCurrent();

// The EGL side, apart because EGL's headers and Qt's OpenGL headers do not mix.
std::unique_ptr<OffscreenContext> makeSurfacelessContext(QString& error);
bool eglContextIsCurrent();

} // namespace tavrelo
