/*
 * The JSON form of a Vec2: an object with x and y, both required on reading and written in that
 * order.
 */
#include "core/Vec2.hpp"

#include "core/VecJson.hpp"

namespace tavrelo {

void from_json(const Json& json, Vec2& value) {
    expectObject(json);
    readRequired(json, "x", value.x);
    readRequired(json, "y", value.y);
}

void writeJson(JsonWriter& writer, const Vec2& value) {
    writer.beginObject();
    writer.field("x", value.x);
    writer.field("y", value.y);
    writer.endObject();
}

} // namespace tavrelo
