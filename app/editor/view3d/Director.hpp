#pragma once
// The live scene of one 3D view between updates: the house it last built (its rebuild key, the last build
// request taken up), the build animation that brings new pieces in, and the per-frame work (sun disc, clip
// playback, people) with the entities the renders read.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "core/Date.hpp"
#include "core/Solid.hpp"
#include "core/Uuid.hpp"
#include "document/Clip.hpp"
#include "document/Project.hpp"
#include "view3d/PersonRig.hpp"
#include "view3d/Scene.hpp"

namespace tavrelo {

// One piece of the build animation.
struct Piece {
    EntityPtr entity;
    double start = 0; // seconds after the preparation
    int style = 0;    // 0 settle, 1 drop, 2 grow
    Float3 center;    // house frame: x, z of the bounds' centre, y of their bottom
    QVector3D base;   // the final position
};

namespace BuildAnimation {
inline constexpr double levelsTime = 3.1;
inline constexpr double levelTolerance = 0.35;
inline constexpr float defaultHalfX = 5.4f;
inline constexpr float defaultHalfZ = 4.4f;
inline constexpr float boxMargin = 0.4f;
inline constexpr double total = 5;
inline constexpr double gardenDelay = 0.6;
inline constexpr double compression = 1.2;
inline constexpr double leadIn = 0.25;
inline constexpr double pieceDuration = 0.7;
inline constexpr float settleHeight = 1.2f;
inline constexpr float dropHeight = 5;
inline constexpr float minimumScale = 0.01f;
} // namespace BuildAnimation

using SolidKey = std::uint64_t;
using SolidKeys = std::map<const Entity*, SolidKey>;

// Role, vertex count and bounding box to the centimetre; none for a solid without positions.
std::optional<SolidKey> solidKey(const Solid& solid);
bool isNewPiece(const Entity* entity, const std::optional<std::set<SolidKey>>& previous, const SolidKeys& current);

class Director {
public:
    // House.
    std::optional<std::uint64_t> builtKey;
    std::optional<Uuid> animatedBuild;
    // Build animation.
    std::vector<Piece> pieces;
    Date buildStart;
    // Live entities and per-frame state, filled by the view's scene steps.
    EntityPtr alive;
    EntityPtr camera;
    std::optional<Project> project;
    int lastLevel = 0;
    Vec2 center;
    EntityPtr sun;
    float sunSize = 1;
    std::vector<EntityPtr> stage;
    EntityPtr ambient;
    std::map<Uuid, std::unique_ptr<PersonRig>> rigs;
    // Clip playback: a caller sets the clip, its start and the end action; clearing `clip` stops at once.
    std::optional<Clip> clip;
    Date clipStart;
    std::function<void()> onEnd;
    // The clock of the sun disc and the people, and the last people update.
    Date start;
    Date lastFrame = Date::distantPast();

    // Starts every clock at the moment.
    explicit Director(Date now = {}) : buildStart(now), clipStart(now), start(now) {}

    // One rendered frame: the build animation, the sun disc's spin and pulse, the clip's camera (and its end),
    // then the people, at most every 1/30 s.
    void advanceFrame(Date now);

    // Schedules the new children of the house, hides them and sets `buildStart` to now.
    void prepareBuild(Entity& house, const Project& project, const std::function<bool(const Entity*)>& isNew,
                      Date now);
    // Moves, fades and grows the pieces for the time; ends the animation once every piece is in place.
    void advanceBuild(Date now);
    // Every piece at once in its final place, visible, at scale 1, without an opacity.
    void resetPieces();
    // When the last piece is in its place; none while no build animation runs.
    std::optional<Date> buildEnd() const;

private:
    void advancePeople(Date now);
};

} // namespace tavrelo
