/*
 * Builds the scene once per call, then moves one camera from angle to angle, draws each view with
 * one offscreen renderer and finishes the frame as a picture. The framing's centre is shifted to
 * the origin, so the camera needs to aim only at a point on the vertical axis. The framing and the
 * sun's elevation travel with the entities, because the camera's distance and the finish's sky
 * depend on them. A single failed frame gives up the whole result.
 */
#include "export/ProjectShotsRender.hpp"

#include <algorithm>
#include <cmath>

#include "export/Photo.hpp"
#include "export/PhotoFinish.hpp"
#include "scene/SceneBuild.hpp"
#include "scene/SunPosition.hpp"
#include "store/EditorStore.hpp"
#include "view3d/LowPoly.hpp"
#include "view3d/OffscreenRenderer.hpp"
#include "view3d/Realism.hpp"
#include "view3d/RenderStage.hpp"
#include "view3d/SolidEntity.hpp"
#include "view3d/SunModel.hpp"
#include "view3d/Terrain.hpp"

namespace tavrelo::ProjectShots {
namespace {

constexpr double radians = M_PI / 180;

struct ShotScene {
    EntityPtr root = Entity::make("plans");
    double elevation = 0;
    Framing framing;
};

// Reads the first level, so the project must have one; `render` checks this before the call.
ShotScene buildScene(const EditorStore& store) {
    const Project& project = store.project();
    ShotScene shot;
    shot.framing = framing(project, project.levels.front());
    const SunPosition sun = SunPosition::init(6, 10.5, 46);
    shot.elevation = sun.elevation;
    const SunLighting lighting = sunLighting(sun.elevation);

    SceneOptions options = SceneOptions::init(std::nullopt);
    options.showsFurniture = store.options().furniture;
    for (const CatalogPack& pack : store.packs())
        options.extraItems.insert(options.extraItems.end(), pack.items.begin(), pack.items.end());
    options.peopleTime = 0.0;

    Realism realism;
    FloorTextures textures;
    EntityPtr house = Entity::make("maison");
    // Plan y runs along scene z: a framing centre of (6, 4) puts the house at (-6, 0, -4).
    house->position = {float(-shot.framing.center.x), 0, float(-shot.framing.center.y)};
    const int last = int(project.levels.size()) - 1;
    for (const Solid& solid : SceneBuilder::build(project, last, options)) {
        if (EntityPtr entity = makeSolidEntity(solid, &textures, &realism)) house->addChild(entity);
    }
    // The terrain takes plan bounds; as a child of the house it shifts with it and stays under the
    // walls.
    if (EntityPtr terrain = makeTerrainEntity(shot.framing.min.x, shot.framing.min.y, shot.framing.max.x,
                                              shot.framing.max.y, shot.framing.size))
        house->addChild(terrain);
    if (EntityPtr shadow = realism.shadowEntity(project, last, store.options().furniture)) house->addChild(shadow);
    house->receivesImageLight = true;
    shot.root->addChild(house);

    // The sun 20 m away towards it, casting the shadows; the fill from the other side, never below 6 m.
    const double el = sun.elevation * radians, az = sun.azimuth * radians;
    // Azimuth 0 puts the sun on the +z side, 90 on the -x side; azimuth 0 with elevation 30 gives
    // about (0, 10, 17.3).
    const QVector3D sunAt(float(20 * -std::sin(az) * std::cos(el)), float(20 * std::sin(el)),
                          float(20 * std::cos(az) * std::cos(el)));
    EntityPtr sunLight = Entity::make("soleil");
    // The first shadow value grows with the house from a floor of 30: a size of 8 gives 30, a size
    // of 12 gives 42.
    sunLight->directionalLight = DirectionalLight{
        lighting.sunColor, lighting.sunIntensity, ShadowSettings{float(std::max(30.0, 3.5 * shot.framing.size)), 3}};
    sunLight->look({0, 0, 0}, sunAt, {0, 1, 0});
    shot.root->addChild(sunLight);
    EntityPtr fill = Entity::make("contre-jour");
    fill->directionalLight = DirectionalLight{lighting.fillColor, lighting.fillIntensity, std::nullopt};
    // Mirrored in x and z at half the sun's height: a sun at y 10 would give 5, raised to 6.
    fill->look({0, 0, 0}, {-sunAt.x(), std::max(6.0f, std::abs(sunAt.y()) / 2), -sunAt.z()}, {0, 1, 0});
    shot.root->addChild(fill);
    // Without the texture the scene goes on with its two lights alone instead of failing.
    if (TexturePtr environment = makeColorTexture(skyEnvironmentImage())) {
        EntityPtr sky = Entity::make("ciel");
        sky->imageBasedLight = ImageBasedLight{environment, lighting.skyExponent};
        shot.root->addChild(sky);
    }
    return shot;
}

FinishSettings shotFinish(double elevation) {
    FinishSettings settings;
    settings.exposure = 0;
    settings.sky = skyColors(elevation);
    settings.saturation = 1.08;
    settings.contrast = 1.04;
    settings.sharpness = 0.35;
    return settings;
}

} // namespace

// The camera's field of view is set vertically, so a narrow frame sees less to the sides and the
// camera steps back: 50 × 100 gives 2.3, while 115 × 100 and wider stay at 1. The cut-off meets
// the formula, 1.15 / 0.2 being 5.75, and also keeps a zero width out of the division.
double distanceFactor(int width, int height) {
    const double aspect = double(width) / double(std::max(height, 1));
    if (aspect <= 0.2) return 5.75;
    return std::max(1.0, 1.15 / aspect);
}

double framingDistance(int width, int height, double size) { return distanceFactor(width, height) * size * 1.9; }

// A point on a sphere around the target: yaw 90, pitch 0, reach 1, distance 20 and height 6 give
// (20, 3, 0).
QVector3D cameraPosition(const Angle& angle, double distance, double height) {
    const double yaw = angle.yaw * radians, pitch = angle.pitch * radians, r = angle.reach;
    return {float(r * std::sin(yaw) * std::cos(pitch) * distance),
            float(height / 2 + r * std::sin(pitch) * distance),
            float(r * std::cos(yaw) * std::cos(pitch) * distance)};
}

std::optional<std::vector<std::vector<QImage>>> render(const EditorStore& store, const std::vector<Request>& requests) {
    if (store.project().levels.empty()) return std::nullopt;
    std::vector<std::vector<QImage>> pictures;
    // Comes before the renderer is made, so an empty request succeeds without an OpenGL context; a
    // project without levels has already been refused.
    if (requests.empty()) return pictures;
    OffscreenRenderer renderer;
    if (!renderer.isValid()) return std::nullopt;
    const ShotScene scene = buildScene(store);
    const double h = scene.framing.height;
    const QVector3D target(0, float(h / 2), 0);
    Entity camera("camera");
    camera.camera = PerspectiveCamera{40, 0.05f, 2000};
    const FinishSettings finish = shotFinish(scene.elevation);

    for (const Request& request : requests) {
        std::vector<QImage> list;
        // A size of zero or less is accepted only without angles, where nothing is drawn and the
        // request still gets its empty list.
        if (request.width <= 0 || request.height <= 0) {
            if (!request.angles.empty()) return std::nullopt;
        }
        const double distance = framingDistance(request.width, request.height, scene.framing.size);
        for (const Angle& angle : request.angles) {
            camera.look(target, cameraPosition(angle, distance, h), {0, 1, 0});
            const QImage frame =
                renderTwoPasses(renderer, *scene.root, camera, QSize(request.width, request.height), RenderSettings{});
            // Giving up here leaves no gaps: in a returned result, picture [i][j] belongs to
            // request i and angle j.
            if (frame.isNull()) return std::nullopt;
            QImage picture = finishPicture(frame, finish);
            if (picture.isNull()) return std::nullopt;
            list.push_back(std::move(picture));
        }
        pictures.push_back(std::move(list));
    }
    return pictures;
}

} // namespace tavrelo::ProjectShots
