#include "view3d/SceneView.hpp"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QtDebug>

namespace tavrelo {

SceneView::SceneView(QWidget* parent) : QOpenGLWidget(parent) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    format.setDepthBufferSize(24);
    setFormat(format);
}

SceneView::~SceneView() {
    // The base class destroys the context after this: the renderer goes now, and not again from the signal.
    if (QOpenGLContext* current = context()) disconnect(current, nullptr, this, nullptr);
    releaseRenderer();
}

void SceneView::releaseRenderer() {
    if (!ready_) return;
    makeCurrent();
    renderer_.release();
    doneCurrent();
    ready_ = false;
}

void SceneView::setScene(EntityPtr root, EntityPtr camera, RenderSettings settings) {
    root_ = std::move(root);
    camera_ = std::move(camera);
    settings_ = settings;
}

void SceneView::initializeGL() {
    // Moved into another window, the view's context is destroyed and this runs again in a new one: the
    // renderer's programs, buffers and targets go with the old context.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { releaseRenderer(); });
    ready_ = renderer_.initialize();
    if (!ready_) {
        failure_ = renderer_.error();
        qWarning().noquote() << "3D:" << failure_;
    }
}

void SceneView::paintGL() {
    ++frames_;
    if (beforeFrame_) beforeFrame_();
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
    if (!ready_ || !root_ || !camera_) {
        // The pane's background colour, whatever the context can do.
        QOpenGLFunctions* gl = context()->functions();
        const QColor background = settings_.backgroundBottom.alpha() > 0 ? settings_.backgroundBottom : palette().window().color();
        gl->glClearColor(static_cast<float>(background.redF()), static_cast<float>(background.greenF()),
                         static_cast<float>(background.blueF()), 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    renderer_.render(*root_, *camera_, pixels, defaultFramebufferObject(), settings_);
}

} // namespace tavrelo
