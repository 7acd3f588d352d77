/*
 * Renders a project's 3D scene once per view and lays each picture on a PDF page at a true scale.
 * The scene is measured first, and the one denominator found there sets both the camera's field of
 * view and the scale printed in the caption and legend, so these must come from the same measures.
 * The camera stands so far off that perspective all but vanishes. A view that does not render gets
 * no page, and without a page there is no file.
 */
#include "export/PermitDrawings.hpp"

#include <QPainter>
#include <chrono>
#include <cmath>
#include <numbers>

#include "export/ExportFiles.hpp"
#include "export/ExportScene.hpp"
#include "export/ExportSceneEntities.hpp"
#include "export/PageLayout.hpp"
#include "export/PdfDocument.hpp"
#include "export/PieceLegend.hpp"
#include "geometry/Storeys.hpp"
#include "geometry/WallQueries.hpp"
#include "store/EditorStore.hpp"
#include "ui/Formatters.hpp"
#include "ui/ShownText.hpp"
#include "view3d/OffscreenRenderer.hpp"

namespace tavrelo::Export {

namespace {

constexpr double frameWidth = 770;  // points
constexpr double frameHeight = 440; // points
// Three pixels to a point each way. The proportions must stay those of the frame, or the picture
// would be stretched and its scale would differ between width and height.
const QSize renderSize(2310, 1320);
// The orthographic view is a perspective one from so far away that the house's depth changes its size by
// less than a thousandth: 20 km for a house 10 m deep is 0.05 %.
constexpr double cameraDistance = 20000;
constexpr double depthReach = 400; // metres of the scene on either side of the centre plane

// Takes the first scale at which both lengths, in metres, fit the frame. At 1:50 the frame holds
// about 13.6 × 7.8 m, at 1:100 27.2 × 15.5 m and at 1:200 54.3 × 31 m; what is larger gets 1:500
// without a check.
double scaleFor(double horizontal, double vertical) {
    for (double d : {50.0, 100.0, 200.0}) {
        const double k = pointsPerMetre / d;
        if (horizontal * k <= frameWidth && vertical * k <= frameHeight) return d;
    }
    return 500;
}

} // namespace

DrawingMeasures drawingMeasures(const Project& project, const ExportScene& scene) {
    DrawingMeasures measures;
    if (!project.levels.empty()) {
        // Without a storey or a box the default half extents stay.
        if (const std::optional<Box2> box = buildingBox(project.levels.front())) {
            measures.halfWidth = float((box->max.x - box->min.x) / 2 + 0.6);
            measures.halfDepth = float((box->max.y - box->min.y) / 2 + 0.6);
        }
    }
    for (const ExportNode& node : scene.nodes) {
        const bool wall = node.name == "wall";
        const bool roof = node.name == "roof" || node.name == "roofEdge";
        if (!wall && !roof && node.name != "gable") continue;
        if (node.positions.empty()) continue;
        // A wall whose far corner lies more than a metre outside the drawing box does not count.
        if (wall && (std::abs(node.boundsMax.x()) > measures.halfWidth + 1 || std::abs(node.boundsMax.z()) > measures.halfDepth + 1)) {
            continue;
        }
        measures.top = std::max(measures.top, double(node.boundsMax.y()));
        // Gables and walls raise the top but not the roof's top, which alone gives the ridge.
        if (roof) measures.roofTop = std::max(measures.roofTop, double(node.boundsMax.y()));
    }
    measures.eaves = eavesHeight(project);
    measures.top = std::max(measures.top, measures.eaves);
    // With no roof in the scene the roof's top is 0, and the ridge falls back to the eaves.
    measures.ridge = std::max(measures.roofTop, measures.eaves);
    const double width = 2 * measures.halfWidth;
    const double depth = 2 * measures.halfDepth;
    // One scale serves all the views, so it must hold the wider side of the house and, for the
    // roof plan, its depth as a height. A box of 10 × 8 m becomes 11.2 × 9.2 m; with walls and
    // roof no higher than 9.2 m, 14.2 × 12.2 m must fit. That is 805 points wide at 1:50, too much
    // for 770, and 403 × 346 at 1:100, which fits.
    measures.denominator = scaleFor(std::max(width, depth) + 3, std::max(measures.top, depth) + 3);
    return measures;
}

DrawingCamera drawingCamera(DrawingView view, double halfHeight) {
    DrawingCamera camera;
    // Eye and target share this height, which keeps the view level. At 1:100 the half height is
    // 7.76 m, so both stand at 6.76 m.
    const float y = float(halfHeight - 1); // the ground 1 m above the picture's lower edge
    const float far = float(cameraDistance);
    camera.up = {0, 1, 0};
    switch (view) {
    case DrawingView::north: camera.eye = {0, y, -far}; break;
    case DrawingView::east: camera.eye = {far, y, 0}; break;
    case DrawingView::south:
    // The section looks north from the same place as the south facade; only its near plane
    // differs.
    case DrawingView::section: camera.eye = {0, y, far}; break;
    case DrawingView::west: camera.eye = {-far, y, 0}; break;
    case DrawingView::roofPlan:
        camera.eye = {0, far, 0};
        camera.up = {0, 0, -1}; // north at the top of the picture
        break;
    }
    camera.target = view == DrawingView::roofPlan ? QVector3D(0, 0, 0) : QVector3D(0, y, 0);
    // The angle at which the plane through the scene's centre is exactly two half heights tall:
    // 7.76 m at 20 km gives about 0.044 degrees. Changing the distance without the angle would
    // break the scale.
    camera.verticalFieldOfView = float(2 * std::atan(halfHeight / cameraDistance) * 180 / std::numbers::pi);
    // For the section the near plane passes through the centre, so the half of the house towards
    // the camera is cut away. The other views keep 400 m on both sides.
    camera.near = float(view == DrawingView::section ? cameraDistance : cameraDistance - depthReach);
    camera.far = float(cameraDistance + depthReach);
    return camera;
}

QString drawingCaption(const std::string& code, DrawingView view, const DrawingMeasures& measures) {
    QString caption = QString::fromStdString(code) + QStringLiteral(" · ") + drawingTitle(view) + QStringLiteral(" · ") +
                      QStringLiteral("Échelle 1:%1").arg(qRound(measures.denominator));
    // Seen from straight above, the roof plan shows no heights.
    if (view != DrawingView::roofPlan) {
        caption += QStringLiteral(" · Égout %1 · Faîtage %2").arg(formatMeters(measures.eaves), formatMeters(measures.ridge));
    }
    return caption;
}

std::optional<std::filesystem::path> permitDrawingsPDF(const Project& project, const std::vector<CatalogItem>& packItems,
                                                       const std::string& code, const std::string& name,
                                                       const std::vector<DrawingView>& views, DrawingsTiming* timing) {
    // Must come first: the scene is asked for up to the last storey, whose index would be -1 here.
    if (project.levels.empty()) return std::nullopt;
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); };
    ExportScene scene = exportScene(project, int(project.levels.size()) - 1, packItems, std::nullopt, true, std::nullopt, false);
    // Lights and background are set before the entities are built from the scene. The white
    // background lets the picture merge with the paper.
    addSceneLights(scene);
    scene.background = RGB{1, 1, 1};
    const DrawingMeasures measures = drawingMeasures(project, scene);
    // Half the frame's height in metres of the house: 100 × 440 / 2834.6 / 2 is 7.76 m at 1:100.
    const double halfHeight = measures.denominator * frameHeight / pointsPerMetre * 0.5;

    const ExportSceneEntities entities(scene);
    OffscreenRenderer renderer;
    PdfDocument document(exportsFolder() / (code + " - " + name + ".pdf"), landscapeA4,
                         shownText(project.name) + QString::fromStdString(" · " + name));
    // Returning here leaves an earlier file of that name as it was, since the document's
    // destructor drops the unfinished one.
    if (!document.isOpen() || !renderer.isValid()) return std::nullopt;
    for (const DrawingView view : views) {
        const DrawingCamera placed = drawingCamera(view, halfHeight);
        Entity camera("camera");
        camera.camera = PerspectiveCamera{placed.verticalFieldOfView, placed.near, placed.far};
        camera.look(placed.target, placed.eye, placed.up);
        const auto rendering = Clock::now();
        const QImage picture = renderer.render(*entities.root(), camera, renderSize, entities.settings());
        // Times are added to what the struct holds, so the caller starts it at zero or gathers
        // several calls in it.
        if (timing) timing->renderSeconds += seconds(rendering);
        // A failed picture costs only its own page; the others still follow in order.
        if (picture.isNull()) continue;
        const auto laying = Clock::now();
        const QString heading = shownText(project.name) + QStringLiteral(" · ") + drawingTitle(view);
        const QString caption = drawingCaption(code, view, measures);
        document.drawPage([&](QPainter& painter) {
            const double top = drawHeading(painter, heading) + 14;
            // The 36 points on the left centre the 770-point frame on the 842-point page. Drawn at
            // another size, the picture would no longer be at the stated scale.
            painter.drawImage(QRectF(36, top, frameWidth, frameHeight), picture);
            drawCaption(painter, caption, 10, landscapeA4.width - 56, 20, landscapeA4.height);
            drawPieceLegend(painter, measures.denominator, view == DrawingView::roofPlan, landscapeA4.width,
                            landscapeA4.height);
        });
        if (timing) timing->pageSeconds += seconds(laying);
    }
    const auto finishing = Clock::now();
    // Counted as page time, since completing and committing the file happens here.
    auto made = document.finish();
    if (timing) timing->pageSeconds += seconds(finishing);
    return made;
}

std::optional<std::filesystem::path> permitDrawingsPDF(EditorStore& store, const std::string& code,
                                                       const std::string& name, const std::vector<DrawingView>& views) {
    std::vector<CatalogItem> packItems;
    // Gathers the items of all packs into one list, in the order of the packs, for the overload
    // that works without a store.
    for (const CatalogPack& pack : store.packs()) packItems.insert(packItems.end(), pack.items.begin(), pack.items.end());
    return permitDrawingsPDF(store.project(), packItems, code, name, views);
}

} // namespace tavrelo::Export
