#include "geometry/OpeningReattach.hpp"

#include <cmath>
#include <optional>
#include <vector>

#include "geometry/LevelIndex.hpp"
#include "geometry/OpeningPlacement.hpp"
#include "geometry/WallQueries.hpp"

namespace tavrelo {

namespace {

constexpr double lengthSlack = 1e-6;       // metres; an opening that exactly fills its wall still stands on it
constexpr double centreStillness = 0.02;   // metres an opening's centre may drift and still count as in place
constexpr double relocationReach = 0.05;   // metres from its old centre to a wall that can take it over

enum class Fate { keep, relocate };

std::optional<Vec2> centreOn(const LevelIndex& index, const Opening& opening) {
    const Wall* wall = index.wall(opening.wallID);
    if (!wall) return std::nullopt;
    const auto ends = index.ends(*wall);
    if (!ends) return std::nullopt;
    return pointAlongSegment(ends->first, ends->second, opening.offset);
}

// A wall whose two ends stand where they stood carries its openings unchanged.
bool wallMoved(const LevelIndex& before, const LevelIndex& after, const Wall& wall) {
    const Wall* old = before.wall(wall.id);
    if (!old) return true;
    const auto oldEnds = before.ends(*old);
    const auto newEnds = after.ends(wall);
    return !oldEnds || !newEnds || !(oldEnds->first == newEnds->first && oldEnds->second == newEnds->second);
}

// A wall that kept one end and changed the other was cut (or welded at one end): its openings go where their
// centre now lies; a wall that only moved takes its openings along.
Fate splitTest(const LevelIndex& before, const Wall& wall) {
    const Wall* old = before.wall(wall.id);
    if (!old) return Fate::keep;
    const bool startChanged = old->start != wall.start;
    const bool endChanged = old->end != wall.end;
    return startChanged != endChanged ? Fate::relocate : Fate::keep;
}

Fate fateOf(const LevelIndex& before, const LevelIndex& after, const Opening& opening,
            const std::optional<Vec2>& oldCentre) {
    const Wall* wall = after.wall(opening.wallID);
    if (!wall) return Fate::relocate;
    if (!wallMoved(before, after, *wall)) return Fate::keep;

    const double newLength = after.length(*wall) + lengthSlack;
    const double needed = opening.offset + opening.width / 2;
    const auto newCentre = centreOn(after, opening);
    if (oldCentre && newCentre) {
        if (newLength < needed) return Fate::relocate;
        if (Vec2::distance(*newCentre, *oldCentre) < centreStillness) return Fate::keep;
        return splitTest(before, *wall);
    }
    return newLength >= needed ? splitTest(before, *wall) : Fate::relocate;
}

// Moves the opening to the wall under its old centre; false when it has to be dropped.
bool relocate(const LevelIndex& after, Opening& opening, const std::optional<Vec2>& oldCentre) {
    if (oldCentre) {
        const Wall* wall = after.nearestWall(*oldCentre, relocationReach);
        if (wall && wall->kind != WallKind::invisible) {
            const auto ends = after.ends(*wall);
            const double t = closestPointOnSegment(*oldCentre, ends->first, ends->second).t;
            opening.wallID = wall->id;
            opening.offset = Vec2::distance(ends->first, ends->second) * t;
            return true;
        }
    }
    return after.wall(opening.wallID) != nullptr;
}

} // namespace

void reattachOpenings(Level& level, const Level& previous) {
    const LevelIndex before(previous);
    const LevelIndex after(level);

    std::vector<Opening> carried;
    carried.reserve(level.openings.size());
    for (Opening opening : level.openings) {
        const auto oldCentre = centreOn(before, opening);
        if (fateOf(before, after, opening, oldCentre) == Fate::relocate && !relocate(after, opening, oldCentre))
            continue;
        carried.push_back(opening);
    }

    std::vector<Opening> fitted;
    fitted.reserve(carried.size());
    for (Opening& opening : carried) {
        const Wall* wall = after.wall(opening.wallID);
        if (wall && fitOpeningToLength(opening, after.length(*wall))) fitted.push_back(opening);
    }
    level.openings = std::move(fitted);
}

} // namespace tavrelo
