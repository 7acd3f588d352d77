// The 3D view as a widget: the scene child, the overlays laid over it, the pointer, wheel, pinch and keys,
// the store's changes that run the update step, what the frame scheduler is told (what moves, whether the
// pane is shown and its window active), and the photo preview.

#include "view3d/Model3DView.hpp"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "scene/CameraClips.hpp"
#include "store/EditorStore.hpp"
#include "store/LaunchArgs.hpp"
#include "ui/SheetHost.hpp"
#include "ui/TextStyle.hpp"
#include "view3d/CinemaPanel.hpp"
#include "view3d/OverlayParts.hpp"
#include "view3d/SceneBudgetNotice.hpp"
#include "view3d/SceneView.hpp"
#include "view3d/SunClock.hpp"
#include "view3d/Toolbar3D.hpp"

namespace tavrelo {

namespace {

constexpr double dragThreshold = 2; // points before a press becomes a drag
constexpr double wheelNotch = 1.1;  // the magnification of one wheel notch
constexpr int sunCardWidth = 560;
constexpr int sunCardHeight = 56;

bool isPointerInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

} // namespace

// A missing, zero or negative zoom becomes 1.
double Model3DView::launchZoom(const LaunchArgs& arguments) {
    const std::optional<double> zoom = arguments.number("-zoom");
    return zoom && *zoom > 0 ? *zoom : 1;
}

Model3DView::Model3DView(EditorStore& store, QWidget* parent)
    : Model3DView(store, launchZoom(LaunchArgs::fromProcess()), parent) {}

Model3DView::Model3DView(EditorStore& store, double initialZoom, QWidget* parent)
    : QWidget(parent), store(store), director(store.clock().now()), frames_(store.clock(), [this] {
          // The scheduler is built before the scene child exists, so its callback has to allow for
          // none.
          if (sceneView_) sceneView_->update();
      }) {
    setObjectName(QStringLiteral("vue3D"));
    setAccessibleName(QStringLiteral("vue3D"));
    setFocusPolicy(Qt::StrongFocus);
    orbit.zoom = initialZoom;
    sceneView_ = new SceneView(this);
    // The keys are handled by this widget, so a click on the scene must not take the focus away
    // from it.
    sceneView_->setFocusPolicy(Qt::NoFocus);
    sceneView_->installEventFilter(this);
    sceneView_->setAttribute(Qt::WA_AcceptTouchEvents, false);
    sceneView_->grabGesture(Qt::PinchGesture);
    // Brings the clip, the build animation and the people up to the clock's time just before the
    // scene is drawn.
    sceneView_->setBeforeFrame([this] { advanceFrame(); });
    buildOverlays();
    for (auto signal : {&EditorStore::projectChanged, &EditorStore::levelIndexChanged, &EditorStore::selectionChanged,
                        &EditorStore::optionsChanged, &EditorStore::packsChanged, &EditorStore::buildAnimationChanged,
                        &EditorStore::buildPreviousChanged, &EditorStore::selectedClipIDChanged})
        connect(&store, signal, this, [this] { stateChanged(); });
    // Qt calls this after the connection above, in the order they were made. That is soon enough
    // because stateChanged() merely queues the scene's update; an update run on the spot there
    // would still use the old hash and project copy.
    connect(&store, &EditorStore::projectChanged, this, [this] {
        projectHash_.reset();
        projectStale_ = true;
    });
    // Must follow buildOverlays(), as the first build already reports to the budget notice. The
    // pane's real size comes later, and resizeEvent() and showEvent() then queue another update.
    makeScene();
    sceneView_->setScene(stage_->root(), stage_->camera(), stage_->settings());
}

Model3DView::~Model3DView() = default;

void Model3DView::buildOverlays() {
    frame_ = new RoundedFrame(this);
    toolbar_ = new Toolbar3D(*this, this);
    cinemaCard_ = new OverlayCard(18, 0.05, 10, 3, this);
    auto* cinemaLayout = new QVBoxLayout(cinemaCard_);
    cinemaLayout->setContentsMargins(0, 0, 0, 0);
    cinema_ = new CinemaPanel(*this, cinemaCard_);
    cinemaLayout->addWidget(cinema_);
    sunCard_ = new OverlayCard(18, 0.1, 10, 4, this);
    auto* sunLayout = new QHBoxLayout(sunCard_);
    sunLayout->setContentsMargins(0, 0, 0, 0);
    sunClock_ = new SunClockRow(store, sunCard_);
    sunLayout->addWidget(sunClock_);
    arrows_ = new VisitArrows(*this, this);
    auto* badge = new OverlayCard(24, 0.12, 10, 4, this);
    badge->setCapsule(true);
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(18, 0, 18, 0);
    badgeRow->setSpacing(10);
    badgeRow->addWidget(new BusySpinner(badge));
    auto* text = new QLabel(QStringLiteral("Rendu de la photo…"), badge);
    text->setFont(textFont(TextStyle::subheadline, TextWeight::semibold));
    badgeRow->addWidget(text);
    badge->setFixedHeight(48);
    badge_ = badge;
    budgetNotice_ = new SceneBudgetNotice(this);
    refreshOverlays();
}

// The common way to announce a change: the overlays follow at once, while the scene waits for the
// queued update, so calling it several times in a row costs one scene update.
void Model3DView::stateChanged() {
    scheduleUpdate();
    refreshOverlays();
}

void Model3DView::refreshOverlays() {
    // The toolbar stands for all the overlays here: without it none has been built yet.
    if (!toolbar_) return;
    toolbar_->refresh();
    cinema_->refresh();
    sunClock_->refresh();
    cinemaCard_->setVisible(showsCinema);
    // The cinema panel takes the bottom of the pane, so the sun card and the visit arrows give way
    // to it even while their own modes are on.
    sunCard_->setVisible(!showsCinema && showsSun);
    arrows_->setVisible(!showsCinema && isVisiting);
    badge_->setVisible(isShooting);
    layOverlays();
}

void Model3DView::layOverlays() {
    const QRect area = rect();
    frame_->setGeometry(area);
    toolbar_->adjustSize();
    // QRect::right() is one less than the left edge plus the width, hence the + 1: a pane 1000
    // wide and a toolbar of 200 put it at x = 786, with 14 left beside it. The same holds for
    // bottom() below.
    toolbar_->move(area.right() + 1 - 14 - toolbar_->width(), 14);
    int bottom = area.bottom() + 1;
    if (showsCinema) {
        const int height = cinemaCard_->sizeHint().height();
        cinemaCard_->setGeometry(10, bottom - 10 - height, std::max(0, area.width() - 20), height);
    } else {
        // The bottom edge moves up as the overlays are stacked. In a pane 600 high it starts at
        // 584; arrows 60 high go to y = 524, the edge becomes 514, and the sun card, 56 high, goes
        // to y = 458. Without a visit the card takes the lower place.
        bottom -= 16;
        if (isVisiting) {
            arrows_->adjustSize();
            arrows_->move((area.width() - arrows_->width()) / 2, bottom - arrows_->height());
            bottom -= arrows_->height() + 10;
        }
        if (showsSun) {
            const int width = std::min(sunCardWidth, std::max(0, area.width() - 24));
            sunCard_->setGeometry((area.width() - width) / 2, bottom - sunCardHeight, width, sunCardHeight);
        }
    }
    badge_->adjustSize();
    badge_->move((area.width() - badge_->width()) / 2, (area.height() - badge_->height()) / 2);
    // Top left, beside the toolbar.
    const int noticeWidth = std::clamp(area.width() - toolbar_->width() - 3 * 14, 0, 420);
    budgetNotice_->setGeometry(14, 14, noticeWidth, budgetNotice_->heightForWidth(noticeWidth));
    // The order matters: the last one raised lies on top, so the frame stays under the controls
    // and the notice is above them all.
    for (QWidget* overlay : {static_cast<QWidget*>(frame_), static_cast<QWidget*>(toolbar_),
                             static_cast<QWidget*>(cinemaCard_), static_cast<QWidget*>(sunCard_),
                             static_cast<QWidget*>(arrows_), badge_, static_cast<QWidget*>(budgetNotice_)})
        overlay->raise();
}

void Model3DView::advanceFrame() {
    director.advanceFrame(store.clock().now());
    planFrames(); // the frame may have ended the clip or the build animation
    frames_.frameStarted();
}

// Tells the scheduler what moves and until when. The clip and the build animation have a known
// end, for instance a clip started at 100 and lasting 6 ends at 106; the ambient motion is just on
// or off.
void Model3DView::planFrames() {
    using Motion = FrameScheduler::Motion;
    if (director.clip)
        frames_.moves(Motion::clip, Date{director.clipStart.seconds + duration(*director.clip)});
    else
        frames_.stops(Motion::clip);
    if (const std::optional<Date> end = director.buildEnd())
        frames_.moves(Motion::build, *end);
    else
        frames_.stops(Motion::build);
    frames_.setAmbient(ambientMotion());
}

bool Model3DView::ambientMotion() const {
    if (director.sun && director.sun->enabled) return true;
    if (!director.project) return false;
    const std::vector<Level>& levels = director.project->levels;
    // Counts the levels from the ground up to the last one shown: lastLevel 1 of 4 gives 2. The
    // clamp turns -1 into 0 before the cast to an unsigned type, and the minimum keeps the range
    // inside an empty list.
    const std::size_t shown =
        std::min(levels.size(), static_cast<std::size_t>(std::max(director.lastLevel, 0)) + 1);
    return std::any_of(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(shown),
                       [](const Level& level) { return !level.people.empty(); });
}

// The pane can end up in another window, so the filter moves with it; the early return avoids
// installing it again at each show.
void Model3DView::watchWindow() {
    QWidget* top = window();
    if (watchedWindow_ == top) return;
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = top;
    top->installEventFilter(this);
}

void Model3DView::followWindow() {
    // Qt still counts a widget in a minimised window as visible, so the window's state is tested
    // as well.
    frames_.setShown(isVisible() && !window()->isMinimized());
    frames_.setActive(isActiveWindow());
}

void Model3DView::takeFocus() {
    hasKeyboard = true;
    setFocus(Qt::OtherFocusReason);
}

void Model3DView::showPhotoPreview() {
    // Also reached after a photo that failed, when there is nothing to show.
    if (!photo || !media_.preview) return;
    QWidget* content = media_.preview->makePreview(*photo, this);
    if (!content) return;
    // The preview may bring its own dialog or a plain widget; a plain one is wrapped, so that the
    // rest can deal with a dialog in both cases.
    auto* dialog = qobject_cast<QDialog*>(content);
    if (!dialog) {
        dialog = new QDialog(this);
        auto* layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        content->setParent(dialog);
        layout->addWidget(content);
    }
    dialog->setObjectName(QStringLiteral("apercu-photo"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<Model3DView> self(this);
    connect(dialog, &QDialog::finished, this, [self] {
        if (!self) return;
        // The result is held for as long as the preview is open and dropped however it closes,
        // since finished follows both accept and reject.
        self->photo.reset();
        self->stateChanged();
    });
    preview_ = dialog;
    // A sheet like the others: a press in the window behind it closes it, as Escape and its close button do.
    presentSheet(dialog, [guard = QPointer<QDialog>(dialog)] {
        // The dialog deletes itself on closing, so the sheet's callback holds a guarded pointer
        // and not a bare one.
        if (guard) guard->reject();
    });
}

void Model3DView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    sceneView_->setGeometry(rect());
    // screenPoint() projects with this size, so it has to follow the widget or taps on the sun
    // would miss it.
    viewSize = QSizeF(size());
    layOverlays();
    scheduleUpdate();
}

void Model3DView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    viewSize = QSizeF(size());
    takeFocus();
    // Watching starts here rather than in the constructor, because the pane may not have been
    // placed in its window yet at that time.
    watchWindow();
    followWindow();
    scheduleUpdate();
}

void Model3DView::hideEvent(QHideEvent* event) {
    frames_.setShown(false);
    // The photo is this pane's sheet: it leaves with the pane, as every screen's sheets leave with their
    // screen (a minimised window keeps it).
    if (!event->spontaneous() && preview_) preview_->reject();
    QWidget::hideEvent(event);
}

void Model3DView::keyPressEvent(QKeyEvent* event) {
    frames_.input();
    if (handleArrowKey(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event); // ignored: it travels on to the window
}

// Scene events that the pointer handler takes stop here. Those of the window are just observed and
// travel on, so the window still handles its own state changes.
bool Model3DView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sceneView_ && handleScenePointer(event)) return true;
    if (watched == watchedWindow_) {
        const QEvent::Type type = event->type();
        if (type == QEvent::WindowStateChange || type == QEvent::WindowActivate ||
            type == QEvent::WindowDeactivate)
            followWindow();
    }
    return QWidget::eventFilter(watched, event);
}

// Turns raw events into drags, taps and zooms. A left press sets pressAt_, a move far enough
// raises dragging_, and the release ends the drag or counts as a tap, then clears both. Returning
// false leaves the event to the scene child.
bool Model3DView::handleScenePointer(QEvent* event) {
    if (isPointerInput(event->type())) frames_.input();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: { // a quick second click's press
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        pressAt_ = mouse->position();
        dragging_ = false;
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!pressAt_ || !(mouse->buttons() & Qt::LeftButton)) return false;
        const QPointF translation = mouse->position() - *pressAt_;
        // Measured from the press: a move of (1, 1) is 1.41 and still a press, (2, 1) is 2.24 and
        // starts a drag. Once started, the drag goes on even if the pointer comes back near the
        // press.
        if (!dragging_ && std::hypot(translation.x(), translation.y()) < dragThreshold) return true;
        dragging_ = true;
        // The translation is the whole way since the press, not the step since the last move, so
        // the handlers must not add it up.
        if (isVisiting)
            lookDragChanged(translation);
        else
            orbitDragChanged(*pressAt_, translation, mouse->position());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !pressAt_) return false;
        if (dragging_) {
            if (isVisiting)
                lookDragEnded();
            else
                orbitDragEnded();
        } else if (!isVisiting) {
            // A press released without a drag is a tap; during a visit it does nothing.
            handleTap(mouse->position());
        }
        pressAt_.reset();
        dragging_ = false;
        return true;
    }
    case QEvent::Wheel: {
        if (isVisiting) return false;
        // Qt reports 120 for one notch of a common wheel, and finer devices send fractions of it.
        const double notches = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120.0;
        // A purely sideways scroll is taken without zooming.
        if (notches == 0) return true;
        // Each wheel event is a complete zoom, changed and ended at once: two notches give 1.21,
        // one notch back about 0.91.
        zoomChanged(std::pow(wheelNotch, notches));
        zoomEnded();
        return true;
    }
    case QEvent::NativeGesture: {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (isVisiting) return false;
        if (gesture->gestureType() == Qt::BeginNativeGesture) pinch_ = 1;
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture reports small relative steps while zoomChanged() gets the total since
            // the start, so they are multiplied up: 0.1 and again 0.1 give 1.1, then 1.21.
            pinch_ *= 1 + gesture->value();
            zoomChanged(pinch_);
        }
        if (gesture->gestureType() == Qt::EndNativeGesture) {
            zoomEnded();
            // Back to 1, so that the next pinch does not start from this one's total.
            pinch_ = 1;
        }
        return true;
    }
    default: return false;
    }
}

} // namespace tavrelo
