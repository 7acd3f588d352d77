/*
 * Builds projects, finds their outdoor zones and converts the whole document to and from JSON.
 * Reading fills a project key by key and gives a missing zone, relief or clip list an empty value,
 * while writing puts every list out and leaves absent optionals out, so a written project reads
 * back equal. The zone lookups return copies, so changing a result does not touch the project.
 */
#include "document/Project.hpp"

#include "core/Ring.hpp"
#include "document/DocumentJson.hpp"

namespace tavrelo {

Project Project::init(Uuid id, std::string name, std::vector<Level> levels) {
    Project project;
    project.id = id;
    project.name = std::move(name);
    project.levels = std::move(levels);
    return project;
}

Project Project::initWithOneLevel(std::string name, std::string levelName) {
    Level level;
    level.id = Uuid::random();
    level.name = std::move(levelName);
    return init(Uuid::random(), std::move(name), {std::move(level)});
}

std::optional<OutdoorZone> Project::plotZone() const {
    for (const OutdoorZone& zone : zones) {
        if (zone.kind == OutdoorKind::plot) return zone;
    }
    return std::nullopt;
}

std::optional<OutdoorZone> Project::zoneAt(Vec2 point) const {
    // Walks backwards so that the later of two overlapping zones wins. Plots wait for the second
    // loop, since a plot listed after a terrace would otherwise hide it.
    for (auto zone = zones.rbegin(); zone != zones.rend(); ++zone) {
        if (zone->kind == OutdoorKind::plot || zone->polygon.empty()) continue;
        if (ringContains(zone->polygon, point)) return *zone;
    }
    for (const OutdoorZone& zone : zones) {
        if (zone.kind == OutdoorKind::plot && ringContains(zone.polygon, point)) return zone;
    }
    return std::nullopt;
}

void from_json(const Json& json, Project& value) {
    expectObject(json);
    // A document without an id gets a fresh one, so that it never collides with another project.
    std::optional<Uuid> id;
    readOptional(json, "id", id);
    value.id = id ? *id : Uuid::random();
    readRequired(json, "name", value.name);
    readRequired(json, "levels", value.levels);
    readOptional(json, "roof", value.roof);
    std::optional<double> updatedAt;
    readOptional(json, "updatedAt", updatedAt);
    // The file holds plain seconds, which are wrapped in a Date here. Assigning nullopt clears a
    // date the target already held.
    value.updatedAt = updatedAt ? std::optional<Date>(Date{*updatedAt}) : std::nullopt;
    readOptional(json, "shareID", value.shareID);
    readOrDefault(json, "zones", value.zones, {});
    readOrDefault(json, "relief", value.relief, {});
    readOrDefault(json, "clips", value.clips, {});
    readOptional(json, "permit", value.permit);
    readOptional(json, "shutters", value.shutters);
}

void writeJson(JsonWriter& writer, const Project& value) {
    writer.beginObject();
    writer.field("id", value.id);
    writer.field("name", value.name);
    writer.field("levels", value.levels);
    writer.optionalField("roof", value.roof);
    // Unwrapped to bare seconds, the form from_json expects.
    if (value.updatedAt) writer.field("updatedAt", value.updatedAt->seconds);
    writer.optionalField("shareID", value.shareID);
    writer.field("zones", value.zones);
    writer.field("relief", value.relief);
    writer.field("clips", value.clips);
    writer.optionalField("permit", value.permit);
    writer.optionalField("shutters", value.shutters);
    writer.endObject();
}

} // namespace tavrelo
