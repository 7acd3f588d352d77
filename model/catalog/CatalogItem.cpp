/*
 * Creates catalogue items, turns them into placed furniture and converts items and their boxes to
 * and from JSON. Each type has a reader and a writer that must name the same keys, or a saved item
 * would not read back equal. Nested values such as parts and mesh go through the converters of
 * their own types. Required keys are strict, while the three optional ones may be missing.
 */
#include "catalog/CatalogItem.hpp"

#include "catalog/CatalogJson.hpp"

namespace tavrelo {

std::vector<CatalogPart> CatalogPart::legs(std::int64_t color, double h, double s) {
    return {{0, 0, 0, s, s, h, color},
            {1 - s, 0, 0, s, s, h, color},
            {0, 1 - s, 0, s, s, h, color},
            {1 - s, 1 - s, 0, s, s, h, color}};
}

CatalogItem CatalogItem::initWithNames(std::string id, std::string french, std::string english,
                                       std::string category, double width, double depth, double height,
                                       double elevation, std::vector<CatalogPart> parts) {
    // The values follow the declaration order of CatalogItem, so a field inserted there shifts
    // them. The three empty ones at the end are mesh, like and paint.
    return {std::move(id),
            {{"fr", std::move(french)}, {"en", std::move(english)}},
            std::move(category),
            width,
            depth,
            height,
            elevation,
            std::move(parts),
            std::nullopt,
            std::nullopt,
            std::nullopt};
}

std::string CatalogItem::displayName(std::string_view language) const {
    return Localization::localizedName(names, language).value_or(id);
}

// The 0 is the rotation. A fresh random id is drawn on each call, so placing one item twice gives
// two distinct pieces.
Furniture initFromItem(const CatalogItem& item, Vec2 position) {
    return Furniture::init(Uuid::random(), item.id, position, 0, item.width, item.depth, item.height,
                           item.elevation);
}

void from_json(const Json& json, CatalogPart& value) {
    expectObject(json);
    readRequired(json, "x", value.x);
    readRequired(json, "y", value.y);
    readRequired(json, "z", value.z);
    readRequired(json, "w", value.w);
    readRequired(json, "d", value.d);
    readRequired(json, "h", value.h);
    readRequired(json, "color", value.color);
}

void writeJson(JsonWriter& writer, const CatalogPart& value) {
    writer.beginObject();
    writer.field("x", value.x);
    writer.field("y", value.y);
    writer.field("z", value.z);
    writer.field("w", value.w);
    writer.field("d", value.d);
    writer.field("h", value.h);
    writer.field("color", value.color);
    writer.endObject();
}

// Fields are filled in place, so a DecodeError part-way leaves the value half read. For the last
// three keys null counts as absent.
void from_json(const Json& json, CatalogItem& value) {
    expectObject(json);
    readRequired(json, "id", value.id);
    readRequired(json, "names", value.names);
    readRequired(json, "category", value.category);
    readRequired(json, "width", value.width);
    readRequired(json, "depth", value.depth);
    readRequired(json, "height", value.height);
    readRequired(json, "elevation", value.elevation);
    readRequired(json, "parts", value.parts);
    readOptional(json, "mesh", value.mesh);
    readOptional(json, "like", value.like);
    readOptional(json, "paint", value.paint);
}

// The order of calls is the order of keys in the output. An empty optional leaves its key out
// instead of writing null.
void writeJson(JsonWriter& writer, const CatalogItem& value) {
    writer.beginObject();
    writer.field("id", value.id);
    writer.field("names", value.names);
    writer.field("category", value.category);
    writer.field("width", value.width);
    writer.field("depth", value.depth);
    writer.field("height", value.height);
    writer.field("elevation", value.elevation);
    writer.field("parts", value.parts);
    writer.optionalField("mesh", value.mesh);
    writer.optionalField("like", value.like);
    writer.optionalField("paint", value.paint);
    writer.endObject();
}

} // namespace tavrelo
