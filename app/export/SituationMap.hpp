#pragma once
// The situation plan of a permit file: one landscape A4 page with the map of the plot's surroundings at about
// 1:5000, a red ring on the plot, the heading, a caption with the address and the map's provider, and the scale
// legend with the north arrow. Without a map there is no page and no file.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <QString>

class QObject;
class QPainter;

namespace tavrelo {

class Geocoder;
class MapTiles;

namespace Export {

struct MapSnapshot;

using MadeFile = std::optional<std::filesystem::path>;

// The caption: code · name · "Échelle approximative 1:5000 · Nord en haut · " address " · Fond de carte " and the
// provider's attribution.
QString situationCaption(const std::string& code, const std::string& name, const std::string& address,
                         const QString& attribution);

// Paints the page (842 × 595 points).
void drawSituationPage(QPainter& painter, const QString& heading, const MapSnapshot& snapshot, const QString& caption);

// Geocodes the address, takes the map and writes the page to `path`; answers the path, or none, once, on the
// calling thread (unless the context is destroyed first). The geocoder and the tiles must outlive the call.
void situationMapPDFAt(const std::filesystem::path& path, const std::string& projectName, const std::string& code,
                       const std::string& name, const std::string& address, Geocoder& geocoder, MapTiles& tiles,
                       QObject* context, std::function<void(MadeFile)> done);

} // namespace Export
} // namespace tavrelo
