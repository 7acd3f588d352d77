/*
 * Walks a geocoder's JSON from the outer object down to the first feature's point, checks the kind
 * of value at each level before it descends, and gives no coordinate at the first one that does
 * not fit.
 */
#include "export/GeocoderAnswer.hpp"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace tavrelo {

std::optional<GeoCoordinate> readGeocoderAnswer(const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonValue features = document.object().value(QLatin1String("features"));
    if (!features.isArray() || features.toArray().isEmpty()) return std::nullopt;
    const QJsonValue first = features.toArray().first();
    if (!first.isObject()) return std::nullopt;
    const QJsonValue geometry = first.toObject().value(QLatin1String("geometry"));
    if (!geometry.isObject()) return std::nullopt;
    const QJsonObject point = geometry.toObject();
    if (point.value(QLatin1String("type")).toString() != QLatin1String("Point")) return std::nullopt;
    const QJsonValue coordinates = point.value(QLatin1String("coordinates"));
    if (!coordinates.isArray()) return std::nullopt;
    const QJsonArray pair = coordinates.toArray();
    // A third number, such as a height, is allowed and ignored; a number sent as a string is
    // refused.
    if (pair.size() < 2 || !pair.at(0).isDouble() || !pair.at(1).isDouble()) return std::nullopt;
    // The two swap places here: [2.35, 48.85] becomes latitude 48.85 and longitude 2.35.
    const GeoCoordinate coordinate{pair.at(1).toDouble(), pair.at(0).toDouble()};
    if (!std::isfinite(coordinate.latitude) || !std::isfinite(coordinate.longitude)) return std::nullopt;
    // The latitude stops where the square Web Mercator map ends, so a place at 86 degrees north
    // counts as no match.
    if (std::abs(coordinate.latitude) > 85.05112878 || std::abs(coordinate.longitude) > 180) return std::nullopt;
    return coordinate;
}

} // namespace tavrelo
