/*
 * Sets up the 3D view's fixed entities once and then adjusts them for the sun and the orbiting
 * camera. The constructor hangs the lights, the sun disc, the camera and the empty groups for
 * house and people under one root. The sun update turns the month and hour into light directions,
 * colours, shadows and background, with separate values for the realistic and plain modes. The sky
 * joins the root only if its texture could be made, and its having a parent is later the test for
 * using it. The camera update depends on the project and orbit alone, so the two can run in either
 * order.
 */
#include "view3d/RenderStage.hpp"

#include <cmath>

#include "geometry/Storeys.hpp"
#include "scene/SunPosition.hpp"
#include "ui/Theme.hpp"
#include "view3d/LowPoly.hpp"
#include "view3d/SunModel.hpp"

namespace tavrelo {

namespace {

// The rooms round the eye: a map of 1024 texels over 16 m draws a shadow's edge to about 1.6 cm.
constexpr float visitShadowReach = 8;

} // namespace

QImage skyEnvironmentImage() {
    // Stop 0 is the ground, drawn at the bottom; stop 1 the zenith, on row 0.
    return gradientImage({512, 256}, {0, 256}, {0, 0},
                         {{0.00, {0.70, 0.66, 0.58}},
                          {0.46, {0.86, 0.82, 0.74}},
                          {0.52, {1.00, 0.95, 0.86}},
                          {0.70, {0.80, 0.89, 0.98}},
                          {1.00, {0.58, 0.74, 0.94}}});
}

std::pair<QVector3D, QVector3D> orbitEyeAndTarget(const Project& project, int levelIndex, const OrbitCamera& orbit,
                                                  double aspect) {
    // An index out of range is clamped to the nearest level. A project without levels uses index 0
    // and the default framing.
    const std::size_t index = project.levels.empty()
                                  ? 0
                                  : static_cast<std::size_t>(std::clamp(levelIndex, 0, static_cast<int>(project.levels.size()) - 1));
    ProjectShots::Framing framing;
    if (!project.levels.empty()) framing = ProjectShots::framing(project, project.levels[index]);
    // From inside, the camera turns about the chosen level's floor; from outside, about half the
    // framed height.
    const double h = orbit.interior ? levelElevation(project, index) : framing.height / 2;
    // Narrow views move the eye back so the width still fits: an aspect of 0.5 gives 2.3, and from
    // 1.15 upwards the factor is 1. The constant 5.75 is 1.15 / 0.2, so there is no jump at the
    // limit, and a zero or negative aspect never reaches the division.
    const double f = aspect <= 0.2 ? 5.75 : std::max(1.15 / aspect, 1.0);
    // The distance shrinks as zoom grows, and zoom must not be zero. A framed size of 10 at zoom 1
    // and factor 1 puts the eye 19 away.
    const double d = f * (framing.size * 1.9) / orbit.zoom;
    const double p = orbit.pitch * M_PI / 180, y = orbit.yaw * M_PI / 180;
    const QVector3D target(static_cast<float>(orbit.pan.x), static_cast<float>(h), static_cast<float>(orbit.pan.y));
    // Spherical coordinates about the target: yaw 0 places the eye towards +z and yaw 90 towards
    // +x, while pitch lifts it and shortens the horizontal distance by its cosine. Pan shifts the
    // eye and the target alike.
    const QVector3D eye(static_cast<float>(orbit.pan.x + d * std::cos(p) * std::sin(y)),
                        static_cast<float>(h + d * std::sin(p)),
                        static_cast<float>(orbit.pan.y + d * std::cos(p) * std::cos(y)));
    return {eye, target};
}

// Entities are made in the initialiser list and attached in the body. The lights get a starting
// direction here, so the stage is lit before the first sun update.
RenderStage::RenderStage()
    : root_(Entity::make()), house_(Entity::make("maison")), people_(Entity::make("vivant")),
      sun_(Entity::make("soleil")), back_(Entity::make("contre-jour")), sky_(Entity::make("ciel")),
      disc_(makeSunDisc()), path_(Entity::make("trajectoire")), camera_(Entity::make("camera")) {
    root_->addChild(house_);
    root_->addChild(people_);
    sun_->directionalLight = DirectionalLight{};
    sun_->look({0, 0, 0}, {6, 10, 8}, {0, 1, 0});
    root_->addChild(sun_);
    back_->directionalLight = DirectionalLight{};
    back_->look({0, 0, 0}, {-8, 6, -4}, {0, 1, 0});
    root_->addChild(back_);
    // Without a texture the sky entity still exists but has no light component and no parent, so
    // later code must check before using that light.
    if (TexturePtr environment = makeColorTexture(skyEnvironmentImage())) {
        sky_->imageBasedLight = ImageBasedLight{environment, 0.2f};
        root_->addChild(sky_);
    }
    root_->addChild(disc_);
    root_->addChild(path_);
    camera_->camera = PerspectiveCamera{};
    root_->addChild(camera_);
}

void RenderStage::applySun(const SunSetting& setting, bool realistic, double framingSize, bool visiting) {
    const SunPosition sun = SunPosition::init(setting.month, setting.hour, sunLatitude);
    const SunLighting lighting = sunLighting(sun.elevation);
    const double el = sun.elevation * M_PI / 180, az = sun.azimuth * M_PI / 180;
    // Twenty units from the origin towards the sun: elevation 30° and azimuth 0 give (0, 10,
    // 17.3), and azimuth 90° points to -x. At or below the horizon a fixed point overhead takes
    // over, so the light never shines from underneath.
    const QVector3D sunPosition = sun.elevation > 0
                                      ? QVector3D(static_cast<float>(-std::cos(el) * std::sin(az) * 20),
                                                  static_cast<float>(std::sin(el) * 20),
                                                  static_cast<float>(std::cos(el) * std::cos(az) * 20))
                                      : QVector3D(-5, 9, -6);
    // The back light faces the sun from the opposite side, at half its height but no lower than 6:
    // a sun at height 10 gives 6, one at 18 gives 9.
    const QVector3D backPosition(-sunPosition.x(), std::max(6.0f, 0.5f * std::abs(sunPosition.y())), -sunPosition.z());
    const bool skyLit = realistic && sky_->parent();
    // Reading the light component is valid only because a sky with a parent has been given one in
    // the constructor.
    if (skyLit) sky_->imageBasedLight->intensityExponent = lighting.skyExponent;
    sun_->look({0, 0, 0}, sunPosition, {0, 1, 0});
    DirectionalLight& sunLight = *sun_->directionalLight;
    DirectionalLight& backLight = *back_->directionalLight;
    if (realistic) {
        // The shadow range grows with the building but does not fall below 30: a framed size of 10
        // gives 35, and one of 8 would give 28 and is raised to 30.
        ShadowSettings shadow{static_cast<float>(std::max(30.0, 3.5 * framingSize)), 3};
        if (visiting) shadow.cameraReach = visitShadowReach;
        sunLight = {lighting.sunColor, lighting.sunIntensity, shadow};
        back_->look({0, 0, 0}, backPosition, {0, 1, 0});
        backLight.color = lighting.fillColor;
        backLight.intensity = lighting.fillIntensity;
    } else {
        // The plain mode uses fixed white lights and, with no shadow settings, casts no shadows.
        sunLight = {{1, 1, 1}, 2800, std::nullopt};
        backLight.color = {1, 1, 1};
        backLight.intensity = 1500;
    }
    // Set on every call, so leaving the realistic mode also switches the sky's light off for both
    // groups.
    house_->receivesImageLight = skyLit;
    people_->receivesImageLight = skyLit;
    // The visible disc is placed separately from the light: its distance and size follow the
    // framed size, whereas only the light's direction matters.
    const Float3 disc = sunPoint(setting.month, setting.hour, 3.4 * framingSize);
    disc_->position = {disc.x, disc.y, disc.z};
    const float size = static_cast<float>(0.26 * framingSize);
    disc_->scale = {size, size, size};
    // The disc stays visible until one degree below the horizon, slightly longer than the light
    // follows the real sun.
    disc_->enabled = sun.elevation > -1;
    path_->enabled = false;
    if (realistic) {
        const RGB top = skyColor({0.4, 0.66, 0.93}, sun.elevation);
        const RGB bottom = skyColor({0.84, 0.93, 0.96}, sun.elevation);
        settings_.backgroundTop = QColor::fromRgbF(float(top.r), float(top.g), float(top.b));
        settings_.backgroundBottom = QColor::fromRgbF(float(bottom.r), float(bottom.g), float(bottom.b));
    } else {
        // Equal top and bottom colours turn the gradient into a flat background.
        settings_.backgroundTop = settings_.backgroundBottom = Theme::canvas().resolved();
    }
}

void RenderStage::placeCamera(const Project& project, int levelIndex, const OrbitCamera& orbit, double aspect) {
    const auto [eye, target] = orbitEyeAndTarget(project, levelIndex, orbit, aspect);
    camera_->camera->verticalFieldOfView = orbit.fieldOfView;
    // The target comes first and the eye second, the reverse of the returned pair. The lights are
    // aimed with the same argument order.
    camera_->look(target, eye, {0, 1, 0});
}

} // namespace tavrelo
