#pragma once
// The drawing pieces of a permit file rendered from the 3D scene: the four facades, the roof plan and the
// east-west section, each on its own landscape A4 page at 1:50, 1:100, 1:200 or 1:500, with a heading, a caption
// stating the scale and the eaves and ridge heights, and the scale legend.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QVector3D>

#include "catalog/CatalogItem.hpp"
#include "export/DrawingView.hpp"

namespace tavrelo {

class EditorStore;
class OffscreenRenderer;
struct ExportScene;
struct Project;

namespace Export {

// What the drawings measure of the scene: the drawing box's half extents, the top of the walls and roof (G),
// the roof's top (R), the eaves (E) and ridge (F) heights, and the scale denominator.
struct DrawingMeasures {
    double halfWidth = 5.6; // hx, metres
    double halfDepth = 4.6; // hz
    double top = 0;         // G
    double roofTop = 0;     // R
    double eaves = 0;       // E
    double ridge = 0;       // F
    double denominator = 100;
};

DrawingMeasures drawingMeasures(const Project& project, const ExportScene& scene);

// Where the camera of a view stands and looks, for the orthographic picture of `halfHeight` metres above and
// below its centre; the near plane cuts the section along the east-west line through the centre.
struct DrawingCamera {
    QVector3D eye;
    QVector3D target;
    QVector3D up;
    float verticalFieldOfView = 1; // degrees
    float near = 1;
    float far = 2;
};
DrawingCamera drawingCamera(DrawingView view, double halfHeight);

// The caption: code · title · "Échelle 1:d", then " · Égout E · Faîtage F" but on the roof plan.
QString drawingCaption(const std::string& code, DrawingView view, const DrawingMeasures& measures);

// Where a call's time went: rendering the pictures, and laying out and writing the pages.
struct DrawingsTiming {
    double renderSeconds = 0;
    double pageSeconds = 0;
};

// Writes one page per view that renders, in the order given, to code + " - " + name + ".pdf" in the exports
// folder; none when no page could be drawn or the file could not be written.
std::optional<std::filesystem::path> permitDrawingsPDF(EditorStore& store, const std::string& code,
                                                       const std::string& name, const std::vector<DrawingView>& views);
std::optional<std::filesystem::path> permitDrawingsPDF(const Project& project, const std::vector<CatalogItem>& packItems,
                                                       const std::string& code, const std::string& name,
                                                       const std::vector<DrawingView>& views,
                                                       DrawingsTiming* timing = nullptr);

} // namespace Export
} // namespace tavrelo
