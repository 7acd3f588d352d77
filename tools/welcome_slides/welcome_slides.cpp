// Draws the four pictures of the welcome slides from the sample house: the plan as the plan painter draws it,
// the furnished house rendered off screen, a conversation with the assistant over the plan it drew, and the
// first page of a permit file. Writes Accueil1.png … Accueil4.png into the folder given.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

#include "catalog/Catalog.hpp"
#include "geometry/SampleHouse.hpp"
#include "plan/PlanRenderer.hpp"
#include "plan/QPainterCanvas.hpp"
#include "scene/ProjectShots.hpp"
#include "store/Demonstration.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"
#include "view3d/Model3DView.hpp"
#include "view3d/OffscreenRenderer.hpp"
#include "view3d/RenderStage.hpp"

namespace {

using namespace tavrelo;

// Both the width and the height of every slide, in pixels. Font sizes, bubble paddings and the 460
// by 600 page of permitSlide are fixed numbers that do not follow it, so changing it means laying
// those out again.
constexpr int side = 720;

QColor ink() { return Theme::ink().resolved(Appearance::light); }
QColor muted() { return Theme::inkSecondary().resolved(Appearance::light); }

// The plan of the store's current storey fitted into the rectangle.
void paintPlan(QPainter& painter, EditorStore& store, const QRectF& box, double margin) {
    PlanRenderer plan;
    plan.level = store.currentLevel();
    plan.zones = store.project().zones;
    plan.relief = store.project().relief;
    plan.options = store.options();
    const auto items = store.allCatalogItems();
    plan.items = items;
    plan.palette = PlanPalette::resolved(Appearance::light);
    const auto bounds = store.currentPlanBounds();
    // Used when the storey has no bounds: 30 units per plan unit, with the plan's origin in the
    // middle of the box.
    double scale = 30;
    Vec2 offset{box.width() / 2, box.height() / 2};
    if (bounds) {
        // The floor of 1 keeps a plan without width or height from dividing by zero below.
        const double spanX = std::max(1.0, bounds->max.x - bounds->min.x);
        const double spanY = std::max(1.0, bounds->max.y - bounds->min.y);
        // The tighter direction sets the scale, and the offset then brings the middle of the
        // bounds to the middle of the box. For a 360 by 360 box with margin 26 and a plan from (0,
        // 0) to (11, 8), the scale is min(308 / 11, 308 / 8) = 28 and the x offset is 180 - 28 *
        // 5.5 = 26, so the plan runs from 26 to 334 across.
        scale = std::min((box.width() - 2 * margin) / spanX, (box.height() - 2 * margin) / spanY);
        offset = {box.width() / 2 - scale * (bounds->min.x + bounds->max.x) / 2,
                  box.height() / 2 - scale * (bounds->min.y + bounds->max.y) / 2};
    }
    // The scale and offset are relative to the box, so its corner becomes the origin before
    // clipping and drawing. The matching restore gives the caller back its own transform and clip.
    painter.save();
    painter.translate(box.topLeft());
    painter.setClipRect(QRectF(0, 0, box.width(), box.height()));
    // Declared before the canvas, which holds its address, so that it is destroyed after it.
    TextLayoutCache texts;
    QPainterCanvas canvas(painter, &texts);
    plan.draw(canvas, CanvasSize{box.width(), box.height()}, scale, offset);
    painter.restore();
}

QImage blank(const QColor& colour) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the fill must come before any painting.
    image.fill(colour);
    return image;
}

QImage planSlide(EditorStore& store) {
    QImage image = blank(Theme::canvas().resolved(Appearance::light));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Twice the points per pixel, so the labels read at the picture's size on screen.
    painter.scale(2, 2);
    // After the doubling, this box of 360 units covers the full 720 pixels, and the margin of 26
    // takes 52.
    paintPlan(painter, store, QRectF(0, 0, side / 2.0, side / 2.0), 26);
    return image;
}

QImage houseSlide(OffscreenRenderer& offscreen) {
    // This slide has a store of its own: the furniture and the realistic option stay out of the
    // store that main shares between the plan slides.
    TestEnvironment environment;
    Project project = sampleHouse();
    furnishDemonstration(project, Catalog::allItems());
    // The project is moved into the store here, so it has to be furnished before, and read through
    // store.project() afterwards.
    EditorStore store(environment.environment(), std::move(project));
    store.editOptions([](DisplayOptions& options) { options.realisticRender = true; });
    Model3DView view(store);
    RenderStage stage;
    view.rebuildHouse(*stage.house());
    const ProjectShots::Framing framing = ProjectShots::framing(store.project(), store.currentLevel());
    stage.applySun({}, view.realistic(), framing.size);
    stage.placeCamera(store.project(), store.levelIndex(), view.orbit, 1.0);
    return offscreen.render(*stage.root(), *stage.camera(), QSize(side, side), stage.settings());
}

// A speech bubble of the conversation, its text wrapped, at the top-left or top-right of its row.
double bubble(QPainter& painter, const QString& text, double top, bool mine) {
    const QFont font = textFont(26, TextWeight::medium);
    // The text may take this width less 48, the two side paddings of 24, before it wraps.
    const double maxWidth = side * 0.72;
    const QRectF measured = QFontMetricsF(font).boundingRect(QRectF(0, 0, maxWidth - 48, 1000),
                                                             Qt::TextWordWrap, text);
    // The box adds 48 and 36 to the measured text, the same paddings that drawText takes off
    // again, so the text wraps as measured. A text 400 wide on the right starts its box at 720 -
    // 36 - 400 - 48 = 236 and ends it at 684.
    const QRectF box(mine ? side - 36 - measured.width() - 48 : 36, top, measured.width() + 48,
                     measured.height() + 36);
    QPainterPath path;
    path.addRoundedRect(box, 26, 26);
    painter.fillPath(path, mine ? Theme::accent().resolved(Appearance::light) : QColor(Qt::white));
    painter.setFont(font);
    painter.setPen(mine ? QColor(Qt::white) : ink());
    painter.drawText(box.adjusted(24, 18, -24, -18), Qt::TextWordWrap, text);
    // The caller places the next element from this bottom edge.
    return box.bottom();
}

QImage assistantSlide(EditorStore& store) {
    QImage image = blank(Theme::background().resolved(Appearance::light));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    double y = bubble(painter, QStringLiteral("Une maison de plain-pied avec deux chambres"), 40, true);
    y = bubble(painter, QStringLiteral("Voici un plan de 108 m² : séjour, cuisine, deux chambres et une salle de bain."),
               y + 22, false);
    // The card fills what the bubbles leave, down to 36 above the bottom edge: with y at 250 it
    // starts at 280, is 404 high and ends at 684.
    const QRectF card(36, y + 30, side - 72, side - y - 66);
    QPainterPath path;
    path.addRoundedRect(card, 28, 28);
    painter.fillPath(path, Theme::canvas().resolved(Appearance::light));
    painter.save();
    painter.setClipPath(path);
    // Moving before scaling keeps the corner in image pixels; the box is then divided by 1.6 so
    // that it covers the card exactly once scaled.
    painter.translate(card.topLeft());
    painter.scale(1.6, 1.6);
    paintPlan(painter, store, QRectF(0, 0, card.width() / 1.6, card.height() / 1.6), 18);
    painter.restore();
    return image;
}

QImage permitSlide(EditorStore& store) {
    QImage image = blank(QColor::fromRgbF(0.93f, 0.91f, 0.87f));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A portrait page, turned a little, with the file's pieces ticked off.
    painter.translate(side / 2.0, side / 2.0);
    // Turning after the move to the centre makes the page, whose rectangle is centred on the
    // origin, pivot about its own middle.
    painter.rotate(-4);
    const QRectF page(-230, -300, 460, 600);
    QPainterPath outline;
    outline.addRoundedRect(page, 10, 10);
    // The shadow, the same outline 10 lower and nearly transparent, goes first so that the page
    // covers all but its lower edge.
    painter.fillPath(outline.translated(0, 10), QColor(0, 0, 0, 24));
    painter.fillPath(outline, Qt::white);
    painter.setPen(ink());
    painter.setFont(textFont(28, TextWeight::bold));
    painter.drawText(QRectF(page.left() + 34, page.top() + 34, page.width() - 68, 40), QStringLiteral("Permis de construire"));
    painter.setFont(textFont(18, TextWeight::regular));
    painter.setPen(muted());
    painter.drawText(QRectF(page.left() + 34, page.top() + 76, page.width() - 68, 30),
                     QStringLiteral("Maison individuelle · 108,0 m²"));
    const QStringList pieces{QStringLiteral("PCMI 1  Plan de situation"), QStringLiteral("PCMI 2  Plan de masse"),
                             QStringLiteral("PCMI 3  Plan en coupe"), QStringLiteral("PCMI 4  Notice descriptive"),
                             QStringLiteral("PCMI 5  Plans des façades")};
    double y = page.top() + 130;
    for (const QString& piece : pieces) {
        QPainterPath tick;
        tick.addEllipse(QRectF(page.left() + 34, y + 4, 26, 26));
        painter.fillPath(tick, Theme::accent().resolved(Appearance::light));
        // The tick and the label use different pens, so each pass sets both.
        painter.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF{QPointF(page.left() + 41, y + 17), QPointF(page.left() + 46, y + 22),
                                       QPointF(page.left() + 54, y + 12)});
        painter.setPen(ink());
        painter.setFont(textFont(20, TextWeight::medium));
        painter.drawText(QRectF(page.left() + 74, y, page.width() - 108, 34), Qt::AlignVCenter, piece);
        y += 48;
    }
    // The frame takes the height left under the list. Five rows of 48 bring y from -170 to 70, so
    // it runs from 86 to 266, 180 high; each further piece would take 48 from it.
    const QRectF plan(page.left() + 34, y + 16, page.width() - 68, page.bottom() - y - 50);
    painter.setPen(QPen(Theme::separator().resolved(Appearance::light), 2));
    painter.drawRect(plan);
    paintPlan(painter, store, plan.adjusted(4, 4, -4, -4), 14);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // Qt removes the options it recognises from argc and argv, so the arguments are counted only
    // after this.
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: welcome_slides <folder>\n");
        return 2;
    }
    installApplicationFonts();
    Theme::overrideAppearance(Appearance::light);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) return 1;

    TestEnvironment environment;
    EditorStore store(environment.environment(), sampleHouse());
    OffscreenRenderer offscreen;
    if (!offscreen.isValid()) {
        std::fprintf(stderr, "no OpenGL context: %s\n", offscreen.error().toLocal8Bit().constData());
        return 1;
    }
    // The position in this list gives the file number. All the slides are drawn before the first
    // is saved; a failed save ends the run but leaves the earlier files in place.
    const std::vector<QImage> slides{planSlide(store), houseSlide(offscreen), assistantSlide(store),
                                     permitSlide(store)};
    for (std::size_t i = 0; i < slides.size(); ++i) {
        const QString path = folder.filePath(QStringLiteral("Accueil%1.png").arg(i + 1));
        if (!slides[i].save(path)) {
            std::fprintf(stderr, "could not write %s\n", path.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
