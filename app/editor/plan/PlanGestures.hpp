#pragma once
// The plan view's touch machine over abstract events: a drag that starts on the press and decides, beyond
// 8 points, to pan, move what is selected, draw a rectangle or measure; a click, a double click and a long
// press (0.38 s on the store's clock, select tool only); a pinch that zooms and ends any touch. It keeps the
// view's presentation state (the placement, the touch, the rectangle being drawn, the feedback counter) and
// changes the project only through the store's operations.

#include <functional>
#include <optional>
#include <utility>

#include "core/Vec2.hpp"
#include "plan/Viewport.hpp"
#include "store/Clock.hpp"

namespace tavrelo {

class EditorStore;

enum class TouchMode { undecided, pan, move, room, measure, ignored };

struct TouchSession {
    Vec2 start;                              // where the touch began, view coordinates
    Viewport viewport;                       // the placement when it began; every conversion uses it
    TouchMode mode = TouchMode::undecided;
    std::optional<Clock::TimerId> longPress; // select tool only
};

// One change of the drag: where it started, where it is, and the translation between them.
struct DragValue {
    Vec2 startLocation;
    Vec2 location;
    Vec2 translation;
};

class PlanGestures {
public:
    static constexpr double decideDistance = 8;  // points the pointer moves before a touch decides
    static constexpr double longPressDelay = 0.38; // seconds

    explicit PlanGestures(EditorStore& store);
    ~PlanGestures();
    PlanGestures(const PlanGestures&) = delete;
    PlanGestures& operator=(const PlanGestures&) = delete;

    // Given by the view's creator: edit the selected wall's length.
    std::function<void()> onEditWall;
    // Presentation state changed outside an event the view is handling (the long press).
    std::function<void()> onChange;

    double touchRadius = 18; // pick tolerance, screen points
    double snapRadius = 10;  // snap tolerance while moving, screen points

    // --- The placement --------------------------------------------------------------------------------
    void setViewSize(ViewSize size) { size_ = size; }
    ViewSize viewSize() const { return size_; }
    void setBottomInset(double inset) { bottomInset_ = inset; }
    double bottomInset() const { return bottomInset_; }
    // The building box whose outer dimensions the plan shows (none when it shows none): the fit keeps them
    // clear of the corner controls.
    void setDimensionedBox(const std::optional<Box2>& box) { dimensioned_ = box; }
    // The user's placement, else the fit of the current plan bounds for the view's size.
    Viewport viewportInUse() const;
    const std::optional<Viewport>& userViewport() const { return userViewport_; }
    void setUserViewport(std::optional<Viewport> viewport) { userViewport_ = viewport; }
    // Back to the fit.
    void refit() { userViewport_.reset(); }
    // Freezes the placement before an edit that may change the plan's extent.
    void pin(const Viewport& viewport);
    // Writes the plan position under the view's centre to the store when the placement in use changed since the
    // last call (and at the first one).
    void syncPlanCenter();

    // --- Presentation state -----------------------------------------------------------------------------
    const std::optional<TouchSession>& session() const { return session_; }
    const std::optional<Viewport>& pinchStart() const { return pinchStart_; }
    int haptic() const { return haptic_; }
    const std::optional<std::pair<Vec2, Vec2>>& roomDraft() const { return roomDraft_; }

    // --- The drag ---------------------------------------------------------------------------------------
    void beginTouchSession(Vec2 start, const Viewport& viewport);
    TouchMode decideTouchMode(Vec2 start, const Viewport& viewport);
    void handleDragChanged(const DragValue& drag);
    // Ends the touch; true when it ended as a click.
    bool handleDragEnded();

    // --- The pinch ----------------------------------------------------------------------------------------
    // magnification: relative to the pinch's start; anchor: where it began. A magnification that is not a
    // positive finite number is ignored.
    void handlePinchChanged(double magnification, Vec2 anchor);
    void handlePinchEnded();

    // --- Clicks -----------------------------------------------------------------------------------------
    void handlePlanTap(Vec2 at, const Viewport& viewport);
    void handlePlanDoubleTap(Vec2 at, const Viewport& viewport);
    void longPressSelect(Vec2 at, const Viewport& viewport);

    // --- Keys -------------------------------------------------------------------------------------------
    // Escape: a move in progress is cancelled as a pinch cancels it; otherwise the wall tool ends.
    void cancelMove();

private:
    // Cancels the touch's long press, puts a move back and makes the rest of the drag do nothing.
    void ignoreTouch();
    void cancelLongPress();
    void longPressFired(Clock::TimerId timer);
    void changed();
    bool selectedThingDrag(Vec2 at, double radius);
    void tapWithSelectTool(Vec2 at, const Viewport& viewport);
    void tapWithMeasureTool(Vec2 at, double radius, const Viewport& viewport);
    Vec2 snappedToPoint(Vec2 at, double radius) const;

    EditorStore& store_;
    ViewSize size_;
    double bottomInset_ = 0;
    std::optional<Box2> dimensioned_;
    std::optional<Viewport> userViewport_;
    std::optional<TouchSession> session_;
    std::optional<Viewport> pinchStart_;
    int haptic_ = 0;
    std::optional<std::pair<Vec2, Vec2>> roomDraft_;
    std::optional<Viewport> syncedCenter_;
};

} // namespace tavrelo
