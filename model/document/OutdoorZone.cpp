/*
 * Builds rectangular ground zones, measures polygons and converts zones to and from JSON. Area and
 * centroid are computed from the polygon on each call, so there is no cached value to refresh
 * after an edit.
 */
#include "document/OutdoorZone.hpp"

#include "core/Ring.hpp"
#include "document/DocumentJson.hpp"

#include <algorithm>
#include <cmath>

namespace tavrelo {

// The corners may come in either order: (5, 1) and (2, 4) give (2, 1), (5, 1), (5, 4), (2, 4).
OutdoorZone OutdoorZone::initRectangle(OutdoorKind kind, Vec2 a, Vec2 b) {
    const double minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    const double minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    return {Uuid::random(), kind, {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}}};
}

// The sign of the ring's area depends on its direction, so it is dropped.
double OutdoorZone::area() const { return std::fabs(ringSignedArea(polygon)); }

Vec2 OutdoorZone::centroid() const { return vertexMean(polygon); }

Vec2 vertexMean(const std::vector<Vec2>& points) {
    // Without this, an empty list would divide 0 by 0 and give NaN.
    if (points.empty()) return {0, 0};
    Vec2 sum{0, 0};
    for (const Vec2& point : points) sum = sum + point;
    const auto count = static_cast<double>(points.size());
    return {sum.x / count, sum.y / count};
}

void from_json(const Json& json, OutdoorZone& value) {
    expectObject(json);
    readRequired(json, "id", value.id);
    readRequired(json, "kind", value.kind);
    readRequired(json, "polygon", value.polygon);
}

void writeJson(JsonWriter& writer, const OutdoorZone& value) {
    writer.beginObject();
    writer.field("id", value.id);
    writer.field("kind", value.kind);
    writer.field("polygon", value.polygon);
    writer.endObject();
}

} // namespace tavrelo
