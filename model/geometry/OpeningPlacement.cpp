/*
 * Stands openings on walls by a single offset, measured along the wall from its start to the
 * opening's centre, and turns that offset back into plan points. Adding, moving and editing change
 * the opening inside the level first and then pass it through fitOpeningToWall, which may narrow
 * and slide it; when the fit refuses, the change is undone. Duplicating works the other way round:
 * it looks for a place that is already free and keeps the width. The two scans over a whole
 * storey, addOpening and openingAt, build a LevelIndex for the length of the call, while the
 * others look up the few walls they need directly.
 */
#include "geometry/OpeningPlacement.hpp"

#include "core/Rounding.hpp"
#include "geometry/LevelIndex.hpp"
#include "geometry/WallQueries.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavrelo {

namespace {

constexpr double smallestOpeningWidth = 0.4;  // metres; a wall shorter than this plus the margins takes none
constexpr double smallestOpeningHeight = 0.3; // metres
constexpr double duplicateGap = 0.2;          // metres between a copy and its source, beside it
constexpr double duplicateClearance = 0.1;    // metres a copy keeps from every opening on its wall
constexpr double duplicateGridStep = 0.05;    // metres between the places tried along the wall
constexpr double spanSlack = 1e-9;            // metres; absorbs the rounding of centimetre sums

// The equality works in both directions: a gate needs a garden-type wall, and a garden-type wall
// takes nothing but gates. Invisible walls are refused before that, whatever the kind.
bool wallTakes(WallKind wall, OpeningKind kind) {
    if (wall == WallKind::invisible) return false;
    return isGate(kind) == isGardenType(wall);
}

// A gate is as high as its wall. Other kinds keep their default height unless the cap is lower: a
// default of 1.25 m on a wall 1.3 m high becomes 1.2 m, and on a low wall nothing exceeds 0.8 m,
// whatever the wall's own height.
double defaultHeightOn(const Wall& wall, OpeningKind kind) {
    if (isGate(kind)) return wall.height;
    const double cap = wall.kind == WallKind::low ? 0.8 : wall.height - 0.1;
    return std::min(defaultSize(kind).height, cap);
}

Opening* findOpening(Level& level, const Uuid& openingId) {
    for (Opening& opening : level.openings) {
        if (opening.id == openingId) return &opening;
    }
    return nullptr;
}

// The opening must be an element of this level's own list, not a copy, because the index comes
// from pointer arithmetic on the vector's storage.
std::size_t indexOf(const Level& level, const Opening& opening) {
    return static_cast<std::size_t>(&opening - level.openings.data());
}

bool isFinite(const Opening& opening) {
    return std::isfinite(opening.offset) && std::isfinite(opening.width) && std::isfinite(opening.height) &&
           std::isfinite(opening.sill);
}

// Applies the change to the opening, raises its sizes to their floors and refits it; restores it when it no
// longer fits, or when the change left a number that a document cannot hold.
void changeAndRefit(Level& level, const Uuid& openingId, const std::function<void(Opening&)>& change) {
    Opening* opening = findOpening(level, openingId);
    if (!opening) return;
    const Opening saved = *opening;
    change(*opening);
    // std::max returns its first argument when the comparison is false, so a NaN size passes
    // through these floors unchanged and is left for isFinite to catch.
    opening->width = std::max(opening->width, smallestOpeningWidth);
    opening->height = std::max(opening->height, smallestOpeningHeight);
    opening->sill = std::max(opening->sill, 0.0);
    // The finite check comes first because the fit looks only at width and offset and would let an
    // infinite sill or height through. The whole saved opening is put back, so a changed wallID or
    // kind is undone as well.
    if (!isFinite(*opening) || !fitOpeningToWall(level, indexOf(level, *opening))) *opening = saved;
}

struct Span {
    double from;
    double to;
};

// The spans include the opening being duplicated, which is what keeps a copy off its own source.
std::vector<Span> occupiedSpans(const Level& level, const Uuid& wallId) {
    std::vector<Span> spans;
    for (const Opening& opening : level.openings) {
        if (opening.wallID == wallId)
            spans.push_back({opening.offset - opening.width / 2, opening.offset + opening.width / 2});
    }
    return spans;
}

// Both the wall's end margins and the clearance to each span are tested with spanSlack in the
// opening's favour. A centre at 4.55 with half width 0.45 needs its clearance to begin at 4.0,
// just where a neighbour may end, and a rounding error in that sum must not refuse it.
bool isFreePlace(double centre, double half, double length, const std::vector<Span>& spans) {
    if (centre - half < openingEndMargin - spanSlack) return false;
    if (centre + half > length - openingEndMargin + spanSlack) return false;
    return std::all_of(spans.begin(), spans.end(), [&](const Span& span) {
        return centre + half + duplicateClearance <= span.from + spanSlack ||
               centre - half - duplicateClearance >= span.to - spanSlack;
    });
}

// Visits the places h + 0.05, h + 0.10, ... along the wall, nearest the offset first (the smaller of two
// equally near), until the visitor accepts one. Walking outwards from the offset finds a free place without
// listing every place of a long wall.
template <typename Accept>
std::optional<double> firstGridPlace(double offset, double half, double length, Accept accept) {
    const double first = half + openingEndMargin;
    const double last = length - half - openingEndMargin;
    // Written as a negated comparison so that NaN is refused too, together with a wall too short
    // for even one place.
    if (!(last >= first) || !std::isfinite(last)) return std::nullopt;
    // Whole numbers held in doubles: no integer conversion can overflow on an absurdly long wall.
    const double count = std::floor((last - first) / duplicateGridStep + spanSlack) + 1;
    const auto place = [&](double k) { return first + duplicateGridStep * k; };
    // The two cursors start on either side of the offset: right is the first place at or after it,
    // left the one before. Clamping lets an offset outside the range start at an end, with one
    // cursor already exhausted.
    double right = std::clamp(std::ceil((offset - first) / duplicateGridStep), 0.0, count);
    double left = right - 1;
    while (left >= 0 || right < count) {
        const bool takeLeft =
            right >= count || (left >= 0 && offset - place(left) <= place(right) - offset + spanSlack);
        // The visitor judges the rounded value, since that is the one stored; rounding after
        // acceptance could move the copy into a neighbour's clearance.
        const double candidate = roundToCentimetre(place(takeLeft ? left : right));
        if (accept(candidate)) return candidate;
        if (takeLeft)
            --left;
        else
            ++right;
    }
    return std::nullopt;
}

// The opening's span on a wall with these ends.
std::optional<std::pair<Vec2, Vec2>> openingEndsOn(const std::optional<std::pair<Vec2, Vec2>>& ends,
                                                   const Opening& opening) {
    if (!ends) return std::nullopt;
    const auto from = pointAlongSegment(ends->first, ends->second, opening.offset - opening.width / 2);
    const auto to = pointAlongSegment(ends->first, ends->second, opening.offset + opening.width / 2);
    if (!from || !to) return std::nullopt;
    return std::pair{*from, *to};
}

} // namespace

// Returns a copy, so the result stays usable after the level's walls change.
std::optional<Wall> wallOfOpening(const Level& level, const Uuid& wallId) {
    const Wall* wall = findWall(level, wallId);
    if (!wall) return std::nullopt;
    return *wall;
}

// The distance isn't clamped: a negative one gives a point before start, and one beyond the length
// a point past end. The test on length also refuses NaN.
std::optional<Vec2> pointAlongSegment(Vec2 start, Vec2 end, double distance) {
    const double length = Vec2::distance(start, end);
    if (!(length > 0)) return std::nullopt;
    return start + (end - start) * (distance / length);
}

std::optional<Vec2> openingCentre(const Level& level, const Opening& opening) {
    const Wall* wall = findWall(level, opening.wallID);
    if (!wall) return std::nullopt;
    const auto ends = wallEnds(level, *wall);
    if (!ends) return std::nullopt;
    return pointAlongSegment(ends->first, ends->second, opening.offset);
}

std::optional<std::pair<Vec2, Vec2>> openingEnds(const Level& level, const Opening& opening) {
    const Wall* wall = findWall(level, opening.wallID);
    if (!wall) return std::nullopt;
    return openingEndsOn(wallEnds(level, *wall), opening);
}

// Width is settled before offset, because both offset limits depend on half the width. On a 0.5 m
// wall an opening 1.0 m wide at 0.1 has 0.4 m of room, so it becomes 0.4 m wide, and both limits
// then put its centre at 0.25. Nothing is written until the wall is known to be long enough, so a
// refusal leaves the opening as it was.
bool fitOpeningToLength(Opening& opening, double wallLength) {
    // A wall between far-flung points can measure beyond the largest double; no opening can stand on it.
    if (!std::isfinite(wallLength)) return false;
    const double room = wallLength - 2 * openingEndMargin;
    if (opening.width > room) {
        if (!(room >= smallestOpeningWidth)) return false;
        opening.width = floorToCentimetre(room);
    }
    opening.offset = std::max(opening.offset, openingEndMargin + opening.width / 2);
    opening.offset = std::min(wallLength - opening.width / 2 - openingEndMargin, opening.offset);
    return true;
}

bool fitOpeningToWall(Level& level, std::size_t index) {
    if (index >= level.openings.size()) return false;
    Opening& opening = level.openings[index];
    const Wall* wall = findWall(level, opening.wallID);
    if (!wall) return false;
    return fitOpeningToLength(opening, wallLength(level, *wall));
}

std::optional<Uuid> addOpening(Level& level, OpeningKind kind, Vec2 position, double tolerance) {
    // Index the wall ends once: looking each end up in the point list made a storey of a few hundred walls
    // cost a quadratic scan per opening added.
    const LevelIndex index(level);
    const Wall* best = nullptr;
    double bestDistance = 0;
    double bestT = 0;
    for (const Wall& wall : level.walls) {
        if (!wallTakes(wall.kind, kind)) continue;
        const auto ends = index.ends(wall);
        if (!ends) continue;
        const SegmentProjection foot = closestPointOnSegment(position, ends->first, ends->second);
        const double distance = Vec2::distance(position, foot.point);
        // The strict comparison keeps the first listed of equally near walls. A NaN distance fails
        // the tolerance test, so a position that isn't a number finds no wall.
        if (distance <= tolerance && (!best || distance < bestDistance)) {
            best = &wall;
            bestDistance = distance;
            bestT = foot.t;
        }
    }
    if (!best) return std::nullopt;

    const OpeningSize size = defaultSize(kind);
    const Opening opening{Uuid::random(),
                          best->id,
                          roundToCentimetre(index.length(*best) * bestT),
                          size.width,
                          defaultHeightOn(*best, kind),
                          size.sill,
                          kind,
                          false,
                          false};
    level.openings.push_back(opening);
    // The fit works on the element in the list, so the opening has to be added first and removed
    // again on refusal. The local opening keeps its unfitted numbers, and only its id is used
    // afterwards.
    if (!fitOpeningToWall(level, level.openings.size() - 1)) {
        level.openings.pop_back();
        return std::nullopt;
    }
    return opening.id;
}

// Tries the place just after the source, then just before it, and only then the grid. The step is
// width plus gap because both openings have the same width: a 0.9 m door at 2.0 gets its copy at
// 3.1, or else at 0.9. Everything but the id and the offset is carried over.
std::optional<Uuid> duplicateOpening(Level& level, const Uuid& openingId) {
    const Opening* found = findOpening(level, openingId);
    if (!found) return std::nullopt;
    Opening copy = *found;
    const Wall* wall = findWall(level, copy.wallID);
    if (!wall) return std::nullopt;

    const double length = wallLength(level, *wall);
    const double half = copy.width / 2;
    const std::vector<Span> spans = occupiedSpans(level, copy.wallID);
    const auto isFree = [&](double centre) { return isFreePlace(centre, half, length, spans); };

    std::optional<double> place;
    for (const double beside :
         {copy.offset + (copy.width + duplicateGap), copy.offset - (copy.width + duplicateGap)}) {
        if (isFree(roundToCentimetre(beside))) {
            place = roundToCentimetre(beside);
            break;
        }
    }
    if (!place) place = firstGridPlace(copy.offset, half, length, isFree);
    if (!place) return std::nullopt;

    copy.id = Uuid::random();
    copy.offset = *place;
    level.openings.push_back(copy);
    return copy.id;
}

// The opening stays on its own wall while the position is within tolerance of it, even if another
// wall is nearer. Beyond that it goes to the nearest wall, unless that is invisible, in which case
// it keeps sliding along its own. Which kinds a wall takes is not consulted here.
void moveOpening(Level& level, const Uuid& openingId, Vec2 position, double tolerance) {
    Opening* opening = findOpening(level, openingId);
    if (!opening) return;
    const Opening saved = *opening;

    std::optional<Wall> target = wallOfOpening(level, opening->wallID);
    if (target) {
        const auto ends = wallEnds(level, *target);
        if (ends) {
            const Vec2 foot = closestPointOnSegment(position, ends->first, ends->second).point;
            if (Vec2::distance(position, foot) > tolerance) {
                const auto near = nearestWall(level, position, tolerance);
                if (near && near->kind != WallKind::invisible) target = near;
            }
        }
    }
    if (!target) return;
    const auto ends = wallEnds(level, *target);
    if (!ends) return;

    const double t = closestPointOnSegment(position, ends->first, ends->second).t;
    opening->wallID = target->id;
    opening->offset = roundToCentimetre(Vec2::distance(ends->first, ends->second) * t);
    // By now wallID and offset are already overwritten, so a refused fit has to restore the whole
    // opening, not only its size.
    if (!fitOpeningToWall(level, indexOf(level, *opening))) *opening = saved;
}

void updateOpeningSizes(Level& level, const Uuid& openingId, std::optional<double> width,
                        std::optional<double> height, std::optional<double> sill) {
    changeAndRefit(level, openingId, [&](Opening& opening) { opening.setSize(width, height, sill); });
}

// The change may also set another wallID: the wall is looked up after the change has run, and an
// id with no wall brings the old opening back.
void updateOpening(Level& level, const Uuid& openingId, const std::function<void(Opening&)>& change) {
    changeAndRefit(level, openingId, change);
}

// Measures to the opening's span on the wall's line, so a position anywhere along its width has
// only its sideways distance to count. Openings whose wall or ends are missing are skipped.
std::optional<Opening> openingAt(const Level& level, Vec2 position, double tolerance) {
    const Opening* best = nullptr;
    double bestDistance = 0;
    const LevelIndex index(level);
    for (const Opening& opening : level.openings) {
        const Wall* wall = index.wall(opening.wallID);
        if (!wall) continue;
        const auto ends = openingEndsOn(index.ends(*wall), opening);
        if (!ends) continue;
        const Vec2 foot = closestPointOnSegment(position, ends->first, ends->second).point;
        const double distance = Vec2::distance(position, foot);
        if (distance <= tolerance && (!best || distance < bestDistance)) {
            best = &opening;
            bestDistance = distance;
        }
    }
    if (!best) return std::nullopt;
    return *best;
}

} // namespace tavrelo
