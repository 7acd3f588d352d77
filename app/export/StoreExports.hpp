#pragma once
// The document exports of the open project, as the screens and the launch tasks call them: each reads the
// editor store (its project, display options and catalogue) and the program's map providers.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QObject;

namespace tavrelo {

class EditorStore;
class Geocoder;
class MapTiles;

namespace Export {

struct PieceName;
using MadeFile = std::optional<std::filesystem::path>;

// The plan of every storey ("<project>.pdf"), or the piece's site plan ("<code> - <name>.pdf"); logs the
// "plan_pdf" export.
MadeFile planPDF(EditorStore& store, const std::optional<PieceName>& piece);

// The situation map of the address ("<code> - <name>.pdf"), through the given services or the program's (from
// the settings "GeocoderURL", "MapTilesURL", "MapAttribution"). Answers once on the main thread.
void situationMapPDF(EditorStore& store, const std::string& code, const std::string& name, const std::string& address,
                     QObject* context, std::function<void(MadeFile)> done);
void situationMapPDF(const std::string& projectName, const std::string& code, const std::string& name,
                     const std::string& address, Geocoder& geocoder, MapTiles& tiles, QObject* context,
                     std::function<void(MadeFile)> done);

// The program's map clients, made on first use from the settings.
Geocoder& programGeocoder();
MapTiles& programMapTiles();
// Whether the settings name both map services (nothing is built in): without them no situation map is made.
bool situationMapConfigured();

} // namespace Export
} // namespace tavrelo
