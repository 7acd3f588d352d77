/*
 * Reads and writes a person as a JSON object with the same seven keys both ways. Only look may be
 * missing: an absent look is left out on writing and reads back as absent.
 */
#include "document/Person.hpp"

#include "document/DocumentJson.hpp"

namespace tavrelo {

void from_json(const Json& json, Person& value) {
    expectObject(json);
    readRequired(json, "id", value.id);
    readRequired(json, "kind", value.kind);
    readRequired(json, "position", value.position);
    readRequired(json, "rotation", value.rotation);
    readRequired(json, "activity", value.activity);
    readRequired(json, "path", value.path);
    readOptional(json, "look", value.look);
}

void writeJson(JsonWriter& writer, const Person& value) {
    writer.beginObject();
    // The order of these calls is the key order that the project file tests compare.
    writer.field("id", value.id);
    writer.field("kind", value.kind);
    writer.field("position", value.position);
    writer.field("rotation", value.rotation);
    writer.field("activity", value.activity);
    writer.field("path", value.path);
    writer.optionalField("look", value.look);
    writer.endObject();
}

} // namespace tavrelo
