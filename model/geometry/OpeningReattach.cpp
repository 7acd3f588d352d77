#include "geometry/OpeningReattach.hpp"

#include "geometry/LevelIndex.hpp"
#include "geometry/OpeningPlacement.hpp"
#include "geometry/WallQueries.hpp"

#include <optional>
#include <utility>
#include <vector>

namespace tavrelo {

namespace {

constexpr double lengthSlack = 1e-6;     // metres; an opening that exactly fills its wall still stands on it
constexpr double centreStillness = 0.02; // metres an opening's centre may drift and still count as in place
constexpr double relocationReach = 0.05; // metres from its old centre to a wall that can take it over

// An opening's wall as one level has it: looked up once, as storeys hold thousands of openings.
struct WallView {
    const Wall* wall = nullptr;
    std::optional<std::pair<Vec2, Vec2>> ends;

    WallView(const LevelIndex& index, const Uuid& wallId) : wall(index.wall(wallId)) {
        if (wall) ends = index.ends(*wall);
    }
    double length() const { return ends ? Vec2::distance(ends->first, ends->second) : 0; }
    std::optional<Vec2> pointAt(double offset) const {
        if (!ends) return std::nullopt;
        return pointAlongSegment(ends->first, ends->second, offset);
    }
};

enum class Fate { keep, relocate };

// A wall whose two ends stand where they stood carries its openings unchanged.
bool wallMoved(const WallView& before, const WallView& after) {
    return !before.wall || !before.ends || !after.ends ||
           !(before.ends->first == after.ends->first && before.ends->second == after.ends->second);
}

// A wall that kept one end and changed the other was cut (or welded at one end): its openings go where their
// centre now lies; a wall that only moved takes its openings along.
Fate splitTest(const WallView& before, const WallView& after) {
    if (!before.wall) return Fate::keep;
    const bool startChanged = before.wall->start != after.wall->start;
    const bool endChanged = before.wall->end != after.wall->end;
    return startChanged != endChanged ? Fate::relocate : Fate::keep;
}

Fate fateOf(const Opening& opening, const WallView& before, const WallView& after,
            const std::optional<Vec2>& oldCentre) {
    if (!after.wall) return Fate::relocate;
    if (!wallMoved(before, after)) return Fate::keep;

    const double newLength = after.length() + lengthSlack;
    const double needed = opening.offset + opening.width / 2;
    const auto newCentre = after.pointAt(opening.offset);
    if (oldCentre && newCentre) {
        if (newLength < needed) return Fate::relocate;
        if (Vec2::distance(*newCentre, *oldCentre) < centreStillness) return Fate::keep;
        return splitTest(before, after);
    }
    return newLength >= needed ? splitTest(before, after) : Fate::relocate;
}

// The wall under the opening's old centre takes it over; absent when none may.
const Wall* relocate(const LevelIndex& after, Opening& opening, const std::optional<Vec2>& oldCentre) {
    if (!oldCentre) return nullptr;
    const Wall* wall = after.nearestWall(*oldCentre, relocationReach);
    if (!wall || wall->kind == WallKind::invisible) return nullptr;
    const auto ends = after.ends(*wall);
    const double t = closestPointOnSegment(*oldCentre, ends->first, ends->second).t;
    opening.wallID = wall->id;
    opening.offset = Vec2::distance(ends->first, ends->second) * t;
    return wall;
}

} // namespace

void reattachOpenings(Level& level, const Level& previous) {
    if (level.openings.empty()) return; // nothing to carry: spare indexing every wall after each edit
    const LevelIndex before(previous);
    const LevelIndex after(level);

    // Each carried opening with the length of the wall it now stands on, for the final fit.
    std::vector<std::pair<Opening, double>> carried;
    carried.reserve(level.openings.size());
    for (Opening opening : level.openings) {
        const WallView old(before, opening.wallID);
        const WallView now(after, opening.wallID);
        const auto oldCentre = old.pointAt(opening.offset);
        double length = now.length();
        if (fateOf(opening, old, now, oldCentre) == Fate::relocate) {
            if (const Wall* taker = relocate(after, opening, oldCentre))
                length = after.length(*taker);
            else if (!now.wall)
                continue;
        }
        carried.emplace_back(opening, length);
    }

    level.openings.clear();
    for (auto& [opening, length] : carried) {
        if (fitOpeningToLength(opening, length)) level.openings.push_back(opening);
    }
}

} // namespace tavrelo
