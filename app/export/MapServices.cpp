/*
 * Turns settings into the addresses of the two map services and wraps each service in a client
 * that sends one GET per call. Both clients build their request through mapRequest and hand it to
 * sendSecureRequest with the same size limit and their own timeout. The reply handlers pass a
 * status 200 body to a parser and report everything else as none, so a caller cannot tell a server
 * error from unusable data. The clients hold the network manager by reference, so it must outlive
 * them.
 */
#include "export/MapServices.hpp"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkRequest>
#include <chrono>

#include "SecureRequest.hpp"
#include "store/Settings.hpp"

namespace tavrelo {

namespace {

QNetworkRequest mapRequest(const QUrl& url) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, mapUserAgent());
    return request;
}

// Looks only at the leading bytes, PNG's eight-byte signature or the three that open a JPEG, so
// that readTileAnswer turns other formats away before an image reader is made.
bool startsAsPicture(const QByteArray& body) {
    static const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    return body.startsWith(png) || body.startsWith(QByteArray("\xff\xd8\xff", 3));
}

} // namespace

QByteArray mapUserAgent() { return QByteArrayLiteral("Tavrelo3D/1.0 (situation map)"); }

MapProviders MapProviders::fromSettings(const Settings& settings) {
    MapProviders providers;
    providers.geocoder = settings.secureAddress(QStringLiteral("GeocoderURL"));
    const std::optional<QString> tiles = settings.nonEmptyText(QStringLiteral("MapTilesURL"));
    // A template is kept only when its tiles' addresses are https.
    if (tiles && TemplateMapTiles::addressOf(*tiles, 0, 0, 0)) providers.tilesTemplate = tiles;
    // The attribution names the provider actually used: the tile server's name when the settings give none.
    const QString fallback = providers.tilesTemplate ? QUrl(*providers.tilesTemplate).host() : QString();
    // The fallback comes from the kept template, so with neither a template nor a setting the
    // attribution is empty.
    providers.attribution = settings.nonEmptyText(QStringLiteral("MapAttribution")).value_or(fallback);
    return providers;
}

AddressGeocoder::AddressGeocoder(QNetworkAccessManager& network, QUrl address, std::chrono::milliseconds timeout)
    : network_(network), address_(std::move(address)), timeout_(timeout) {}

void AddressGeocoder::locate(const QString& address, QObject* context, Done done) {
    QUrl url = address_;
    // Every character of the address but the unreserved ones percent-encoded, so that none of it can end the
    // value or add a parameter.
    url.setQuery(QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(address)) +
                     QStringLiteral("&limit=1"),
                 QUrl::StrictMode);
    sendSecureRequest(network_, mapRequest(url), "GET", {}, RequestLimits{timeout_, mapMaximumAnswer}, context,
                      [done = std::move(done)](const ServerReply& reply) {
                          // Another success status, such as 204, counts as no match too; only a
                          // 200 body is parsed.
                          if (!reply.answered() || reply.status != 200) return done(std::nullopt);
                          done(readGeocoderAnswer(reply.body));
                      });
}

TemplateMapTiles::TemplateMapTiles(QNetworkAccessManager& network, QString urlTemplate, QString attribution,
                                   int maximumZoom, std::chrono::milliseconds timeout)
    : network_(network), template_(std::move(urlTemplate)), attribution_(std::move(attribution)),
      maximumZoom_(maximumZoom), timeout_(timeout) {}

// Takes the template by value because replace edits it in place. Zoom 14, column 8300 and row 5636
// turn {z}/{x}/{y} into 14/8300/5636; a placeholder that occurs twice is filled twice, and one
// that is absent is no error here.
std::optional<QUrl> TemplateMapTiles::addressOf(QString urlTemplate, int zoom, int column, int row) {
    urlTemplate.replace(QLatin1String("{z}"), QString::number(zoom));
    urlTemplate.replace(QLatin1String("{x}"), QString::number(column));
    urlTemplate.replace(QLatin1String("{y}"), QString::number(row));
    return Settings::parseSecureAddress(urlTemplate);
}

std::optional<QUrl> TemplateMapTiles::tileAddress(int zoom, int column, int row) const {
    return addressOf(template_, zoom, column, row);
}

void TemplateMapTiles::tile(int zoom, int column, int row, QObject* context, Done done) {
    const std::optional<QUrl> url = tileAddress(zoom, column, row);
    // Without an address the request is refused without being sent, and answers later like any other.
    sendSecureRequest(network_, mapRequest(url.value_or(QUrl())), "GET", {}, RequestLimits{timeout_, mapMaximumAnswer},
                      context,
                      [done = std::move(done)](const ServerReply& reply) {
                          if (!reply.answered() || reply.status != 200) return done(std::nullopt);
                          done(readTileAnswer(reply.body));
                      });
}

std::optional<QImage> readTileAnswer(const QByteArray& body) {
    if (!startsAsPicture(body)) return std::nullopt;
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (reader.format() != "png" && reader.format() != "jpeg") return std::nullopt;
    // The size is asked for before the pixels are decoded, so a small file that declares a huge
    // picture is dropped early; a reader that cannot tell the size gives an invalid one, which
    // fails here too.
    if (reader.size() != QSize(MapTiles::tileSize, MapTiles::tileSize)) return std::nullopt;
    QImage image = reader.read();
    // A truncated file can pass the checks above and still fail to decode.
    if (image.isNull() || image.size() != QSize(MapTiles::tileSize, MapTiles::tileSize)) return std::nullopt;
    return image;
}

} // namespace tavrelo
