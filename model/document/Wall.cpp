/*
 * Converts a wall from and to JSON under matching keys. The ends are ids of points, not
 * coordinates, so a wall can be read before its points are known, and nothing here checks that
 * those points exist. Paint and existing are the only optional fields.
 */
#include "document/Wall.hpp"

#include "document/DocumentJson.hpp"

namespace tavrelo {

void from_json(const Json& json, Wall& value) {
    expectObject(json);
    readRequired(json, "id", value.id);
    readRequired(json, "start", value.start);
    readRequired(json, "end", value.end);
    readRequired(json, "thickness", value.thickness);
    readRequired(json, "height", value.height);
    readRequired(json, "kind", value.kind);
    readOptional(json, "paint", value.paint);
    readOptional(json, "existing", value.existing);
}

void writeJson(JsonWriter& writer, const Wall& value) {
    writer.beginObject();
    writer.field("id", value.id);
    writer.field("start", value.start);
    writer.field("end", value.end);
    writer.field("thickness", value.thickness);
    writer.field("height", value.height);
    writer.field("kind", value.kind);
    writer.optionalField("paint", value.paint);
    writer.optionalField("existing", value.existing);
    writer.endObject();
}

} // namespace tavrelo
