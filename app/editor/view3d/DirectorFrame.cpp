// The per-frame work of the director: build animation, sun disc, clip playback and people.

#include <cmath>
#include <set>

#include "geometry/Storeys.hpp"
#include "people/PersonLook.hpp"
#include "people/PersonModel.hpp"
#include "people/PersonPose.hpp"
#include "scene/CameraClips.hpp"
#include "scene/PeopleSolids.hpp"
#include "scene/Zones.hpp"
#include "view3d/Director.hpp"
#include "view3d/SolidEntity.hpp"

namespace tavrelo {

namespace {

constexpr double peopleInterval = 1.0 / 30;

// The disc turns 0.5 radian a second, converted to the degrees Qt expects, and its size swings 5 %
// either way about sunSize.
void spinSun(Entity& sun, float sunSize, double elapsed) {
    const auto t = static_cast<float>(elapsed);
    // Set from t rather than accumulated, so a slow frame never drifts the disc.
    sun.orientation = QQuaternion::fromAxisAndAngle(QVector3D(0.3f, 1, 0.2f).normalized(), 0.5f * t * 180 / float(M_PI));
    const float s = sunSize * (1 + 0.05f * std::sin(2.2f * t));
    sun.scale = {s, s, s};
}

} // namespace

// The clip's end action runs inside this call and before the people step, so a project or people
// root it replaces is already used in the same frame.
void Director::advanceFrame(Date now) {
    advanceBuild(now);
    if (sun && sun->enabled) spinSun(*sun, sunSize, now.seconds - start.seconds);
    if (clip && camera) {
        const double elapsed = now.seconds - clipStart.seconds;
        if (const std::optional<ClipCamera> sampled = sample(*clip, elapsed)) {
            // The centre is a plan point: its y is taken from the scene's z, and the height is
            // left alone. An eye at (11, 3, 2) with centre (1, 2) becomes (10, 3, 0).
            const QVector3D eye(static_cast<float>(sampled->eye.x - center.x), static_cast<float>(sampled->eye.y),
                                static_cast<float>(sampled->eye.z - center.y));
            const QVector3D target(static_cast<float>(sampled->target.x - center.x),
                                   static_cast<float>(sampled->target.y),
                                   static_cast<float>(sampled->target.z - center.y));
            // With eye and target together there is no direction to look in, so the camera keeps
            // its last pose.
            if (eye.distanceToPoint(target) > 0.01f) camera->look(target, eye, {0, 1, 0});
        }
        if (elapsed >= duration(*clip)) {
            // The clip and onEnd are both emptied before the call, so the action can start another
            // clip with its own end action without having them wiped afterwards.
            clip.reset();
            std::function<void()> action = std::move(onEnd);
            onEnd = nullptr;
            if (action) action();
        }
    }
    if (alive && project) advancePeople(now);
}

// Rigs are kept from one update to the next and only posed again, while people without a skinned
// model are rebuilt as plain solids each time.
void Director::advancePeople(Date now) {
    if (now.seconds - lastFrame.seconds < peopleInterval) return;
    lastFrame = now;
    const Project& shown = *project;
    // A negative lastLevel still shows the lowest storey, and one past the top is cut to the
    // number of storeys.
    const std::size_t count = std::min(shown.levels.size(), static_cast<std::size_t>(std::max(lastLevel, 0)) + 1);
    const double t = now.seconds - start.seconds;
    const SceneBuilder::GroundProbe ground = SceneBuilder::groundSampler(shown);
    std::set<const Entity*> rigRoots;
    for (const auto& [id, rig] : rigs) rigRoots.insert(rig->root().get());
    // Children that are not rig roots are the solids of the previous update. They are gathered
    // first because removing them while walking the child list would upset the walk.
    std::vector<EntityPtr> stale;
    for (const EntityPtr& child : alive->children())
        if (!rigRoots.contains(child.get())) stale.push_back(child);
    for (const EntityPtr& child : stale) alive->removeChild(child.get());

    std::set<Uuid> seen;
    const auto& registry = PersonModel::registry();
    for (std::size_t i = 0; i < count; ++i) {
        const Level& level = shown.levels[i];
        if (level.people.empty()) continue;
        const double elevation = levelElevation(shown, i);
        std::vector<Person> others;
        for (const Person& person : level.people) {
            const std::string lookId = resolvedLook(person).id;
            const auto model = registry.find(lookId);
            if (model == registry.end()) {
                others.push_back(person);
                continue;
            }
            // Indexing creates an empty entry for a new person, which the next lines fill at once.
            // A changed look needs another model, so the old root is detached before its rig is
            // replaced.
            std::unique_ptr<PersonRig>& rig = rigs[person.id];
            if (!rig || rig->look() != lookId) {
                if (rig && rig->root()->parent()) rig->root()->parent()->removeChild(rig->root().get());
                rig = std::make_unique<PersonRig>(model->second, lookId);
            }
            seen.insert(person.id);
            // A rebuilt scene brings a new people root; the existing rig moves under it instead of
            // being made again.
            if (rig->root()->parent() != alive.get()) alive->addChild(rig->root());
            const PersonPose posed = pose(person, t);
            const PersonModel::Attitude attitude =
                model->second.attitude(posed.armsUp, posed.legSwing, posed.phase, person.activity, t);
            // The terrain height counts only on the lowest storey; upper storeys stand on their
            // own elevation.
            const double height = elevation + (i == 0 ? ground(posed.position.x, posed.position.y) : 0);
            rig->apply(posed, attitude, height);
        }
        if (others.empty()) continue;
        // The people solids read only the storey's people: a storey holding the others alone stands for it.
        Level procedural;
        procedural.people = std::move(others);
        const SceneBuilder::GroundProbe probe =
            i == 0 ? ground : SceneBuilder::GroundProbe([](double, double) { return 0.0; });
        for (const Solid& solid : SceneBuilder::people(procedural, probe, elevation, t))
            if (EntityPtr entity = makeSolidEntity(solid, nullptr, nullptr)) alive->addChild(entity);
    }
    // Rigs not seen in this pass go: their person was removed, is on a storey no longer shown, or
    // has a look without a model. The root leaves the scene before the rig is erased.
    for (auto entry = rigs.begin(); entry != rigs.end();) {
        if (seen.contains(entry->first)) {
            ++entry;
            continue;
        }
        if (Entity* parent = entry->second->root()->parent()) parent->removeChild(entry->second->root().get());
        entry = rigs.erase(entry);
    }
}

} // namespace tavrelo
