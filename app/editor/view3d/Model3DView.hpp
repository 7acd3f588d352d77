#pragma once
// The 3D view of the editor ("vue3D"): the pane in which the user orbits round the house or visits it at eye
// height, places the sun, plays camera clips and starts photos and clip videos. It holds its own state (camera,
// panels, director, caches) for as long as the window keeps it, reads the editor store and changes the project
// only through its clip operations. The scene is drawn by a SceneView child; the toolbar, the sun clock, the
// visit arrows, the cinema panel and the photo badge are sibling widgets laid over it.
//
// Its operations are split by concern: camera (Model3DCamera.cpp), scene steps (Model3DScene.cpp), sun
// (Model3DSun.cpp), gestures and keys (Model3DGestures.cpp), media and clips (Model3DMedia.cpp), widgets
// (Model3DView.cpp).

#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "core/Vec2.hpp"
#include "scene/ProjectShots.hpp"
#include "scene/SceneOptions.hpp"
#include "scene/SunPosition.hpp"
#include "view3d/Director.hpp"
#include "view3d/FrameScheduler.hpp"
#include "view3d/MediaRenderers.hpp"
#include "view3d/Realism.hpp"
#include "view3d/RenderStage.hpp"
#include "view3d/SolidEntity.hpp"
#include "view3d/SolidEntityCache.hpp"

class QDialog;

namespace tavrelo {

class CinemaPanel;
class EditorStore;
class LaunchArgs;
class OverlayCard;
class RoundedFrame;
class SceneBudgetNotice;
class SceneView;
class SunClockRow;
class Toolbar3D;
class VisitArrows;

class Model3DView : public QWidget {
    Q_OBJECT

public:
    // The orbit zoom the launch arguments ask for: the number after "-zoom" when it is finite and above 0,
    // else 1 (zero, a negative number or a non-number would divide by zero or turn the camera round).
    static double launchZoom(const LaunchArgs& arguments);

    // Zoom from the process's launch arguments.
    explicit Model3DView(EditorStore& store, QWidget* parent = nullptr);
    Model3DView(EditorStore& store, double initialZoom, QWidget* parent = nullptr);
    ~Model3DView() override;

    // The shell's renderers; until then photos and videos produce nothing.
    void setMediaRenderers(MediaRenderers media) { media_ = media; }

    EditorStore& store;
    // Camera.
    bool isVisiting = false;
    Vec2 eye;
    double heading = 0; // degrees, 0 towards the plan's -y
    double pitch = 0;   // degrees, positive looks up
    std::optional<std::pair<double, double>> lookStart; // heading, pitch
    OrbitCamera orbit;                                   // yaw, pitch, zoom and pan of the orbit camera
    std::optional<std::pair<double, double>> orbitStart; // yaw, pitch
    std::optional<double> zoomStart;
    // Caches and the live scene.
    FloorTextures textures;
    Realism realism;
    SolidEntityCache solidEntities; // the house's entities, kept for the solids a rebuild gives back unchanged
    Director director;
    // Panels and media.
    bool showsCinema = false;
    bool isPlaying = false;
    std::optional<double> exportProgress;
    std::optional<QString> exportedVideo;
    bool showsSun = false;
    bool sunDragging = false;
    QSizeF viewSize;
    bool isShooting = false;
    std::optional<PhotoShot::Result> photo;
    bool hasKeyboard = false;

    // House step (Model3DScene.cpp).
    // The index of the highest level to build: the current one while visiting or in the cutaway, else the last.
    int topLevel() const;
    SceneOptions sceneOptions() const;
    // A hash of everything the house depends on; stable within one run.
    std::uint64_t rebuildKey() const;
    // Rebuilds the house's children when the key changed or the house is empty, then takes up a pending build
    // request (animating it when it is less than 20 s old).
    void rebuildHouse(Entity& house);
    bool realistic() const;
    bool cutaway() const;
    // How many times the house step built the house.
    int houseBuilds() const { return houseBuilds_; }

    // Scene steps (Model3DScene.cpp). The make step builds a fresh tree (again when `isVisiting` changed);
    // the update step keeps sun, house, camera and people in step; scheduleUpdate runs it once per turn.
    void makeScene();
    void updateScene();
    void scheduleUpdate();
    void syncDirector(const EntityPtr& alive, const EntityPtr& camera);
    const RenderStage* stage() const { return stage_.get(); }
    // How often the update step and the house rebuild ran (for tests and benchmarks).
    int updateCount() const { return updates_; }

    // Camera (Model3DCamera.cpp).
    double aspect() const;
    ProjectShots::Framing framing() const;
    std::pair<QVector3D, QVector3D> orbitEyeAndTarget(double aspectRatio) const;
    void placeCamera(Entity& camera, double aspectRatio) const;
    float fieldOfView() const { return isVisiting ? 70.0f : 40.0f; }
    double orbitDistance() const;
    void panBy(double dx, double dy);
    void walkEye(double step);

    // Sun (Model3DSun.cpp).
    SunPosition sunPosition() const;
    double sunDistance() const;
    void updateSun();
    std::optional<QPointF> screenPoint(Float3 point) const;
    bool hitsSun(QPointF point) const;
    std::optional<std::pair<double, double>> nearestSunHour(QPointF point) const; // hour, distance
    void moveSun(QPointF point);

    // Gestures and keys (Model3DGestures.cpp); translations and locations in view points.
    bool handleArrowKey(int key, Qt::KeyboardModifiers modifiers);
    void orbitDragChanged(QPointF startLocation, QPointF translation, QPointF location);
    void orbitDragEnded();
    void zoomChanged(double magnification);
    void zoomEnded();
    void lookDragChanged(QPointF translation);
    void lookDragEnded();
    void handleTap(QPointF location);
    void setSunHourFromTap(double hour);

    // Toolbar (Model3DGestures.cpp).
    void toggleInterior();
    void recentre();
    void toggleVisit();
    void enterVisit();
    void toggleSunClock();
    void toggleCinema();

    // Media and clips (Model3DMedia.cpp).
    void takePhoto();
    void exportClipVideo();
    void playClip();
    void stopClip();
    CameraKey currentViewKey(double aspectRatio) const;

    // The state changed: the update step runs at the next turn and the overlays follow.
    void stateChanged();
    // The per-frame update with the store's clock; the view calls it before drawing each frame.
    void advanceFrame();
    // When the view draws (for tests and benchmarks).
    const FrameScheduler& frameScheduler() const { return frames_; }

    SceneView* sceneView() const { return sceneView_; }
    Toolbar3D* toolbar() const { return toolbar_; }
    CinemaPanel* cinemaPanel() const { return cinema_; }
    SunClockRow* sunClock() const { return sunClock_; }
    VisitArrows* visitArrows() const { return arrows_; }
    QWidget* photoBadge() const { return badge_; }
    // The card that says which furniture the scene leaves out.
    SceneBudgetNotice* budgetNotice() const { return budgetNotice_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildOverlays();
    void layOverlays();
    void refreshOverlays();
    void showPhotoPreview();
    void takeFocus();
    bool handleScenePointer(QEvent* event);
    // Tells the frame scheduler what moves and until when, and whether anything moves on its own.
    void planFrames();
    bool ambientMotion() const;
    // Follows the window the pane is in: minimised or not, active or not.
    void watchWindow();
    void followWindow();

    MediaRenderers media_;
    std::unique_ptr<RenderStage> stage_;
    bool stageVisiting_ = false;
    bool updatePending_ = false;
    std::uint64_t projectHash() const;
    // The realistic look's terrain and contact shadows, into the house: the kept ones while their inputs stay.
    void addRealisticGround(Entity& house, const ProjectShots::Framing& framing, int top);
    // The project's hash and whether the director's copy is behind, both until the store's next project change.
    mutable std::optional<std::uint64_t> projectHash_;
    // The realistic mode's ground and contact shadows, kept while what each is made from stays: a selection
    // or a camera change makes neither again.
    struct KeptPiece {
        std::uint64_t key = 0;
        EntityPtr entity;
    };
    KeptPiece keptTerrain_, keptShadows_;
    bool projectStale_ = true;
    int updates_ = 0;
    int houseBuilds_ = 0;
    // The pointer on the scene: where it went down, and whether it moved far enough to be a drag.
    std::optional<QPointF> pressAt_;
    bool dragging_ = false;
    double pinch_ = 1;
    SceneView* sceneView_ = nullptr;
    RoundedFrame* frame_ = nullptr;
    Toolbar3D* toolbar_ = nullptr;
    OverlayCard* cinemaCard_ = nullptr;
    CinemaPanel* cinema_ = nullptr;
    OverlayCard* sunCard_ = nullptr;
    SunClockRow* sunClock_ = nullptr;
    VisitArrows* arrows_ = nullptr;
    QWidget* badge_ = nullptr;
    SceneBudgetNotice* budgetNotice_ = nullptr;
    QPointer<QDialog> preview_; // the photo sheet, while it is open
    QPointer<QWidget> watchedWindow_;
    FrameScheduler frames_;
};

// Clears the store's build request later on the main thread, after the current update.
void clearBuildRequest(EditorStore& store);

} // namespace tavrelo
