/*
 * Turns a project into PDF pages of its plan. planPDF() logs the export and picks the file,
 * planPDFAt() chooses one page size and scale for the whole document, and drawPlanPages() adds a
 * page per storey, or the ground floor alone for a permit piece. On a page the heading comes
 * first, then the canvas below it, then the caption and, for a piece, the legend. The same
 * points-per-metre factor and offset serve the plan painter and the site plan drawing, so both
 * place the building alike.
 */
#include "export/PlanPdf.hpp"

#include <QPainter>
#include <QString>
#include <algorithm>

#include "export/ExportFiles.hpp"
#include "export/PageAndScale.hpp"
#include "export/PageLayout.hpp"
#include "export/PageText.hpp"
#include "export/PdfDocument.hpp"
#include "export/PieceLegend.hpp"
#include "export/SitePlanDrawing.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/Storeys.hpp"
#include "geometry/WallQueries.hpp"
#include "plan/PlanRenderer.hpp"
#include "plan/QPainterCanvas.hpp"
#include "store/Analytics.hpp"
#include "ui/Formatters.hpp"
#include "ui/ShownText.hpp"

namespace tavrelo::Export {

namespace {

constexpr double canvasMargin = 84; // the page's height less the canvas's: title and caption

// A piece's caption names the piece, its scale and the distances to the plot's limits; a plain
// plan's gives the storey's floor area instead.
QString planCaption(const Project& project, const Level& level, const std::optional<PieceName>& piece, double d) {
    const QString scale = QString::number(qRound(d));
    if (piece) {
        return QString::fromStdString(piece->code + " · " + piece->name + " · ") +
               QStringLiteral("Échelle 1:%1 · Nord en haut du plan").arg(scale) +
               QString::fromStdString(siteAnnotations(project));
    }
    return QStringLiteral("Échelle 1:%1 · Surface %2 · Fidrel3D").arg(scale, formatSquareMeters(totalRoomArea(level)));
}

// The canvas point of the plan's origin that centres the storey's extent in the canvas.
Vec2 centringOffset(const Project& project, const Level& level, double width, double height, double k) {
    const std::optional<Box2> bounds = levelPlanBounds(project, level);
    // A storey without an extent has nothing to centre, so the plan's origin goes to the middle of
    // the canvas.
    if (!bounds) return {width / 2, height / 2};
    // Half the free space, less the scaled minimum, so that the extent's near edge lands there. An
    // extent from 0 to 12 m at 1:75 is 453.5 points wide; on 842 points the offset is 194.2.
    // Starting at −1 m instead would add a metre's 37.8 points for the minimum.
    return {(width - (bounds->max.x - bounds->min.x) * k) * 0.5 - bounds->min.x * k,
            (height - (bounds->max.y - bounds->min.y) * k) * 0.5 - bounds->min.y * k};
}

} // namespace

std::filesystem::path pieceFileURL(const std::string& code, const std::string& name) {
    // Code and name go into the file name as they are, whereas planPDF() passes a project's name
    // through exportBaseName().
    return exportsFolder() / (code + " - " + name + ".pdf");
}

std::string siteAnnotations(const Project& project) {
    const std::optional<OutdoorZone> plot = project.plotZone();
    if (!plot || plot->polygon.empty() || project.levels.empty()) return {};
    // The first level counts as the ground floor, and only its building box is measured.
    const std::optional<Box2> box = buildingBox(project.levels.front());
    if (!box) return {};
    const std::optional<Box2> limits = boundingBox(plot->polygon);
    // Where the building reaches past a limit the difference is negative and is shown as 0.
    const auto distance = [](double metres) { return formatMeters(std::max(0.0, metres)); };
    // Plan y grows southwards, so the north distance is taken between the two minima and the south
    // one between the two maxima. Both shapes enter as their bounding boxes: on a slanted plot the
    // distances run to its outermost points, not to its edges.
    const QString text =
        QStringLiteral(" · ") +
        QStringLiteral("Distances aux limites : nord %1, est %2, sud %3, ouest %4")
            .arg(distance(box->min.y - limits->min.y), distance(limits->max.x - box->max.x),
                 distance(limits->max.y - box->max.y), distance(box->min.x - limits->min.x)) +
        QStringLiteral(" · ") + QStringLiteral("Hauteur à l'égout %1").arg(formatMeters(eavesHeight(project)));
    return text.toStdString();
}

void paintPlanCanvas(Canvas2D& canvas, const SitePlanDrawing* site, const PlanRenderer& renderer, CanvasSize size,
                     double scale, Vec2 offset) {
    // The site drawing received its scale and offset when it was made, so these arguments matter
    // to the plan painter only.
    if (site) site->draw(canvas, size);
    else renderer.draw(canvas, size, scale, offset);
}

void drawPlanPages(PdfDocument& document, const PlanSource& source, const std::optional<PieceName>& piece,
                   double denominator) {
    const Project& project = source.project;
    const double width = document.pageSize().width;
    const double height = document.pageSize().height;
    const double k = pointsPerMetre / denominator;
    // The minimum keeps a piece of a project without storeys at no pages instead of reading a
    // level that isn't there.
    const std::size_t count = piece ? std::min<std::size_t>(1, project.levels.size()) : project.levels.size();
    for (std::size_t index = 0; index < count; ++index) {
        const Level& level = project.levels[index];
        const CanvasSize canvasSize{width, height - canvasMargin};
        const Vec2 offset = centringOffset(project, level, canvasSize.width, canvasSize.height, k);
        // Made for a piece as well, because paintPlanCanvas() takes the renderer by reference even
        // when the site drawing is used.
        const PlanRenderer renderer = exportPlanRenderer(project, index, source.options, source.items);
        std::optional<SitePlanDrawing> site;
        if (piece) site = sitePlanDrawing(project, k, offset);
        const QString title =
            shownText(project.name) + QStringLiteral(" · ") + shownText(piece ? piece->name : level.name);
        const QString caption = planCaption(project, level, piece, denominator);
        // The function captures the loop's locals by reference, so it has to run before drawPage()
        // returns.
        document.drawPage([&](QPainter& painter) {
            const double top = drawHeading(painter, title);
            painter.save();
            // Moves the origin below the heading, so the canvas can count from its own top-left
            // corner. It is undone before the caption, whose position already includes top.
            painter.translate(0, top);
            {
                // The cache is declared before the canvas that gets its address, so it is
                // destroyed after it.
                TextLayoutCache texts;
                texts.setFamilies(pageFamilies());
                QPainterCanvas canvas(painter, &texts);
                paintPlanCanvas(canvas, site ? &*site : nullptr, renderer, canvasSize, k, offset);
            }
            painter.restore();
            // Under the canvas, in a frame W − 260 wide, at most three lines.
            drawWrapped(painter, caption, pageFont(9), captionGrey(), QPointF(28, top + canvasSize.height), width - 260,
                        3);
            // The caption's frame ends 232 points before the right edge, which keeps its lines out
            // of the legend's corner.
            if (piece) drawPieceLegend(painter, denominator, true, width, height);
        });
    }
}

std::optional<std::filesystem::path> planPDFAt(const std::filesystem::path& path, const PlanSource& source,
                                               const std::optional<PieceName>& piece) {
    // Chosen once for the project, so a document's pages share one size and one scale and can be
    // compared with each other.
    const PageAndScale page = pageAndScale(source.project);
    PdfDocument document(path, {page.width, page.height},
                         shownText(source.project.name) +
                             QString::fromStdString(piece ? " · " + piece->name : std::string()));
    drawPlanPages(document, source, piece, page.denominator);
    return document.finish();
}

std::optional<std::filesystem::path> planPDF(const PlanSource& source, const std::optional<PieceName>& piece,
                                             Analytics* analytics) {
    // Logged before anything is written, so an export that yields no file is counted too. A null
    // analytics skips the logging.
    if (analytics) analytics->logEvent("export", {{"format", "plan_pdf"}});
    const std::filesystem::path path =
        piece ? pieceFileURL(piece->code, piece->name) : exportsFolder() / (exportBaseName(source.project.name) + ".pdf");
    return planPDFAt(path, source, piece);
}

} // namespace tavrelo::Export
