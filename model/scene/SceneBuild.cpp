#include "scene/SceneBuild.hpp"

#include <algorithm>
#include <string>

#include "core/Hasher.hpp"

#include "catalog/Catalog.hpp"
#include "catalog/Facade.hpp"
#include "catalog/Materials.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/Storeys.hpp"
#include "geometry/WallQueries.hpp"
#include "scene/Ceilings.hpp"
#include "scene/Floors.hpp"
#include "scene/FurnitureSolids.hpp"
#include "scene/PeopleSolids.hpp"
#include "scene/RoofShape.hpp"
#include "scene/RoofSolids.hpp"
#include "scene/WallSolids.hpp"
#include "scene/Zones.hpp"

namespace tavrelo::SceneBuilder {

namespace {

constexpr double floorThickness = 0.2;
constexpr double groundSlabMargin = 1.2; // beyond the walls on every side
constexpr RGB groundSlabColor = RGB::fromBytes(218, 214, 203);
const LeftOutPieces drawsEveryPiece; // a storey whose furniture the budget leaves whole

void append(std::vector<Solid>& result, std::vector<Solid>&& solids) {
    result.insert(result.end(), std::make_move_iterator(solids.begin()),
                  std::make_move_iterator(solids.end()));
}

// A thin grey slab under a house that stands on no plot, reaching a little beyond its walls.
std::optional<Solid> groundSlab(const Project& project) {
    if (project.plotZone()) return std::nullopt;
    const auto box = buildingBox(project.levels.front());
    if (!box) return std::nullopt;
    Solid slab = Solid::init(Solid::Role::ground, groundSlabColor);
    const double width = box->max.x - box->min.x;
    const double depth = box->max.y - box->min.y;
    slab.addBox({box->min.x - groundSlabMargin, -0.25, box->min.y - groundSlabMargin},
                {width + 2 * groundSlabMargin, 0, 0}, {0, 0.05, 0}, {0, 0, depth + 2 * groundSlabMargin});
    return slab;
}

// The options of a storey below the current one: nothing cut or highlighted, doors and shutters as asked.
SceneOptions lowerStoreyOptions(const SceneOptions& options) {
    SceneOptions lower = SceneOptions::init(std::nullopt);
    lower.openDoors = options.openDoors;
    lower.shutterColor = options.shutterColor;
    return lower;
}

// The paint of the top storey's first bearing wall, for the gables.
RGB facadeColor(const Level& top) {
    for (const Wall& wall : top.walls) {
        if (wall.kind != WallKind::bearing) continue;
        if (const auto paint = Materials::findPaint(wall.paint)) return paint->color;
        break;
    }
    return Materials::defaultFacadeColor;
}

// Everything storey i's solids are made from (see the loop of buildParts).
std::uint64_t storeyKey(const Project& project, std::size_t i, std::size_t upTo, const SceneOptions& options,
                        const LeftOutPieces& leftOut) {
    const std::size_t last = project.levels.size() - 1;
    const bool current = i == upTo;
    Hasher hasher;
    hashFields(hasher, i, current, i == last, project.levels[i], levelElevation(project, i));
    if (i > 0) hashFields(hasher, project.levels[i - 1]); // stair holes and the slabs under this storey
    if (i == last) hashFields(hasher, project.roof);       // the roof shape that cuts the top walls
    if (i == 0) hashFields(hasher, project.zones, project.relief); // the ground the furniture stands on
    hashFields(hasher, current ? options.cutHeight : std::nullopt, current ? options.selectedWall : std::nullopt,
               options.showsFurniture, options.showsRoof, options.selectedFurniture, options.accent,
               options.showsCeilings, options.peopleTime, options.openDoors, options.shutterColor,
               options.extraItems);
    if (!leftOut.empty()) hashFields(hasher, leftOut); // the budget depends on the storeys below
    return hasher.value();
}

void eraseEmpty(std::vector<Solid>& solids) {
    std::erase_if(solids, [](const Solid& solid) { return solid.isEmpty(); });
}

// The same, with the walls' bodies following their solids (an empty body goes with its solid).
void eraseEmpty(std::vector<Solid>& solids, std::vector<StoreySolids::WallBody>& bodies) {
    std::vector<std::size_t> placeAfter(solids.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < solids.size(); ++i) {
        placeAfter[i] = kept;
        if (!solids[i].isEmpty()) ++kept;
    }
    std::erase_if(bodies, [&](const StoreySolids::WallBody& body) { return solids[body.solid].isEmpty(); });
    for (StoreySolids::WallBody& body : bodies) body.solid = placeAfter[body.solid];
    eraseEmpty(solids);
}

// How storey i of a build is made: where its floor lies, what cuts it, the options of its walls, and what
// stands over it.
struct StoreyPlan {
    double base;
    std::optional<double> cut;     // the current storey's only
    SceneOptions options;          // the caller's on the current storey
    bool levelAbove;               // in the project, built or not
    std::optional<RoofShape> roof; // the attic roof over the top storey
    double extraHeight;            // lower walls reach through the slab of the storey above
    bool ceilings;
};

StoreyPlan planStorey(const Project& project, std::size_t i, std::size_t upTo, const SceneOptions& options,
                      const std::optional<RoofShape>& roofShape) {
    const std::size_t last = project.levels.size() - 1;
    const bool current = i == upTo;
    const std::optional<double> cut = current ? options.cutHeight : std::nullopt;
    const std::optional<RoofShape> roof = i == last ? roofShape : std::nullopt;
    return {levelElevation(project, i),
            cut,
            current ? options : lowerStoreyOptions(options),
            i < last,
            roof,
            current ? 0 : floorThickness,
            options.showsCeilings && !cut && !roof};
}

// Whether the build draws the roof: over the top storey, drawn whole.
bool buildsRoof(const Project& project, std::size_t upTo, const SceneOptions& options) {
    return upTo == project.levels.size() - 1 && !options.cutHeight && options.showsRoof && project.roof;
}

double roofEaves(const Project& project, const std::optional<RoofShape>& roofShape) {
    return roofShape ? roofShape->top : eavesHeight(project);
}

// The project's roof over its top storey, whose roof shape is given.
std::vector<Solid> roofOver(const Project& project, const std::optional<RoofShape>& roofShape) {
    const Level& top = project.levels.back();
    std::vector<Solid> solids =
        roofSolids(*project.roof, top, !roofShape, roofEaves(project, roofShape), facadeColor(top));
    eraseEmpty(solids);
    return solids;
}

// What a build of the storeys up to levelIndex and its estimate start from.
struct BuildStart {
    SceneOptions options; // the caller's, with the project's shutters
    std::size_t upTo;
    std::optional<RoofShape> roofShape; // when the top storey is built
};

// Nothing for a project without storeys or a negative index.
std::optional<BuildStart> startBuild(const Project& project, int levelIndex,
                                     const SceneOptions& callerOptions) {
    if (project.levels.empty() || levelIndex < 0) return std::nullopt;
    SceneOptions options = callerOptions;
    options.shutterColor = Facade::shutterColor(project.shutters);
    const std::size_t last = project.levels.size() - 1;
    const std::size_t upTo = std::min(last, static_cast<std::size_t>(levelIndex));
    return BuildStart{std::move(options), upTo, upTo == last ? makeRoofShape(project) : std::nullopt};
}

// The rooms of a storey and the stair holes through its floor: what its floors and ceilings are made from.
struct StoreyFloors {
    std::vector<Room> rooms;
    std::vector<std::vector<Vec2>> holes; // the stair holes of the storey below
};

// The estimate of a build, with the floors it found on each storey up to upTo for the build to draw.
struct WeighedBuilding {
    BuildingTriangles triangles;
    std::vector<StoreyFloors> floors;
};

WeighedBuilding weighBuilding(const Project& project, const BuildStart& start) {
    const SceneOptions& options = start.options;
    WeighedBuilding weighed;
    BuildingTriangles& triangles = weighed.triangles;
    triangles.ground = groundSlab(project) ? Solid::boxTriangles : 0;
    triangles.zones = mostZoneTriangles(project);
    for (std::size_t i = 0; i <= start.upTo; ++i) {
        const Level& level = project.levels[i];
        const StoreyPlan plan = planStorey(project, i, start.upTo, options, start.roofShape);
        const StoreyFloors& floors = weighed.floors.emplace_back(StoreyFloors{
            rooms(level), i > 0 ? stairHoles(project.levels[i - 1]) : std::vector<std::vector<Vec2>>{}});
        std::size_t storey = 0;
        for (const Room& room : floors.rooms) storey += mostRoomFloorTriangles(room, floors.holes);
        if (i > 0)
            storey +=
                mostLowerSlabTriangles(project.levels[i - 1], weighed.floors[i - 1].rooms, floors.holes);
        storey += mostWallTriangles(level, plan.cut, plan.options, plan.levelAbove, plan.roof, plan.base,
                                    plan.extraHeight);
        if (plan.ceilings) storey += mostCeilingTriangles(floors.rooms);
        if (options.peopleTime) storey += mostPeopleTriangles(level);
        triangles.storeys.push_back(storey);
    }
    if (buildsRoof(project, start.upTo, options)) {
        const Level& top = project.levels.back();
        triangles.storeys.back() +=
            mostRoofTriangles(*project.roof, top, !start.roofShape, roofEaves(project, start.roofShape));
    }
    return weighed;
}

} // namespace

BuildParts buildParts(const Project& project, int levelIndex, const SceneOptions& callerOptions,
                      const std::function<bool(std::uint64_t)>& known, std::size_t budget) {
    const std::optional<BuildStart> start = startBuild(project, levelIndex, callerOptions);
    if (!start) return {};
    const SceneOptions& options = start->options;
    const std::size_t last = project.levels.size() - 1;
    const std::size_t upTo = start->upTo;
    const std::optional<RoofShape>& roofShape = start->roofShape;

    const CatalogItems items = itemsById(Catalog::allItems(), options.extraItems);
    const GroundProbe probe = groundSampler(project);
    const WeighedBuilding weighed = weighBuilding(project, *start);
    const BuildingFit building = fitBuilding(weighed.triangles, budget);
    const bool drawsEveryStorey = building.storeys == upTo + 1;
    // The furniture of the storeys drawn, the cut's only when the current storey is one of them.
    const FurnitureFit fit =
        options.showsFurniture && building.storeys > 0
            ? fitFurniture(project, building.storeys - 1, drawsEveryStorey ? options.cutHeight : std::nullopt,
                           items, building.furnitureBudget)
            : FurnitureFit{};

    BuildParts parts;
    parts.furniturePieces = fit.pieces;
    parts.furnitureLeftOut = fit.leftOutPieces;
    parts.storeysLeftOut = upTo + 1 - building.storeys;
    parts.roofLeftOut = !drawsEveryStorey && buildsRoof(project, upTo, options);
    parts.zonesLeftOut = !building.zones;
    if (building.zones) append(parts.outside, zones(project));
    if (auto slab = groundSlab(project)) parts.outside.push_back(std::move(*slab));
    eraseEmpty(parts.outside);

    for (std::size_t i = 0; i < building.storeys; ++i) {
        StoreySolids& storey = parts.storeys.emplace_back();
        const LeftOutPieces& leftOut = i < fit.leftOut.size() ? fit.leftOut[i] : drawsEveryPiece;
        storey.key = storeyKey(project, i, upTo, options, leftOut);
        if (known && known(storey.key)) continue;
        storey.built = true;
        std::vector<Solid>& result = storey.solids;
        const Level& level = project.levels[i];
        const StoreyPlan plan = planStorey(project, i, upTo, options, roofShape);
        const StoreyFloors& floors = weighed.floors[i];

        for (const Room& room : floors.rooms)
            result.push_back(roomFloor(room, level, plan.base, floors.holes, floorThickness));
        if (i > 0)
            append(result,
                   lowerSlabs(project.levels[i - 1], weighed.floors[i - 1].rooms, floors.holes, plan.base));

        std::vector<Uuid> drawnWalls;
        const std::size_t firstWallSolid = result.size();
        append(result, walls(level, plan.cut, plan.options, plan.levelAbove, plan.roof, plan.base,
                             plan.extraHeight, &drawnWalls));
        for (std::size_t k = 0; k < drawnWalls.size(); ++k)
            storey.wallBodies.push_back({drawnWalls[k], firstWallSolid + k * solidsPerWall});
        if (plan.ceilings) append(result, ceilings(level, floors.rooms, plan.levelAbove, plan.base));
        if (options.showsFurniture) {
            append(result, furniture(level, items, plan.cut, options, i == 0 ? probe : GroundProbe{},
                                     plan.base, leftOut));
        }
        if (options.peopleTime) {
            append(result,
                   buildPeople(level, i == 0 ? probe : GroundProbe{}, plan.base, *options.peopleTime));
        }
        eraseEmpty(result, storey.wallBodies);
    }

    if (drawsEveryStorey && buildsRoof(project, upTo, options)) {
        const Level& top = project.levels[last];
        Hasher hasher; // roofSolids' arguments (the façade colour is the top storey's)
        hashFields(hasher, std::string_view("roof"), *project.roof, top, !roofShape,
                   roofEaves(project, roofShape));
        parts.roofKey = hasher.value();
        if (!known || !known(*parts.roofKey)) {
            parts.roofBuilt = true;
            parts.roof = roofOver(project, roofShape);
        }
    }
    return parts;
}

BuildingTriangles buildingTriangles(const Project& project, int levelIndex,
                                    const SceneOptions& callerOptions) {
    const std::optional<BuildStart> start = startBuild(project, levelIndex, callerOptions);
    return start ? weighBuilding(project, *start).triangles : BuildingTriangles{};
}

std::vector<Solid> houseRoof(const Project& project) {
    if (project.levels.empty() || !project.roof) return {};
    return roofOver(project, makeRoofShape(project));
}

std::vector<Solid> build(const Project& project, int levelIndex, const SceneOptions& options) {
    BuildParts parts = buildParts(project, levelIndex, options);
    std::vector<Solid> result = std::move(parts.outside);
    for (StoreySolids& storey : parts.storeys) append(result, std::move(storey.solids));
    append(result, std::move(parts.roof));
    return result;
}

} // namespace tavrelo::SceneBuilder
