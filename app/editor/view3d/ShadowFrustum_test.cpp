#include <gtest/gtest.h>

#include <cmath>

#include "view3d/RenderStage.hpp"
#include "view3d/ShadowFrustum.hpp"

namespace tavrelo {
namespace {

constexpr int mapSize = 1024;
const QVector3D morningSun = QVector3D(-0.45f, 0.82f, 0.36f).normalized();

bool inside(const QMatrix4x4& frustum, QVector3D point) {
    const QVector3D p = frustum.map(point);
    return std::abs(p.x()) < 1 && std::abs(p.y()) < 1 && std::abs(p.z()) < 1;
}

// The width in metres that one texel of the map covers.
float texelWidth(const QMatrix4x4& frustum, QVector3D at) {
    const QVector3D across = QVector3D::crossProduct(morningSun, {0, 1, 0}).normalized();
    const float ndc = (frustum.map(at + across) - frustum.map(at)).length(); // per metre
    return 2.0f / ndc / static_cast<float>(mapSize);
}

// A storey's rooms round the eye, and beyond them the site's map: the finer one covers everything within its
// reach, in whole texels that are a fraction of the site's.
TEST(ShadowFrustum, TheCamerasLayerCoversTheEyesSurroundingsFinerThanTheSite) {
    const float siteReach = 70; // a site of 20 m
    const QMatrix4x4 site = siteShadowFrustum(morningSun, siteReach);
    for (const QVector3D eye :
         {QVector3D(0, 1.6f, 0), QVector3D(4.3f, 1.6f, -2.7f), QVector3D(-11, 4.4f, 6.2f)}) {
        const QMatrix4x4 camera = cameraShadowFrustum(morningSun, eye, 8, mapSize);
        // Every point within 7.9 m of the eye (the filter's few texels kept at the edge), in all directions.
        for (int i = 0; i < 200; ++i) {
            const double a = i * 2.39996, z = 1 - (2 * i + 1) / 200.0; // a spiral over the sphere
            const QVector3D direction(float(std::sqrt(1 - z * z) * std::cos(a)), float(z),
                                      float(std::sqrt(1 - z * z) * std::sin(a)));
            EXPECT_TRUE(inside(camera, eye + direction * 7.9f)) << i;
            EXPECT_TRUE(inside(site, eye + direction * 7.9f)) << i;
        }
        // Beyond the reach, across the light, the site's map takes over.
        const QVector3D across = QVector3D::crossProduct(morningSun, {0, 1, 0}).normalized();
        EXPECT_FALSE(inside(camera, eye + across * 8.5f));
        EXPECT_TRUE(inside(site, eye + across * 8.5f));
        // A caster towards the sun, far past the near plane, still falls on the map's columns (it is drawn
        // clamped to the near plane).
        const QVector3D high = camera.map(eye + morningSun * 40);
        EXPECT_LT(std::abs(high.x()), 1);
        EXPECT_LT(std::abs(high.y()), 1);
        EXPECT_LT(high.z(), -1);

        EXPECT_NEAR(texelWidth(camera, eye), 16.0f / mapSize, 1e-4f);
        EXPECT_GT(texelWidth(site, eye) / texelWidth(camera, eye), 8.0f);
    }
}

// Walking moves the map by whole texels: a point of the scene keeps its place on the texel grid, so the edge
// of a shadow drawn from it stays where it is; a step of a tenth of a millimetre nearly always leaves the map
// as it was.
TEST(ShadowFrustum, TheCamerasLayerMovesByWholeTexels) {
    const QVector3D wallCorner(2.35f, 0.8f, -1.1f);
    const QMatrix4x4 start = cameraShadowFrustum(morningSun, {0, 1.6f, 0}, 8, mapSize);
    int kept = 0;
    for (int step = 1; step <= 40; ++step) {
        const QVector3D eye(0.013f * float(step), 1.6f, -0.021f * float(step));
        const QMatrix4x4 moved = cameraShadowFrustum(morningSun, eye, 8, mapSize);
        const QVector3D shift = (moved.map(wallCorner) - start.map(wallCorner)) * (mapSize / 2.0f);
        EXPECT_NEAR(shift.x(), std::round(shift.x()), 2e-2) << step;
        EXPECT_NEAR(shift.y(), std::round(shift.y()), 2e-2) << step;
        if (moved == cameraShadowFrustum(morningSun, eye + QVector3D(0.0001f, 0, 0.0001f), 8, mapSize))
            ++kept;
    }
    EXPECT_GE(kept, 36);
}

// The orbit keeps the site's map alone; the visit adds the finer layer round the eye.
TEST(ShadowFrustum, OnlyTheVisitAsksForTheCamerasLayer) {
    RenderStage stage;
    stage.applySun({}, true, 20);
    ASSERT_TRUE(stage.sunLight()->directionalLight->shadow);
    EXPECT_FALSE(stage.sunLight()->directionalLight->shadow->cameraReach);
    EXPECT_EQ(stage.sunLight()->directionalLight->shadow->maximumDistance, 70);
    stage.applySun({}, true, 20, true);
    EXPECT_EQ(stage.sunLight()->directionalLight->shadow->cameraReach, 8);
    EXPECT_EQ(stage.sunLight()->directionalLight->shadow->maximumDistance, 70);
    stage.applySun({}, false, 20, true); // the standard mode has no shadow at all
    EXPECT_FALSE(stage.sunLight()->directionalLight->shadow);
}

} // namespace
} // namespace tavrelo
