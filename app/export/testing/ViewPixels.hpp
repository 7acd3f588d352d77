#pragma once
// Comparing an exported picture with the live view's read-back pixel by pixel: where the walls of the ground
// floor fall in a camera's picture, and whether the view is flat around a pixel (so that the finish's
// sharpening and halving leave it as it is).

#include <QImage>
#include <QMatrix4x4>
#include <QPoint>

#include <algorithm>
#include <array>
#include <vector>

#include "document/Project.hpp"
#include "geometry/WallQueries.hpp"
#include "scene/ProjectShots.hpp"
#include "view3d/Scene.hpp"

namespace tavrelo::exporttest {

// The pixel (top row 0) where a scene point falls in a picture of `size` through the camera entity.
inline QPoint pixelOf(QVector3D point, const Entity& camera, QSize size) {
    const PerspectiveCamera lens = camera.camera.value_or(PerspectiveCamera{});
    QMatrix4x4 projection;
    projection.perspective(lens.verticalFieldOfView, float(size.width()) / float(size.height()), lens.near,
                           lens.far);
    const QVector3D ndc = (projection * camera.matrixRelativeTo(nullptr).inverted()).map(point);
    return {int((ndc.x() + 1) / 2 * float(size.width())), int((1 - ndc.y()) / 2 * float(size.height()))};
}

// The middle of every wall of the ground floor at three heights, in the scene of the 3D view (the house's
// centre at the origin), as pixels inside the picture.
inline std::vector<QPoint> groundFloorWallPixels(const Project& project, const Entity& camera, QSize size) {
    std::vector<QPoint> pixels;
    const Level& level = project.levels.front();
    const Vec2 centre = ProjectShots::framing(project, level).center;
    for (const Wall& wall : level.walls) {
        const auto ends = wallEnds(level, wall);
        if (!ends) continue;
        const Vec2 middle = (ends->first + ends->second) * 0.5;
        for (const double height : {0.5, 1.25, 2.0}) {
            const QPoint pixel = pixelOf(
                {float(middle.x - centre.x), float(height), float(middle.y - centre.y)}, camera, size);
            if (QRect(QPoint(), size).contains(pixel)) pixels.push_back(pixel);
        }
    }
    return pixels;
}

inline std::array<int, 3> channelsOf(QRgb pixel) {
    return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

// Every pixel within `radius` of `at` differs from it by at most `within` levels in each channel.
inline bool flatAround(const QImage& image, QPoint at, int radius, int within) {
    if (!image.rect().adjusted(radius, radius, -radius, -radius).contains(at)) return false;
    const QRgb centre = image.pixel(at);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QRgb p = image.pixel(at + QPoint(dx, dy));
            if (std::abs(qRed(p) - qRed(centre)) > within || std::abs(qGreen(p) - qGreen(centre)) > within ||
                std::abs(qBlue(p) - qBlue(centre)) > within)
                return false;
        }
    }
    return true;
}

} // namespace tavrelo::exporttest
