#include "ItemThumbnail.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "document/Project.hpp"
#include "export/ExportScene.hpp"
#include "export/ExportSceneEntities.hpp"
#include "view3d/OffscreenRenderer.hpp"

namespace tavrelo::ItemThumbnails {
namespace {

constexpr float fieldOfView = 24; // degrees, vertical: a long lens keeps the item's proportions
constexpr float yawDegrees = 32;   // from the item's front (+z) towards its right (+x)
constexpr float pitchDegrees = 28; // above the horizontal
constexpr float margin = 1.08f;    // room around the item
constexpr int supersampling = 2;   // rendered larger, then scaled down: smooth edges

ExportScene itemScene(const CatalogItem& item) {
    Project project = Project::initWithOneLevel("vignette", "niveau");
    project.levels.front().furniture.push_back(Furniture::init(Uuid::random(), item.id, {0, 0}, 0, item.width,
                                                               item.depth, item.height, item.elevation));
    ExportScene scene = Export::exportScene(project, 0, {item}, std::nullopt, false, std::nullopt, false);
    Export::addSceneLights(scene);
    scene.background = std::nullopt;
    return scene;
}

// The viewing direction: from the item's front right, above it.
struct View {
    QVector3D back, right, up;
};

View view() {
    const float yaw = qDegreesToRadians(yawDegrees), pitch = qDegreesToRadians(pitchDegrees);
    View v;
    v.back = QVector3D(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    v.right = QVector3D::crossProduct(QVector3D(0, 1, 0), v.back).normalized();
    v.up = QVector3D::crossProduct(v.back, v.right);
    return v;
}

// Every corner of every node, the points the picture must hold.
std::vector<QVector3D> scenePoints(const ExportScene& scene) {
    std::vector<QVector3D> points;
    for (const ExportNode& node : scene.nodes) {
        if (node.indices.size() < 3) continue;
        for (const Float3& p : node.positions) points.push_back(node.position + QVector3D(p.x, p.y, p.z));
    }
    return points;
}

// The camera on the viewing direction, aimed at the middle of the item as seen from there and far enough
// that every point fits the picture with a little room.
void frame(Entity& camera, const std::vector<QVector3D>& points, double aspect) {
    const View v = view();
    float minR = std::numeric_limits<float>::max(), maxR = -minR, minU = minR, maxU = -minR;
    for (const QVector3D& p : points) {
        const float r = QVector3D::dotProduct(p, v.right), u = QVector3D::dotProduct(p, v.up);
        minR = std::min(minR, r), maxR = std::max(maxR, r), minU = std::min(minU, u), maxU = std::max(maxU, u);
    }
    const float midR = (minR + maxR) / 2, midU = (minU + maxU) / 2;
    float midB = 0;
    for (const QVector3D& p : points) midB += QVector3D::dotProduct(p, v.back) / float(points.size());
    const QVector3D target = v.right * midR + v.up * midU + v.back * midB;

    const float tanV = std::tan(qDegreesToRadians(fieldOfView) / 2), tanH = tanV * float(aspect);
    float distance = 0.1f;
    for (const QVector3D& p : points) {
        const QVector3D d = p - target;
        const float toward = QVector3D::dotProduct(d, v.back); // nearer the camera by this much
        distance = std::max({distance, toward + std::abs(QVector3D::dotProduct(d, v.right)) * margin / tanH,
                             toward + std::abs(QVector3D::dotProduct(d, v.up)) * margin / tanV});
    }
    camera.camera = PerspectiveCamera{fieldOfView, std::max(0.01f, distance / 100), distance * 10};
    camera.look(target, target + v.back * distance, {0, 1, 0});
}

} // namespace

QImage render(OffscreenRenderer& renderer, const CatalogItem& item, QSize pixels) {
    if (!renderer.isValid() || pixels.isEmpty()) return {};
    const ExportScene scene = itemScene(item);
    const std::vector<QVector3D> points = scenePoints(scene);
    if (points.empty()) return {};
    Entity camera("camera");
    frame(camera, points, double(pixels.width()) / pixels.height());
    const ExportSceneEntities entities(scene);
    const QImage large = renderer.render(*entities.root(), camera, pixels * supersampling, entities.settings());
    if (large.isNull()) return {};
    return large.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace tavrelo::ItemThumbnails
