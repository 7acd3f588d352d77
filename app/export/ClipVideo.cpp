/*
 * Renders a camera clip to an MP4 file, frame by frame, on copies of the scene. renderClipVideo
 * clones the lights and the stage, puts freshly rigged people into the emptied people group and
 * opens the writer. For each frame it then moves the camera and the people to that moment, draws
 * and appends the picture. The work is done within the call: the two exporter methods at the end
 * report their result through the callback before they return.
 */
#include "export/ClipVideo.hpp"

#include <QCoreApplication>

#include <algorithm>
#include <memory>

#include "export/ConstructionVideo.hpp"
#include "export/ExportFiles.hpp"
#include "export/Mp4Writer.hpp"
#include "export/QueuedMp4Writer.hpp"
#include "export/Photo.hpp"
#include "export/PhotoFinish.hpp"
#include "geometry/Storeys.hpp"
#include "people/PersonLook.hpp"
#include "people/PersonPose.hpp"
#include "scene/CameraClips.hpp"
#include "scene/Zones.hpp"
#include "view3d/PersonRig.hpp"

namespace tavrelo {
namespace {

constexpr QSize clipSize(1280, 720);

// One person's figure for the length of the clip. The person is only pointed to, so the project's
// lists must not change while rigs exist; the rig is owned.
struct Rigged {
    const Person* person = nullptr;
    std::unique_ptr<PersonRig> rig;
    double elevation = 0;
    // True on the lowest level, where the height of the ground under the person is added to the
    // level's elevation.
    bool grounded = false;
};

// The scene for the clip: the ambient's clone with its exponent raised by 0.2, the stage's clones with the
// directional lights 1.2 times as strong and the receiver rule of the photos; the people group emptied.
EntityPtr clipScene(const VideoShot& shot, EntityPtr& peopleRoot) {
    EntityPtr root = Entity::make("video");
    if (shot.ambient) {
        // The changes below go to clones, so the scene on screen keeps its own light strengths.
        EntityPtr ambient = cloneEntity(*shot.ambient);
        if (ambient->imageBasedLight) ambient->imageBasedLight->intensityExponent += 0.2f;
        root->addChild(ambient);
    }
    for (const EntityPtr& entity : shot.stage) {
        if (!entity) continue;
        EntityPtr copy = cloneEntity(*entity);
        if (copy->directionalLight) copy->directionalLight->intensity *= 1.2f;
        if (!shot.ambient) copy->receivesImageLight = false;
        root->addChild(copy);
        if (copy->name == "vivant") {
            // The copied figures are removed because rigPeople adds its own, which can be posed
            // for each frame. A stage without this group gives a video without people.
            copy->removeAllChildren();
            peopleRoot = copy;
        }
    }
    return root;
}

std::vector<Rigged> rigPeople(const Project& project, int lastLevel, Entity& peopleRoot) {
    std::vector<Rigged> rigs;
    const auto& registry = PersonModel::registry();
    // lastLevel is an index, hence the + 1: with three levels and lastLevel 1, the people of the
    // first two appear.
    const int levels = std::min(int(project.levels.size()), lastLevel + 1);
    for (int i = 0; i < levels; ++i) {
        for (const Person& person : project.levels[std::size_t(i)].people) {
            const std::string look = resolvedLook(person).id;
            const auto model = registry.find(look);
            // A person whose look has no model in the registry is left out, and the rest are still
            // shown.
            if (model == registry.end()) continue;
            Rigged entry{&person, std::make_unique<PersonRig>(model->second, look),
                         levelElevation(project, std::size_t(i)), i == 0};
            peopleRoot.addChild(entry.rig->root());
            rigs.push_back(std::move(entry));
        }
    }
    return rigs;
}

} // namespace

std::string clipVideoFileName(const std::string& projectName, const std::string& clipName) {
    return Export::fileNamePart(projectName) + " - " + Export::fileNamePart(clipName) + ".mp4";
}

// Uses the same duration and frame count functions as the renderer, so a count announced
// beforehand matches the loop.
int clipVideoFrameCount(const Clip& clip) { return videoFrameCount(clipSeconds(clip)); }

std::optional<std::filesystem::path> renderClipVideo(const VideoShot& shot, const RenderProgress& progress,
                                                     FrameRenderer frames) {
    const double seconds = clipSeconds(shot.clip);
    // Written as a negation so that a NaN duration is refused along with clips of 0.2 seconds or
    // less.
    if (!(seconds > 0.2)) return std::nullopt;
    if (!frames) frames = offscreenFrameRenderer();
    if (!frames) return std::nullopt;

    EntityPtr peopleRoot;
    const EntityPtr scene = clipScene(shot, peopleRoot);
    std::vector<Rigged> rigs;
    if (peopleRoot) rigs = rigPeople(shot.project, shot.lastLevel, *peopleRoot);
    const SceneBuilder::GroundProbe ground = SceneBuilder::groundSampler(shot.project);
    Entity camera("camera");
    camera.camera = PerspectiveCamera{shot.fieldOfView, 0.05f, 2000};
    const SkyColors sky = skyColors(shot.sun.elevation);
    RenderSettings settings;
    settings.samples = 4;
    // Top and bottom get the same colour, the mean of the sky's top and horizon, which gives a
    // plain background instead of a gradient.
    settings.backgroundTop = settings.backgroundBottom =
        QColor::fromRgbF(float((sky.top.r + sky.horizon.r) / 2), float((sky.top.g + sky.horizon.g) / 2),
                         float((sky.top.b + sky.horizon.b) / 2));

    const std::filesystem::path path = Export::exportsFolder() / clipVideoFileName(shot.name, shot.clip.name);
    std::error_code ignored;
    // A file left from an earlier export under this name is removed first; the error is ignored
    // because there is usually none to remove.
    std::filesystem::remove(path, ignored);
    QueuedMp4Writer writer;
    if (!writer.open(QString::fromStdString(path.string()), clipSize.width(), clipSize.height(), 30))
        return std::nullopt;

    const int count = videoFrameCount(seconds);
    for (int i = 0; i < count; ++i) {
        // Time follows from the frame number and not from a running sum, so no rounding error
        // builds up: frame 45 is at 1.5 s. The 30 must match the rate given to the writer.
        const double t = i / 30.0;
        if (const auto sampled = sample(shot.clip, t)) {
            // The scene is centred on the origin, so the centre is subtracted from the plan
            // coordinates. The centre is a 2D point whose y runs along the scene's z; heights stay
            // as they are.
            const QVector3D eye(float(sampled->eye.x - shot.center.x), float(sampled->eye.y),
                                float(sampled->eye.z - shot.center.y));
            const QVector3D target(float(sampled->target.x - shot.center.x), float(sampled->target.y),
                                   float(sampled->target.z - shot.center.y));
            // With eye and target within 0.01 of each other there is no viewing direction, so the
            // camera keeps its previous placing, as it does when the clip gives no sample.
            if (eye.distanceToPoint(target) > 0.01f) camera.look(target, eye, {0, 1, 0});
        }
        for (Rigged& entry : rigs) {
            // Poses depend on the clip's time alone, not on the clock, so slow rendering does not
            // change how people move.
            const PersonPose posed = pose(*entry.person, t);
            const PersonModel::Attitude attitude =
                entry.rig->model().attitude(posed.armsUp, posed.legSwing, posed.phase, entry.person->activity, t);
            const double base = entry.elevation + (entry.grounded ? ground(posed.position.x, posed.position.y) : 0.0);
            entry.rig->apply(posed, attitude, base);
        }
        QImage frame = frames(*scene, camera, clipSize, settings);
        // The first frame is drawn a second time and the second picture is the one written.
        if (i == 0 && !frame.isNull()) frame = frames(*scene, camera, clipSize, settings);
        if (frame.isNull()) break;
        if (!writer.append(frame, i)) break;
        // Progress counts finished frames, so it reaches exactly 1 after the last one.
        if (progress) progress(double(i + 1) / count);
        // The loop blocks its thread, so waiting events are handled between frames; other handlers
        // may therefore run in the middle of a render.
        QCoreApplication::processEvents();
    }
    // A video without frames is not finished either.
    if (writer.finish() != Mp4Writer::Status::completed) return std::nullopt;
    return path;
}

void ExportVideoRenderer::render(VideoShot shot, RenderProgress progress, VideoDone done) {
    // No frame renderer is passed, so the offscreen one is used.
    const auto path = renderClipVideo(shot, progress);
    if (!done) return;
    done(path ? std::optional<QString>(QString::fromStdString(path->string())) : std::nullopt);
}

void ExportConstructionVideoExporter::constructionVideo(EditorStore& store, Clip clip, int frameHeight, double length,
                                                        bool clipMode, RenderProgress progress, VideoDone done) {
    // In clip mode no length is passed on; otherwise the given one is.
    const auto path = Export::constructionVideo(store, clip, frameHeight,
                                                clipMode ? std::nullopt : std::optional<double>(length), progress);
    if (!done) return;
    done(path ? std::optional<QString>(QString::fromStdString(path->string())) : std::nullopt);
}

} // namespace tavrelo
