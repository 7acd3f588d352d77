/*
 * Reads and writes a wall-graph node as a JSON object; id and position are both required, so a
 * missing one fails the read.
 */
#include "document/PlanPoint.hpp"

#include "document/DocumentJson.hpp"

namespace tavrelo {

void from_json(const Json& json, PlanPoint& value) {
    expectObject(json);
    readRequired(json, "id", value.id);
    readRequired(json, "position", value.position);
}

void writeJson(JsonWriter& writer, const PlanPoint& value) {
    writer.beginObject();
    writer.field("id", value.id);
    writer.field("position", value.position);
    writer.endObject();
}

} // namespace tavrelo
