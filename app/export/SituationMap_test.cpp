#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <string>

#include "EventLoop.hpp"
#include "TlsStandIn.hpp"
#include "export/MapServices.hpp"
#include "export/MapSnapshot.hpp"
#include "export/SituationMap.hpp"
#include "store/Settings.hpp"
#include "testing/PdfProbe.hpp"

namespace tavrelo {
namespace {

using namespace std::chrono_literals;

// GeoJSON puts the longitude first, so [2.3522, 48.87] must be read as latitude 48.87. The second
// place is there to be ignored.
const char* const parisAnswer =
    R"({"type":"FeatureCollection","features":[{"type":"Feature","geometry":{"type":"Point",)"
    R"("coordinates":[2.3522,48.87]},"properties":{"label":"8 Rue de Paris"}},)"
    R"({"type":"Feature","geometry":{"type":"Point","coordinates":[5.0,45.0]}}]})";

// Encodes in memory, so the same picture can be offered as PNG, JPEG or BMP without touching the
// disk.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A tile showing where it lies: a light colour of its column and row, and its zoom, column and row written on it.
QByteArray drawnTile(int zoom, int column, int row) {
    QImage tile(256, 256, QImage::Format_RGB32);
    // The remainders keep red and blue between 200 and 249. With green at 220 no tile's fill can
    // pass for the marker's red when the page's pixels are searched.
    tile.fill(QColor(200 + column % 50, 220, 200 + row % 50));
    QPainter painter(&tile);
    painter.drawRect(0, 0, 255, 255);
    painter.drawText(QRect(0, 0, 256, 256), Qt::AlignCenter, QString("%1/%2/%3").arg(zoom).arg(column).arg(row));
    painter.end();
    return encoded(tile, "PNG");
}

TEST(GeocoderAnswer, readsTheFirstPlacesPointAndRefusesAnythingElse) {
    EXPECT_EQ(readGeocoderAnswer(parisAnswer), (GeoCoordinate{48.87, 2.3522}));
    // Besides broken JSON and wrong shapes, the list holds coordinates of the right form but out
    // of range: a longitude of 200, and a latitude of 89, which lies beyond the edge of a Web
    // Mercator map at about 85.
    for (const char* body : {"", "[]", "{}", R"({"features":[]})", R"({"features":{}})", R"({"features":[1]})",
                             R"({"features":[{"geometry":{"type":"Polygon","coordinates":[1,2]}}]})",
                             R"({"features":[{"geometry":{"type":"Point","coordinates":[1]}}]})",
                             R"({"features":[{"geometry":{"type":"Point","coordinates":["1","2"]}}]})",
                             R"({"features":[{"geometry":{"type":"Point","coordinates":[200,10]}}]})",
                             R"({"features":[{"geometry":{"type":"Point","coordinates":[10,89]}}]})", "{\"features\":["}) {
        EXPECT_FALSE(readGeocoderAnswer(body)) << body;
    }
}

TEST(MapProviders, onlyServicesTheSettingsNameOverHttpsAndNoneBuiltIn) {
    const QTemporaryDir folder;
    const auto providers = [&](const std::map<QString, QString>& values) {
        const QString path = folder.filePath("services.ini");
        // Every call starts from a new file, so a key written by an earlier call cannot remain.
        QFile::remove(path);
        {
            // The inner scope matters: QSettings writes its pending values when it is destroyed,
            // which has to happen before the file is read back below.
            QSettings ini(path, QSettings::IniFormat);
            for (const auto& [key, value] : values) ini.setValue(key, value);
        }
        return MapProviders::fromSettings(Settings::fromFiles({path}));
    };
    const QString tiles = "https://tuiles.example/{z}/{x}/{y}.png";
    const auto none = providers({});
    EXPECT_FALSE(none.geocoder);
    EXPECT_FALSE(none.tilesTemplate);
    EXPECT_FALSE(none.isConfigured());
    EXPECT_EQ(none.attribution, "");
    // An address that is not https is no address: nothing stands in for it.
    const auto plain = providers({{"GeocoderURL", "http://adresse.example/search/"}, {"MapTilesURL", tiles}});
    EXPECT_FALSE(plain.geocoder);
    EXPECT_FALSE(plain.isConfigured());
    const auto plainTiles = providers({{"GeocoderURL", "https://adresse.example/search/"},
                                       {"MapTilesURL", "http://tuiles.example/{z}/{x}/{y}.png"}});
    EXPECT_FALSE(plainTiles.tilesTemplate);
    EXPECT_FALSE(plainTiles.isConfigured());
    const auto named =
        providers({{"GeocoderURL", "https://adresse.example/search/"}, {"MapTilesURL", tiles}});
    EXPECT_EQ(named.geocoder, QUrl("https://adresse.example/search/"));
    EXPECT_EQ(named.tilesTemplate, tiles);
    EXPECT_TRUE(named.isConfigured());
    // Without a "MapAttribution" setting, the host of the tiles' address serves as the
    // attribution.
    EXPECT_EQ(named.attribution, "tuiles.example");
    EXPECT_EQ(
        providers(
            {{"GeocoderURL", "https://a.example/"}, {"MapTilesURL", tiles}, {"MapAttribution", "Tuiles"}})
            .attribution,
        "Tuiles");
}

TEST(TileAnswer, onlyAPngOrJpegOfTheTileSizeCounts) {
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(Qt::green);
    EXPECT_TRUE(readTileAnswer(encoded(tile, "PNG")));
    EXPECT_TRUE(readTileAnswer(encoded(tile, "JPG")));
    // A BMP of the right size would decode well enough; it is refused for its format alone.
    EXPECT_FALSE(readTileAnswer(encoded(tile, "BMP")));
    EXPECT_FALSE(readTileAnswer(encoded(tile.scaled(255, 256), "PNG")));
    // The first 100 bytes still carry the PNG signature, so recognising the format is not enough:
    // the picture must decode.
    EXPECT_FALSE(readTileAnswer(encoded(tile, "PNG").left(100)));
    EXPECT_FALSE(readTileAnswer("not a picture"));
}

TEST(MapSnapshot, takesTheCoarsestZoomWithTwoPixelsAPoint) {
    EXPECT_EQ(Export::snapshotZoom(48.87, 19), 17);
    EXPECT_EQ(Export::snapshotZoom(0, 19), 18); // wider pixels at the equator
    EXPECT_EQ(Export::snapshotZoom(70, 19), 16);
    EXPECT_EQ(Export::snapshotZoom(48.87, 15), 15); // never past what the provider serves
    for (double latitude : {0.0, 30.0, 48.87, 60.0}) {
        const int zoom = Export::snapshotZoom(latitude, 19);
        // The frame is 770 points wide, so two pixels a point make 1540.
        const double pixels = Export::mapEastWestMetres / Export::metresPerPixel(latitude, zoom);
        EXPECT_GE(pixels, 1540) << latitude;
        // One zoom level lower halves the pixels. That it falls short of 1540 proves the chosen
        // zoom is the coarsest that will do.
        EXPECT_LT(Export::mapEastWestMetres / Export::metresPerPixel(latitude, zoom - 1), 1540) << latitude;
    }
}

TEST(MapSnapshot, plansTheTilesAroundTheFrameAndWrapsColumnsAtTheAntimeridian) {
    const Export::SnapshotPlan plan = Export::planSnapshot({48.87, 2.3522}, 19);
    EXPECT_EQ(plan.zoom, 17);
    // Left and top are pixels of the whole map at this zoom, and a tile is 256 wide, so column ×
    // 256 is a tile's left edge. The frame must begin within the first column.
    EXPECT_GE(plan.firstColumn * 256.0, plan.left - 256);
    EXPECT_LE(plan.firstColumn * 256.0, plan.left);
    // The tiles must reach at least to the frame's right edge, and below to its bottom edge, or a
    // strip of the map would stay empty.
    EXPECT_GE((plan.firstColumn + plan.columns) * 256.0, plan.left + plan.width);
    EXPECT_GE((plan.firstRow + plan.rows) * 256.0, plan.top + plan.height);
    EXPECT_EQ(int(plan.tiles.size()), plan.columns * plan.rows);

    // So close to 180° the frame reaches across the antimeridian. Columns run from 0 to 2^zoom −
    // 1, so those beyond the last must start again at 0.
    const Export::SnapshotPlan edge = Export::planSnapshot({10, 179.999}, 19);
    bool wrapped = false;
    for (const Export::TileKey& key : edge.tiles) {
        EXPECT_GE(key.column, 0);
        EXPECT_LT(key.column, 1 << edge.zoom);
        wrapped = wrapped || key.column == 0;
    }
    EXPECT_TRUE(wrapped);
}

class SituationMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handlers read the fixture's fields when a request arrives, not when they are
        // registered, so a test can still change the status, the body or the broken tile after
        // SetUp.
        geocoderServer.routes().Get("/search/", [this](const httplib::Request& request, httplib::Response& response) {
            if (geocoderStatus != 200) {
                response.status = geocoderStatus;
                return;
            }
            response.set_content(geocoderBody, "application/json");
            (void)request;
        });
        tileServer.routes().Get(R"(/tiles/(\d+)/(\d+)/(\d+)\.png)",
                                [this](const httplib::Request& request, httplib::Response& response) {
                                    // Column and row are compared as text with the parts of the
                                    // path. The zoom is not looked at, as an export asks for tiles
                                    // of one zoom only.
                                    if (brokenTile && request.matches[2] == std::to_string(brokenTile->first) &&
                                        request.matches[3] == std::to_string(brokenTile->second)) {
                                        response.status = 500;
                                        return;
                                    }
                                    const QByteArray png = drawnTile(std::stoi(request.matches[1]), std::stoi(request.matches[2]),
                                                                     std::stoi(request.matches[3]));
                                    response.set_content(png.toStdString(), "image/png");
                                });
        geocoderServer.start();
        tileServer.start();
    }

    std::filesystem::path target() const {
        return std::filesystem::path(folder.path().toStdString()) / "PCMI1 - Plan de situation.pdf";
    }

    // Runs the export against the stand-ins; true once it answered.
    bool run(std::chrono::milliseconds timeout = 2000ms) {
        // The geocoder and the tiles are locals that the export keeps using until it answers,
        // which is why run waits for the answer before it returns.
        AddressGeocoder geocoder(network, QUrl(geocoderServer.address().toString() + "search/"), timeout);
        TemplateMapTiles tiles(network, tileServer.address().toString() + "tiles/{z}/{x}/{y}.png", "IGN – Plan IGN",
                               19, timeout);
        bool answered = false;
        Export::situationMapPDFAt(target(), "Maison", "PCMI1", "Plan de situation", address, geocoder, tiles, &context,
                                  [&](Export::MadeFile file) {
                                      answered = true;
                                      made = file;
                                  });
        // The 20 seconds are only an upper bound for the wait; they must stay well above the
        // request timeout, so that a timeout arrives as an answer.
        return testing::runUntil([&] { return answered; }, 20s);
    }

    std::vector<std::string> tilePaths() const {
        std::vector<std::string> paths;
        for (const auto& request : tileServer.received()) paths.push_back(request.path);
        return paths;
    }

    QTemporaryDir folder;
    QNetworkAccessManager network;
    QObject context;
    testing::TlsStandIn geocoderServer;
    testing::TlsStandIn tileServer;
    // The defaults describe a run that succeeds; a test changes only what it wants to go wrong.
    int geocoderStatus = 200;
    std::string geocoderBody = parisAnswer;
    // Column and row of the one tile answered with status 500; empty when every tile is served.
    std::optional<std::pair<int, int>> brokenTile;
    std::string address = "8 rue de Paris, 75008 Paris";
    Export::MadeFile made;
};

TEST_F(SituationMapTest, writesOneLandscapePageWithTheMapTheRingAndTheCaption) {
    ASSERT_TRUE(run());
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, target());

    // The geocoder is asked for the address, once, with the program's name.
    const auto asked = geocoderServer.received();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].queryValue("q"), address);
    EXPECT_EQ(asked[0].queryValue("limit"), "1");
    EXPECT_TRUE(asked[0].header("user-agent").find("Tavrelo3D") != std::string::npos);
    // Every tile at zoom 17.
    const auto paths = tilePaths();
    ASSERT_FALSE(paths.empty());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    for (const std::string& path : paths) EXPECT_EQ(path.rfind("/tiles/17/", 0), 0u) << path;

    testing::keepForLooking(*made);
    EXPECT_EQ(testing::pdfPageCount(*made), 1);
    EXPECT_EQ(testing::pdfPageSize(*made), "842 x 595 pts");
    const QString text = testing::pdfText(*made).simplified();
    EXPECT_TRUE(text.contains("Maison · Plan de situation")) << text.toStdString();
    EXPECT_TRUE(text.contains("PCMI1 · Plan de situation · Échelle approximative 1:5000 · Nord en haut · 8 rue de "
                              "Paris, 75008 Paris · Fond de carte IGN – Plan IGN"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("200 m"));

    // The ring is centred on the map's frame: red pixels around it, symmetric about the frame's centre.
    const QImage page = testing::pdfPageImage(*made, 1, 144);
    ASSERT_FALSE(page.isNull());
    double sumX = 0, sumY = 0;
    int count = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // The marker's colour is about (255, 59, 48), which passes; the pale tiles have a
            // green of 220 and do not.
            if (c.red() > 200 && c.green() < 110 && c.blue() < 110) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    ASSERT_GT(count, 100);
    // The mean of the red pixels is the centre of the ring and its dot. The frame starts at 36 and
    // is 770 wide, so its middle is 36 + 385 = 421.
    EXPECT_NEAR(sumX / count / 2, 36 + 385, 1.5);
    // The frame's top lies under the heading; its centre is 220 below.
    EXPECT_GT(sumY / count / 2, 24 + 14 + 220);
    EXPECT_LT(sumY / count / 2, 24 + 14 + 220 + 30);
}

TEST_F(SituationMapTest, everyFailureGivesNoFile) {
    struct Case {
        const char* what;
        int status;
        std::string body;
        bool breakTile;
        std::string address;
    };
    for (const Case& c : {Case{"geocoder error", 500, parisAnswer, false, "8 rue de Paris"},
                          Case{"no match", 200, R"({"type":"FeatureCollection","features":[]})", false, "zzz"},
                          Case{"malformed answer", 200, "{\"features\":[", false, "8 rue de Paris"},
                          Case{"tile server error", 200, parisAnswer, true, "8 rue de Paris"},
                          Case{"empty address", 200, parisAnswer, false, ""}}) {
        geocoderStatus = c.status;
        geocoderBody = c.body;
        address = c.address;
        brokenTile.reset();
        if (c.breakTile) {
            // The plan uses the same place and the same largest zoom as the run, so its fourth
            // tile is one the export will ask for. A single failed tile must be enough to give no
            // file.
            const Export::SnapshotPlan plan = Export::planSnapshot({48.87, 2.3522}, 19);
            brokenTile = {plan.tiles[3].column, plan.tiles[3].row};
        }
        // Set to a value first, so that finding it empty afterwards proves the callback delivered
        // "none" and was not merely skipped.
        made = std::filesystem::path("unset");
        ASSERT_TRUE(run()) << c.what;
        EXPECT_FALSE(made) << c.what;
        EXPECT_FALSE(std::filesystem::exists(target())) << c.what;
    }
}

TEST_F(SituationMapTest, aSilentServerTimesOutWithNoFile) {
    // The geocoder still answers, so it is the wait for the tiles that runs into the 300 ms limit.
    tileServer.holdRequests();
    ASSERT_TRUE(run(300ms));
    EXPECT_FALSE(made);
    tileServer.release();
    EXPECT_FALSE(std::filesystem::exists(target()));
}

TEST_F(SituationMapTest, anAnswerOverEightMebibytesIsRefused) {
    // Trailing spaces are valid JSON, so the body would still parse to the right place; only its 9
    // MiB can cause the refusal.
    geocoderBody = std::string(parisAnswer) + std::string(9 * 1024 * 1024, ' ');
    ASSERT_TRUE(run());
    EXPECT_FALSE(made);
}

} // namespace
} // namespace tavrelo
