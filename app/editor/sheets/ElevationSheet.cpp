/*
 * Turns the selected wall into a front-view drawing and a net area figure. WallFront::of gathers
 * the numbers from a level and a wall, drawWallFront lays them out on a canvas, and the sheet
 * shows both on one page of a stack whose other page is a message. The painted widget and the area
 * label each compute their own WallFront from the store, so refresh has to update both to keep
 * them in step. Changes of selection, project or level all arrive at refresh through the store's
 * signals.
 */
#include "sheets/ElevationSheet.hpp"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "catalog/Materials.hpp"
#include "document/Level.hpp"
#include "geometry/WallQueries.hpp"
#include "plan/Canvas2D.hpp"
#include "plan/QPainterCanvas.hpp"
#include "store/EditorStore.hpp"
#include "ui/Formatters.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

namespace {

// The alpha is fixed at 1, so a translucent theme colour is drawn opaque.
PlanColor themed(const ThemeColor& color) {
    const QColor resolved = color.resolved();
    return {resolved.redF(), resolved.greenF(), resolved.blueF(), 1};
}

// llround has no defined result outside the range of long long, so NaN, infinities and huge values
// are printed as plain doubles instead. 0.83 m gives "83".
QString wholeCentimetres(double metres) {
    const double value = metres * 100;
    if (std::isfinite(value) && std::fabs(value) < 9.0e18) return QString::number(std::llround(value));
    return QString::number(value, 'g', 17);
}

// The drawing: repainted from the store at every paint.
class WallFrontView : public QWidget {
public:
    WallFrontView(EditorStore& store, QWidget* parent) : QWidget(parent), store_(store) {
        setObjectName(QStringLiteral("elevation"));
        setAccessibleName(QCoreApplication::translate("ElevationSheet", "Vue de face du mur"));
        setMinimumHeight(240);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath background;
        background.addRoundedRect(QRectF(rect()), 18, 18);
        painter.fillPath(background, Theme::canvas().resolved());
        // The wall is looked up again at each paint, so no pointer or copy outlives a change in
        // the store. Without a selected wall only the rounded background is painted.
        const auto wall = store_.selectedWall();
        if (!wall) return;
        QPainterCanvas canvas(painter);
        drawWallFront(canvas, *wall, WallFront::of(store_.currentLevel(), *wall), width(), height());
    }

private:
    EditorStore& store_;
};

} // namespace

WallFront WallFront::of(const Level& level, const Wall& wall) {
    WallFront front;
    front.length = wallLength(level, wall);
    const double cap = wall.kind == WallKind::low ? 1.0 : level.ceilingHeight;
    front.height = std::min(wall.height, cap);
    for (const Opening& opening : level.openings)
        if (opening.wallID == wall.id) front.openings.push_back(opening);
    // Openings are drawn in this order, so of two that overlap the later one lies on top.
    // Stability keeps the level's own order for equal offsets.
    std::stable_sort(front.openings.begin(), front.openings.end(),
                     [](const Opening& a, const Opening& b) { return a.offset < b.offset; });
    double area = front.length * front.height;
    // Only the part below the shown top is deducted: in a 2.5 m wall, a window 1 m wide and 1.5 m
    // high with its sill at 1.5 m takes off 1 × 1.0 m². The inner max stops a sill above the top
    // from adding area.
    for (const Opening& opening : front.openings)
        area -= opening.width * std::min(opening.height, std::max(0.0, front.height - opening.sill));
    front.area = std::isfinite(area) ? std::max(0.0, area) : 0.0;
    return front;
}

QString openingLabel(const Opening& opening) {
    return wholeCentimetres(opening.width) + QStringLiteral(" × ") + wholeCentimetres(opening.height);
}

void drawWallFront(Canvas2D& canvas, const Wall& wall, const WallFront& front, double width, double height) {
    const double L = front.length;
    const double H = front.height;
    // Written as negated comparisons so that NaN is refused along with zero and negative sizes.
    if (!(L > 0) || !(H > 0) || !std::isfinite(L) || !std::isfinite(H)) return;
    // Keeps 56 units free on each side for the dimension labels and uses one scale for both axes,
    // so proportions hold. A canvas of 112 units or less in either direction gives no positive
    // scale and nothing is drawn.
    const double s = std::min((width - 112) / L, (height - 112) / H);
    if (!(s > 0)) return;
    // The wall is centred; yb is its bottom edge, because y grows downwards. For a height of 362
    // and a wall 250 high on the canvas, yb is 306.
    const double x0 = (width - L * s) / 2;
    const double yb = (height + H * s) / 2;
    CanvasPath body;
    body.rect({x0, yb - H * s, L * s, H * s});
    // A paint id the catalogue does not know falls back to the default wall colour.
    const RGB paint = Materials::paint(wall.paint).has_value() ? Materials::paint(wall.paint)->color
                                                               : Materials::defaultWallColor;
    canvas.fill(body, {paint.r, paint.g, paint.b, 1});
    const PlanColor outline = themed(Theme::planInk());
    canvas.stroke(body, outline, 2);

    const PlanColor door = PlanColor::fromBytes(240, 217, 204);
    const PlanColor glass = PlanColor::fromBytes(207, 227, 238);
    const PlanColor labelColor = PlanColor::fromBytes(34, 36, 44);
    for (const Opening& opening : front.openings) {
        const double visible = std::min(opening.height, H - opening.sill);
        if (!(visible > 0)) continue; // wholly above the wall's shown top: nothing to draw
        // The offset is the middle of the opening, hence the half width taken off; the box top is
        // measured up from the wall's bottom edge.
        const CanvasRect box{x0 + s * (opening.offset - opening.width / 2), yb - s * (opening.sill + visible),
                             s * opening.width, s * visible};
        CanvasPath shape;
        // A radius of half the width rounds the head into a half circle.
        if (opening.kind == OpeningKind::archedWindow) shape.roundedRect(box, box.width / 2);
        else if (opening.kind == OpeningKind::roundWindow) shape.ellipse(box);
        else shape.rect(box);
        canvas.fill(shape, isDoorLike(opening.kind) ? door : glass);
        canvas.stroke(shape, outline, 1.5);
        const ResolvedText label{openingLabel(opening), {10, TextWeight::medium}, labelColor};
        // The size is written only when it leaves more than 4 units of the box's width free.
        if (canvas.measure(label, {200, 30}).width < box.width - 4)
            canvas.drawText(label, {box.x + box.width / 2, box.y + box.height / 2});
    }
    const PlanColor faint = themed(Theme::inkSecondary());
    canvas.drawText({formatMeters(L), {12, TextWeight::semibold}, faint}, {x0 + L * s / 2, yb + 16});
    canvas.drawText({formatMeters(H), {12, TextWeight::semibold}, faint}, {x0 - 26, yb - H * s / 2});
}

ElevationSheet::ElevationSheet(EditorStore& store, std::function<void()> dismiss, QWidget* parent)
    : SheetChrome(QCoreApplication::translate("ElevationSheet", "Vue de face"), new QWidget, dismiss, parent),
      store_(store) {
    pages_ = new QStackedWidget(shownScreen());
    auto* message = new QLabel(tr("Sélectionnez un mur pour voir sa vue de face."));
    message->setObjectName(QStringLiteral("elevation-message"));
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message->setWordWrap(true);
    message->setContentsMargins(24, 24, 24, 24);
    QPalette faint = message->palette();
    faint.setColor(QPalette::WindowText, Theme::inkSecondary().resolved());
    message->setPalette(faint);
    // Page order matters: the message is page 0 and the drawing page 1, the indexes refresh and
    // showsWall use.
    pages_->addWidget(message);

    auto* shown = new QWidget;
    auto* column = new QVBoxLayout(shown);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    drawing_ = new WallFrontView(store_, shown);
    column->addWidget(drawing_, 1);
    area_ = new QLabel(shown);
    area_->setObjectName(QStringLiteral("surface-mur"));
    area_->setFont(textFont(TextStyle::subheadline, TextWeight::semibold));
    column->addWidget(area_);
    auto* note = new QLabel(tr("Surface à peindre ou à carreler, ouvertures déduites. Le mur est vu depuis le côté où "
                               "s'ouvrent ses portes."),
                            shown);
    note->setWordWrap(true);
    note->setFont(textFont(TextStyle::footnote));
    note->setPalette(faint);
    column->addWidget(note);
    pages_->addWidget(shown);

    auto* layout = new QVBoxLayout(shownScreen());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    connect(&store_, &EditorStore::selectionChanged, this, &ElevationSheet::refresh);
    connect(&store_, &EditorStore::projectChanged, this, &ElevationSheet::refresh);
    connect(&store_, &EditorStore::levelIndexChanged, this, &ElevationSheet::refresh);
    // Signals report only later changes, so the first state is set here, once all widgets exist.
    refresh();
}

bool ElevationSheet::showsWall() const { return pages_->currentIndex() == 1; }

// Without a wall the label keeps its old text, which does not show because its page is hidden.
void ElevationSheet::refresh() {
    const auto wall = store_.selectedWall();
    pages_->setCurrentIndex(wall ? 1 : 0);
    if (!wall) return;
    const WallFront front = WallFront::of(store_.currentLevel(), *wall);
    area_->setText(tr("Surface du mur") + QStringLiteral(" : ") + formatSquareMeters(front.area));
    drawing_->update();
}

} // namespace tavrelo
