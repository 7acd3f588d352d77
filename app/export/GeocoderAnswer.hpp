#pragma once
// Reading the address geocoder's answer: a GeoJSON collection of places, best first, each a point
// [longitude, latitude] in WGS84.

#include <optional>

class QByteArray;

namespace tavrelo {

struct GeoCoordinate {
    double latitude = 0;  // degrees, north positive
    double longitude = 0; // degrees, east positive
    friend bool operator==(const GeoCoordinate&, const GeoCoordinate&) = default;
};

// The first place's coordinate; none for a body that is no such collection, an empty one, or a first place
// without a finite point on the globe.
std::optional<GeoCoordinate> readGeocoderAnswer(const QByteArray& body);

} // namespace tavrelo
