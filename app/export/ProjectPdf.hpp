#pragma once
// The presentation PDF of the project: a cover with the name, the date, the total room area and a large 3D
// view; a page of four 3D views from the corners; a page of the four facades in perspective; then the plan of
// every storey at its standard scale. All pages share the plan's A4 size and orientation.

#include <QDate>
#include <QImage>
#include <filesystem>
#include <optional>
#include <vector>

#include "export/PlanPdf.hpp"

namespace tavrelo {

class EditorStore;
struct ExportScene;

namespace Export {

struct ShotAngle {
    double yaw = 0;   // degrees: 0 from the south, 90 from the east, 180 from the north, 270 from the west
    double pitch = 0; // degrees
    double reach = 1; // a factor on the camera distance
};

struct ShotRequest {
    std::vector<ShotAngle> angles;
    int width = 0; // pixels: three times the points the pictures take on the page
    int height = 0;
};

// The cover, views and facades requests for a page of W × H points.
std::vector<ShotRequest> projectShotRequests(double pageWidth, double pageHeight);

// The camera distance factor of the views when the renderer has no shots of its own: 5.75 for a picture at
// most 0.2 as wide as high, else the larger of 1.15 / aspect and 1.
double shotDistanceFactor(int width, int height);

// Renders every request's pictures from the scene (the house centred on the origin) with an extent of `extent`
// metres and a top at `height`; none unless every request gets one picture per angle.
std::optional<std::vector<std::vector<QImage>>> renderShots(const ExportScene& scene, double extent, double height,
                                                            const std::vector<ShotRequest>& requests);

// The long date without weekday in the user's locale ("3 juin 2025").
QString longDate(const QDate& date);

// Logs "export" with "format" "projet_pdf", then writes "<project>.pdf" in the exports folder: the three picture
// pages when the views rendered, then the plan pages; none when no page could be drawn or the file written.
std::optional<std::filesystem::path> projectPDF(EditorStore& store);
// The same from the parts, the pictures given (none: only the plan pages).
std::optional<std::filesystem::path> projectPDFAt(const std::filesystem::path& path, const PlanSource& source,
                                                  const std::optional<std::vector<std::vector<QImage>>>& shots,
                                                  const QDate& today);

} // namespace Export
} // namespace tavrelo
