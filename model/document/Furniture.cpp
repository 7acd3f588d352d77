/*
 * Reads and writes one placed item as a JSON object, using the same key names in both directions.
 * The group is the one optional key, since an item need not belong to a group.
 */
#include "document/Furniture.hpp"

#include "document/DocumentJson.hpp"

namespace tavrelo {

void from_json(const Json& json, Furniture& value) {
    expectObject(json);
    readRequired(json, "id", value.id);
    readRequired(json, "item", value.item);
    readRequired(json, "position", value.position);
    readRequired(json, "rotation", value.rotation);
    readRequired(json, "width", value.width);
    readRequired(json, "depth", value.depth);
    readRequired(json, "height", value.height);
    readRequired(json, "elevation", value.elevation);
    readOptional(json, "group", value.group);
}

// Keep each key identical to the one in from_json: renaming it on one side only would stop written
// documents from being read back.
void writeJson(JsonWriter& writer, const Furniture& value) {
    writer.beginObject();
    writer.field("id", value.id);
    writer.field("item", value.item);
    writer.field("position", value.position);
    writer.field("rotation", value.rotation);
    writer.field("width", value.width);
    writer.field("depth", value.depth);
    writer.field("height", value.height);
    writer.field("elevation", value.elevation);
    writer.optionalField("group", value.group);
    writer.endObject();
}

} // namespace tavrelo
