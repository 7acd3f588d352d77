#include "permit/RegulatorySurfaces.hpp"

#include <algorithm>
#include <string>

#include "catalog/RoomKinds.hpp"
#include "geometry/LevelIndex.hpp"

namespace tavrelo {

namespace {

// Rooms no higher than this are not floor area (surface de plancher): a person cannot stand in them.
constexpr double standingHeight = 1.8; // m
// The wall thickness assumed for a level drawn without structural walls.
constexpr double defaultThickness = 0.2; // m

// The walls that bound rooms and take up floor: invisible and garden walls have no body on the plan.
bool isStructural(WallKind kind) {
    return kind == WallKind::bearing || kind == WallKind::partition || kind == WallKind::low;
}

std::vector<const Wall*> structuralWalls(const Level& level) {
    std::vector<const Wall*> walls;
    for (const Wall& wall : level.walls) {
        if (isStructural(wall.kind)) walls.push_back(&wall);
    }
    return walls;
}

double meanThickness(const std::vector<const Wall*>& walls) {
    if (walls.empty()) return defaultThickness;
    double sum = 0;
    for (const Wall* wall : walls) sum += wall->thickness;
    return sum / static_cast<double>(walls.size());
}

double perimeter(const std::vector<Vec2>& polygon) {
    double sum = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        sum += Vec2::distance(polygon[i], polygon[(i + 1) % polygon.size()]);
    }
    return sum;
}

struct Enclosure {
    bool anyWall = false; // a structural wall lies along one of the room's edges
    bool anyNewWall = false;
};

// Which rooms the structural walls run along, by room id. One pass per wall over all the rooms: asking
// wall by wall and room by room gives the same answer at a far higher cost on large plans.
std::vector<Enclosure> enclosures(const Level& level, const std::vector<const Wall*>& walls,
                                  const std::vector<Room>& levelRooms) {
    std::vector<Enclosure> found(levelRooms.size());
    const LevelIndex index(level);
    for (const Wall* wall : walls) {
        for (const Room& room : roomsAlongWall(index, *wall, levelRooms)) {
            const auto index = static_cast<std::size_t>(room.id);
            if (index >= found.size()) continue;
            Enclosure& enclosure = found[index];
            enclosure.anyWall = true;
            if (!wall->existing.value_or(false)) enclosure.anyNewWall = true;
        }
    }
    return found;
}

bool alreadyStands(const Enclosure& enclosure) { return enclosure.anyWall && !enclosure.anyNewWall; }

bool marksAWallExisting(const Level& level) {
    return std::any_of(level.walls.begin(), level.walls.end(),
                       [](const Wall& wall) { return wall.existing.value_or(false); });
}

void measureLevel(const Level& level, const std::vector<Room>& levelRooms, bool groundFloor,
                  SurfaceMeasure& measure) {
    if (marksAWallExisting(level)) measure.marksExisting = true;
    const std::vector<const Wall*> walls = structuralWalls(level);
    const double thickness = meanThickness(walls);
    const std::vector<Enclosure> enclosure = enclosures(level, walls, levelRooms);
    RegulatorySurfaces& surfaces = measure.surfaces;
    for (std::size_t i = 0; i < levelRooms.size(); ++i) {
        const Room& room = levelRooms[i];
        const std::optional<RoomLabel> label = labelInRoom(level, room);
        const std::string kind = label && label->kind ? *label->kind : std::string();
        if (RoomKinds::outdoor().contains(kind)) continue;

        // Half the walls around a room belong to it: they cover ground but are no floor.
        const double halfStrip = thickness * perimeter(room.polygon) * 0.5;
        const double covered = room.area + halfStrip;
        const bool isNew = !alreadyStands(enclosure[i]);
        const double height = label && label->height ? *label->height : level.ceilingHeight;
        const bool isFloorArea = kind != "garage" && height > standingHeight;
        if (groundFloor) {
            surfaces.footprint += covered;
            if (isNew) measure.newFootprint += covered;
            if (isFloorArea) measure.floorAreaFootprint += covered;
            if (isNew && !isFloorArea) measure.newFootprintOnlyArea += covered;
        }
        if (!isFloorArea) continue;
        const double counted = std::max(room.area - halfStrip, 0.0);
        surfaces.floorArea += counted;
        if (!isNew) surfaces.existingFloorArea += counted;
    }
}

double poolArea(const std::vector<OutdoorZone>& zones) {
    double sum = 0;
    for (const OutdoorZone& zone : zones) {
        if (zone.kind == OutdoorKind::pool) sum += zone.area();
    }
    return sum;
}

} // namespace

std::vector<std::vector<Room>> roomsByLevel(const Project& project) {
    std::vector<std::vector<Room>> result;
    result.reserve(project.levels.size());
    for (const Level& level : project.levels) result.push_back(rooms(level));
    return result;
}

SurfaceMeasure measureSurfaces(const Project& project, const std::vector<std::vector<Room>>& levelRooms) {
    SurfaceMeasure measure;
    for (std::size_t i = 0; i < project.levels.size() && i < levelRooms.size(); ++i) {
        measureLevel(project.levels[i], levelRooms[i], i == 0, measure);
    }
    measure.surfaces.poolArea = poolArea(project.zones);
    return measure;
}

SurfaceMeasure measureSurfaces(const Project& project) {
    return measureSurfaces(project, roomsByLevel(project));
}

RegulatorySurfaces regulatorySurfaces(const Project& project) { return measureSurfaces(project).surfaces; }

} // namespace tavrelo
