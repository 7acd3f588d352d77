/*
 * Converts a room label from and to JSON under matching keys. The id, name and position are
 * required, while floor, kind and height are optional and stay distinct from any set value, so
 * code that needs them must handle their absence.
 */
#include "document/RoomLabel.hpp"

#include "document/DocumentJson.hpp"

namespace tavrelo {

void from_json(const Json& json, RoomLabel& value) {
    expectObject(json);
    readRequired(json, "id", value.id);
    readRequired(json, "name", value.name);
    readRequired(json, "position", value.position);
    readOptional(json, "floor", value.floor);
    readOptional(json, "kind", value.kind);
    readOptional(json, "height", value.height);
}

void writeJson(JsonWriter& writer, const RoomLabel& value) {
    writer.beginObject();
    writer.field("id", value.id);
    writer.field("name", value.name);
    writer.field("position", value.position);
    writer.optionalField("floor", value.floor);
    writer.optionalField("kind", value.kind);
    writer.optionalField("height", value.height);
    writer.endObject();
}

} // namespace tavrelo
