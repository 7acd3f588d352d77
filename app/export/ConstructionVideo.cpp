/*
 * Turns a project into a video by drawing one export scene again and again at successive times. In
 * construction mode, schedule gives the nodes a start time and a motion once, then applySchedule
 * works out their state from the time alone for each frame, and the entities must be updated from
 * the scene before that shows. In clip mode the house stays still and the camera is sampled from
 * the clip. Scene, people and cameras share coordinates centred on houseBox, with the plan's y as
 * the scene's z. Frames go to a queued writer, whose final status decides whether a path is
 * returned.
 */
#include "export/ConstructionVideo.hpp"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QPainter>

#include "export/ExportFiles.hpp"
#include "export/ExportSceneEntities.hpp"
#include "export/Mp4Writer.hpp"
#include "export/QueuedMp4Writer.hpp"
#include "geometry/Storeys.hpp"
#include "geometry/WallQueries.hpp"
#include "scene/CameraClips.hpp"
#include "scene/PeopleSolids.hpp"
#include "scene/Zones.hpp"
#include "store/Analytics.hpp"
#include "store/EditorStore.hpp"

namespace tavrelo::ConstructionVideo {

// Looks at the first storey only. A box from (2, 1) to (12, 7) gives centre (7, 4) and half-size
// (5, 3); without storeys or without a box the defaults of HouseBox remain.
HouseBox houseBox(const Project& project) {
    HouseBox box;
    if (project.levels.empty()) return box;
    if (const auto b = buildingBox(project.levels.front())) {
        box.center = {(b->min.x + b->max.x) / 2, (b->min.y + b->max.y) / 2};
        box.half = {(b->max.x - b->min.x) / 2, (b->max.y - b->min.y) / 2};
    }
    return box;
}

// A roof above the last ceiling is not counted. The empty check also keeps size() - 1 from
// wrapping around.
double houseHeight(const Project& project) {
    if (project.levels.empty()) return 0;
    return levelElevation(project, project.levels.size() - 1) + project.levels.back().ceilingHeight;
}

// Elevations must ascend. With {0, 2.7}, a lowest point of 2.4 reaches 2.35 and belongs to storey
// 1, while 2.3 belongs to storey 0. Points below everything, and an empty list, give 0.
int levelOf(double lowestY, const std::vector<double>& elevations) {
    for (int i = int(elevations.size()) - 1; i >= 0; --i) {
        if (elevations[std::size_t(i)] - 0.35 <= lowestY) return i;
    }
    return 0;
}

// Callers use 1 − e as the distance still to go, so the overshoot carries a dropping piece
// slightly below its place, and a growing one slightly above full size, before it settles.
double easing(double p) {
    const double q = p - 1;
    return 1 + 2.4 * q * q * q + 1.4 * q * q;
}

// For 24 s and two storeys: B = 15.36, L = 0.62 × 15.36 / 2 = 4.7616 and J = 9.5232, leaving the
// rest of B for the roof and the surroundings. Pieces refer to nodes by index, so the scene's node
// list must keep its order while the plan is in use.
BuildSchedule schedule(const ExportScene& scene, const Project& project, double length) {
    BuildSchedule plan;
    const std::size_t storeys = std::max<std::size_t>(1, project.levels.size());
    plan.build = 0.64 * length;
    plan.slot = 0.62 * plan.build / double(storeys);
    plan.roof = double(storeys) * plan.slot;
    std::vector<double> elevations;
    for (std::size_t i = 0; i < project.levels.size(); ++i) elevations.push_back(levelElevation(project, i));
    const HouseBox box = houseBox(project);
    const double B = plan.build, L = plan.slot, J = plan.roof;

    for (std::size_t i = 0; i < scene.nodes.size(); ++i) {
        const ExportNode& node = scene.nodes[i];
        // Without a piece the ground is never hidden or moved, so it is there from the first
        // frame.
        if (node.name == "ground") continue;
        BuildPiece piece;
        piece.node = i;
        piece.pivot = {(node.boundsMin.x() + node.boundsMax.x()) / 2.0, double(node.boundsMin.y()),
                       (node.boundsMin.z() + node.boundsMax.z()) / 2.0};
        const int n = levelOf(piece.pivot.y, elevations);
        // The direction from the house's centre as a fraction of a turn, 0 to 1: a pivot on +x
        // gives 0.5, one on +z 0.75. It staggers the starts so that pieces arrive in a sweep
        // around the house.
        const double a = (std::atan2(piece.pivot.z, piece.pivot.x) + M_PI) / (2 * M_PI);
        // The margin of 0.4 keeps pieces on the edge of the box with the house.
        const bool outside = std::abs(piece.pivot.x) > box.half.x + 0.4 || std::abs(piece.pivot.z) > box.half.y + 0.4;
        // At a = 1 this is B − 0.7, so the last outside piece has just arrived when the build
        // phase ends.
        const double sweepOutside = J + 0.9 + a * (B - J - 1.6);
        const std::string& name = node.name;
        if (name == "floor" || name == "ceiling") {
            piece.motion = BuildPiece::Motion::shortDrop;
            piece.start = n * L;
        } else if (name == "roof" || name == "roofEdge" || name == "gable") {
            piece.motion = BuildPiece::Motion::longDrop;
            piece.start = J;
        } else if (name == "wall" || name == "wallCap" || name == "opening" || name == "glass" || name == "trim") {
            piece.motion = BuildPiece::Motion::longDrop;
            // Walls start between 0.12 L and 0.62 L into their storey, after its floor at 0.
            piece.start = (n == 0 && outside) ? sweepOutside : n * L + L * (0.5 * a + 0.12);
        } else {
            piece.motion = BuildPiece::Motion::grow;
            // Everything else starts between 0.68 L and 0.94 L, once the storey's last wall has
            // begun to drop. With L = 4.7616 that is 3.24 s to 4.48 s.
            piece.start = (n == 0 && outside) ? sweepOutside : n * L + L * (0.26 * a + 0.68);
        }
        plan.pieces.push_back(piece);
    }
    return plan;
}

// Nothing is carried over from an earlier call, so times may come in any order. The position is
// overwritten, not added to: zero is the place of rest.
void applySchedule(ExportScene& scene, const BuildSchedule& schedule, double t) {
    for (const BuildPiece& piece : schedule.pieces) {
        ExportNode& node = scene.nodes[piece.node];
        const double r = (t - piece.start) / arrival;
        const double p = r <= 0 ? 0 : std::min(1.0, r);
        const double e = easing(p);
        node.hidden = r <= 0;
        // Opaque after a third of the arrival, well before the piece has settled.
        node.opacity = float(std::min(1.0, 3 * p));
        switch (piece.motion) {
        case BuildPiece::Motion::shortDrop:
            node.position = {0, float(1.2 * (1 - e)), 0};
            break;
        case BuildPiece::Motion::longDrop:
            node.position = {0, float(5 * (1 - e)), 0};
            break;
        case BuildPiece::Motion::grow: {
            // A uniform scale s about the pivot: x ↦ pivot + s (x − pivot).
            const float s = float(std::max(0.01, e));
            const QVector3D pivot(float(piece.pivot.x), float(piece.pivot.y), float(piece.pivot.z));
            node.scale = {s, s, s};
            node.position = pivot * (1 - s);
            break;
        }
        }
    }
}

CameraPlace orbitCamera(const Project& project, const BuildSchedule& schedule, double t, double length) {
    const HouseBox box = houseBox(project);
    const double H = houseHeight(project);
    const double R = 2 * std::max(box.half.x, box.half.y);
    // The approach starts when the build ends and takes 2.5 s; the smoothstep below starts and
    // stops it without a jerk.
    const double u = std::clamp((t - schedule.build) / 2.5, 0.0, 1.0);
    const double s = u * u * (3 - 2 * u);
    // With the default box R is 10, so the radius shrinks from 22.5 to 17 as s goes from 0 to 1.
    const double radius = R * (2.25 - 0.55 * s);
    const double height = 1.1 * H + R * (0.75 - 0.3 * s);
    // Starts at 0.9 rad and covers 0.85 of a turn over the whole video, so length must not be
    // zero.
    const double theta = 0.9 + 0.85 * 2 * M_PI * t / length;
    return {{float(radius * std::cos(theta)), float(height), float(radius * std::sin(theta))}, {0, float(0.4 * H), 0}};
}

// The nearer end counts. In a video shorter than two seconds the two fades meet and no frame is
// fully clear: at the middle of one second the alpha is still 0.5.
double fadeAlpha(double t, double length) {
    const double m = std::min(t, length - t);
    return (m <= 1 && 1 - m > 0.01) ? 1 - m : 0;
}

std::string fileName(const EditorStore& store, const std::string& clipName) {
    return Export::exportBaseName(store.project().name) + " - " + Export::fileNamePart(clipName) + ".mp4";
}

} // namespace tavrelo::ConstructionVideo

namespace tavrelo::Export {
namespace {

// The people of every storey at t, as export nodes centred like the scene.
std::vector<ExportNode> peopleNodes(const Project& project, const SceneBuilder::GroundProbe& ground, Vec2 center,
                                    double t) {
    static const SceneBuilder::GroundProbe flat = [](double, double) { return 0.0; };
    std::vector<ExportNode> nodes;
    for (std::size_t i = 0; i < project.levels.size(); ++i) {
        const Level& level = project.levels[i];
        if (level.people.empty()) continue;
        // Only the first storey's people stand on the sampled ground; those above stand on their
        // level's own height.
        for (const Solid& solid : SceneBuilder::people(level, i == 0 ? ground : flat, levelElevation(project, i), t))
            nodes.push_back(solidNode(solid, center.x, center.y));
    }
    return nodes;
}

} // namespace

std::optional<std::filesystem::path> constructionVideo(EditorStore& store, const Clip& clip, int height,
                                                       std::optional<double> length, const Progress& progress,
                                                       FrameRenderer frames) {
    // 1. Length and the event, before anything is built.
    const double seconds = length ? *length : clipSeconds(clip);
    // Written as a negation so that a NaN length is refused too.
    if (!(seconds > 0.2)) return std::nullopt;
    if (Analytics* analytics = store.analytics())
        analytics->logEvent("export", {{"format", length ? "video_construction" : "video"}});

    // 2. The scene, read once: every storey, ground, no people, ceilings and open doors; the sky background.
    const Project project = store.project();
    // The frames use the project copy just taken, because processEvents in the loop may let the
    // store change during the recording.
    if (project.levels.empty()) return std::nullopt;
    ExportScene scene = sceneKitScene(store, std::nullopt, true, std::nullopt, true);
    addSceneLights(scene);
    scene.background = RGB{0.68, 0.82, 0.94};
    ExportSceneEntities entities(scene);
    Entity camera("camera");
    camera.camera = PerspectiveCamera{58, 0.08f, 800};

    // 3. The schedule (construction mode only): every scheduled node starts hidden.
    BuildSchedule plan;
    if (length) {
        plan = ConstructionVideo::schedule(scene, project, seconds);
        // Time −1 lies before every start, so all pieces are hidden.
        ConstructionVideo::applySchedule(scene, plan, -1);
        entities.update(scene);
    }

    // 4. The file: an earlier one is removed first; the writer renames its file into place on completion.
    const std::filesystem::path path = exportsFolder() / ConstructionVideo::fileName(store, clip.name);
    // A missing file is no error here. The returns above leave an earlier video in place; from
    // here on it is gone, even if the recording fails.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    if (!frames) frames = offscreenFrameRenderer();
    if (!frames) return std::nullopt;
    const QSize size(videoFrameWidth(height), height);
    QueuedMp4Writer writer;
    if (!writer.open(QString::fromStdString(path.string()), size.width(), size.height(), 30)) return std::nullopt;
    const SceneBuilder::GroundProbe ground = SceneBuilder::groundSampler(project);
    const Vec2 center = ConstructionVideo::houseBox(project).center;
    // The frames are drawn with two samples a pixel, where the stills take four.
    RenderSettings settings = entities.settings();
    settings.samples = 2;

    // 5. The frames.
    const int count = videoFrameCount(seconds);
    for (int k = 0; k < count; ++k) {
        // Computed from k, so no rounding error builds up and the times match the writer's 30
        // frames a second.
        const double t = k / 30.0;
        entities.setPeople(peopleNodes(project, ground, center, t));
        if (length) {
            ConstructionVideo::applySchedule(scene, plan, t);
            entities.update(scene);
            entities.setPeopleVisible(t >= plan.build - 0.3);
            const ConstructionVideo::CameraPlace place = ConstructionVideo::orbitCamera(project, plan, t, seconds);
            camera.look(place.target, place.eye, {0, 1, 0});
        } else if (const auto sampled = sample(clip, t)) {
            // The clip is in project coordinates and the scene is centred, so x and z are shifted
            // by the centre; heights stay as they are.
            const QVector3D eye(float(sampled->eye.x - center.x), float(sampled->eye.y), float(sampled->eye.z - center.y));
            const QVector3D target(float(sampled->target.x - center.x), float(sampled->target.y),
                                   float(sampled->target.z - center.y));
            camera.look(target, eye, {0, 1, 0});
        }
        QImage frame = frames(*entities.root(), camera, size, settings);
        // Leaving the loop still finishes the file with the frames appended so far.
        if (frame.isNull()) break;
        if (const double alpha = ConstructionVideo::fadeAlpha(t, seconds); alpha > 0) {
            // A format without alpha makes the black blend into the colours. The painter ends with
            // this block, before the writer gets the frame.
            frame = frame.convertToFormat(QImage::Format_RGB32);
            QPainter painter(&frame);
            painter.fillRect(frame.rect(), QColor::fromRgbF(0, 0, 0, float(alpha)));
        }
        if (!writer.append(frame, k)) break; // a failed writer refuses every later frame: no use drawing them
        if (k % 5 == 0) {
            // The share stays below 1 here, since k is less than count; the 1 comes after
            // finishing.
            if (progress) progress(double(k) / count);
            QCoreApplication::processEvents();
        }
    }

    // 6. Finishing.
    const Mp4Writer::Status status = writer.finish();
    if (progress) progress(1);
    if (status != Mp4Writer::Status::completed) return std::nullopt;
    return path;
}

} // namespace tavrelo::Export
