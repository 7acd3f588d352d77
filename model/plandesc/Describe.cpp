// A project summed up as a description for the assistant: rooms become rectangles, openings are tied to a
// side of a room, furniture to the room it stands in, and numbers are rounded to the centimetre.

#include <algorithm>
#include <cmath>

#include "core/Box2.hpp"
#include "core/Ring.hpp"
#include "core/Rounding.hpp"
#include "geometry/LevelIndex.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/WallQueries.hpp"
#include "plandesc/PlanSpec.hpp"

namespace tavrelo {

namespace {

constexpr double shortestMeasure = 0.01; // metres: wall lengths and box extents divide by at least this

// To the centimetre; a value too large to scale is kept as it is rather than made infinite.
double round2(double v) {
    const double rounded = roundToCentimetre(v);
    return std::isfinite(rounded) ? rounded : v;
}

double clampedFraction(double fraction) {
    return std::clamp(round2(fraction), 0.05, 0.95);
}

// A detected room with its description's identifier and its unrounded box.
struct DescribedRoom {
    std::string id;
    Box2 box;
};

std::string roomId(std::size_t level, std::size_t room) {
    return "n" + std::to_string(level) + "p" + std::to_string(room);
}

PlanSpec::RoomSpec roomSpec(const Level& level, const Room& room, const DescribedRoom& described) {
    PlanSpec::RoomSpec spec;
    spec.id = described.id;
    if (const auto label = labelInRoom(level, room)) {
        spec.name = label->name;
        spec.type = label->kind;
        spec.floor = label->floor;
    }
    spec.x = round2(described.box.min.x);
    spec.y = round2(described.box.min.y);
    spec.width = round2(described.box.max.x - described.box.min.x);
    spec.depth = round2(described.box.max.y - described.box.min.y);
    return spec;
}

enum class OpeningGroup { door, window, other };

OpeningGroup groupOf(OpeningKind kind) {
    switch (kind) {
    case OpeningKind::door:
    case OpeningKind::slidingDoor:
    case OpeningKind::garageDoor:
    case OpeningKind::passage:
        return OpeningGroup::door;
    case OpeningKind::gate:
    case OpeningKind::wicket:
        return OpeningGroup::other;
    default:
        return OpeningGroup::window;
    }
}

// The side of the box nearest the point; ties go to the first of north, south, west, east.
std::string nearestSide(const Box2& box, Vec2 c) {
    const std::pair<const char*, double> sides[] = {{"north", std::fabs(c.y - box.min.y)},
                                                    {"south", std::fabs(c.y - box.max.y)},
                                                    {"west", std::fabs(c.x - box.min.x)},
                                                    {"east", std::fabs(c.x - box.max.x)}};
    const auto* nearest = std::min_element(std::begin(sides), std::end(sides),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
    return nearest->first;
}

// Where the point lies along that side, from its west or north end.
double sideFraction(const Box2& box, Vec2 c, const std::string& side) {
    if (side == "north" || side == "south") {
        return clampedFraction((c.x - box.min.x) / std::max(box.max.x - box.min.x, shortestMeasure));
    }
    return clampedFraction((c.y - box.min.y) / std::max(box.max.y - box.min.y, shortestMeasure));
}

// The wall end a door's position counts from: the smaller x + y, the smaller x on a diagonal where both ends
// have the same x + y.
Vec2 referenceEnd(Vec2 start, Vec2 end) {
    const double a = start.x + start.y;
    const double b = end.x + end.y;
    if (a != b) return a < b ? start : end;
    return end.x < start.x ? end : start;
}

struct LevelDescription {
    std::vector<DescribedRoom> rooms;
    PlanSpec::LevelSpec spec;
};

void describeOpening(const LevelIndex& walls, const Opening& opening, const std::vector<Room>& found,
                     LevelDescription& description) {
    const OpeningGroup group = groupOf(opening.kind);
    if (group == OpeningGroup::other) return;
    const Wall* wall = walls.wall(opening.wallID);
    if (!wall || isGardenType(wall->kind)) return;
    const auto ends = walls.ends(*wall);
    if (!ends) return;
    const std::vector<Room> along = roomsAlongWall(walls, *wall, found);
    if (along.empty()) return;

    const auto [start, end] = *ends;
    const double length = std::max(Vec2::distance(start, end), shortestMeasure);
    const Vec2 c = start + (end - start) * (opening.offset / length);
    const DescribedRoom& first = description.rooms[static_cast<std::size_t>(along[0].id)];
    const std::string kind(rawValue(opening.kind));

    if (group == OpeningGroup::window) {
        const std::string side = nearestSide(first.box, c);
        description.spec.windows->push_back({first.id, side, kind, round2(opening.width),
                                             round2(opening.height), round2(opening.sill),
                                             sideFraction(first.box, c, side)});
    } else if (along.size() >= 2) {
        const DescribedRoom& second = description.rooms[static_cast<std::size_t>(along[1].id)];
        const double position = clampedFraction(Vec2::distance(referenceEnd(start, end), c) / length);
        description.spec.doors->push_back(
            {{first.id, second.id}, std::nullopt, kind, round2(opening.width), position});
    } else {
        const std::string side = nearestSide(first.box, c);
        description.spec.doors->push_back(
            {{first.id, "outside"}, side, kind, round2(opening.width), sideFraction(first.box, c, side)});
    }
}

// A piece in no room is written in plan coordinates on the ground floor only.
void describePiece(const Furniture& piece, const std::vector<Room>& found, std::size_t levelIndex,
                   LevelDescription& description) {
    PlanSpec::FurnitureSpec spec{piece.item, std::nullopt, 0, 0, piece.rotation};
    const auto room = std::find_if(found.begin(), found.end(), [&](const Room& candidate) {
        return ringContains(candidate.polygon, piece.position);
    });
    if (room != found.end()) {
        const DescribedRoom& described = description.rooms[static_cast<std::size_t>(room - found.begin())];
        spec.room = described.id;
        spec.x = round2(piece.position.x - described.box.min.x);
        spec.y = round2(piece.position.y - described.box.min.y);
    } else if (levelIndex == 0) {
        spec.x = round2(piece.position.x);
        spec.y = round2(piece.position.y);
    } else {
        return;
    }
    description.spec.furniture->push_back(std::move(spec));
}

std::optional<PlanSpec::LevelSpec> describeLevel(const Level& level, std::size_t index) {
    const std::vector<Room> found = rooms(level);
    if (found.empty()) return std::nullopt;
    LevelDescription description;
    description.spec.name = level.name;
    description.spec.ceilingHeight = level.ceilingHeight;
    description.spec.doors.emplace();
    description.spec.windows.emplace();
    description.spec.furniture.emplace();
    for (std::size_t r = 0; r < found.size(); ++r) {
        // A room has three corners or more, so it has a box.
        description.rooms.push_back({roomId(index, r), *boundingBox(found[r].polygon)});
        description.spec.rooms.push_back(roomSpec(level, found[r], description.rooms.back()));
    }
    const LevelIndex walls(level);
    for (const Opening& opening : level.openings) describeOpening(walls, opening, found, description);
    for (const Furniture& piece : level.furniture) describePiece(piece, found, index, description);
    return std::move(description.spec);
}

std::optional<PlanSpec::RoofSpec> describeRoof(const std::optional<Roof>& roof) {
    if (!roof) return std::nullopt;
    // A custom roof is described as a gable roof; its per-side slopes are not written.
    const RoofKind kind = roof->kind == RoofKind::custom ? RoofKind::gable : roof->kind;
    PlanSpec::RoofSpec spec{std::string(rawValue(kind)), roof->pitch, std::nullopt, std::nullopt,
                            roof->cover};
    if (roof->attic.value_or(false)) spec.attic = true;
    return spec;
}

std::optional<std::string> facadePaintOf(const Project& project) {
    if (project.levels.empty()) return std::nullopt;
    const auto& walls = project.levels.front().walls;
    const auto bearing = std::find_if(walls.begin(), walls.end(),
                                      [](const Wall& wall) { return wall.kind == WallKind::bearing; });
    if (bearing == walls.end()) return std::nullopt;
    return bearing->paint;
}

// Only the west and north margins of the plot are measured.
std::optional<double> plotMarginOf(const Project& project) {
    const auto plot = project.plotZone();
    if (!plot || project.levels.empty()) return std::nullopt;
    const auto house = buildingBox(project.levels.front());
    const auto land = boundingBox(plot->polygon);
    if (!house || !land) return std::nullopt;
    return round2(std::max(std::min(house->min.x - land->min.x, house->min.y - land->min.y), 1.0));
}

std::optional<PlanSpec::OutdoorSpec> describeOutdoor(const Project& project) {
    PlanSpec::OutdoorSpec outdoor;
    outdoor.plotMargin = plotMarginOf(project);
    for (const OutdoorZone& zone : project.zones) {
        if (zone.kind == OutdoorKind::plot) continue;
        if (auto spec = PlanSpec::ZoneSpec::describe(zone)) {
            if (!outdoor.zones) outdoor.zones.emplace();
            outdoor.zones->push_back(std::move(*spec));
        }
    }
    if (!outdoor.plotMargin && !outdoor.zones) return std::nullopt;
    return outdoor;
}

} // namespace

std::optional<PlanSpec::ZoneSpec> PlanSpec::ZoneSpec::describe(const OutdoorZone& zone) {
    const auto box = boundingBox(zone.polygon);
    if (!box) return std::nullopt;
    return ZoneSpec{std::string(rawValue(zone.kind)), round2(box->min.x), round2(box->min.y),
                    round2(box->max.x - box->min.x), round2(box->max.y - box->min.y)};
}

std::optional<PlanSpec> PlanSpec::describe(const Project& project) {
    PlanSpec spec;
    for (std::size_t i = 0; i < project.levels.size(); ++i) {
        if (auto level = describeLevel(project.levels[i], i)) spec.levels.push_back(std::move(*level));
    }
    if (spec.levels.empty()) return std::nullopt;
    spec.name = project.name;
    spec.roof = describeRoof(project.roof);
    spec.facadePaint = facadePaintOf(project);
    spec.outdoor = describeOutdoor(project);
    spec.shutters = project.shutters;
    return spec;
}

} // namespace tavrelo
