#pragma once
// The two outside services of the situation map, each behind an interface of ours: the geocoder (a postal
// address to its coordinate) and the map tiles (Web-Mercator tiles by zoom, column and row). The program's
// clients talk to the providers the settings name, over https, 15 s per request, at most 8 MiB per answer.

#include <chrono>
#include <functional>
#include <optional>

#include <QImage>
#include <QString>
#include <QUrl>

#include "export/GeocoderAnswer.hpp"

class QNetworkAccessManager;
class QObject;

namespace tavrelo {

class Settings;

class Geocoder {
public:
    using Done = std::function<void(std::optional<GeoCoordinate>)>;
    virtual ~Geocoder() = default;
    // The address's first match, or none (no answer, no match, a malformed answer); answers once, later, on
    // the calling thread, unless the context is destroyed first.
    virtual void locate(const QString& address, QObject* context, Done done) = 0;
};

class MapTiles {
public:
    using Done = std::function<void(std::optional<QImage>)>;
    static constexpr int tileSize = 256;

    virtual ~MapTiles() = default;
    // The tile as a tileSize × tileSize picture, or none; answers once, later, on the calling thread.
    virtual void tile(int zoom, int column, int row, QObject* context, Done done) = 0;
    // The finest zoom the provider serves.
    virtual int maximumZoom() const = 0;
    // How the provider is named under the map ("IGN – Plan IGN").
    virtual QString attribution() const = 0;
};

// Where the two services are, from the settings "GeocoderURL" (https), "MapTilesURL" (a template with {z},
// {x} for the column and {y} for the row, making https addresses) and "MapAttribution" (else the tile
// server's host). No provider is built in: a service the settings do not name, or name with an address that
// is not https, is absent, and the plot's address goes nowhere.
struct MapProviders {
    std::optional<QUrl> geocoder;
    std::optional<QString> tilesTemplate;
    QString attribution;
    int maximumZoom = 19;

    // Both services are named: a situation map can be made.
    bool isConfigured() const { return geocoder && tilesTemplate; }

    static MapProviders fromSettings(const Settings& settings);
};

// How long one request of either client may take.
inline constexpr std::chrono::milliseconds mapTimeout{15000};
// The most an answer of either server may weigh.
inline constexpr qint64 mapMaximumAnswer = 8 * 1024 * 1024;

// The User-Agent both clients send.
QByteArray mapUserAgent();

// The address geocoder: GET <address>?q=<address>&limit=1, read by readGeocoderAnswer.
class AddressGeocoder final : public Geocoder {
public:
    AddressGeocoder(QNetworkAccessManager& network, QUrl address, std::chrono::milliseconds timeout = mapTimeout);
    void locate(const QString& address, QObject* context, Done done) override;

private:
    QNetworkAccessManager& network_;
    QUrl address_;
    std::chrono::milliseconds timeout_;
};

// Tiles from a URL template; an answer counts only as a PNG or JPEG picture of tileSize × tileSize.
class TemplateMapTiles final : public MapTiles {
public:
    TemplateMapTiles(QNetworkAccessManager& network, QString urlTemplate, QString attribution, int maximumZoom,
                     std::chrono::milliseconds timeout = mapTimeout);
    void tile(int zoom, int column, int row, QObject* context, Done done) override;
    int maximumZoom() const override { return maximumZoom_; }
    QString attribution() const override { return attribution_; }

    // The address of one tile; none when the template does not make an https address.
    std::optional<QUrl> tileAddress(int zoom, int column, int row) const;
    static std::optional<QUrl> addressOf(QString urlTemplate, int zoom, int column, int row);

private:
    QNetworkAccessManager& network_;
    QString template_;
    QString attribution_;
    int maximumZoom_;
    std::chrono::milliseconds timeout_;
};

// A tile answer's picture: PNG or JPEG bytes of the expected size, else none.
std::optional<QImage> readTileAnswer(const QByteArray& body);

} // namespace tavrelo
