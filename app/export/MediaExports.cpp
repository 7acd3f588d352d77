/*
 * Makes the plan picture, the 3D picture and the USDZ model from the store's project and writes
 * them as files. The two pictures are built by functions that touch no file, and planImage and
 * image3D add the event, the path and the writing; usdz does all of it in one. Failure travels up
 * as a null image or a false and ends as no path. Both 3D exports start from sceneKitScene, but
 * only the picture has lights added here.
 */
#include "export/MediaExports.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>

#include "export/ExportSceneEntities.hpp"
#include "export/PngEncoder.hpp"
#include "export/Usdz.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/Storeys.hpp"
#include "geometry/WallQueries.hpp"
#include "plan/QPainterCanvas.hpp"
#include "store/Analytics.hpp"
#include "store/EditorStore.hpp"
#include "ui/Formatters.hpp"
#include "ui/ShownText.hpp"
#include "view3d/OffscreenRenderer.hpp"

namespace tavrelo::Export {
namespace {

constexpr double pageWidth = 1400;
constexpr double pageHeight = 1050;
constexpr double canvasHeight = 966;

void logExport(EditorStore& store, const char* format) {
    if (Analytics* analytics = store.analytics()) analytics->logEvent("export", {{"format", format}});
}

// Clamps the index to the nearest storey: with three of them, -1 gives 0 and 5 gives 2. The
// project must have a storey, because size() - 1 wraps round when there is none; planImagePicture
// checks that first.
const Level& currentLevel(const EditorStore& store) {
    const auto& levels = store.project().levels;
    const auto index = std::size_t(std::max(0, store.levelIndex()));
    return levels[std::min(index, levels.size() - 1)];
}

// The size is in the painter's logical units, so 16 takes 32 real pixels on the double-resolution
// page.
QFont pageFont(double pixelSize, bool bold) {
    QFont font;
    font.setPixelSize(int(std::lround(pixelSize)));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

// Qt's raster engine hands every fill of more than about a hundred spans to the global thread pool and waits
// for it; on a page of many small outlines the hand-overs cost more than the painting, the more so on a busy
// machine. From a thread of that pool it paints each fill itself, to the same pixels. The caller waits, so the
// export stays synchronous; when no thread of the pool is free the caller paints.
void paintOnPoolThread(const std::function<void()>& paint) {
    QSemaphore done;
    if (!QThreadPool::globalInstance()->tryStart([&] {
            paint();
            done.release();
        })) {
        paint();
        return;
    }
    // The semaphore and the captured references live on waiting stacks, so returning before the
    // release would leave the pool thread with dangling references.
    done.acquire();
}

// The page: title, the plan on its canvas, caption.
void paintPlanPage(QImage& image, const QString& title, const QString& caption, const PlanRenderer& renderer,
                   const PlanFit& fit) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Title: 16 pt bold, 28 from the sides and 24 from the top.
    const QFont titleFont = pageFont(16, true);
    const QFontMetricsF titleMetrics(titleFont, &image);
    painter.setFont(titleFont);
    painter.setPen(Qt::black);
    const double titleTop = 24;
    painter.drawText(QRectF(28, titleTop, pageWidth - 56, titleMetrics.height()), Qt::AlignLeft | Qt::AlignTop,
                     titleMetrics.elidedText(title, Qt::ElideRight, pageWidth - 56));
    const double canvasTop = titleTop + titleMetrics.height();

    // The plan, clipped to its canvas.
    painter.save();
    // Moved before the clip is set, so the clip rectangle is in the canvas's own coordinates; the
    // restore drops both, and the caption is placed in page coordinates again.
    painter.translate(0, canvasTop);
    painter.setClipRect(QRectF(0, 0, pageWidth, canvasHeight));
    {
        QPainterCanvas canvas(painter);
        renderer.draw(canvas, CanvasSize{pageWidth, canvasHeight}, fit.scale, fit.offset);
    }
    painter.restore();

    // Caption: 9 pt grey, at most three lines in 1140 points, 28 from the left.
    const QFont captionFont = pageFont(9, false);
    const QFontMetricsF captionMetrics(captionFont, &image);
    painter.setFont(captionFont);
    painter.setPen(QColor(128, 128, 128));
    painter.drawText(QRectF(28, canvasTop + canvasHeight, 1140, captionMetrics.lineSpacing() * 3),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
}

} // namespace

PlanFit planImageFit(const std::optional<PlanBounds>& bounds) {
    if (!bounds) return {};
    // At least 1 m, so that a box without width does not divide by zero.
    const double width = std::max(1.0, bounds->max.x - bounds->min.x);
    const double height = std::max(1.0, bounds->max.y - bounds->min.y);
    // The tighter side decides: 10 m by 6 m allows 122 and 131, so 122 is taken. The limits win
    // over the fit: at 8 a plan wider than 152.5 m runs into the margins, and below 6.1 m a plan
    // stops growing at 200.
    const double scale = std::clamp(std::min(1220 / width, 786 / height), 8.0, 200.0);
    // Subtracting the scaled minimum brings the plan's corner to the margin: at scale 122, 10 m
    // wide from x = 2, the offset is 0 + 90 - 244 = -154, and x = 2 lands at 244 - 154 = 90.
    return {scale,
            {(1220 - width * scale) / 2 + 90 - bounds->min.x * scale,
             (786 - height * scale) / 2 + 90 - bounds->min.y * scale}};
}

QImage planImagePicture(const EditorStore& store) {
    if (store.project().levels.empty()) return {};
    const Level& level = currentLevel(store);
    const PlanFit fit = planImageFit(levelPlanBounds(store, level));
    const std::vector<CatalogItem> items = store.allCatalogItems();
    const PlanRenderer renderer = planRenderer(store, level, items);
    const QString title = shownText(store.project().name) + QStringLiteral(" · ") + shownText(level.name);
    const QString caption = formatSquareMeters(totalRoomArea(level)) + QStringLiteral(" · Fidrel3D");

    QImage image(int(pageWidth * 2), int(pageHeight * 2), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    // Set before painting, so that paintPlanPage can work in 1400 × 1050 points on 2800 × 2100
    // pixels.
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    paintOnPoolThread([&] { paintPlanPage(image, title, caption, renderer, fit); });
    return image;
}

bool writePNG(const QImage& image, const std::filesystem::path& path) {
    const std::optional<std::string> bytes = pngBytes(image);
    // A picture that cannot be encoded leaves an existing file as it was, since replaceFile is not
    // reached.
    return bytes && replaceFile(path, *bytes);
}

std::optional<std::filesystem::path> planImage(EditorStore& store) {
    logExport(store, "png");
    const QImage image = planImagePicture(store);
    const std::filesystem::path path = fileURL(store, "png");
    if (!writePNG(image, path)) return std::nullopt;
    return path;
}

// The first storey sets the distance even when another is shown; the base lifts eye and target
// together, so the viewing angle stays the same. A box of 12 by 8 m gives d = 15 and an eye at
// (11.25, 14.25 + base, 15).
Camera3D image3DCamera(const EditorStore& store) {
    const Project& project = store.project();
    const bool interior = store.options().interior;
    const double base = interior ? levelElevation(project, std::size_t(std::max(0, store.levelIndex()))) : 0.0;
    double extent = 10;
    if (!project.levels.empty()) {
        if (const auto box = buildingBox(project.levels.front()))
            extent = std::max({4.0, box->max.x - box->min.x, box->max.y - box->min.y});
    }
    const float d = float(1.25 * extent);
    const float b = float(base);
    return {{0.75f * d, 0.95f * d + b, d}, {0, b, 0}};
}

QImage image3DPicture(const EditorStore& store) {
    if (store.project().levels.empty()) return {};
    const bool interior = store.options().interior;
    ExportScene scene = sceneKitScene(store, interior ? std::optional<double>(1.3) : std::nullopt, true, 0.0, false);
    // The lights go in before the entities are built from the scene, so that the entities are made
    // from a lit one.
    addSceneLights(scene);
    const ExportSceneEntities entities(scene);
    const Camera3D placed = image3DCamera(store);
    Entity camera("camera");
    camera.camera = PerspectiveCamera{40, 0.05f, 500};
    camera.look(placed.target, placed.eye, {0, 1, 0});

    OffscreenRenderer renderer;
    if (!renderer.isValid()) return {};
    return renderer.render(*entities.root(), camera, QSize(2000, 1500), entities.settings());
}

std::optional<std::filesystem::path> image3D(EditorStore& store) {
    logExport(store, "image_3d");
    const QImage image = image3DPicture(store);
    if (image.isNull()) return std::nullopt;
    const std::filesystem::path png = fileURL(store, "png");
    // The stem drops the extension, so Plan.png becomes Plan 3D.png and the plan's picture keeps
    // its own file.
    const std::filesystem::path path = exportsFolder() / (png.stem().string() + " 3D.png");
    if (!writePNG(image, path)) return std::nullopt;
    return path;
}

std::optional<std::filesystem::path> usdz(EditorStore& store) {
    logExport(store, "usdz");
    const std::filesystem::path path = fileURL(store, "usdz");
    std::error_code ignored;
    // The previous model goes first, so a failed export leaves no old file to be taken for the new
    // one; the error_code form does not throw when the removal fails.
    std::filesystem::remove(path, ignored);
    if (store.project().levels.empty()) return std::nullopt;
    const ExportScene scene = sceneKitScene(store, std::nullopt, false, 0.0, false);
    const std::string bytes = Usdz::archive({{"scene.usda", Usdz::layer(scene)}});
    if (!replaceFile(path, bytes)) return std::nullopt;
    return path;
}

} // namespace tavrelo::Export
