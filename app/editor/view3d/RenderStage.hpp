#pragma once
// The fixed parts of the 3D scene around the house: the top-level entities "maison", "vivant", "soleil",
// "contre-jour", "ciel", "astre", "trajectoire" and "camera", the sky environment, the lights aimed and
// coloured for a sun, and the orbit camera; shared by the 3D view and the off-screen pictures.

#include <QImage>

#include "document/Project.hpp"
#include "scene/ProjectShots.hpp"
#include "view3d/SceneRenderer.hpp"

namespace tavrelo {

// The 512 × 256 equirectangular sky: warm ground at the bottom, a bright horizon band, the zenith on top.
QImage skyEnvironmentImage();

struct OrbitCamera {
    double yaw = 36;   // degrees
    double pitch = 38; // degrees
    double zoom = 1;
    Vec2 pan;
    bool interior = false;   // the target sits on the current storey's floor
    float fieldOfView = 40; // degrees, vertical
};

struct SunSetting {
    double hour = 10.5;
    int month = 6;
};

// The orbit camera's eye and target in scene coordinates for a view of aspect ratio a.
std::pair<QVector3D, QVector3D> orbitEyeAndTarget(const Project& project, int levelIndex, const OrbitCamera& orbit,
                                                  double aspect);

class RenderStage {
public:
    RenderStage();

    const EntityPtr& root() const { return root_; }
    const EntityPtr& house() const { return house_; }
    const EntityPtr& people() const { return people_; }
    const EntityPtr& camera() const { return camera_; }
    const EntityPtr& sunLight() const { return sun_; }
    const EntityPtr& backLight() const { return back_; }
    // "ciel" is in the tree only when its environment could be made.
    EntityPtr sky() const { return sky_->parent() ? sky_ : nullptr; }
    const EntityPtr& disc() const { return disc_; }
    const EntityPtr& path() const { return path_; }
    // Aims and colours the lights and the sky for the sun, realistic or standard; while visiting, the sun's
    // shadow is finer over the rooms round the camera.
    void applySun(const SunSetting& sun, bool realistic, double framingSize, bool visiting = false);
    void placeCamera(const Project& project, int levelIndex, const OrbitCamera& orbit, double aspect);
    // The background: the sky gradient of the sun in the realistic mode, the canvas colour otherwise.
    const RenderSettings& settings() const { return settings_; }

private:
    EntityPtr root_;
    EntityPtr house_;
    EntityPtr people_;
    EntityPtr sun_;
    EntityPtr back_;
    EntityPtr sky_;
    EntityPtr disc_;
    EntityPtr path_;
    EntityPtr camera_;
    RenderSettings settings_;
};

} // namespace tavrelo
