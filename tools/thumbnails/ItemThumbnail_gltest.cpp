// Two shipped items rendered as the tool renders them: the picture has the tile's size, a transparent
// background, and the item drawn large in its middle.

#include <QDir>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "ItemThumbnail.hpp"
#include "catalog/Catalog.hpp"
#include "view3d/OffscreenRenderer.hpp"

namespace tavrelo {
namespace {

struct Coverage {
    QRect opaque;       // the smallest rectangle holding every pixel of alpha above 128
    int colours = 0;    // distinct colours among those pixels
    bool cornersClear = true;
};

Coverage coverage(const QImage& image) {
    Coverage c;
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 128) {
                c.opaque |= QRect(x, y, 1, 1);
                seen.insert(pixel);
            }
        }
    }
    for (const QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
                                QPoint(image.width() - 1, image.height() - 1)})
        c.cornersClear = c.cornersClear && qAlpha(image.pixel(corner)) == 0;
    c.colours = int(seen.size());
    return c;
}

TEST(ItemThumbnails, RenderShippedItemsFramedOnATransparentBackground) {
    OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.isValid()) << renderer.error().toStdString();
    // A wide, low sofa drawn from its boxes and a tall tree drawn from its mesh.
    for (const char* id : {"sofa3", "p-olivier"}) {
        SCOPED_TRACE(id);
        const CatalogItem* item = Catalog::findItem(Catalog::allItems(), id);
        ASSERT_NE(item, nullptr);
        const QImage picture = ItemThumbnails::render(renderer, *item);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(208, 140));
        EXPECT_TRUE(picture.hasAlphaChannel());

        const Coverage c = coverage(picture);
        EXPECT_TRUE(c.cornersClear);
        ASSERT_FALSE(c.opaque.isEmpty());
        // Framed by its bounds: the item reaches across most of the picture one way or the other, and stays
        // inside it with a little room.
        EXPECT_TRUE(c.opaque.width() > 0.7 * picture.width() || c.opaque.height() > 0.7 * picture.height())
            << c.opaque.width() << " x " << c.opaque.height();
        EXPECT_GT(c.opaque.left(), 0);
        EXPECT_GT(c.opaque.top(), 0);
        EXPECT_LT(c.opaque.right(), picture.width() - 1);
        EXPECT_LT(c.opaque.bottom(), picture.height() - 1);
        // Lit and shaded, not a flat silhouette.
        EXPECT_GT(c.colours, 20);

        QDir().mkpath(TAVRELO_SCREENS_DIR);
        picture.save(QStringLiteral(TAVRELO_SCREENS_DIR "/thumbnail-%1.png").arg(id));
    }
}

TEST(ItemThumbnails, AnItemWithoutGeometryGivesNoPicture) {
    OffscreenRenderer renderer;
    ASSERT_TRUE(renderer.isValid());
    CatalogItem empty = CatalogItem::initWithNames("vide", "Vide", "Empty", "salon", 1, 1, 1, 0, {});
    EXPECT_TRUE(ItemThumbnails::render(renderer, empty).isNull());
}

} // namespace
} // namespace tavrelo

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
