// The procedural images of the 3D content, written to build/screens for a look.

#include <QPainter>
#include <gtest/gtest.h>

#include "catalog/Materials.hpp"
#include "testing/ScreenTest.hpp"
#include "view3d/Groves.hpp"
#include "view3d/LowPoly.hpp"
#include "view3d/Realism.hpp"
#include "view3d/SolidEntity.hpp"
#include "view3d/SunModel.hpp"
#include "view3d/Terrain.hpp"

namespace tavrelo {
namespace {

// Nearest-neighbour scaling turns a source pixel into a flat square, so neighbouring colours of a
// small palette stay apart instead of blending.
QImage enlarged(const QImage& image, int factor) {
    return image.scaled(image.width() * factor, image.height() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

TEST(ContentImages, WrittenForALook) {
    // Checked first because the lines below dereference these results; ASSERT leaves the test at
    // once, where EXPECT would go on into a null image.
    ASSERT_TRUE(shadingTexture() && terrainTexture() && plantTexture());
    testing::writeImage(enlarged(shadingTexture()->image, 8), "3d-shading-ramp");
    testing::writeImage(enlarged(terrainTexture()->image, 8), "3d-terrain-palette");
    testing::writeImage(enlarged(plantTexture()->image, 8), "3d-plant-palette");
    testing::writeImage(enlarged(sunDiscStrip(), 8), "3d-sun-strip");
    Realism realism;
    ASSERT_TRUE(realism.loadShadowTexture());
    QImage shadow(128, 128, QImage::Format_RGBA8888);
    // A new QImage holds uninitialised memory, so it is filled before the shadow is blended over
    // it.
    shadow.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before
        // enlarged reads it.
        QPainter painter(&shadow);
        painter.drawImage(0, 0, realism.loadShadowTexture()->image);
    }
    testing::writeImage(enlarged(shadow, 4), "3d-shadow");
    for (const char* id : {"oak", "walnut", "tile-light", "tomette"}) {
        const std::optional<FloorMaterial> material = Materials::floor(std::string(id));
        ASSERT_TRUE(material);
        const QImage pattern = floorPatternImage(*material);
        ASSERT_FALSE(pattern.isNull()) << id;
        testing::writeImage(pattern, QStringLiteral("3d-floor-%1").arg(id));
    }
}

} // namespace
} // namespace tavrelo
