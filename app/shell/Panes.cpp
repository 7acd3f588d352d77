/*
 * Paints a rounded pane and, inside it, the plan of the current storey. The base class clips to
 * the outline and calls `paintContent` between the background and the border; the plan pane
 * overrides that step. It keeps no copy of the plan: a store signal only asks for a repaint, which
 * reads the store afresh.
 */
#include "Panes.hpp"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "plan/PlanRenderer.hpp"
#include "plan/QPainterCanvas.hpp"
#include "store/EditorStore.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {
namespace {

constexpr double planMargin = 40;   // points around the storey's bounds
constexpr double maximumScale = 60; // points per metre, so a tiny plan is not blown up

} // namespace

RoundedPane::RoundedPane(QWidget* parent) : QWidget(parent) {}

void RoundedPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // Inset by half a pixel so that the 1-wide border, centred on the path, stays within the
    // widget.
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.save();
    painter.setClipPath(outline);
    painter.fillRect(rect(), Theme::surface().resolved());
    paintContent(painter);
    // Lifts the clip before the border is drawn, or its outer half would be cut off.
    painter.restore();
    painter.setPen(QPen(Theme::separator().resolved(), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

void RoundedPane::paintContent(QPainter&) {}

PlanPane::PlanPane(EditorStore& store, QWidget* parent)
    : RoundedPane(parent), store_(store), texts_(std::make_unique<TextLayoutCache>()) {
    const auto repaint = [this] { update(); };
    connect(&store_, &EditorStore::projectChanged, this, repaint);
    connect(&store_, &EditorStore::levelIndexChanged, this, repaint);
    connect(&store_, &EditorStore::optionsChanged, this, repaint);
}

PlanPane::~PlanPane() = default;

void PlanPane::setBottomInset(double inset) {
    if (inset == bottomInset_) return;
    bottomInset_ = inset;
    update();
}

void PlanPane::paintContent(QPainter& painter) {
    ++paints_;
    PlanRenderer plan;
    plan.level = store_.currentLevel();
    if (store_.currentLevelIndex() == 0) {
        plan.zones = store_.project().zones;
        plan.relief = store_.project().relief;
    }
    plan.options = store_.options();
    const auto items = store_.allCatalogItems();
    plan.items = items;
    plan.palette = PlanPalette::resolved(Theme::appearance());

    const double width = this->width();
    const double height = std::max(1.0, this->height() - bottomInset_);
    double scale = 30;
    Vec2 offset{width / 2, height / 2};
    if (const auto bounds = store_.currentPlanBounds()) {
        const double spanX = std::max(1.0, bounds->max.x - bounds->min.x);
        const double spanY = std::max(1.0, bounds->max.y - bounds->min.y);
        // A storey of 10 by 8 m in an 800 by 600 pane with an inset of 100 leaves 720 by 420: 72
        // and 52.5 points per metre, so 52.5 is used. The lower limit of 1 keeps the scale
        // positive in a pane smaller than its margins.
        scale = std::clamp(std::min((width - 2 * planMargin) / spanX, (height - 2 * planMargin) / spanY), 1.0,
                           maximumScale);
        offset = {width / 2 - scale * (bounds->min.x + bounds->max.x) / 2,
                  height / 2 - scale * (bounds->min.y + bounds->max.y) / 2};
    }
    QPainterCanvas canvas(painter, texts_.get());
    // The canvas size includes the inset; only the fit and the centring leave it out.
    plan.draw(canvas, CanvasSize{width, double(this->height())}, scale, offset);
}

} // namespace tavrelo
