#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "export/PageLayout.hpp"

namespace tavrelo::Export {
namespace {

// The rightmost column holding ink, or -1 on a blank picture.
int rightmostInk(const QImage& image) {
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y).lightness() < 200) return x;
        }
    }
    return -1;
}

TEST(PageHeading, ALongProjectNameStaysOnThePage) {
    // A landscape A4 page at 72 dpi: one pixel a point, as on our PDF pages.
    QImage page(842, 80, QImage::Format_RGB32);
    page.setDotsPerMeterX(2835);
    page.setDotsPerMeterY(2835);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        drawHeading(painter, QString("Maison ").repeated(60) + QStringLiteral(" · Façade sud"));
    }
    const int right = rightmostInk(page);
    EXPECT_GT(right, 700) << "the heading fills the line";
    EXPECT_LE(right, 842 - 28) << "and stops at the page's margin";
}

} // namespace
} // namespace tavrelo::Export
