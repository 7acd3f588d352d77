#pragma once
// The plan printed at a standard scale on A4 vector pages: one page per storey, drawn by the editor's plan
// painter set up for print; or, as the site-plan piece of a permit file, one page of the ground floor drawn
// by the site plan drawing, with the distances to the plot's limits, the eaves height and the scale legend.

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "catalog/CatalogItem.hpp"
#include "store/DisplayOptions.hpp"

namespace tavrelo {

class Analytics;
class Canvas2D;
struct CanvasSize;
struct PlanRenderer;
struct Project;
struct Vec2;

namespace Export {

class PdfDocument;
struct SitePlanDrawing;

// One piece of a permit file: its code ("PCMI2") and its document name ("Plan de masse").
struct PieceName {
    std::string code;
    std::string name;
};

// What a plan is printed from: the project, the user's display options and the catalogue's items.
struct PlanSource {
    const Project& project;
    DisplayOptions options;
    std::span<const CatalogItem> items;
};

// A permit piece's file in the exports folder: code + " - " + name + ".pdf".
std::filesystem::path pieceFileURL(const std::string& code, const std::string& name);

// " · Distances aux limites : nord …, est …, sud …, ouest … · Hauteur à l'égout …", or empty without a plot
// with vertices or without a building box on the ground floor.
std::string siteAnnotations(const Project& project);

// Paints a storey's canvas: the site plan drawing when there is one, else the plan painter.
void paintPlanCanvas(Canvas2D& canvas, const SitePlanDrawing* site, const PlanRenderer& renderer, CanvasSize size,
                     double scale, Vec2 offset);

// Adds the plan's pages to the document (its page size W × H) at 1:denominator: every storey, or the ground
// floor alone for a piece.
void drawPlanPages(PdfDocument& document, const PlanSource& source, const std::optional<PieceName>& piece,
                   double denominator);

// Logs "export" with "format" "plan_pdf", then writes the project's plan (named after the project) or the
// piece (code + " - " + name + ".pdf") in the exports folder; none when no file was written (no storey, or the
// file could not be written).
std::optional<std::filesystem::path> planPDF(const PlanSource& source, const std::optional<PieceName>& piece,
                                             Analytics* analytics);
// The same into a file of the caller's.
std::optional<std::filesystem::path> planPDFAt(const std::filesystem::path& path, const PlanSource& source,
                                               const std::optional<PieceName>& piece);

} // namespace Export
} // namespace tavrelo
