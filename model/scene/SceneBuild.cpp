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

} // namespace

BuildParts buildParts(const Project& project, int levelIndex, const SceneOptions& callerOptions,
                      const std::function<bool(std::uint64_t)>& known, std::size_t furnitureBudget) {
    SceneOptions options = callerOptions;
    options.shutterColor = Facade::shutterColor(project.shutters);

    if (project.levels.empty() || levelIndex < 0) return {};
    const std::size_t last = project.levels.size() - 1;
    const std::size_t upTo = std::min(last, static_cast<std::size_t>(levelIndex));
    const bool buildsTop = upTo == last;

    const CatalogItems items = itemsById(Catalog::allItems(), options.extraItems);
    const std::optional<RoofShape> roofShape = buildsTop ? makeRoofShape(project) : std::nullopt;
    const GroundProbe probe = groundSampler(project);
    const FurnitureFit fit = options.showsFurniture
                                 ? fitFurniture(project, upTo, options.cutHeight, items, furnitureBudget)
                                 : FurnitureFit{};

    BuildParts parts;
    parts.furniturePieces = fit.pieces;
    parts.furnitureLeftOut = fit.leftOutPieces;
    append(parts.outside, zones(project));
    if (auto slab = groundSlab(project)) parts.outside.push_back(std::move(*slab));
    eraseEmpty(parts.outside);

    for (std::size_t i = 0; i <= upTo; ++i) {
        StoreySolids& storey = parts.storeys.emplace_back();
        const LeftOutPieces& leftOut = i < fit.leftOut.size() ? fit.leftOut[i] : drawsEveryPiece;
        storey.key = storeyKey(project, i, upTo, options, leftOut);
        if (known && known(storey.key)) continue;
        storey.built = true;
        std::vector<Solid>& result = storey.solids;
        const Level& level = project.levels[i];
        const double base = levelElevation(project, i);
        const bool current = i == upTo;
        const std::optional<double> cut = current ? options.cutHeight : std::nullopt;
        const bool levelAbove = i < last;
        const auto holes = i > 0 ? stairHoles(project.levels[i - 1]) : std::vector<std::vector<Vec2>>{};

        for (const Room& room : rooms(level))
            result.push_back(roomFloor(room, level, base, holes, floorThickness));
        if (i > 0) append(result, lowerSlabs(project.levels[i - 1], holes, base));

        const std::optional<RoofShape>& levelRoof = i == last ? roofShape : std::nullopt;
        const SceneOptions levelOptions = current ? options : lowerStoreyOptions(options);
        std::vector<Uuid> drawnWalls;
        const std::size_t firstWallSolid = result.size();
        append(result, walls(level, cut, levelOptions, levelAbove, levelRoof, base, current ? 0 : floorThickness,
                             &drawnWalls));
        for (std::size_t k = 0; k < drawnWalls.size(); ++k)
            storey.wallBodies.push_back({drawnWalls[k], firstWallSolid + k * solidsPerWall});
        if (options.showsCeilings && !cut && !levelRoof) append(result, ceilings(level, levelAbove, base));
        if (options.showsFurniture) {
            append(result,
                   furniture(level, items, cut, options, i == 0 ? probe : GroundProbe{}, base, leftOut));
        }
        if (options.peopleTime) {
            append(result, buildPeople(level, i == 0 ? probe : GroundProbe{}, base, *options.peopleTime));
        }
        eraseEmpty(result, storey.wallBodies);
    }

    if (buildsTop && !options.cutHeight && options.showsRoof && project.roof) {
        const Level& top = project.levels[last];
        const double eaves = roofShape ? roofShape->top : eavesHeight(project);
        const bool closesGables = !roofShape;
        Hasher hasher; // roofSolids' arguments (the façade colour is the top storey's)
        hashFields(hasher, std::string_view("roof"), *project.roof, top, closesGables, eaves);
        parts.roofKey = hasher.value();
        if (!known || !known(*parts.roofKey)) {
            parts.roofBuilt = true;
            append(parts.roof, roofSolids(*project.roof, top, closesGables, eaves, facadeColor(top)));
            eraseEmpty(parts.roof);
        }
    }
    return parts;
}

std::vector<Solid> build(const Project& project, int levelIndex, const SceneOptions& options) {
    BuildParts parts = buildParts(project, levelIndex, options);
    std::vector<Solid> result = std::move(parts.outside);
    for (StoreySolids& storey : parts.storeys) append(result, std::move(storey.solids));
    append(result, std::move(parts.roof));
    return result;
}

} // namespace tavrelo::SceneBuilder
