// The program run as a user's script runs it: "tavrelo3d -reset -exportPermit <folder> -permitAddress <address>"
// against local stand-ins of the geocoder and the map tiles, named through a settings file of the test's. The
// pieces of the permit file must be in the folder, whole, with the marker after them.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "TestAuthority.hpp"
#include "TlsStandIn.hpp"
#include "testing/PdfProbe.hpp"

namespace tavrelo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char* const address = "8 rue de Paris, 75008 Paris";
const char* const parisAnswer =
    R"({"type":"FeatureCollection","features":[{"type":"Feature","geometry":{"type":"Point",)"
    R"("coordinates":[2.3522,48.87]},"properties":{"label":"8 Rue de Paris"}}]})";

// A light tile with its zoom, column and row written on it.
std::string drawnTile(const std::string& zoom, const std::string& column, const std::string& row) {
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(QColor(230, 235, 220));
    QPainter painter(&tile);
    painter.setPen(QColor(150, 160, 170));
    painter.drawRect(0, 0, 255, 255);
    painter.drawText(QRect(0, 0, 256, 256), Qt::AlignCenter,
                     QString::fromStdString(zoom + "/" + column + "/" + row));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return bytes.toStdString();
}

bool writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QString readText(const fs::path& path) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

int pageCount(const fs::path& path) {
    QPdfDocument document;
    if (document.load(QString::fromStdString(path.string())) != QPdfDocument::Error::None) return -1;
    return document.pageCount();
}

// With TAVRELO_DOCUMENTS_DIR set, a copy of the file there, to look at.
void keepForLooking(const fs::path& file) {
    const QByteArray keep = qgetenv("TAVRELO_DOCUMENTS_DIR");
    if (keep.isEmpty() || !fs::exists(file)) return;
    const fs::path target = fs::path(keep.toStdString()) / file.filename();
    std::error_code error;
    fs::remove(target, error);
    fs::copy_file(file, target, error);
}

class PermitLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        geocoder.routes().Get("/search/", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(parisAnswer, "application/json");
        });
        tiles.routes().Get(R"(/tiles/(\d+)/(\d+)/(\d+)\.png)", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(drawnTile(request.matches[1], request.matches[2], request.matches[3]), "image/png");
        });
        geocoder.start();
        tiles.start();
        ASSERT_TRUE(work.isValid());
        ASSERT_TRUE(QDir(work.path()).mkdir("dossier"));
        const QString authority = work.filePath("autorite.pem");
        const std::string& pem = testing::TestAuthority::shared().certificatePem();
        ASSERT_TRUE(writeText(authority, QByteArray::fromStdString(pem)));
        const QString settings = work.filePath("reglages.ini");
        const QByteArray text = "GeocoderURL=" + geocoder.address().toString().toUtf8() + "search/\n" +
                                "MapTilesURL=" + tiles.address().toString().toUtf8() + "tiles/{z}/{x}/{y}.png\n" +
                                "MapAttribution=IGN – Plan IGN\n";
        ASSERT_TRUE(writeText(settings, text));

        environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TAVRELO_SETTINGS", settings);
        // The program trusts the stand-ins' authority through OpenSSL's own variable, as an administrator names
        // a company's authority; every certificate check stays on.
        environment.insert("SSL_CERT_FILE", authority);
        // The trial run's space, and anything the program keeps for its user, inside the test's folder.
        environment.insert("TMPDIR", work.path());
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            environment.insert(variable, work.filePath(variable));
    }

    fs::path folder() const { return fs::path(work.filePath("dossier").toStdString()); }

    // Starts the program with the arguments and waits for the marker; the program keeps running and is ended
    // by the test. False when the marker never came.
    bool runUntilMarker(const QStringList& arguments, std::chrono::seconds timeout = 180s) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(TAVRELO_PROGRAM), arguments);
        if (!program.waitForStarted(10000)) return false;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        bool marked = false;
        while (std::chrono::steady_clock::now() < deadline) {
            if (fs::exists(folder() / "fin")) {
                marked = true;
                break;
            }
            if (program.state() == QProcess::NotRunning) break;
            program.waitForFinished(200);
        }
        stillRunning = program.state() == QProcess::Running;
        program.kill();
        program.waitForFinished(10000);
        return marked;
    }

    QTemporaryDir work;
    testing::TlsStandIn geocoder;
    testing::TlsStandIn tiles;
    QProcessEnvironment environment;
    bool stillRunning = false;
};

TEST_F(PermitLaunch, writesTheFivePiecesThenTheMarker) {
    ASSERT_TRUE(runUntilMarker({"-reset", "-skipAccountPrompt", "-exportPermit",
                                QString::fromStdString(folder().string()), "-permitAddress", address}));
    EXPECT_TRUE(stillRunning); // the program stays open once its task is done
    EXPECT_EQ(readText(folder() / "fin"), "ok");

    struct Piece {
        const char* file;
        int pages;
        const char* size;
        const char* text;
    };
    const Piece pieces[] = {
        {"PCMI2 - Plan de masse.pdf", 1, "842 x 595 pts", "PCMI2 · Plan de masse · Échelle 1:75"},
        {"PCMI5 - Façades et toitures.pdf", 5, "842 x 595 pts", "Plan des toitures"},
        {"PCMI3 - Plan en coupe.pdf", 1, "842 x 595 pts", "Coupe est-ouest, vue vers le nord"},
        {"PCMI1 - Plan de situation.pdf", 1, "842 x 595 pts", "Fond de carte IGN – Plan IGN"},
        {"PCMI4 - Notice descriptive.pdf", 1, "595 x 842 pts", "PCMI4 · Notice descriptive · 1"},
    };
    for (const Piece& piece : pieces) {
        const fs::path path = folder() / fs::path(piece.file);
        keepForLooking(path);
        ASSERT_TRUE(fs::is_regular_file(path)) << piece.file;
        EXPECT_EQ(pageCount(path), piece.pages) << piece.file;
        EXPECT_EQ(testing::pdfPageSize(path), piece.size) << piece.file;
        EXPECT_TRUE(testing::pdfText(path).simplified().contains(QString::fromUtf8(piece.text))) << piece.file;
    }
    // The marker came after the last copy.
    const auto marked = fs::last_write_time(folder() / "fin");
    for (const Piece& piece : pieces) EXPECT_LE(fs::last_write_time(folder() / fs::path(piece.file)), marked);

    // The map was made from the stand-ins: the address asked once, the tiles at zoom 17 for Paris.
    const auto asked = geocoder.received();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].queryValue("q"), address);
    ASSERT_FALSE(tiles.received().empty());
    for (const auto& request : tiles.received()) EXPECT_EQ(request.path.rfind("/tiles/17/", 0), 0u) << request.path;

}

TEST_F(PermitLaunch, withoutAnAddressWritesTheThreeDrawingsAndAFailingMapMarksFailure) {
    ASSERT_TRUE(runUntilMarker({"-reset", "-skipAccountPrompt", "-exportPermit",
                                QString::fromStdString(folder().string())}));
    EXPECT_EQ(readText(folder() / "fin"), "ok");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"PCMI2 - Plan de masse.pdf", "PCMI3 - Plan en coupe.pdf",
                                               "PCMI5 - Façades et toitures.pdf", "fin"}));

    // A geocoder that fails: no situation map, and the marker says so.
    fs::remove(folder() / "fin");
    geocoder.failWith(500);
    ASSERT_TRUE(runUntilMarker({"-reset", "-skipAccountPrompt", "-exportPermit",
                                QString::fromStdString(folder().string()), "-permitAddress", address}));
    EXPECT_EQ(readText(folder() / "fin"), QString::fromUtf8("échec"));
    EXPECT_FALSE(fs::exists(folder() / "PCMI1 - Plan de situation.pdf"));
}

} // namespace
} // namespace tavrelo

// Drawing the tiles needs the fonts of a GUI application.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
