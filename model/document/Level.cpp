/*
 * Reads and writes a storey as one JSON object that nests its points, walls, openings, furniture
 * and other parts. Only the id, name, points and walls are required on reading, so a document with
 * just those four still gives a complete Level.
 */
#include "document/Level.hpp"

#include "document/DocumentJson.hpp"

namespace tavrelo {

void from_json(const Json& json, Level& value) {
    expectObject(json);
    readRequired(json, "id", value.id);
    readRequired(json, "name", value.name);
    readRequired(json, "points", value.points);
    readRequired(json, "walls", value.walls);
    // The fallback for each of these lists is an empty one, and for the ceiling height 2.5 metres.
    readOrDefault(json, "labels", value.labels, {});
    readOrDefault(json, "openings", value.openings, {});
    readOrDefault(json, "furniture", value.furniture, {});
    readOrDefault(json, "ceilingHeight", value.ceilingHeight, Level::defaultCeilingHeight);
    readOptional(json, "reference", value.reference);
    readOrDefault(json, "people", value.people, {});
}

// The lists and the ceiling height are passed on unconditionally, whatever their value.
void writeJson(JsonWriter& writer, const Level& value) {
    writer.beginObject();
    writer.field("id", value.id);
    writer.field("name", value.name);
    writer.field("points", value.points);
    writer.field("walls", value.walls);
    writer.field("labels", value.labels);
    writer.field("openings", value.openings);
    writer.field("furniture", value.furniture);
    writer.field("ceilingHeight", value.ceilingHeight);
    writer.optionalField("reference", value.reference);
    writer.field("people", value.people);
    writer.endObject();
}

} // namespace tavrelo
