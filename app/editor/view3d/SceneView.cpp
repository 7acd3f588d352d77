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
    if (ready_) {
        makeCurrent();
        renderer_.release();
        doneCurrent();
    }
}

void SceneView::setScene(EntityPtr root, EntityPtr camera, RenderSettings settings) {
    root_ = std::move(root);
    camera_ = std::move(camera);
    settings_ = settings;
}

void SceneView::initializeGL() {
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
