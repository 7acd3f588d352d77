/*
 * Turns an address into a printed map in two asynchronous stages: the geocoder's coordinate fixes
 * a plan, then one request per planned tile fills a shared Gathering, and the reply that completes
 * the set composes the picture. planSnapshot and composeSnapshot walk rows and columns in the same
 * order and leave out the same rows. A picture's index in the tile list is its only link to its
 * place, so the two loops must change together. Lengths pass through three units: ground metres,
 * world pixels at the chosen zoom, and points of the frame.
 */
#include "export/MapSnapshot.hpp"

#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "export/MapServices.hpp"

namespace tavrelo::Export {

namespace {

constexpr double earthRadius = 6378137; // the sphere of Web Mercator, metres
constexpr double maximumLatitude = 85.05112878;

double worldSize(int zoom) { return MapTiles::tileSize * std::ldexp(1.0, zoom); }

// The remainder keeps the column's sign, hence the second step: with 8 columns, -1 stays -1 and
// then becomes 7, while 8 gives 0. A frame across the 180th meridian thus takes tiles from the
// other side of the world.
int wrapped(int column, int count) { return ((column % count) + count) % count; }

} // namespace

Vec2 worldPixel(GeoCoordinate coordinate, int zoom) {
    const double size = worldSize(zoom);
    // Towards the poles the formula for y grows without bound; the clamp ends it at the edge of
    // the square map. Latitude 0 gives log(1) = 0 and so y at half the world's size.
    const double latitude = std::clamp(coordinate.latitude, -maximumLatitude, maximumLatitude) * std::numbers::pi / 180;
    const double x = (coordinate.longitude + 180) / 360 * size;
    const double y = (1 - std::log(std::tan(latitude) + 1 / std::cos(latitude)) / std::numbers::pi) / 2 * size;
    return {x, y};
}

double metresPerPixel(double latitude, int zoom) {
    return 2 * std::numbers::pi * earthRadius * std::cos(latitude * std::numbers::pi / 180) / worldSize(zoom);
}

int snapshotZoom(double latitude, int maximumZoom) {
    // 1358.19 m over 1540 pixels allows about 0.882 m per pixel. At latitude 48.85 zoom 16 gives
    // 1.572 and zoom 17 gives 0.786, so 17 is chosen.
    const double wanted = mapEastWestMetres / (mapFrameWidth * mapPixelsPerPoint);
    for (int zoom = 0; zoom < maximumZoom; ++zoom) {
        if (metresPerPixel(latitude, zoom) <= wanted) return zoom;
    }
    // The loop leaves maximumZoom untested, since it is the answer whether or not it is fine
    // enough; if it is not, composeSnapshot enlarges the tiles' pixels. A negative maximum gives
    // 0.
    return std::max(0, maximumZoom);
}

SnapshotPlan planSnapshot(GeoCoordinate centre, int maximumZoom) {
    SnapshotPlan plan;
    plan.zoom = snapshotZoom(centre.latitude, maximumZoom);
    const double perPixel = metresPerPixel(centre.latitude, plan.zoom);
    const Vec2 middle = worldPixel(centre, plan.zoom);
    plan.width = mapEastWestMetres / perPixel;
    plan.height = mapNorthSouthMetres / perPixel;
    plan.left = middle.x - plan.width / 2;
    plan.top = middle.y - plan.height / 2;
    const int size = MapTiles::tileSize;
    // The floor matters when the frame starts left of the world's edge: -100 / 256 must give
    // column -1, where the cast alone would give 0.
    plan.firstColumn = int(std::floor(plan.left / size));
    plan.firstRow = int(std::floor(plan.top / size));
    // The tile under the right edge counts too, so a span of 1728 pixels covers 7 or 8 columns,
    // depending on where it starts.
    plan.columns = int(std::floor((plan.left + plan.width) / size)) - plan.firstColumn + 1;
    plan.rows = int(std::floor((plan.top + plan.height) / size)) - plan.firstRow + 1;
    const int count = 1 << plan.zoom;
    for (int row = plan.firstRow; row < plan.firstRow + plan.rows; ++row) {
        if (row < 0 || row >= count) continue;
        for (int column = plan.firstColumn; column < plan.firstColumn + plan.columns; ++column) {
            plan.tiles.push_back({plan.zoom, wrapped(column, count), row});
        }
    }
    return plan;
}

QImage composeSnapshot(const SnapshotPlan& plan, const std::vector<QImage>& tiles) {
    const int size = MapTiles::tileSize;
    QImage stitched(plan.columns * size, plan.rows * size, QImage::Format_RGB32);
    stitched.fill(Qt::white);
    {
        QPainter painter(&stitched);
        std::size_t next = 0;
        const int count = 1 << plan.zoom;
        for (int row = plan.firstRow; row < plan.firstRow + plan.rows; ++row) {
            if (row < 0 || row >= count) continue;
            for (int column = 0; column < plan.columns; ++column) {
                if (next < tiles.size()) painter.drawImage(column * size, (row - plan.firstRow) * size, tiles[next]);
                // Advances even when no picture was drawn, so that a short list leaves white tiles
                // at the end and shifts nothing.
                ++next;
            }
        }
    }
    QImage frame(int(mapFrameWidth * mapPixelsPerPoint), int(mapFrameHeight * mapPixelsPerPoint), QImage::Format_RGB32);
    frame.fill(Qt::white);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Fractions of a pixel are kept: a left of 8533.5 with first column 33 starts 85.5 pixels into
    // the stitched picture.
    const QRectF source(plan.left - plan.firstColumn * size, plan.top - plan.firstRow * size, plan.width, plan.height);
    painter.drawImage(QRectF(0, 0, frame.width(), frame.height()), stitched, source);
    return frame;
}

namespace {

// One snapshot being gathered: the tiles arrive in any order and the last one composes the map.
struct Gathering {
    SnapshotPlan plan;
    GeoCoordinate centre;
    QString attribution;
    std::vector<QImage> tiles;
    std::size_t arrived = 0;
    bool failed = false;
    std::function<void(std::optional<MapSnapshot>)> done;

    void finish(std::optional<MapSnapshot> snapshot) {
        if (!done) return;
        // The member is emptied before the call, so a second finish, even from within the
        // callback, does nothing.
        auto callback = std::move(done);
        done = nullptr;
        callback(std::move(snapshot));
    }
};

Vec2 markerPoint(const SnapshotPlan& plan, GeoCoordinate coordinate) {
    const Vec2 pixel = worldPixel(coordinate, plan.zoom);
    // The plan's centre lies half a width and half a height from its corner, so it comes out at
    // (385, 220).
    return {(pixel.x - plan.left) / plan.width * mapFrameWidth, (pixel.y - plan.top) / plan.height * mapFrameHeight};
}

} // namespace

void takeMapSnapshot(const QString& address, Geocoder& geocoder, MapTiles& tiles, QObject* context,
                     std::function<void(std::optional<MapSnapshot>)> done) {
    if (address.trimmed().isEmpty()) {
        // Nothing to look for; answer later all the same, as every other failure does.
        geocoder.locate(address, context, [done = std::move(done)](std::optional<GeoCoordinate>) { done(std::nullopt); });
        return;
    }
    QPointer<QObject> guard(context);
    // The tile provider is captured by reference and must still exist when the geocoder answers;
    // the context is watched through the guard, which turns null when it is destroyed.
    geocoder.locate(address, context, [&tiles, guard, done = std::move(done)](std::optional<GeoCoordinate> found) mutable {
        if (!found || !guard) return done(std::nullopt);
        auto gathering = std::make_shared<Gathering>();
        gathering->plan = planSnapshot(*found, tiles.maximumZoom());
        gathering->centre = *found;
        gathering->attribution = tiles.attribution();
        // All slots exist before the first request goes out, so each reply can store at its own
        // index and be counted against the full number.
        gathering->tiles.resize(gathering->plan.tiles.size());
        gathering->done = std::move(done);
        if (gathering->plan.tiles.empty()) return gathering->finish(std::nullopt);
        for (std::size_t i = 0; i < gathering->plan.tiles.size(); ++i) {
            const TileKey key = gathering->plan.tiles[i];
            // Each callback shares ownership of the gathering, which lives until the last of them
            // is gone. Replies that come after a failure are dropped.
            tiles.tile(key.zoom, key.column, key.row, guard, [gathering, i](std::optional<QImage> image) {
                if (gathering->failed) return;
                if (!image) {
                    gathering->failed = true;
                    return gathering->finish(std::nullopt);
                }
                gathering->tiles[i] = std::move(*image);
                if (++gathering->arrived < gathering->tiles.size()) return;
                MapSnapshot snapshot;
                snapshot.image = composeSnapshot(gathering->plan, gathering->tiles);
                snapshot.marker = markerPoint(gathering->plan, gathering->centre);
                snapshot.coordinate = gathering->centre;
                snapshot.attribution = gathering->attribution;
                gathering->finish(std::move(snapshot));
            });
        }
    });
}

} // namespace tavrelo::Export
