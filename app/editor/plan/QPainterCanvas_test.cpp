// The painter's shortcuts on a raster device look as the commands they stand for: a repaint that copies the
// pictures of furniture and labels and fills axis lines as pixel rectangles against a plain painting.

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "catalog/Catalog.hpp"
#include "plan/QPainterCanvas.hpp"
#include "testing/PlanFixtures.hpp"
#include "testing/ScreenTest.hpp"

namespace tavrelo {
namespace {

QImage painted(const PlanRenderer& renderer, TextLayoutCache& texts, PictureCache* pictures, Vec2 offset) {
    QImage image(1200, 860, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterCanvas canvas(painter, &texts, pictures);
    renderer.draw(canvas, {1200, 860}, 62, offset);
    return image;
}

// The share of pixels that differ by more than a few levels in some channel.
double differingShare(const QImage& a, const QImage& b) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = rowA[x];
            const QRgb q = rowB[x];
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            if (d > 24) ++differing;
        }
    }
    return double(differing) / (a.width() * a.height());
}

TEST(PictureCacheRepaint, LooksAsThePlainPaintingAndFillsOnlyFromASecondMeeting) {
    const testing::FurnishedProject fixture = testing::furnishedTwoStoreyProject();
    PlanRenderer renderer = testing::editorRenderer(fixture, 0);
    renderer.options.grid = true;
    TextLayoutCache texts;
    PictureCache pictures;
    // Offsets on and off the quarter pixel: the copies stay within an eighth of a pixel of the commands.
    for (const Vec2 offset : {Vec2{200, 180}, Vec2{200.3, 180.55}}) {
        SCOPED_TRACE(offset.x);
        const QImage plain = painted(renderer, texts, nullptr, offset);
        painted(renderer, texts, &pictures, offset);
        const QImage copied = painted(renderer, texts, &pictures, offset);
        EXPECT_GT(pictures.pictures(), 0);
        EXPECT_LT(differingShare(plain, copied), 0.002);
        testing::writeImage(copied, QStringLiteral("plan-furnished-repainted"));
    }
}

// Shapes reaching far past the picture, as a plan placed far from its origin gives them: a translucent fill
// (painted in bands of rows) and opaque lines along the axes (filled as pixel rectangles) paint what the
// picture shows, in as many steps as the picture has rows. (Qt itself draws no fill whose corners lie beyond
// about 1e15.)
TEST(FarShapes, PaintWhatThePictureShows) {
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        CanvasPath band;
        band.move({-1e12, -1e12}).line({1e12, -1e12}).line({1e12, 50}).line({-1e12, 50}).close();
        canvas.fill(band, PlanColor{0, 0, 1, 0.5});
        canvas.stroke(CanvasPath::segment({150, -1e30}, {150, 1e30}), PlanColor{1, 0, 0, 1}, 4);
        canvas.stroke(CanvasPath::segment({-1e30, 80}, {1e30, 80}), PlanColor{0, 0.5, 0, 1}, 4);
    }
    EXPECT_EQ(image.pixelColor(20, 20), QColor(127, 127, 255));
    EXPECT_EQ(image.pixelColor(20, 70), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(150, 10), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(10, 80), QColor(0, 128, 0));
}

// A dashed line coming from a million points off the picture shows the same dashes as one starting just off
// it on the same pattern; a spike reaching millions of points down the picture is stroked and filled where it
// shows.
TEST(FarShapes, CutLinesLookAsTheWholeOnes) {
    const auto paint = [](const std::function<void(QPainterCanvas&)>& draw) {
        QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        draw(canvas);
        return image;
    };
    const StrokeStyle dashed{2, LineCap::butt, LineJoin::miter, 10, {10, 10}};
    const PlanColor ink{0, 0, 0, 1};
    const QImage far = paint([&](QPainterCanvas& c) {
        c.stroke(CanvasPath::segment({-1e6, 30}, {200, 30}), ink, dashed);
    });
    const QImage near = paint([&](QPainterCanvas& c) {
        c.stroke(CanvasPath::segment({-40, 30}, {200, 30}), ink, dashed);
    });
    EXPECT_EQ(far, near);
    EXPECT_EQ(far.pixelColor(5, 30), QColor(Qt::black));
    EXPECT_EQ(far.pixelColor(15, 30), QColor(Qt::white));

    const CanvasPath spike = CanvasPath::polygon({{100, 10}, {120, 10}, {110, 5e6}}, true);
    const QImage drawn = paint([&](QPainterCanvas& c) {
        c.fill(spike, PlanColor{0, 0, 1, 0.5});
        c.stroke(spike, ink, 1.5);
    });
    EXPECT_EQ(drawn.pixelColor(110, 50), QColor(127, 127, 255)); // inside
    EXPECT_LT(drawn.pixelColor(110, 10).value(), 128);           // the top edge
    EXPECT_LT(drawn.pixelColor(100, 50).value(), 128);           // the left edge, nearly upright
}

// On a page (any device but a raster) a shape reaching beyond what the page's writer can write, or stroked
// wider, is left out, and the rest is drawn as it is.
TEST(FarShapes, StayOffAPage) {
    QPicture page;
    {
        QPainter painter(&page);
        QPainterCanvas canvas(painter);
        canvas.fill(CanvasPath().rect({10, 10, 100, 50}), PlanColor{1, 0, 0, 1});
        canvas.stroke(CanvasPath::segment({10, 10}, {1e26, 10}), PlanColor{0, 0, 0, 1}, 1);
        canvas.fill(CanvasPath::polygon({{0, 0}, {1e26, 0}, {0, 50}}, true), PlanColor{0, 0, 1, 0.5});
        canvas.stroke(CanvasPath::segment({20, 20}, {90, 20}), PlanColor{0, 0, 0, 1}, 1e308);
        canvas.stroke(CanvasPath::segment({20, 40}, {90, 40}), PlanColor{0, 0, 0, 1}, 2);
    }
    EXPECT_EQ(page.boundingRect(), QRect(10, 10, 100, 50));
}

TEST(PictureCacheRepaint, AKeyMetOnceMakesNoPicture) {
    PictureCache pictures;
    bool makeNow = true;
    EXPECT_EQ(pictures.find("a", makeNow), nullptr);
    EXPECT_FALSE(makeNow);
    EXPECT_EQ(pictures.find("a", makeNow), nullptr);
    EXPECT_TRUE(makeNow);
    pictures.insert("a", QImage(4, 4, QImage::Format_ARGB32_Premultiplied));
    EXPECT_NE(pictures.find("a", makeNow), nullptr);
    // Past its pixel budget the cache starts again.
    pictures.insert("b", QImage(4000, 2000, QImage::Format_ARGB32_Premultiplied));
    pictures.insert("c", QImage(10, 10, QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(pictures.pictures(), 1);
}

} // namespace
} // namespace tavrelo
