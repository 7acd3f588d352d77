#pragma once
// The three file exports the export sheet prepares: the current storey's plan as a PNG, the house in 3D as a
// PNG and the house as a USDZ model. Each logs the "export" event first, writes into the exports folder and
// gives the file, or none when it cannot be made.

#include <filesystem>
#include <optional>

#include <QImage>
#include <QVector3D>

#include "core/Vec2.hpp"
#include "export/ExportFiles.hpp"

namespace tavrelo {

class EditorStore;
class OffscreenRenderer;

namespace Export {

// The plan's scale (points per metre) and offset on the 1400 × 966 canvas: 40 with the origin at the centre
// without bounds; else centred in 1220 × 786 with 90-point margins, the scale within 8 to 200.
struct PlanFit {
    double scale = 40;
    Vec2 offset{700, 483};
};
PlanFit planImageFit(const std::optional<PlanBounds>& bounds);

// The 1400 × 1050 point page of the current storey at twice the resolution (2800 × 2100 pixels).
QImage planImagePicture(const EditorStore& store);
std::optional<std::filesystem::path> planImage(EditorStore& store);

// The fixed oblique camera of the 3D image: d = 1.25 × the first storey's larger side (at least 4, 10 without a
// building box); the eye at (0.75 d, 0.95 d + base, d) looking at (0, base, 0).
struct Camera3D {
    QVector3D eye;
    QVector3D target;
};
Camera3D image3DCamera(const EditorStore& store);
// The 2000 × 1500 picture; null without an OpenGL context.
QImage image3DPicture(const EditorStore& store);
std::optional<std::filesystem::path> image3D(EditorStore& store);

std::optional<std::filesystem::path> usdz(EditorStore& store);

// Writes the picture as a PNG over the file; false when it cannot be written.
bool writePNG(const QImage& image, const std::filesystem::path& path);

} // namespace Export
} // namespace tavrelo
