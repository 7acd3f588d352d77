/*
 * Answers the launch tasks' export requests by turning the shell's types into the export library's
 * and passing the call on. The plan, drawings and text come back as the return value, while the
 * situation map and the video answer through the done callback. The store supplies what the
 * arguments lack: catalogue items, display options, analytics and the open project's name.
 */
#include "ProgramAutomationExports.hpp"

#include <QObject>

#include "catalog/CatalogPack.hpp"
#include "export/ConstructionVideo.hpp"
#include "export/DrawingView.hpp"
#include "export/PermitDrawings.hpp"
#include "export/PlanPdf.hpp"
#include "export/StoreExports.hpp"
#include "export/TextPdf.hpp"
#include "store/EditorStore.hpp"

namespace tavrelo {

// Both enums share the name DrawingView, so the library's is always written with its Export
// qualifier. A value outside the enumerators leaves the switch and counts as the section.
Export::DrawingView exportDrawingView(DrawingView view) {
    switch (view) {
    case DrawingView::northFacade: return Export::DrawingView::north;
    case DrawingView::eastFacade: return Export::DrawingView::east;
    case DrawingView::southFacade: return Export::DrawingView::south;
    case DrawingView::westFacade: return Export::DrawingView::west;
    case DrawingView::roofPlan: return Export::DrawingView::roofPlan;
    case DrawingView::eastWestSection: return Export::DrawingView::section;
    }
    return Export::DrawingView::section;
}

ProgramAutomationExports::ProgramAutomationExports(EditorStore& store)
    : store_(store), context_(std::make_unique<QObject>()) {}

// Defaulted here rather than in the header, where QObject is only forward declared: deleting the
// unique_ptr's object needs the complete type.
ProgramAutomationExports::~ProgramAutomationExports() = default;

AutomationExports::MadeFile ProgramAutomationExports::planPDF(const Project& project, const PermitPiece& piece) {
    // Kept in a named local until the export returns, so a plan source that merely refers to the
    // list stays valid.
    const std::vector<CatalogItem> items = store_.allCatalogItems();
    return Export::planPDF(Export::PlanSource{project, store_.options(), items},
                           Export::PieceName{piece.code, piece.title}, store_.analytics());
}

AutomationExports::MadeFile ProgramAutomationExports::permitDrawingsPDF(const Project& project,
                                                                        const PermitPiece& piece,
                                                                        const std::vector<DrawingView>& views) {
    // Flattens the packs in their own order: packs of three and two items give one list of five.
    std::vector<CatalogItem> packItems;
    for (const CatalogPack& pack : store_.packs()) packItems.insert(packItems.end(), pack.items.begin(), pack.items.end());
    std::vector<Export::DrawingView> drawings;
    drawings.reserve(views.size());
    for (DrawingView view : views) drawings.push_back(exportDrawingView(view));
    return Export::permitDrawingsPDF(project, packItems, piece.code, piece.title, drawings);
}

void ProgramAutomationExports::situationMapPDF(const PermitPiece& piece, const std::string& address, Done done) {
    // The project's name comes from the store, since the caller hands over only the piece and the
    // address.
    Export::situationMapPDF(store_.project().name, piece.code, piece.title, address, Export::programGeocoder(),
                            Export::programMapTiles(), context_.get(), std::move(done));
}

AutomationExports::MadeFile ProgramAutomationExports::textPDF(const PermitPiece& piece, const std::string& heading,
                                                              const std::string& body) {
    return Export::textPDF(piece.code, piece.title, heading, body);
}

void ProgramAutomationExports::constructionVideo(EditorStore& store, const Clip& clip, int frameHeight,
                                                 std::optional<double> seconds, Done done) {
    // The writer turns the event loop while it records, so the window stays alive meanwhile.
    done(Export::constructionVideo(store, clip, frameHeight, seconds));
}

} // namespace tavrelo
