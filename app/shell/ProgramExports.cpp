/*
 * Makes the launch tasks' documents and videos from the editor store and an analytics object given
 * at construction, both held by reference, so they must outlive this object. Each method adapts
 * its arguments and makes one call into the export library. Plan, drawings and text are returned
 * directly; the map and the video hand their result to done.
 */
#include "ProgramExports.hpp"

#include "export/ConstructionVideo.hpp"
#include "export/DrawingView.hpp"
#include "export/PermitDrawings.hpp"
#include "export/PlanPdf.hpp"
#include "export/StoreExports.hpp"
#include "export/TextPdf.hpp"
#include "store/EditorStore.hpp"

namespace tavrelo {
namespace {

// Maps each shell view to the library's, for example westFacade to west and eastWestSection to
// section. With no default label, a compiler that checks enum switches can point out a view added
// later; a value outside the enumerators ends as north.
Export::DrawingView exportView(DrawingView view) {
    switch (view) {
    case DrawingView::northFacade:
        return Export::DrawingView::north;
    case DrawingView::eastFacade:
        return Export::DrawingView::east;
    case DrawingView::southFacade:
        return Export::DrawingView::south;
    case DrawingView::westFacade:
        return Export::DrawingView::west;
    case DrawingView::roofPlan:
        return Export::DrawingView::roofPlan;
    case DrawingView::eastWestSection:
        return Export::DrawingView::section;
    }
    return Export::DrawingView::north;
}

} // namespace

ProgramExports::ProgramExports(EditorStore& store, Analytics& analytics) : store_(store), analytics_(analytics) {}

AutomationExports::MadeFile ProgramExports::planPDF(const Project& project, const PermitPiece& piece) {
    // The project comes from the caller but the options and items from the store, so the plan
    // follows the store's display settings at the moment of the call.
    const std::vector<CatalogItem> items = store_.allCatalogItems();
    return Export::planPDF(Export::PlanSource{project, store_.options(), items},
                           Export::PieceName{piece.code, piece.title}, &analytics_);
}

AutomationExports::MadeFile ProgramExports::permitDrawingsPDF(const Project&, const PermitPiece& piece,
                                                              const std::vector<DrawingView>& views) {
    // The task asks for the drawings at once, so the store's open project is the one it read.
    std::vector<Export::DrawingView> drawn;
    // Keeps the caller's order and any repeats: one library view is added for each view asked for,
    // and an empty list stays empty.
    for (const DrawingView view : views) drawn.push_back(exportView(view));
    return Export::permitDrawingsPDF(store_, piece.code, piece.title, drawn);
}

void ProgramExports::situationMapPDF(const PermitPiece& piece, const std::string& address, Done done) {
    // Nothing is returned here; done is moved into the library call, which becomes its only holder
    // in this method.
    Export::situationMapPDF(store_, piece.code, piece.title, address, &store_, std::move(done));
}

AutomationExports::MadeFile ProgramExports::textPDF(const PermitPiece& piece, const std::string& heading,
                                                    const std::string& body) {
    return Export::textPDF(piece.code, piece.title, heading, body);
}

void ProgramExports::constructionVideo(EditorStore& store, const Clip& clip, int frameHeight,
                                       std::optional<double> seconds, Done done) {
    // The writer turns the event loop while it records, so the window stays alive meanwhile.
    done(Export::constructionVideo(store, clip, frameHeight, seconds));
}

} // namespace tavrelo
