/*
 * Builds openings, resizes them and converts them to and from JSON. Defaults apply only when an
 * opening is created through init, and bounds only when it is resized through setSize. Loading
 * does neither: it takes the stored numbers.
 */
#include "document/Opening.hpp"

#include <algorithm>
#include <cmath>

#include "document/DocumentJson.hpp"

namespace tavrelo {

Opening Opening::init(Uuid id, Uuid wallID, OpeningKind kind, double offset, std::optional<double> width,
                      std::optional<double> height, std::optional<double> sill, bool flipped, bool reversed) {
    // Looked up once, then used for each size the caller left out. The braces below follow the
    // member order of the struct, so kind comes after the sizes although it is the third
    // parameter.
    const OpeningSize defaults = defaultSize(kind);
    return {id,
            wallID,
            offset,
            width.value_or(defaults.width),
            height.value_or(defaults.height),
            sill.value_or(defaults.sill),
            kind,
            flipped,
            reversed};
}

// Each size is handled on its own. For a window of 1.2 by 1.25 with sill 0.9, passing 7, nothing
// and -0.3 gives 6, 1.25 and 0.
void Opening::setSize(std::optional<double> newWidth, std::optional<double> newHeight, std::optional<double> newSill) {
    // Infinities clamp to the bounds like any other size; NaN has no place in the range and would poison the
    // document, so it is ignored like an absent size.
    if (newWidth && !std::isnan(*newWidth)) width = std::clamp(*newWidth, 0.4, 6.0);
    // The NaN test must come first, because std::clamp needs values that can be ordered.
    if (newHeight && !std::isnan(*newHeight)) height = std::clamp(*newHeight, 0.3, 3.0);
    if (newSill && !std::isnan(*newSill)) sill = std::clamp(*newSill, 0.0, 2.5);
}

// All nine keys are required, so a stored opening must spell out its sizes even where they equal
// the kind's defaults.
void from_json(const Json& json, Opening& value) {
    expectObject(json);
    readRequired(json, "id", value.id);
    readRequired(json, "wallID", value.wallID);
    readRequired(json, "offset", value.offset);
    readRequired(json, "width", value.width);
    readRequired(json, "height", value.height);
    readRequired(json, "sill", value.sill);
    readRequired(json, "kind", value.kind);
    readRequired(json, "flipped", value.flipped);
    readRequired(json, "reversed", value.reversed);
}

void writeJson(JsonWriter& writer, const Opening& value) {
    writer.beginObject();
    writer.field("id", value.id);
    writer.field("wallID", value.wallID);
    writer.field("offset", value.offset);
    writer.field("width", value.width);
    writer.field("height", value.height);
    writer.field("sill", value.sill);
    writer.field("kind", value.kind);
    writer.field("flipped", value.flipped);
    writer.field("reversed", value.reversed);
    writer.endObject();
}

} // namespace tavrelo
