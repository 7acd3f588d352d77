/*
 * Recognises house pieces by a key made from their content and animates the new ones into place.
 * prepareBuild turns accepted children of the house into pieces with a start, a style and a final
 * position, and hides them; advanceBuild then computes their pose from the time since buildStart
 * alone, so skipped frames do no harm. Once no piece is waiting or moving, resetPieces restores
 * the final state and empties the list. The stored base is the record of where a moving entity
 * belongs, so entities that stay in the scene need resetPieces before another prepareBuild clears
 * the list.
 */
#include "view3d/Director.hpp"

#include <algorithm>
#include <cmath>

#include "core/Hasher.hpp"
#include "geometry/Storeys.hpp"
#include "geometry/WallQueries.hpp"

namespace tavrelo {

// The key identifies a solid by content, so it survives a rebuild that makes new entities. A
// vertex moved inside an unchanged box leaves the key as it was.
std::optional<SolidKey> solidKey(const Solid& solid) {
    if (solid.positions.empty()) return std::nullopt;
    Vec3 lo = solid.positions.front(), hi = lo;
    for (const Vec3& p : solid.positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    Hasher hasher;
    hasher.text(rawValue(solid.role));
    hasher.word(solid.positions.size());
    // Rounded to hundredths, so 2.504 gives 250 and 2.506 gives 251. The signed step is needed
    // because converting a negative double straight to an unsigned type is undefined.
    for (double v : {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z})
        hasher.word(static_cast<std::uint64_t>(static_cast<std::int64_t>(std::round(v * 100))));
    return hasher.value();
}

// Without a previous set the whole house counts as new. An entity that has no key counts as old,
// so it appears at once rather than animating after each rebuild.
bool isNewPiece(const Entity* entity, const std::optional<std::set<SolidKey>>& previous, const SolidKeys& current) {
    if (!previous) return true;
    const auto found = current.find(entity);
    if (found == current.end()) return false;
    return !previous->contains(found->second);
}

namespace {

enum class Schedule { still, floors, roofs, walls, other };

Schedule scheduleOf(const std::string& name) {
    if (name == "ground" || name == "ombres" || name == "terre") return Schedule::still;
    if (name == "floor" || name == "ceiling") return Schedule::floors;
    if (name == "roof" || name == "roofEdge" || name == "gable") return Schedule::roofs;
    if (name == "wall" || name == "wallCap" || name == "opening" || name == "glass" || name == "trim")
        return Schedule::walls;
    return Schedule::other;
}

// Shifts the earliest start to leadIn and squeezes long schedules: starts 0, 2 and 4 become 0.25,
// 0.85 and 1.45. A span under 1.2 keeps its spacing, and a span near zero skips the division.
void normaliseStarts(std::vector<Piece>& pieces) {
    if (pieces.empty()) return;
    const auto [lo, hi] = std::minmax_element(pieces.begin(), pieces.end(),
                                              [](const Piece& a, const Piece& b) { return a.start < b.start; });
    // Copied before the loop, which overwrites the elements that lo and hi point to.
    const double low = lo->start;
    const double span = hi->start - low;
    for (Piece& piece : pieces) {
        piece.start = span > 0.001
                          ? (piece.start - low) / span * std::min(span, BuildAnimation::compression) + BuildAnimation::leadIn
                          : piece.start - low + BuildAnimation::leadIn;
    }
}

} // namespace

void Director::prepareBuild(Entity& house, const Project& project, const std::function<bool(const Entity*)>& isNew,
                            Date now) {
    using namespace BuildAnimation;
    pieces.clear();
    if (!project.levels.empty()) {
        const std::size_t k = project.levels.size();
        std::vector<float> elevations;
        for (std::size_t i = 0; i < k; ++i) elevations.push_back(static_cast<float>(levelElevation(project, i)));
        // The storeys share levelsTime, so levelsEnd is 3.1 for whatever number of them. The
        // garden then starts at 3.7 and spreads over max(0.6, 5 - 3.1 - 1.2) = 0.7.
        const double perLevel = levelsTime / static_cast<double>(k);
        const double levelsEnd = static_cast<double>(k) * perLevel;
        const double gardenStart = gardenDelay + levelsEnd;
        const double gardenSpan = std::max(0.6, total - levelsEnd - 1.2);
        float halfX = defaultHalfX, halfZ = defaultHalfZ;
        if (const std::optional<Box2> box = buildingBox(project.levels.front())) {
            halfX = static_cast<float>((box->max.x - box->min.x) / 2) + boxMargin;
            halfZ = static_cast<float>((box->max.y - box->min.y) / 2) + boxMargin;
        }
        for (const EntityPtr& child : house.children()) {
            // Children that are not new, or have empty bounds, get no piece and are not hidden.
            if (!isNew(child.get())) continue;
            const Bounds bounds = child->visualBounds(&house);
            if (bounds.empty) continue;
            const float cx = bounds.center().x(), cz = bounds.center().z();
            const float wx = house.position.x() + cx, wz = house.position.z() + cz;
            std::size_t level = 0;
            // Searches from the top down for the highest storey the piece's bottom reaches. With
            // elevations 0 and 2.7, a bottom at 2.4 belongs to storey 1 and one at 2.3 to storey
            // 0; anything lower also stays at 0.
            for (std::size_t i = k; i-- > 0;) {
                if (bounds.min.y() >= elevations[i] - static_cast<float>(levelTolerance)) {
                    level = i;
                    break;
                }
            }
            // Maps the direction from the origin to 0..1, so pieces arrive in a sweep around the
            // house; a piece straight along +x gets 0.5.
            const double angle = (std::atan2(wz, wx) + M_PI) / (2 * M_PI);
            const bool outside = std::abs(wx) > halfX || std::abs(wz) > halfZ;
            const bool garden = level == 0 && outside;
            const auto lvl = static_cast<double>(level);
            double start = 0;
            int style = 2;
            switch (scheduleOf(child->name)) {
            // This continue belongs to the for loop: the child is neither scheduled nor hidden,
            // and shows from the first frame.
            case Schedule::still: continue;
            case Schedule::floors:
                style = 0;
                start = lvl * perLevel;
                break;
            case Schedule::roofs:
                style = 1;
                start = levelsEnd;
                break;
            case Schedule::walls:
                style = 1;
                // Within a storey, floors start at 0, walls at 0.12 to 0.62 and the rest at 0.68
                // to 0.94 of its time, so a storey's pieces are all started before the next floor.
                start = garden ? gardenStart + angle * gardenSpan : (lvl + 0.12 + 0.5 * angle) * perLevel;
                break;
            case Schedule::other:
                start = garden ? gardenStart + angle * gardenSpan : (lvl + 0.68 + 0.26 * angle) * perLevel;
                break;
            }
            pieces.push_back({child, start, style, {cx, bounds.min.y(), cz}, child->position});
            child->enabled = false;
        }
        normaliseStarts(pieces);
    }
    buildStart = now;
}

void Director::advanceBuild(Date now) {
    using namespace BuildAnimation;
    if (pieces.empty()) return;
    const double t = now.seconds - buildStart.seconds;
    bool running = false;
    for (Piece& piece : pieces) {
        const double m = (t - piece.start) / pieceDuration;
        float p = 0;
        // A waiting piece counts as running; otherwise the animation would end while later pieces
        // are still hidden.
        if (m <= 0) {
            running = true;
        } else if (m > 1) {
            p = 1;
        } else {
            p = static_cast<float>(m);
            if (p < 1) running = true;
        }
        Entity& entity = *piece.entity;
        entity.enabled = p > 0;
        // Goes from 0 to 1 with an overshoot: p = 0.5 gives 1 - 0.3 + 0.35 = 1.05, so a dropped
        // piece dips 0.25 below its place before it settles.
        const float ease = 1 + 2.4f * std::pow(p - 1, 3.0f) + 1.4f * std::pow(p - 1, 2.0f);
        entity.opacity = std::min(1.0f, 3 * p);
        if (piece.style == 0) {
            entity.position = piece.base + QVector3D(0, settleHeight * (1 - ease), 0);
        } else if (piece.style == 1) {
            entity.position = piece.base + QVector3D(0, dropHeight * (1 - ease), 0);
        } else {
            // The floor keeps the scale from reaching zero, which would make the transform
            // singular.
            const float s = std::max(minimumScale, ease);
            entity.scale = {s, s, s};
            // Scaling works about the entity's origin, so this offset holds the bottom centre
            // still. With base 0, centre x 4 and s 0.5, the centre lands at 2 + 0.5 * 4 = 4.
            entity.position = piece.base + (1 - s) * QVector3D(piece.center.x, piece.center.y, piece.center.z);
        }
    }
    if (!running) resetPieces();
}

void Director::resetPieces() {
    for (Piece& piece : pieces) {
        piece.entity->enabled = true;
        piece.entity->position = piece.base;
        piece.entity->scale = {1, 1, 1};
        piece.entity->opacity.reset();
    }
    pieces.clear();
}

std::optional<Date> Director::buildEnd() const {
    if (pieces.empty()) return std::nullopt;
    // Pieces share one duration, so the one that starts last also finishes last.
    const auto last = std::max_element(pieces.begin(), pieces.end(),
                                       [](const Piece& a, const Piece& b) { return a.start < b.start; });
    return Date{buildStart.seconds + last->start + BuildAnimation::pieceDuration};
}

} // namespace tavrelo
