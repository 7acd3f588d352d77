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

struct ProgramMaps {
    QNetworkAccessManager network;
    MapProviders providers = MapProviders::fromSettings(Settings::program());
    AddressGeocoder geocoder{network, providers.geocoder};
    TemplateMapTiles tiles{network, providers.tilesTemplate, providers.attribution, providers.maximumZoom};
};

ProgramMaps& programMaps() {
    static ProgramMaps* maps = new ProgramMaps; // lives as long as the program's event loop may answer
    return *maps;
}

} // namespace

Geocoder& programGeocoder() { return programMaps().geocoder; }
MapTiles& programMapTiles() { return programMaps().tiles; }

MadeFile planPDF(EditorStore& store, const std::optional<PieceName>& piece) {
    const std::vector<CatalogItem> items = store.allCatalogItems();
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
    situationMapPDF(store.project().name, code, name, address, programGeocoder(), programMapTiles(), context,
                    std::move(done));
}

} // namespace tavrelo::Export
