/*
 * Shows the current level as a plan and passes mouse, wheel, touchpad and key input on to
 * gestures_ and store_. The view itself keeps the open drag or zoom, the panel's cover and some
 * caches. A change to the viewport is followed by placementChanged, which brings the scale bar,
 * the corner controls and the plan centre in line and asks for a repaint. Painting then gathers a
 * new PlanRenderer from the store and the gestures and draws it through a QPainterCanvas. When the
 * project, level or options change, the outer dimensions' box is refreshed before
 * placementChanged.
 */
#include "plan/Editor2DView.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QShortcut>
#include <QWheelEvent>
#include <cmath>

#include "geometry/WallQueries.hpp"
#include "plan/PlanCornerControls.hpp"
#include "plan/PlanDrawing.hpp"
#include "plan/QPainterCanvas.hpp"
#include "store/EditorStore.hpp"
#include "ui/SquareButton.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {
namespace {

// Between the undo and redo buttons.
constexpr int historySpacing = 8;
// Between a bottom corner control and a panel it rises above.
constexpr int coverSpacing = 10;

Vec2 pointOf(const QPointF& point) { return {point.x(), point.y()}; }
CanvasRect rectOf(const QRect& rect) {
    return {double(rect.x()), double(rect.y()), double(rect.width()), double(rect.height())};
}

} // namespace

Editor2DView::Editor2DView(EditorStore& store, std::function<void()> onEditWall, double bottomInset,
                           std::function<void()> onManageLevels, QWidget* parent)
    : QWidget(parent), store_(store), onManageLevels_(std::move(onManageLevels)), gestures_(store),
      texts_(std::make_unique<TextLayoutCache>()), pictures_(std::make_unique<PictureCache>()), projectId_(store.project().id) {
    setObjectName(QStringLiteral("plan2D"));
    setAccessibleName(QStringLiteral("plan2D"));
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_AcceptTouchEvents, false);
    // Without tracking, moves arrive only while a button is held, which is all a drag needs.
    setMouseTracking(false);
    gestures_.onEditWall = std::move(onEditWall);
    gestures_.onChange = [this] { placementChanged(); };
    gestures_.setBottomInset(bottomInset);

    // Takes the member, since the parameter of nearly the same name has been moved from.
    // placementChanged uses all the controls created from here on, so it must not run before they
    // exist.
    levelMenu_ = new LevelMenuButton(store_, onManageLevels_, this);
    scaleBar_ = new ScaleBar(this);
    undo_ = new SquareButton("arrow.uturn.backward", Theme::ink(), Theme::surface(), [this] {
        if (store_.canUndo()) store_.undo();
    }, this);
    undo_->setObjectName(QStringLiteral("annuler"));
    undo_->setAccessibleName(QStringLiteral("Annuler la dernière action"));
    redo_ = new SquareButton("arrow.uturn.forward", Theme::ink(), Theme::surface(), [this] {
        if (store_.canRedo()) store_.redo();
    }, this);
    redo_->setObjectName(QStringLiteral("retablir"));
    redo_->setAccessibleName(QStringLiteral("Rétablir"));
    recentre_ = new SquareButton("arrow.up.left.and.arrow.down.right", Theme::ink(), Theme::surface(), [this] {
        gestures_.refit();
        placementChanged();
    }, this);
    recentre_->setObjectName(QStringLiteral("recentrer"));
    recentre_->setAccessibleName(QStringLiteral("Recentrer le plan"));
    updateHistoryButtons();
    addWindowKeys();
    refreshDimensionedBox();

    const auto repaint = [this] { placementChanged(); };
    connect(&store_, &EditorStore::projectChanged, this, [this] {
        // The signal also comes for edits to the same project; refitting only when the id differs
        // spares the user a jump of the view at each edit.
        if (store_.project().id != projectId_) {
            projectId_ = store_.project().id;
            gestures_.refit();
        }
        refreshDimensionedBox();
        placementChanged();
    });
    connect(&store_, &EditorStore::levelIndexChanged, this, [this] {
        gestures_.refit();
        refreshDimensionedBox();
        placementChanged();
    });
    connect(&store_, &EditorStore::optionsChanged, this, [this] {
        refreshDimensionedBox();
        placementChanged();
    });
    connect(&store_, &EditorStore::packsChanged, this, [this] {
        // A pack may bring another look under an id already drawn.
        items_.reset();
        pictures_ = std::make_unique<PictureCache>();
        // The viewport and the controls are not touched, so a repaint is enough; catalogItems asks
        // the store again during it.
        update();
    });
    connect(&store_, &EditorStore::undoStackChanged, this, &Editor2DView::updateHistoryButtons);
    connect(&store_, &EditorStore::redoStackChanged, this, &Editor2DView::updateHistoryButtons);
    // The braced list has a single element type, so a signal can join it only with the same
    // signature as the others; one with different arguments needs its own connect.
    for (const auto signal :
         {&EditorStore::toolChanged, &EditorStore::selectionChanged, &EditorStore::measureChanged,
          &EditorStore::areaPointsChanged, &EditorStore::groupEditingChanged, &EditorStore::guidesChanged,
          &EditorStore::draggedPointIDsChanged, &EditorStore::pathEditingChanged,
          &EditorStore::chainStartChanged, &EditorStore::spaceChanged, &EditorStore::measuresAreaChanged}) {
        connect(&store_, signal, this, repaint);
    }
}

// Defined here because a unique_ptr needs the complete type of what it deletes.
Editor2DView::~Editor2DView() = default;

void Editor2DView::setBottomInset(double inset) {
    if (inset == gestures_.bottomInset()) return;
    gestures_.setBottomInset(inset);
    placementChanged();
}

// The cover is given in the parent's coordinates, or in the view's own when the view is a window.
// It moves controls but leaves the viewport as it is, so the full placementChanged is not needed.
void Editor2DView::setCover(const QRect& cover) {
    if (cover == cover_) return;
    cover_ = cover;
    placeControls();
    update(); // the badges beside a selected opening keep clear of the panel
}

void Editor2DView::setUserViewport(std::optional<Viewport> viewport) {
    gestures_.setUserViewport(viewport);
    placementChanged();
}

// The enabled state also governs the keys: the undo and redo shortcuts click these buttons, and a
// disabled button ignores a click.
void Editor2DView::updateHistoryButtons() {
    undo_->setEnabled(store_.canUndo());
    redo_->setEnabled(store_.canRedo());
    update();
}

// The box is handed over even when empty, so that switching the dimensions off clears the one set
// before. A condition added here that reads other state needs that state's signal to call this
// too.
void Editor2DView::refreshDimensionedBox() {
    // The box the outer dimensions are drawn for, under the painter's own condition.
    std::optional<Box2> box;
    if (store_.options().outerDimensions) box = buildingBox(store_.currentLevel());
    if (box && !takesOuterDimensions(*box)) box.reset();
    gestures_.setDimensionedBox(box);
}

// To be called after each change to gestures_ that can alter the viewport. The bar gets its scale
// before placeControls adjusts its size and uses its height. Several calls within one event are
// cheap to paint, as update merges repaint requests.
void Editor2DView::placementChanged() {
    scaleBar_->setScale(gestures_.viewportInUse().scale);
    placeControls();
    gestures_.syncPlanCenter();
    update();
}

// --- Layout -------------------------------------------------------------------------------------------------

void Editor2DView::placeControls() {
    const int w = width();
    const int h = height();
    levelMenu_->adjustSize();
    levelMenu_->move(cornerInset, cornerInset);
    scaleBar_->adjustSize();
    const int side = SquareButton::side;
    redo_->move(w - cornerInset - side, cornerInset);
    // Counted from the right edge: the inset, the redo button, the gap, then this one, so its left
    // edge is side + 8 left of redo's.
    undo_->move(w - cornerInset - side - historySpacing - side, cornerInset);
    // A bottom control that a panel over the view would hide sits just above the panel instead.
    const QRect cover = localCover();
    // The control's size must be final by now. A QRect's bottom is its last row, hence the extra
    // 1: for a panel whose top is at 500 the control ends on row 489, leaving rows 490 to 499
    // free. A control that doesn't touch the panel keeps its corner.
    const auto placeAtBottom = [&cover](QWidget* control, QPoint corner) {
        QRect placed(corner, control->size());
        if (!cover.isEmpty() && placed.intersects(cover)) placed.moveBottom(cover.top() - 1 - coverSpacing);
        control->move(placed.topLeft());
    };
    placeAtBottom(scaleBar_, QPoint(cornerInset, h - cornerInset - scaleBar_->height()));
    placeAtBottom(recentre_, QPoint(w - cornerInset - side, h - cornerInset - side));
}

// Subtracting the view's position takes the cover from the parent's coordinates to the view's:
// with the view at (200, 0), a panel at (200, 500) comes out at (0, 500). A window's position is
// on the screen, so nothing is subtracted there.
QRect Editor2DView::localCover() const {
    return isWindow() ? cover_ : cover_.translated(-pos());
}

std::vector<CanvasRect> Editor2DView::coveredParts() const {
    std::vector<CanvasRect> covered;
    for (const QWidget* control :
         std::initializer_list<const QWidget*>{levelMenu_, undo_, redo_, scaleBar_, recentre_}) {
        // isHidden tells of a control hidden on its own account; isVisible would also be false
        // while the view itself is not yet shown, and the controls would then be left out.
        if (!control->isHidden()) covered.push_back(rectOf(control->geometry()));
    }
    if (const QRect cover = localCover(); !cover.isEmpty()) covered.push_back(rectOf(cover));
    return covered;
}

void Editor2DView::resizeEvent(QResizeEvent* event) {
    // The size goes first, as placementChanged reads the viewport from gestures_.
    gestures_.setViewSize({double(width()), double(height())});
    placementChanged();
    QWidget::resizeEvent(event);
}

void Editor2DView::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    placeControls(); // the cover is in the parent's coordinates
}

void Editor2DView::showEvent(QShowEvent* event) {
    gestures_.setViewSize({double(width()), double(height())});
    placementChanged();
    QWidget::showEvent(event);
}

// --- Drawing ------------------------------------------------------------------------------------------------

const std::vector<CatalogItem>& Editor2DView::catalogItems() {
    // Filled on first use and kept until packsChanged empties it; the returned reference must not
    // be held beyond that.
    if (!items_) items_ = store_.allCatalogItems();
    return *items_;
}

// While a group is being edited, its pieces on the current level count whatever is selected, and a
// piece without a group never matches. Otherwise the selected piece's group counts; with no
// selected piece, or one without a group, the set is empty.
std::set<Uuid> Editor2DView::groupedFurnitureIDs() const {
    std::set<Uuid> grouped;
    if (const auto& group = store_.groupEditing()) {
        for (const Furniture& piece : store_.currentLevel().furniture) {
            if (piece.group == *group) grouped.insert(piece.id);
        }
        return grouped;
    }
    const auto piece = store_.selectedFurniture();
    if (!piece || !piece->group) return grouped;
    for (const Furniture& member : store_.groupMembers(*piece)) grouped.insert(member.id);
    return grouped;
}

PlanRenderer Editor2DView::planRenderer() {
    PlanRenderer plan;
    const Level& level = store_.currentLevel();
    plan.level = level;
    if (const Level* below = store_.levelBelow()) plan.ghost = *below;
    // Zones and relief belong to the project and not to a level, so they are given to the level at
    // index 0 alone.
    if (store_.currentLevelIndex() == 0) {
        plan.zones = store_.project().zones;
        plan.relief = store_.project().relief;
    }
    plan.pathEditing = store_.pathEditing();
    plan.options = store_.options();
    plan.items = catalogItems();
    plan.selection = store_.selection();
    plan.guides = store_.guides();
    plan.dragged = store_.draggedPointIDs();
    const bool wallTool = store_.tool().is(EditorTool::Kind::wall);
    // Given for the wall tool only, so a chain start still held by the store does not show under
    // another tool.
    if (wallTool) plan.chainStart = store_.chainStartPoint();
    plan.showsPoints = wallTool;
    if (const auto& measure = store_.measure()) plan.measure = PlanSegment{measure->from, measure->to};
    plan.areaPoints = store_.areaPoints();
    plan.grouped = groupedFurnitureIDs();
    plan.roomDraft = gestures_.roomDraft();
    plan.atticLimit = store_.atticLimitLines();
    // The picture needs three things: a reference on the level, its option switched on, and a file
    // the store can find. If one is lacking, plan.reference keeps its default.
    if (level.reference && plan.options.reference) {
        if (const auto file = store_.pictureFile(level.reference->imageID)) plan.reference = images_.image(*file);
    }
    // Read from the controls' present geometry, so placeControls has to run before the repaint
    // whenever something moves.
    plan.covered = coveredParts();
    plan.showsBackground = true;
    // Resolved at each paint, so a change of appearance shows at the next one.
    plan.palette = PlanPalette::resolved(Theme::appearance());
    return plan;
}

void Editor2DView::paintPlan(QPainter& painter) {
    painter.fillRect(QRectF(0, 0, width(), height()), Theme::canvas().resolved());
    const Viewport viewport = gestures_.viewportInUse();
    const PlanRenderer plan = planRenderer();
    // The canvas lives for one paint while the caches outlast it. Their pointers are fetched anew
    // each time because packsChanged replaces the picture cache.
    QPainterCanvas canvas(painter, texts_.get(), pictures_.get());
    plan.draw(canvas, CanvasSize{double(width()), double(height())}, viewport.scale, viewport.offset);
}

void Editor2DView::paintEvent(QPaintEvent*) {
    ++paints_;
    QPainter painter(this);
    paintPlan(painter);
}

// --- Pointer ------------------------------------------------------------------------------------------------

void Editor2DView::press(Vec2 at, bool secondClick) {
    // Delete and Backspace come through keyPressEvent, which needs the focus.
    setFocus(Qt::MouseFocusReason);
    // A press while a drag is somehow still open (a release lost to another window) ends that drag first.
    if (pressedAt_) gestures_.handleDragEnded();
    pressedAt_ = at;
    secondClick_ = secondClick;
    lastLocation_ = at;
    // A press is reported as a drag that has not moved; handleDragEnded later tells whether it was
    // a click.
    gestures_.handleDragChanged({at, at, {0, 0}});
    placementChanged();
}

void Editor2DView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    press(pointOf(event->position()), false);
}

// Qt sends press, release, double click, release: the second press arrives here and not in
// mousePressEvent. It has to open a drag too, or the last release would find pressedAt_ empty and
// be passed on.
void Editor2DView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    press(pointOf(event->position()), true);
}

void Editor2DView::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
    lastLocation_ = pointOf(event->position());
    // The movement is counted from the press, not from the last event: pressed at x 100, then
    // moved to 110 and 125, it reports 10 and then 25.
    gestures_.handleDragChanged({*pressedAt_, lastLocation_, lastLocation_ - *pressedAt_});
    placementChanged();
}

void Editor2DView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressedAt_) return QWidget::mouseReleaseEvent(event);
    const Vec2 start = *pressedAt_;
    const Vec2 at = pointOf(event->position());
    // The button may be released at a point no move has reported; one more change makes the drag
    // end there.
    if (at != lastLocation_) gestures_.handleDragChanged({start, at, at - start});
    // Cleared before the drag ends, so that whatever handleDragEnded sets off finds no drag open
    // here; start keeps the point for the double click.
    pressedAt_.reset();
    const bool clicked = gestures_.handleDragEnded();
    // The second click of a double click runs its click first, then the double-click action.
    if (secondClick_ && clicked) gestures_.handlePlanDoubleTap(start, gestures_.viewportInUse());
    secondClick_ = false;
    placementChanged();
}

void Editor2DView::wheelEvent(QWheelEvent* event) {
    event->accept();
    const QPoint pixels = event->pixelDelta();
    // With Ctrl held, a touchpad scroll skips the pan and zooms by its angle, like a wheel that
    // gives no pixels.
    if (!pixels.isNull() && !(event->modifiers() & Qt::ControlModifier)) {
        // A touchpad scroll pans.
        const Viewport inUse = gestures_.viewportInUse();
        // The pan starts from the viewport in use, so the first scroll on a fitted plan continues
        // from what is on the screen.
        gestures_.setUserViewport(pannedViewport(inUse, {double(pixels.x()), double(pixels.y())}));
        placementChanged();
        return;
    }
    // Fractions count in proportion: half a notch zooms by the square root of wheelMagnification,
    // and a notch back undoes a notch forward. A purely sideways turn gives 0 and does nothing.
    const double notches = event->angleDelta().y() / wheelNotch;
    if (notches == 0) return;
    // Each wheel event is a whole pinch, begun and ended at once, so its factor applies to the
    // scale reached so far.
    gestures_.handlePinchChanged(std::pow(wheelMagnification, notches), pointOf(event->position()));
    gestures_.handlePinchEnded();
    placementChanged();
}

// The platform reports each step's change, while handlePinchChanged takes the total since the
// gesture began: two steps of 0.1 give 1.1, then 1.21. The point under the gesture's start stays
// the anchor throughout.
void Editor2DView::zoomGesture(QNativeGestureEvent& event) {
    switch (event.gestureType()) {
    case Qt::BeginNativeGesture:
        zoom_ = std::pair{1.0, pointOf(event.position())};
        break;
    case Qt::ZoomNativeGesture: {
        // A zoom step may come without a begin event; the gesture then starts at this step.
        if (!zoom_) zoom_ = std::pair{1.0, pointOf(event.position())};
        const double next = zoom_->first * (1 + event.value());
        // A step of -1 or less would bring the total to zero or below. It is skipped and the last
        // good total kept for the next step.
        if (!std::isfinite(next) || next <= 0) break;
        zoom_->first = next;
        gestures_.handlePinchChanged(next, zoom_->second);
        placementChanged();
        break;
    }
    case Qt::EndNativeGesture:
        zoom_.reset();
        gestures_.handlePinchEnded();
        placementChanged();
        break;
    default:
        break;
    }
}

bool Editor2DView::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        zoomGesture(static_cast<QNativeGestureEvent&>(*event));
        // Native gestures that zoomGesture does nothing with are consumed as well and go no
        // further.
        return true;
    }
    return QWidget::event(event);
}

// --- Keys ---------------------------------------------------------------------------------------------------

void Editor2DView::addWindowKeys() {
    // Window shortcuts: a press on the bottom panel, the palette or the 3D view leaves them working. A text
    // field takes Ctrl+Z and the redo keys first while it is edited; a disabled button does nothing.
    const auto add = [this](QKeySequence keys, std::function<void()> run) {
        // The view owns the shortcut, which goes when the view does.
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(run));
    };
    add(QKeySequence(Qt::Key_Escape), [this] {
        gestures_.cancelMove();
        placementChanged();
    });
    // Going through the button applies the same checks as a click with the mouse.
    add(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { undo_->click(); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { redo_->click(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { redo_->click(); });
}

void Editor2DView::keyPressEvent(QKeyEvent* event) {
    // Only these three modifiers count, so the Delete key of the keypad, which carries a modifier
    // of its own, works too.
    const auto modifiers = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const int key = event->key();
    if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && modifiers == Qt::NoModifier) {
        store_.deleteSelection();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tavrelo
