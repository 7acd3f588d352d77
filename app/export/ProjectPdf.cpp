/*
 * Builds the project's PDF: picture pages laid out by hand in points, followed by the plan pages.
 * projectPDF works out the picture sizes from the page, asks for the finished shots, falls back to
 * renderShots on a plain scene, and hands the result to projectPDFAt, which draws and writes the
 * document. The pictures travel as one list per request, in the order cover, views, facades, and
 * the drawing code picks them by that position. The frame sizes in drawCover and drawGrid and the
 * pixel sizes in projectShotRequests come from the same figures and have to change together.
 */
#include "export/ProjectPdf.hpp"

#include <QBuffer>
#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "export/DrawingView.hpp"
#include "export/ExportFiles.hpp"
#include "export/ExportScene.hpp"
#include "export/ExportSceneEntities.hpp"
#include "export/PageAndScale.hpp"
#include "export/PageText.hpp"
#include "export/PdfDocument.hpp"
#include "export/ProjectShotsRender.hpp"
#include "geometry/RoomDetection.hpp"
#include "scene/ProjectShots.hpp"
#include "store/Analytics.hpp"
#include "store/EditorStore.hpp"
#include "ui/Formatters.hpp"
#include "ui/ShownText.hpp"
#include "view3d/OffscreenRenderer.hpp"

namespace tavrelo::Export {

namespace {

// The literals 56 and 68 in this file are 2 × 28 and 2 × 28 + 12, so a new margin or spacing has
// to be carried into them too.
constexpr double side = 28;
constexpr double gridSpacing = 12;

// A picture at the page's size in points, through a JPEG at quality 86 and back; as rendered when that fails.
QImage throughJPEG(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A null image cannot be saved, so it comes back null from here.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "JPEG", 86)) return image;
    QImage decoded;
    if (!decoded.loadFromData(bytes, "JPEG")) return image;
    return decoded;
}

// The rounded clip follows the frame, not the fitted picture, so corners come out round only where
// the picture reaches them. A 1161 × 670 picture in a 387 × 223.5 frame becomes 387 × 223.33,
// close enough to fill it. Without the save and restore the clip would also cut the text drawn
// next.
void drawRounded(QPainter& painter, const QImage& image, const QRectF& frame) {
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(frame, 6, 6);
    painter.setClipPath(clip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Fitted into the frame, centred.
    const QSizeF fitted = QSizeF(image.size()).scaled(frame.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(frame.center().x() - fitted.width() / 2, frame.center().y() - fitted.height() / 2,
                             fitted.width(), fitted.height()),
                      image);
    painter.restore();
}

// The result is added to the caller's y to place whatever comes below, so it has to stay the
// height of the drawn text.
double drawLine(QPainter& painter, const QString& text, const QFont& font, const QColor& colour, double x, double top,
                double width, int maxLines = 1) {
    return drawWrapped(painter, text, font, colour, QPointF(x, top), width, maxLines);
}

void drawCover(QPainter& painter, double width, double height, const QString& name, const QString& subtitle,
               const QImage& image) {
    double y = 34;
    y += drawLine(painter, name, pageFont(30, TextWeight::bold), Qt::black, side, y, width - 2 * side, 2);
    y += 4;
    y += drawLine(painter, subtitle, pageFont(12), captionGrey(), side, y, width - 2 * side);
    y += 16;
    // The top moves down with the name, which may take two lines, while the height stays fixed.
    // The frame ends at height − 116 plus the heights of the two texts, so together they may take
    // 102 points less the footer's height before the picture meets the footer.
    drawRounded(painter, image, QRectF(side, y, width - 56, height - 170));
    const QFont small = pageFont(9);
    const double footer = wrappedHeight(painter.device(), QStringLiteral("Fidrel3D"), small, width);
    drawLine(painter, QStringLiteral("Fidrel3D"), small, captionGrey(), side, height - 14 - footer, width - 2 * side);
}

void drawGrid(QPainter& painter, double width, double height, const QString& heading, const std::vector<QImage>& images,
              const std::vector<QString>& labels) {
    double y = 24;
    y += drawLine(painter, heading, pageFont(16, TextWeight::bold), Qt::black, side, y, width - 2 * side);
    y += 14;
    // On a page 842 wide, w is 387: the columns start at 28 and 427, and the second ends at 814,
    // one margin from the edge.
    const double w = (width - 68) / 2;
    const double h = (height - 148) / 2;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const std::size_t index = std::size_t(row * 2 + column);
            const double x = side + column * (w + gridSpacing);
            // Under each picture come a gap of 4 and 16 for the label. With h = (height − 148) /
            // 2, the lower labels' space ends 58 points, less the heading's height, above the
            // page's bottom.
            const double top = y + row * (h + 4 + 16 + gridSpacing);
            // A missing picture leaves its cell blank, and the others keep their places.
            if (index < images.size()) drawRounded(painter, images[index], QRectF(x, top, w, h));
            const QString label = index < labels.size() ? labels[index] : QStringLiteral(" ");
            drawLine(painter, label, pageFont(10), captionGrey(), x, top + h + 4, w);
        }
    }
}

// The project's finished shots (the 3D view's realistic scene) for the requests; none when they cannot be rendered.
std::optional<std::vector<std::vector<QImage>>> renderedShots(const EditorStore& store,
                                                              const std::vector<ShotRequest>& requests) {
    std::vector<ProjectShots::Request> asked;
    for (const ShotRequest& request : requests) {
        ProjectShots::Request shot{{}, request.width, request.height};
        for (const ShotAngle& angle : request.angles) shot.angles.push_back({angle.yaw, angle.pitch, angle.reach});
        asked.push_back(std::move(shot));
    }
    return ProjectShots::render(store, asked);
}

} // namespace

std::vector<ShotRequest> projectShotRequests(double W, double H) {
    // Fractions are cut off, not rounded: a cell 223.5 points high gives 670 pixels.
    const auto pixels = [](double points) { return int(points * 3); };
    const double cellWidth = (W - 68) / 2;
    const double cellHeight = (H - 148) / 2;
    ShotRequest cover{{{37, 32, 0.6}}, pixels(W - 56), pixels(H - 170)};
    ShotRequest views{{{45, 30, 0.68}, {135, 30, 0.68}, {225, 30, 0.68}, {315, 30, 0.68}}, pixels(cellWidth), pixels(cellHeight)};
    // The yaws go south, east, north, west, the order in which projectPDFAt lists the facade
    // titles; reordering one side alone would mislabel the pictures.
    ShotRequest facades{{{0, 13, 0.56}, {90, 13, 0.56}, {180, 13, 0.56}, {270, 13, 0.56}}, pixels(cellWidth), pixels(cellHeight)};
    return {cover, views, facades};
}

double shotDistanceFactor(int width, int height) {
    // A height below 2 counts as 1, which keeps zero out of the division.
    const double aspect = double(width) / double(height < 2 ? 1 : height);
    if (aspect <= 0.2) return 5.749999999999999;
    // Pictures narrower than 1.15 times their height move the camera back: 790 × 1041 has aspect
    // 0.759 and gives 1.515. Wider ones stay at 1.
    return std::max(1.15 / aspect, 1.0);
}

std::optional<std::vector<std::vector<QImage>>> renderShots(const ExportScene& scene, double extent, double height,
                                                            const std::vector<ShotRequest>& requests) {
    OffscreenRenderer renderer;
    if (!renderer.isValid()) return std::nullopt;
    const ExportSceneEntities entities(scene);
    std::vector<std::vector<QImage>> shots;
    for (const ShotRequest& request : requests) {
        std::vector<QImage> pictures;
        const double factor = shotDistanceFactor(request.width, request.height);
        for (const ShotAngle& angle : request.angles) {
            // For extent 10, factor 1 and a facade's reach of 0.56, r is 10.64. At yaw 0 and pitch
            // 13 the eye is then at x 0, z 10.37 and 2.39 above half the height, the point it
            // looks at. So +z is south and +x is east.
            const double r = extent * 1.9 * factor * angle.reach;
            const double yaw = angle.yaw * std::numbers::pi / 180;
            const double pitch = angle.pitch * std::numbers::pi / 180;
            const QVector3D eye(float(std::sin(yaw) * std::cos(pitch) * r), float(std::sin(pitch) * r + height / 2),
                                float(std::cos(yaw) * std::cos(pitch) * r));
            Entity camera("camera");
            camera.camera = PerspectiveCamera{40, 0.05f, 500};
            camera.look(QVector3D(0, float(height / 2), 0), eye, {0, 1, 0});
            const QImage picture = renderer.render(*entities.root(), camera, QSize(request.width, request.height),
                                                   entities.settings());
            if (!picture.isNull()) pictures.push_back(picture);
        }
        // One failed picture discards the whole result: a shorter list would shift later pictures
        // under the wrong labels.
        if (pictures.size() != request.angles.size()) return std::nullopt;
        shots.push_back(std::move(pictures));
    }
    return shots;
}

// The pattern fixes the order day, month, year; the default QLocale supplies the month's name, so
// an English one gives "3 June 2025".
QString longDate(const QDate& date) { return QLocale().toString(date, QStringLiteral("d MMMM yyyy")); }

std::optional<std::filesystem::path> projectPDFAt(const std::filesystem::path& path, const PlanSource& source,
                                                  const std::optional<std::vector<std::vector<QImage>>>& shots,
                                                  const QDate& today) {
    const Project& project = source.project;
    const PageAndScale page = pageAndScale(project);
    PdfDocument document(path, {page.width, page.height}, shownText(project.name));
    if (!document.isOpen()) return std::nullopt;
    // The pages below index the lists 0 to 2, so a result of another length is passed over and
    // only the plan pages are written.
    if (shots && shots->size() == 3) {
        std::vector<std::vector<QImage>> pictures;
        for (const auto& request : *shots) {
            std::vector<QImage> encoded;
            for (const QImage& image : request) encoded.push_back(throughJPEG(image));
            pictures.push_back(std::move(encoded));
        }
        double area = 0;
        for (const Level& level : project.levels) area += totalRoomArea(level);
        const QString name = shownText(project.name);
        const QString subtitle = longDate(today) + QStringLiteral(" · ") + formatSquareMeters(area);
        document.drawPage([&](QPainter& painter) {
            drawCover(painter, page.width, page.height, name, subtitle, pictures[0].empty() ? QImage() : pictures[0][0]);
        });
        document.drawPage([&](QPainter& painter) {
            drawGrid(painter, page.width, page.height, name + QStringLiteral(" · ") + QStringLiteral("Vue 3D"), pictures[1], {});
        });
        const std::vector<QString> facades{drawingTitle(DrawingView::south), drawingTitle(DrawingView::east),
                                           drawingTitle(DrawingView::north), drawingTitle(DrawingView::west)};
        document.drawPage([&](QPainter& painter) {
            drawGrid(painter, page.width, page.height, name + QStringLiteral(" · ") + QStringLiteral("Façade"), pictures[2], facades);
        });
    }
    drawPlanPages(document, source, std::nullopt, page.denominator);
    return document.finish();
}

std::optional<std::filesystem::path> projectPDF(EditorStore& store) {
    // Logged before anything is rendered, so an export that fails later is counted as well.
    if (Analytics* analytics = store.analytics()) analytics->logEvent("export", {{"format", "projet_pdf"}});
    const Project& project = store.project();
    std::optional<std::vector<std::vector<QImage>>> shots;
    // A project without levels gets no picture pages, and `levels.front()` below relies on this
    // check.
    if (!project.levels.empty()) {
        const PageAndScale page = pageAndScale(project);
        const std::vector<ShotRequest> requests = projectShotRequests(page.width, page.height);
        shots = renderedShots(store, requests);
        if (!shots) {
            // The plain export scene when the finished shots cannot be rendered.
            ExportScene scene = sceneKitScene(store, std::nullopt, true, 0.0, false);
            // The lights have to be in the scene before renderShots, which builds its entities
            // from it.
            addSceneLights(scene);
            const ProjectShots::Framing framing = ProjectShots::framing(project, project.levels.front());
            // The extent is at least 4, which keeps the camera from closing in on a very small
            // plan: the nearest facade distance is 4 × 1.9 × 0.56 = 4.26. If this fails too, the
            // picture pages are left out.
            shots = renderShots(scene, std::max(4.0, framing.size), framing.height, requests);
        }
    }
    const std::vector<CatalogItem> items = store.allCatalogItems();
    return projectPDFAt(fileURL(store, "pdf"), PlanSource{project, store.options(), items}, shots, QDate::currentDate());
}

} // namespace tavrelo::Export
