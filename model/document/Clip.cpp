/*
 * Carries clips to and from JSON. A clip is an object with id, name and keys, and its keys go
 * through the CameraKey functions here. The member names must match between each reader and its
 * writer, or saved clips no longer load.
 */
#include "document/Clip.hpp"

#include "document/DocumentJson.hpp"

namespace tavrelo {

void from_json(const Json& json, CameraKey& value) {
    expectObject(json);
    readRequired(json, "x", value.x);
    readRequired(json, "y", value.y);
    readRequired(json, "z", value.z);
    readRequired(json, "targetX", value.targetX);
    readRequired(json, "targetY", value.targetY);
    readRequired(json, "targetZ", value.targetZ);
    readRequired(json, "seconds", value.seconds);
}

void writeJson(JsonWriter& writer, const CameraKey& value) {
    writer.beginObject();
    writer.field("x", value.x);
    writer.field("y", value.y);
    writer.field("z", value.z);
    writer.field("targetX", value.targetX);
    writer.field("targetY", value.targetY);
    writer.field("targetZ", value.targetZ);
    writer.field("seconds", value.seconds);
    writer.endObject();
}

void from_json(const Json& json, Clip& value) {
    expectObject(json);
    readRequired(json, "id", value.id);
    readRequired(json, "name", value.name);
    readRequired(json, "keys", value.keys);
}

void writeJson(JsonWriter& writer, const Clip& value) {
    writer.beginObject();
    writer.field("id", value.id);
    writer.field("name", value.name);
    // The order of the keys carries meaning: the seconds of each key time the move to the one
    // after it.
    writer.field("keys", value.keys);
    writer.endObject();
}

} // namespace tavrelo
