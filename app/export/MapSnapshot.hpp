#pragma once
// The map of a plot's surroundings as the situation plan prints it: 770 × 440 points at 1:5000 around the
// address's coordinate (1358.19 m from east to west at its latitude), from Web-Mercator tiles at the coarsest
// zoom that gives at least 2 pixels per point, stitched and resampled to exactly that span.

#include <functional>
#include <optional>
#include <vector>

#include <QImage>
#include <QString>

#include "core/Vec2.hpp"
#include "export/GeocoderAnswer.hpp"

class QObject;

namespace tavrelo {

class Geocoder;
class MapTiles;

namespace Export {

inline constexpr double mapFrameWidth = 770;  // points
inline constexpr double mapFrameHeight = 440; // points
inline constexpr double mapPixelsPerPoint = 2;
inline constexpr double mapEastWestMetres = 1358.1944444444443;
inline constexpr double mapNorthSouthMetres = 776.111111111111;

struct TileKey {
    int zoom = 0;
    int column = 0; // wrapped into the world
    int row = 0;
    friend bool operator==(const TileKey&, const TileKey&) = default;
};

// Which tiles a snapshot needs and where its frame lies, in world pixels of its zoom.
struct SnapshotPlan {
    int zoom = 0;
    double left = 0;   // world pixels of the frame's top-left corner
    double top = 0;
    double width = 0;  // world pixels the frame spans
    double height = 0;
    int firstColumn = 0; // unwrapped: the stitched picture starts there
    int firstRow = 0;
    int columns = 0;
    int rows = 0;
    std::vector<TileKey> tiles; // in rows, then columns; rows outside the world are left out
};

// World pixel coordinates of a coordinate at a zoom (256-pixel tiles).
Vec2 worldPixel(GeoCoordinate coordinate, int zoom);
// Ground metres one world pixel spans at the latitude and zoom.
double metresPerPixel(double latitude, int zoom);
// The coarsest zoom, up to maximumZoom, at which the frame's east-west span holds at least 2 pixels a point.
int snapshotZoom(double latitude, int maximumZoom);
SnapshotPlan planSnapshot(GeoCoordinate centre, int maximumZoom);

// The frame at 2 pixels a point, from the tiles in the plan's order (white where a row lies outside the world).
QImage composeSnapshot(const SnapshotPlan& plan, const std::vector<QImage>& tiles);

struct MapSnapshot {
    QImage image;          // mapFrameWidth × mapFrameHeight points at mapPixelsPerPoint
    Vec2 marker;           // the coordinate's point in the frame, in points from its top-left corner
    GeoCoordinate coordinate;
    QString attribution;
};

// Geocodes the address, fetches every tile and composes the map; none when anything fails. Answers once, on
// the calling thread, unless the context is destroyed first.
void takeMapSnapshot(const QString& address, Geocoder& geocoder, MapTiles& tiles, QObject* context,
                     std::function<void(std::optional<MapSnapshot>)> done);

} // namespace Export
} // namespace tavrelo
