/*
 * The JSON form of a Vec3: an object with x, y and z, all three required on reading and written in
 * that order.
 */
#include "core/Vec3.hpp"

#include "core/VecJson.hpp"

namespace tavrelo {

void from_json(const Json& json, Vec3& value) {
    expectObject(json);
    readRequired(json, "x", value.x);
    readRequired(json, "y", value.y);
    readRequired(json, "z", value.z);
}

void writeJson(JsonWriter& writer, const Vec3& value) {
    writer.beginObject();
    writer.field("x", value.x);
    writer.field("y", value.y);
    writer.field("z", value.z);
    writer.endObject();
}

} // namespace tavrelo
