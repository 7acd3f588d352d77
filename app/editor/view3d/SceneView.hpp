#pragma once
// The scene renderer on screen: a QOpenGLWidget asking for a 3.3 core context and drawing a tree through a
// camera with the same renderer as the off-screen pictures. Without such a context it stays on its
// background colour and the reason goes to the log.

#include <QOpenGLWidget>

#include <functional>

#include "view3d/SceneRenderer.hpp"

namespace tavrelo {

class SceneView : public QOpenGLWidget {
    Q_OBJECT

public:
    explicit SceneView(QWidget* parent = nullptr);
    ~SceneView() override;

    // What to draw; the view keeps the entities alive. Call update() after changing them.
    void setScene(EntityPtr root, EntityPtr camera, RenderSettings settings);
    bool isRendering() const { return ready_; }
    // Runs before each frame is drawn (the per-frame update of the view that shows the scene).
    void setBeforeFrame(std::function<void()> beforeFrame) { beforeFrame_ = std::move(beforeFrame); }
    int frameCount() const { return frames_; }
    const QString& failure() const { return failure_; }

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    // Frees the renderer's GPU objects while their context is still there.
    void releaseRenderer();

    SceneRenderer renderer_;
    EntityPtr root_;
    EntityPtr camera_;
    RenderSettings settings_;
    std::function<void()> beforeFrame_;
    int frames_ = 0;
    bool ready_ = false;
    QString failure_;
};

} // namespace tavrelo
