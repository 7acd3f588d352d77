#include "view3d/ShadowFrustum.hpp"

#include <cmath>

namespace tavrelo {
namespace {

// Looking along the light from `from`; straight down, the up vector is taken along x.
QMatrix4x4 lightView(QVector3D towardsLight, QVector3D from, QVector3D at) {
    QMatrix4x4 view;
    const QVector3D up = std::abs(towardsLight.y()) > 0.99f ? QVector3D(1, 0, 0) : QVector3D(0, 1, 0);
    view.lookAt(from, at, up);
    return view;
}

float snapped(float value, float step) {
    return std::round(value / step) * step;
}

} // namespace

QMatrix4x4 siteShadowFrustum(QVector3D towardsLight, float reach) {
    QMatrix4x4 projection;
    projection.ortho(-reach, reach, -reach, reach, 0.1f, reach * 4);
    return projection * lightView(towardsLight, towardsLight * reach * 2, QVector3D());
}

QMatrix4x4 cameraShadowFrustum(QVector3D towardsLight, QVector3D eye, float reach, int mapSize) {
    // Seen from the light, the eye's place is rounded to the map's texels (across and along the light): a
    // step smaller than a texel leaves the map as it was, a longer one moves it by whole texels.
    const QMatrix4x4 view = lightView(towardsLight, towardsLight, QVector3D());
    const float texel = 2 * reach / static_cast<float>(mapSize);
    const QVector3D seen = view.map(eye);
    const float x = snapped(seen.x(), texel), y = snapped(seen.y(), texel), depth = snapped(-seen.z(), texel);
    QMatrix4x4 projection;
    projection.ortho(x - reach, x + reach, y - reach, y + reach, depth - reach, depth + reach);
    return projection * view;
}

} // namespace tavrelo
