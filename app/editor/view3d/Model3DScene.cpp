// The 3D view's scene steps: the house step (what to build, the rebuild key, the rebuild with the build
// animation), the make step, the update step coalesced to one run per event-loop turn, and the hand-off to
// the director.

#include <QMetaObject>
#include <QPointer>

#include <utility>

#include "view3d/Model3DView.hpp"
#include "view3d/SceneView.hpp"

#include "core/Hasher.hpp"
#include "scene/ProjectShots.hpp"
#include "scene/SceneBuild.hpp"
#include "store/EditorStore.hpp"
#include "ui/ShownText.hpp"
#include "view3d/SceneBudgetNotice.hpp"
#include "view3d/Terrain.hpp"

namespace tavrelo {

namespace {

std::optional<Uuid> selectedWall(const EditorStore& store) {
    const std::optional<Selection>& selection = store.selection();
    if (selection && selection->kind == Selection::Kind::wall) return selection->id;
    return std::nullopt;
}

std::optional<Uuid> selectedFurniture(const EditorStore& store) {
    const std::optional<Selection>& selection = store.selection();
    if (selection && selection->kind == Selection::Kind::furniture) return selection->id;
    return std::nullopt;
}

// Solids without a key are left out and equal keys merge, so the set can be smaller than the list.
std::set<SolidKey> keysOf(const std::vector<Solid>& solids) {
    std::set<SolidKey> keys;
    for (const Solid& solid : solids) {
        if (const std::optional<SolidKey> key = solidKey(solid)) keys.insert(*key);
    }
    return keys;
}

// What the build left out, as the budget's card says it.
SceneBudgetNotice::LeftOut leftOutOf(const SceneBuilder::BuildParts& parts, const Project& project) {
    SceneBudgetNotice::LeftOut leftOut;
    if (parts.storeysLeftOut > 0) {
        // The storeys built take the first indices, so their count is the index of the first one
        // left out: with 3 of 5 levels built, the name is that of levels[3].
        leftOut.fromStorey = shownText(project.levels[parts.storeys.size()].name);
        leftOut.storeysAbove = parts.storeysLeftOut > 1;
    }
    leftOut.roof = parts.roofLeftOut;
    leftOut.zones = parts.zonesLeftOut;
    leftOut.pieces = parts.furnitureLeftOut;
    leftOut.ofPieces = parts.furniturePieces;
    return leftOut;
}

} // namespace

bool Model3DView::realistic() const { return store.options().realisticRender.value_or(true); }

// The interior option gives way to a visit and to a playing clip, which both show the house uncut.
bool Model3DView::cutaway() const { return store.options().interior && !isVisiting && !isPlaying; }

// The index of the last storey to build. A visit and the cutaway stop at the current level;
// otherwise it is the project's last level, which gives -1 for a project without levels.
int Model3DView::topLevel() const {
    if (isVisiting || cutaway()) return store.levelIndex();
    return static_cast<int>(store.project().levels.size()) - 1;
}

SceneOptions Model3DView::sceneOptions() const {
    SceneOptions options;
    if (cutaway()) options.cutHeight = 1.3;
    options.showsFurniture = store.options().furniture;
    options.showsRoof = store.options().roof && !isVisiting;
    options.selectedWall = selectedWall(store);
    options.selectedFurniture = selectedFurniture(store);
    for (const CatalogPack& pack : store.packs())
        options.extraItems.insert(options.extraItems.end(), pack.items.begin(), pack.items.end());
    options.showsCeilings = isVisiting;
    options.peopleTime = std::nullopt;
    options.openDoors = isVisiting || isPlaying;
    return options;
}

// Hashes the whole project once and keeps the value until projectChanged resets it, since
// rebuildKey() asks for it at each update, even when just the camera moved.
std::uint64_t Model3DView::projectHash() const {
    if (!projectHash_) {
        Hasher project;
        store.project().hashInto(project);
        projectHash_ = project.value();
    }
    return *projectHash_;
}

// Gathers what the house is built from into one number that rebuildHouse() compares with the last
// build's. A new setting that changes the built house has to be added here too, or changing it
// would leave the old house standing. Packs enter by the ids of their items.
std::uint64_t Model3DView::rebuildKey() const {
    Hasher hasher;
    hasher.word(projectHash());
    // The step through a signed 64-bit type keeps a level of -1 distinct from the real indices.
    hasher.word(static_cast<std::uint64_t>(static_cast<std::int64_t>(topLevel())));
    // The current level places the house and the terrain (the framing follows it), so it is part of the key.
    hasher.word(static_cast<std::uint64_t>(static_cast<std::int64_t>(store.levelIndex())));
    hashFields(hasher, cutaway(), isVisiting, isPlaying, store.options().furniture, store.options().roof,
               realistic());
    hashFields(hasher, selectedWall(store));
    if (const std::optional<Uuid> furniture = selectedFurniture(store)) hashFields(hasher, *furniture);
    std::vector<std::string> ids;
    for (const CatalogPack& pack : store.packs())
        for (const CatalogItem& item : pack.items) ids.push_back(item.id);
    hashFields(hasher, ids);
    return hasher.value();
}

// Empties the house and fills it again from kept entities where a storey's key is known, and from
// new solids elsewhere. It then adds the realistic ground and, when a recent request asks for it,
// prepares the build animation. An unchanged key ends it at once.
void Model3DView::rebuildHouse(Entity& house) {
    const std::uint64_t key = rebuildKey();
    // The key outlives the stage, so the second test matters: a house just made by makeScene() is
    // empty and must be filled even if the key is the same.
    if (director.builtKey == key && !house.children().empty()) return;
    director.builtKey = key;
    ++houseBuilds_;
    director.resetPieces();
    house.removeAllChildren();
    const Project& project = store.project();
    const ProjectShots::Framing framing = ProjectShots::framing(project, store.currentLevel());
    // Moves the house so that the framing's centre sits at the scene's origin, with plan y along
    // scene z: a centre of (4, 3) gives the position (-4, 0, -3). currentViewKey() and
    // syncDirector() count on the same shift.
    house.position = {static_cast<float>(-framing.center.x), 0, static_cast<float>(-framing.center.y)};
    Realism* realismObject = realistic() ? &realism : nullptr;
    const int top = topLevel();
    // The selected wall is highlighted on the entities of its storey, not built into its solids: choosing
    // another wall then builds nothing again and uploads nothing.
    SceneOptions options = sceneOptions();
    // Empties the option and keeps its value in one step, so that neither this build nor the one
    // of the earlier project below sees a selected wall.
    const std::optional<Uuid> highlighted = std::exchange(options.selectedWall, std::nullopt);
    // Maps the entities added in this build to the keys of their solids, so the animation can tell
    // which pieces are new.
    SolidKeys keys;
    const auto add = [&](const SolidEntityCache::Kept& kept, bool currentStorey = false) {
        EntityPtr entity = kept.entity;
        // The test of highlighted itself is needed: with no wall selected, both sides would be
        // empty and compare equal for solids that are not walls. The recoloured entity goes into
        // the house in place of the kept one, which stays in the cache with its plain look. If
        // recolouring gives nothing, the plain entity is added.
        if (currentStorey && highlighted && kept.wall == highlighted) {
            if (EntityPtr lit = recolouredSolidEntity(*entity, Solid::Role::wall, options.accent, realismObject)) {
                lit->name = kept.name;
                entity = std::move(lit);
            }
        }
        // Must follow the swap above, because the key has to be filed under the entity that really
        // enters the house.
        if (kept.solidKey) keys[entity.get()] = *kept.solidKey;
        house.addChild(entity);
    };
    const auto make = [&](const std::vector<Solid>& solids, std::vector<SolidEntityCache::Kept>* made,
                          const std::vector<SceneBuilder::StoreySolids::WallBody>& bodies, bool currentStorey) {
        auto body = bodies.begin(); // in the order of the solids
        for (std::size_t i = 0; i < solids.size(); ++i) {
            const Solid& solid = solids[i];
            std::optional<Uuid> wall;
            // Walks the wall bodies alongside the solids: with bodies at solids 2 and 5, i = 2
            // takes the first wall and moves on to wait for 5. A body out of order would never be
            // passed and would hide the walls after it. The step comes before the null test below,
            // so a solid without an entity does not stall the walk.
            if (body != bodies.end() && body->solid == i) wall = (body++)->wall;
            std::uint64_t lookKey = 0;
            EntityPtr entity = solidEntities.entity(solid, &textures, realismObject, &lookKey);
            if (!entity) continue;
            entity->name = std::string(rawValue(solid.role));
            SolidEntityCache::Kept kept{entity, entity->name, solidKey(solid), lookKey, wall};
            add(kept, currentStorey);
            // Filled for a storey or the roof, whose entities are kept as a group; the outside
            // solids pass null and are made through solidEntities.entity() at each rebuild.
            if (made) made->push_back(std::move(kept));
        }
    };
    // A storey's (or the roof's) key is the model's with the look: the same solids give other entities in the
    // other mode.
    const auto storeyLook = [realist = realismObject != nullptr](std::uint64_t storeyKey) {
        Hasher hasher;
        hashFields(hasher, storeyKey, realist);
        return hasher.value();
    };
    // A storey or the roof: its kept entities when the build left it out, else made now and kept for the next.
    const auto addPart = [&](std::uint64_t modelKey, bool built, const std::vector<Solid>& solids,
                             const std::vector<SceneBuilder::StoreySolids::WallBody>& bodies, bool currentStorey) {
        const std::uint64_t look = storeyLook(modelKey);
        if (!built) {
            // The cache was asked about this same look key when buildParts decided to leave the
            // solids out. Both places must go through storeyLook, or the storey would have neither
            // solids nor kept entities.
            for (const SolidEntityCache::Kept& kept : solidEntities.reuseStorey(look)) add(kept, currentStorey);
            return;
        }
        std::vector<SolidEntityCache::Kept> made;
        make(solids, &made, bodies, currentStorey);
        solidEntities.keepStorey(look, std::move(made));
    };
    SceneBuilder::BuildParts parts = SceneBuilder::buildParts(
        project, top, options, [&](std::uint64_t storeyKey) { return solidEntities.hasStorey(storeyLook(storeyKey)); });
    if (budgetNotice_) {
        budgetNotice_->noteBuild(project.id, leftOutOf(parts, project));
        // The notice's height follows from its text, so the overlays are laid again after it has
        // been told about the build.
        layOverlays();
    }
    make(parts.outside, nullptr, {}, false);
    for (const SceneBuilder::StoreySolids& storey : parts.storeys) {
        // The selected wall is highlighted on the current storey only, when the budget drew it.
        const bool current = parts.storeysLeftOut == 0 && &storey == &parts.storeys.back();
        addPart(storey.key, storey.built, storey.solids, storey.wallBodies, current);
    }
    if (parts.roofKey) addPart(*parts.roofKey, parts.roofBuilt, parts.roof, {}, false);
    solidEntities.finishBuild();
    if (realismObject) addRealisticGround(house, framing, top);
    const std::optional<Uuid>& request = store.buildAnimation();
    // The request is cleared in a later turn of the event loop, so another rebuild can still see
    // it; animatedBuild stops it from playing twice.
    if (!request || request == director.animatedBuild) return;
    director.animatedBuild = request;
    const Date now = store.clock().now();
    // A request 20 seconds old or more is not played but is still cleared below: made at 100, it
    // animates at 119 and is dropped at 120.
    if (now.seconds - store.buildAnimationDate().seconds < 20) {
        std::optional<std::set<SolidKey>> previous;
        const std::optional<Project>& before = store.buildPrevious();
        if (before && !before->levels.empty()) {
            // The earlier project may have fewer levels: with 2 levels then and a top of 3 now, it
            // is built up to index 1.
            const int previousTop = std::min(static_cast<int>(before->levels.size()) - 1, top);
            // Built with the same options as the new house, so that a difference between the keys
            // comes from the project and not from the display settings.
            previous = keysOf(SceneBuilder::build(*before, previousTop, options));
        }
        director.prepareBuild(house, project,
                              [&](const Entity* entity) { return isNewPiece(entity, previous, keys); }, now);
    }
    clearBuildRequest(store);
}

// Adds the terrain and the shadows, each made again when its own key changes. The terrain depends
// on the framing alone, so an edit inside the same bounds keeps it; the shadows follow the whole
// project, the top level and the furniture option.
void Model3DView::addRealisticGround(Entity& house, const ProjectShots::Framing& framing, int top) {
    const auto keep = [&house](KeptPiece& kept, std::uint64_t key, const auto& make) {
        // rebuildHouse() has taken the entity out of the house by now, so a kept one has to be
        // added again as well. A make that gives null adds nothing and is tried again at the next
        // rebuild.
        if (kept.entity && kept.key == key)
            restoreMadeState(*kept.entity);
        else
            kept = {key, make()};
        if (kept.entity) house.addChild(kept.entity);
    };
    Hasher ground;
    hashFields(ground, framing.min.x, framing.min.y, framing.max.x, framing.max.y, framing.size);
    keep(keptTerrain_, ground.value(), [&] {
        return makeTerrainEntity(framing.min.x, framing.min.y, framing.max.x, framing.max.y, framing.size);
    });
    const bool furniture = store.options().furniture;
    Hasher shadows;
    hashFields(shadows, projectHash(), top, furniture);
    keep(keptShadows_, shadows.value(), [&] { return realism.shadowEntity(store.project(), top, furniture); });
}

// Makes a fresh stage and points the director at its parts before the sun, the house and the
// camera are set. The stage must come first, as updateSun() does nothing without one.
void Model3DView::makeScene() {
    stage_ = std::make_unique<RenderStage>();
    stageVisiting_ = isVisiting;
    director.ambient = stage_->sky();
    director.sun = stage_->disc();
    director.stage = {stage_->house(), stage_->people(), stage_->sunLight(), stage_->backLight()};
    updateSun();
    stage_->camera()->camera->verticalFieldOfView = fieldOfView();
    rebuildHouse(*stage_->house());
    placeCamera(*stage_->camera(), aspect());
    syncDirector(stage_->people(), stage_->camera());
}

void Model3DView::updateScene() {
    // Lowered before the work, so a change made during the update can queue another run, and a run
    // already queued finds nothing left to do after a direct call.
    updatePending_ = false;
    ++updates_;
    // The tree is made again whenever the visit starts or ends, with the other field of view.
    if (!stage_ || stageVisiting_ != isVisiting) {
        makeScene();
    } else {
        updateSun();
        rebuildHouse(*stage_->house());
        // While a clip is set the camera belongs to the director; placing it here would pull it
        // back to the user's view at each update.
        if (!director.clip) placeCamera(*stage_->camera(), aspect());
        syncDirector(stage_->people(), stage_->camera());
    }
    if (sceneView_) sceneView_->setScene(stage_->root(), stage_->camera(), stage_->settings());
    // Comes after the director has its project, levels and sun, which planFrames() reads to tell
    // whether something still moves.
    planFrames();
    frames_.changed();
}

// Several calls in one turn of the event loop give a single updateScene() run, once the current
// handler has returned. With this view as the context, Qt drops the queued call if the view is
// destroyed first.
void Model3DView::scheduleUpdate() {
    if (updatePending_) return;
    updatePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (updatePending_) updateScene();
        },
        Qt::QueuedConnection);
}

void Model3DView::syncDirector(const EntityPtr& alive, const EntityPtr& camera) {
    director.alive = alive;
    director.camera = camera;
    // Most updates (camera, sun, panels) leave the project as it was: copy it only after a change.
    if (!director.project || projectStale_) director.project = store.project();
    projectStale_ = false;
    director.lastLevel = topLevel();
    director.center = framing().center;
    // The people stand in their own branch of the scene, so it needs the same shift as the house
    // to keep them in their rooms.
    alive->position = {static_cast<float>(-director.center.x), 0, static_cast<float>(-director.center.y)};
}

// Waits for the next turn of the event loop so the store is not changed in the middle of a rebuild
// that still reads from it. Both values go together, since the earlier project serves just the
// animation.
void clearBuildRequest(EditorStore& store) {
    QPointer<EditorStore> target(&store);
    QMetaObject::invokeMethod(
        &store,
        [target] {
            if (!target) return;
            target->setBuildAnimation(std::nullopt);
            target->setBuildPrevious(std::nullopt);
        },
        Qt::QueuedConnection);
}

} // namespace tavrelo
