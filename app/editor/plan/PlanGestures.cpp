/*
 * Turns presses, drags, pinches and clicks on the plan into store operations and viewport changes.
 * A press opens a session holding its start and the viewport of that moment; a long press or a
 * move beyond the deciding distance sets its mode, and later moves and the release act by that
 * mode. A release while still undecided counts as a click. Store calls may signal back into this
 * object, so the session is copied or tested again around them. While no viewport is pinned, the
 * plan is fitted anew on each query, so edits that could shift it pin the viewport first.
 */
#include "plan/PlanGestures.hpp"

#include <algorithm>
#include <cmath>

#include "core/Ring.hpp"
#include "geometry/FurnitureEdits.hpp"
#include "geometry/OpeningPlacement.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/WallQueries.hpp"
#include "store/EditorStore.hpp"

namespace tavrelo {
namespace {

using ToolKind = EditorTool::Kind;

// The selected wall's length badge, as a click sees it: 76 × 36 points, right of the middle of a wall more
// vertical than horizontal, else above it.
bool onWallBadge(Vec2 at, Vec2 start, Vec2 end, const Viewport& viewport) {
    const Vec2 middle = viewport.toScreen((start + end) * 0.5);
    // Measured in plan units. A wall at exactly 45 degrees counts as horizontal, because the
    // comparison is strict.
    const bool vertical = std::abs(end.y - start.y) > std::abs(end.x - start.x);
    // With the middle at (100, 100), a vertical wall's badge is centred on (134, 100) and takes x
    // from 96 to 172 and y from 82 to 118. A horizontal wall's is centred on (100, 78).
    const Vec2 centre = vertical ? Vec2{middle.x + 34, middle.y} : Vec2{middle.x, middle.y - 22};
    return std::abs(at.x - centre.x) <= 38 && std::abs(at.y - centre.y) <= 18;
}

// The next step of the swing cycle: (false, false), (true, false), (false, true), (true, true), again.
void nextSwing(Opening& opening) {
    // Counts in binary with flipped as the low digit: from (true, false), flipped falls back to
    // false and reversed toggles, which gives (false, true).
    if (!opening.flipped) {
        opening.flipped = true;
    } else {
        opening.flipped = false;
        opening.reversed = !opening.reversed;
    }
}

} // namespace

// Only a reference is kept, so the store must outlive this object, whose destructor may still use
// the store's clock.
PlanGestures::PlanGestures(EditorStore& store) : store_(store) {}

// The timer's callback captures this, so a pending one must not survive the object.
PlanGestures::~PlanGestures() { cancelLongPress(); }

Viewport PlanGestures::viewportInUse() const {
    if (userViewport_) return *userViewport_;
    return fitViewport(store_.currentPlanBounds(), size_, bottomInset_, dimensioned_);
}

void PlanGestures::pin(const Viewport& viewport) {
    // The first placement wins: one the user has panned or zoomed to, or an earlier pin, is left
    // as it is until refit clears it.
    if (!userViewport_) userViewport_ = viewport;
}

void PlanGestures::syncPlanCenter() {
    const Viewport inUse = viewportInUse();
    if (syncedCenter_ && *syncedCenter_ == inUse) return;
    // Remembered before the store is told, so a call that comes back here through the store's
    // signals returns at once.
    syncedCenter_ = inUse;
    store_.setPlanCenter(planCenter(inUse, size_));
}

void PlanGestures::changed() {
    if (onChange) onChange();
}

// --- The drag -----------------------------------------------------------------------------------------------

void PlanGestures::beginTouchSession(Vec2 start, const Viewport& viewport) {
    // The pending timer's id lives in the old session, so it must be cancelled before that session
    // is replaced.
    cancelLongPress();
    session_ = TouchSession{start, viewport, TouchMode::undecided, std::nullopt};
    if (store_.tool().is(ToolKind::select)) {
        // The timer may outlive its touch: it acts only on the touch that started it, still undecided.
        auto timer = std::make_shared<Clock::TimerId>(0);
        *timer = store_.clock().startTimer(longPressDelay, [this, timer] { longPressFired(*timer); });
        session_->longPress = *timer;
    }
}

void PlanGestures::longPressFired(Clock::TimerId timer) {
    if (!session_ || session_->longPress != timer) return;
    session_->longPress.reset();
    if (session_->mode != TouchMode::undecided) return;
    longPressSelect(session_->start, session_->viewport);
    changed();
}

void PlanGestures::cancelLongPress() {
    if (!session_ || !session_->longPress) return;
    store_.clock().cancelTimer(*session_->longPress);
    session_->longPress.reset();
}

TouchMode PlanGestures::decideTouchMode(Vec2 start, const Viewport& viewport) {
    const Vec2 p = viewport.toPlan(start);
    // Screen points become plan units: 18 points at a scale of 60 are 0.3, so the tolerance looks
    // the same at every zoom.
    const double r = touchRadius / viewport.scale;
    switch (store_.tool().kind) {
    case ToolKind::select:
        if (selectedThingDrag(p, r)) pin(viewport);
        // The store has the last word: when it started no drag, even though one was asked for, the
        // touch pans.
        return store_.isDragging() ? TouchMode::move : TouchMode::pan;
    case ToolKind::room:
    case ToolKind::zone:
        pin(viewport);
        return TouchMode::room;
    case ToolKind::measure:
        // An area is gathered corner by corner with clicks, which leaves the drag free to pan.
        return store_.measuresArea() ? TouchMode::pan : TouchMode::measure;
    case ToolKind::wall:
    case ToolKind::opening:
    case ToolKind::relief:
        return TouchMode::pan;
    }
    return TouchMode::pan;
}

// The selection rules of the select tool: starts the drag of the selected thing when the touch starts on it.
// True when a drag was asked of the store.
bool PlanGestures::selectedThingDrag(Vec2 p, double r) {
    const auto& selection = store_.selection();
    if (!selection) return false;
    const Level& level = store_.currentLevel();
    switch (selection->kind) {
    case Selection::Kind::wall: {
        const Wall* wall = findWall(level, selection->id);
        if (!wall) return false;
        const auto ends = wallEnds(level, *wall);
        if (!ends) return false;
        const double toStart = Vec2::distance(p, ends->first);
        const double toEnd = Vec2::distance(p, ends->second);
        const bool startNearer = toStart <= toEnd;
        // The ends are tried before the body, so a touch near an end moves that point alone. On a
        // wall shorter than twice r, a touch on its line always takes an end. At equal distances
        // the start is taken.
        if (std::min(toStart, toEnd) <= r) {
            store_.beginPointsDrag({startNearer ? wall->start : wall->end});
            return true;
        }
        const auto nearest = nearestWall(level, p, r);
        // When another wall is nearer, the selected one is not dragged.
        if (nearest && nearest->id == wall->id) {
            store_.beginPointsDrag({wall->start, wall->end});
            return true;
        }
        return false;
    }
    case Selection::Kind::opening: {
        const auto opening = openingAt(level, p, r);
        if (!opening || opening->id != selection->id) return false;
        store_.beginOpeningDrag(opening->id);
        return true;
    }
    case Selection::Kind::furniture: {
        // Furniture is picked with half the usual tolerance.
        const auto piece = furnitureAt(level, p, r / 2);
        if (!piece || piece->id != selection->id) return false;
        store_.beginFurnitureDrag(piece->id);
        return true;
    }
    case Selection::Kind::zone: {
        const auto zone = store_.selectedZone();
        if (!zone) return false;
        std::optional<int> corner;
        double nearest = 0;
        for (std::size_t i = 0; i < zone->polygon.size(); ++i) {
            const double distance = Vec2::distance(p, zone->polygon[i]);
            if (!corner || distance < nearest) {
                corner = int(i);
                nearest = distance;
            }
        }
        // The corner stays empty for a polygon without points. Corners come before the inside, so
        // a touch near one reshapes the zone instead of moving it.
        if (corner && nearest <= r) {
            store_.beginZoneDrag(zone->id, corner);
            return true;
        }
        // No corner means the whole zone moves. A plot can only be reshaped by its corners, never
        // moved whole from here.
        if (zone->kind != OutdoorKind::plot && ringContains(zone->polygon, p)) {
            store_.beginZoneDrag(zone->id, std::nullopt);
            return true;
        }
        return false;
    }
    case Selection::Kind::person: {
        const auto person = store_.selectedPerson();
        if (!person || store_.pathEditing()) return false;
        // The reach never falls below 0.45 plan units: at a scale of 60, r is 0.3 and 0.45
        // applies; at 20, r is 0.9 and applies itself.
        if (Vec2::distance(p, person->position) > std::max(r, 0.45)) return false;
        store_.beginPersonDrag(person->id);
        return true;
    }
    case Selection::Kind::mound: {
        const auto mound = store_.selectedMound();
        // The inner half of the mound takes the drag, but never less than the touch tolerance, so
        // a small mound can still be caught.
        if (!mound || Vec2::distance(p, mound->center) > std::max(mound->radius / 2, r)) return false;
        store_.beginMoundDrag(mound->id);
        return true;
    }
    case Selection::Kind::room:
        return false;
    }
    return false;
}

Vec2 PlanGestures::snappedToPoint(Vec2 at, double radius) const {
    if (const auto point = nearestPoint(store_.currentLevel(), at, radius)) return point->position;
    return at;
}

void PlanGestures::handleDragChanged(const DragValue& drag) {
    if (!session_) beginTouchSession(drag.startLocation, viewportInUse());
    // Exactly 8 points do not decide yet. A move of (5, 6), about 7.8 points, stays undecided, and
    // one of (6, 8), 10 points, decides.
    if (session_->mode == TouchMode::undecided && drag.translation.length() > decideDistance) {
        cancelLongPress();
        // The decision may start a drag in the store, whose signals may reach us: keep the session's copy.
        const TouchSession touch = *session_;
        const TouchMode mode = decideTouchMode(touch.start, touch.viewport);
        if (session_) session_->mode = mode;
    }
    if (!session_) return;
    const TouchSession& touch = *session_;
    const Viewport& viewport = touch.viewport;
    const Vec2 p = viewport.toPlan(drag.location);
    switch (touch.mode) {
    case TouchMode::pan:
        // The whole translation is applied to the viewport of the press, not to the last panned
        // one, so the steps do not add up twice.
        userViewport_ = pannedViewport(viewport, drag.translation);
        break;
    case TouchMode::move:
        // The store gets the total move since the press, in plan units: 30 points at a scale of 60
        // are 0.5.
        store_.updateDrag(drag.translation * (1 / viewport.scale), p, snapRadius / viewport.scale);
        break;
    case TouchMode::room:
        // Only a draft until the release; the store is not touched while the rectangle is being
        // drawn.
        roomDraft_ = std::pair{viewport.toPlan(touch.start), p};
        break;
    case TouchMode::measure: {
        const double r = touchRadius / viewport.scale;
        store_.setMeasure(Measure{snappedToPoint(viewport.toPlan(touch.start), r), snappedToPoint(p, r)});
        break;
    }
    case TouchMode::undecided:
    case TouchMode::ignored:
        break;
    }
}

bool PlanGestures::handleDragEnded() {
    if (!session_) return false;
    cancelLongPress();
    const TouchSession touch = *session_;
    // Cleared before the store is called, so signals from the operations below find no open touch.
    // The long press had to be cancelled first, as its id goes with the session.
    session_.reset();
    switch (touch.mode) {
    case TouchMode::undecided:
        // The click counts at the place of the press, not of the release.
        handlePlanTap(touch.start, touch.viewport);
        return true;
    case TouchMode::move:
        store_.endDrag();
        break;
    case TouchMode::room:
        if (roomDraft_) {
            // The corners are copied out, so the draft can be cleared before the store adds
            // anything.
            const auto [a, b] = *roomDraft_;
            roomDraft_.reset();
            if (store_.tool().is(ToolKind::zone)) {
                store_.addZone(store_.tool().zoneKind, a, b);
            } else {
                store_.addRectangleRoom(a, b, touchRadius / touch.viewport.scale);
            }
        }
        break;
    case TouchMode::pan:
    case TouchMode::measure:
    case TouchMode::ignored:
        break;
    }
    return false;
}

// --- The pinch ----------------------------------------------------------------------------------------------

void PlanGestures::ignoreTouch() {
    // A pinch calls this on each change; after the first call it does nothing until a new touch
    // begins.
    if (!session_ || session_->mode == TouchMode::ignored) return;
    cancelLongPress();
    if (session_->mode == TouchMode::move) store_.cancelDrag();
    roomDraft_.reset();
    // Cancelling the drag may have ended the session through the store's signals, so it is tested
    // again.
    if (session_) session_->mode = TouchMode::ignored;
}

void PlanGestures::handlePinchChanged(double magnification, Vec2 anchor) {
    if (!std::isfinite(magnification) || magnification <= 0) return;
    ignoreTouch();
    // The magnification counts from the pinch's start, so each change works on the same base: 1.5
    // followed by 2 means twice the base, not three times.
    const Viewport base = pinchStart_ ? *pinchStart_ : viewportInUse();
    pinchStart_ = base;
    userViewport_ = pinchedViewport(base, magnification, anchor);
}

void PlanGestures::handlePinchEnded() { pinchStart_.reset(); }

// --- Clicks -------------------------------------------------------------------------------------------------

void PlanGestures::handlePlanTap(Vec2 at, const Viewport& viewport) {
    const Vec2 p = viewport.toPlan(at);
    const double r = touchRadius / viewport.scale;
    // A copy, so the values read below stay those of this click even if a store call changes the
    // tool.
    const EditorTool tool = store_.tool();
    switch (tool.kind) {
    case ToolKind::relief:
        pin(viewport);
        store_.addMound(tool.raises, p);
        ++haptic_;
        break;
    case ToolKind::select:
        tapWithSelectTool(at, viewport);
        break;
    case ToolKind::wall:
        pin(viewport);
        store_.wallToolClick(p, r);
        break;
    case ToolKind::measure:
        tapWithMeasureTool(p, r, viewport);
        break;
    case ToolKind::room:
    case ToolKind::zone:
        break;
    case ToolKind::opening:
        // The reach for a wall is wider here, 27 screen points with the default radius, and the
        // feedback comes only when an opening was added.
        if (store_.addOpening(tool.openingKind, p, 1.5 * r)) ++haptic_;
        break;
    }
}

void PlanGestures::tapWithSelectTool(Vec2 at, const Viewport& viewport) {
    if (const auto wall = store_.selectedWall()) {
        const Level& level = store_.currentLevel();
        const auto start = pointPosition(level, wall->start);
        const auto end = pointPosition(level, wall->end);
        // The badge is tested before the plan, because a click on it would otherwise select
        // whatever lies beneath.
        if (start && end && onWallBadge(at, *start, *end, viewport)) {
            if (onEditWall) onEditWall();
            return;
        }
    }
    store_.select(viewport.toPlan(at), touchRadius / viewport.scale);
}

void PlanGestures::tapWithMeasureTool(Vec2 p, double r, const Viewport& viewport) {
    p = snappedToPoint(p, r);
    if (store_.measuresArea()) {
        pin(viewport);
        auto points = store_.areaPoints();
        points.push_back(p);
        store_.setAreaPoints(std::move(points));
        return;
    }
    const auto& measure = store_.measure();
    // Equal ends mean that the second point is awaited. The first click stores (p, p), the second
    // keeps the start and sets the end, and the third begins a new measure.
    if (measure && measure->from == measure->to) {
        store_.setMeasure(Measure{measure->from, p});
    } else {
        store_.setMeasure(Measure{p, p});
    }
}

void PlanGestures::handlePlanDoubleTap(Vec2 at, const Viewport& viewport) {
    switch (store_.tool().kind) {
    case ToolKind::select:
        break;
    case ToolKind::wall:
        store_.setTool(EditorTool::select());
        return;
    default:
        return;
    }
    // Selects again at this place, so the action below applies to what lies under the pointer. An
    // empty place brings back the fit.
    store_.select(viewport.toPlan(at), touchRadius / viewport.scale);
    const auto& selection = store_.selection();
    if (!selection) {
        refit();
        return;
    }
    switch (selection->kind) {
    case Selection::Kind::room:
    case Selection::Kind::zone:
        refit();
        break;
    case Selection::Kind::wall:
        if (onEditWall) onEditWall();
        break;
    case Selection::Kind::opening:
        store_.editSelectedOpening(nextSwing);
        break;
    case Selection::Kind::furniture:
        store_.rotateSelection(90);
        break;
    case Selection::Kind::person:
        // The remainder keeps the angle below 360: 330 + 45 = 375 becomes 15.
        store_.editSelectedPerson([](Person& person) { person.rotation = std::fmod(person.rotation + 45, 360); });
        break;
    case Selection::Kind::mound:
        break;
    }
}

void PlanGestures::longPressSelect(Vec2 at, const Viewport& viewport) {
    const Vec2 p = viewport.toPlan(at);
    const double r = touchRadius / viewport.scale;
    const Level& level = store_.currentLevel();
    // Selects, pins the placement, then starts the drag, so the plan does not shift under the
    // pointer as the thing moves. Without a selection the current one stays, as for a wall's end
    // point.
    const auto pickUp = [&](std::optional<Selection> selection, const auto& begin) {
        if (selection) store_.setSelection(selection);
        pin(viewport);
        begin();
    };
    // The returns inside leave only this search, so the check after it still runs. The first match
    // wins: furniture, people, openings, points, walls, then zones.
    [&] {
        if (store_.options().furniture) {
            if (const auto piece = furnitureAt(level, p, 0)) {
                // The id is copied, since the selection is set before the drag begins and the
                // store may change in between.
                const Uuid id = piece->id;
                return pickUp(Selection::furniture(id), [&] { store_.beginFurnitureDrag(id); });
            }
        }
        // Searched from the back, so where people overlap the last in the list is taken.
        for (auto person = level.people.rbegin(); person != level.people.rend(); ++person) {
            if (Vec2::distance(person->position, p) <= std::max(r, 0.35)) {
                const Uuid id = person->id;
                return pickUp(Selection::person(id), [&] { store_.beginPersonDrag(id); });
            }
        }
        if (const auto opening = openingAt(level, p, r)) {
            const Uuid id = opening->id;
            return pickUp(Selection::opening(id), [&] { store_.beginOpeningDrag(id); });
        }
        // Points come before walls, because a wall's end also lies on the wall and would otherwise
        // never be picked alone.
        if (const auto point = nearestPoint(level, p, r)) {
            const Uuid id = point->id;
            return pickUp(std::nullopt, [&] { store_.beginPointsDrag({id}); });
        }
        if (const auto wall = nearestWall(level, p, r)) {
            const Wall found = *wall;
            return pickUp(Selection::wall(found.id), [&] { store_.beginPointsDrag({found.start, found.end}); });
        }
        if (store_.currentLevelIndex() != 0) return;
        for (const Room& room : rooms(level)) {
            // A room hides the zone beneath it, so a press inside one picks up no zone.
            if (ringContains(room.polygon, p)) return;
        }
        const auto zone = store_.project().zoneAt(p);
        if (zone && zone->kind != OutdoorKind::plot) {
            const Uuid id = zone->id;
            pickUp(Selection::zone(id), [&] { store_.beginZoneDrag(id, std::nullopt); });
        }
    }();
    if (!store_.isDragging()) return;
    // Later moves now go straight to the store's drag, without waiting for the deciding distance.
    if (session_) session_->mode = TouchMode::move;
    ++haptic_;
}

// --- Keys ---------------------------------------------------------------------------------------------------

void PlanGestures::cancelMove() {
    if (session_ && session_->mode == TouchMode::move) {
        ignoreTouch();
        return;
    }
    if (store_.tool().is(ToolKind::wall)) store_.setTool(EditorTool::select());
}

} // namespace tavrelo
