/*
 * Connects the exports to the open project and the program's settings. planPDF gathers the store's
 * project, options and catalogue; the situation map functions work out the file's path from the
 * code and name and pass everything on to situationMapPDFAt. The map clients are shared by all
 * callers and created on first use.
 */
#include "export/StoreExports.hpp"

#include <QNetworkAccessManager>
#include <vector>

#include "export/ExportFiles.hpp"
#include "export/MapServices.hpp"
#include "export/PlanPdf.hpp"
#include "export/SituationMap.hpp"
#include "store/EditorStore.hpp"
#include "store/Settings.hpp"

namespace tavrelo::Export {

namespace {

// The order of the members matters: they are initialised from top to bottom, and both clients use
// the network manager and the providers above them. The settings are read once, when this is
// built, so later changes to them do not reach the clients.
struct ProgramMaps {
    QNetworkAccessManager network;
    MapProviders providers = MapProviders::fromSettings(Settings::program());
    // A service the settings do not name gets no address: every request to it is refused unsent.
    AddressGeocoder geocoder{network, providers.geocoder.value_or(QUrl())};
    TemplateMapTiles tiles{network, providers.tilesTemplate.value_or(QString()), providers.attribution,
                           providers.maximumZoom};
};

ProgramMaps& programMaps() {
    static ProgramMaps* maps = new ProgramMaps; // lives as long as the program's event loop may answer
    return *maps;
}

} // namespace

Geocoder& programGeocoder() { return programMaps().geocoder; }
MapTiles& programMapTiles() { return programMaps().tiles; }
bool situationMapConfigured() {
    return programMaps().providers.isConfigured();
}

MadeFile planPDF(EditorStore& store, const std::optional<PieceName>& piece) {
    const std::vector<CatalogItem> items = store.allCatalogItems();
    // Calls the overload that takes a PlanSource, not this function again.
    return planPDF(PlanSource{store.project(), store.options(), items}, piece, store.analytics());
}

void situationMapPDF(const std::string& projectName, const std::string& code, const std::string& name,
                     const std::string& address, Geocoder& geocoder, MapTiles& tiles, QObject* context,
                     std::function<void(MadeFile)> done) {
    situationMapPDFAt(pieceFileURL(code, name), projectName, code, name, address, geocoder, tiles, context,
                      std::move(done));
}

void situationMapPDF(EditorStore& store, const std::string& code, const std::string& name, const std::string& address,
                     QObject* context, std::function<void(MadeFile)> done) {
    // The store's version only fills in the project's name and the program's two clients.
    situationMapPDF(store.project().name, code, name, address, programGeocoder(), programMapTiles(), context,
                    std::move(done));
}

} // namespace tavrelo::Export
