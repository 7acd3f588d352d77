/*
 * Reads and writes a terrain mound as a JSON object with four keys, all required on reading; the
 * height keeps its sign, which tells a bump from a hollow.
 */
#include "document/Mound.hpp"

#include "document/DocumentJson.hpp"

namespace tavrelo {

void from_json(const Json& json, Mound& value) {
    expectObject(json);
    readRequired(json, "id", value.id);
    readRequired(json, "center", value.center);
    readRequired(json, "radius", value.radius);
    readRequired(json, "height", value.height);
}

void writeJson(JsonWriter& writer, const Mound& value) {
    writer.beginObject();
    writer.field("id", value.id);
    writer.field("center", value.center);
    writer.field("radius", value.radius);
    writer.field("height", value.height);
    writer.endObject();
}

} // namespace tavrelo
