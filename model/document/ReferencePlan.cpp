/*
 * Converts a reference plan from and to JSON under the same five keys; a key renamed in one
 * function must be renamed in the other, or a plan that was written can no longer be read.
 */
#include "document/ReferencePlan.hpp"

#include "document/DocumentJson.hpp"

namespace tavrelo {

void from_json(const Json& json, ReferencePlan& value) {
    expectObject(json);
    readRequired(json, "imageID", value.imageID);
    readRequired(json, "origin", value.origin);
    readRequired(json, "width", value.width);
    readRequired(json, "aspect", value.aspect);
    readRequired(json, "opacity", value.opacity);
}

void writeJson(JsonWriter& writer, const ReferencePlan& value) {
    writer.beginObject();
    writer.field("imageID", value.imageID);
    writer.field("origin", value.origin);
    writer.field("width", value.width);
    writer.field("aspect", value.aspect);
    writer.field("opacity", value.opacity);
    writer.endObject();
}

} // namespace tavrelo
