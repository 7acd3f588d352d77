// The picture conversions of a plan brought in: an A4 plan page in PDF and a 4000 × 3000 photo to PNG, and
// the JPEG of a large stored picture for the assistant. Each should take well under a second.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "export/PictureConversion.hpp"

namespace tavrelo {
namespace {

// An A4 plan: walls as thick lines, a 1 cm grid, hatched rooms.
QByteArray a4PlanPdf() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.setPen(QPen(Qt::lightGray, 0.3));
    for (int x = 0; x < 595; x += 28) painter.drawLine(x, 0, x, 842);
    for (int y = 0; y < 842; y += 28) painter.drawLine(0, y, 595, y);
    painter.setPen(QPen(Qt::black, 0.5));
    for (int i = 0; i < 400; ++i) painter.drawLine(60 + i, 100, 60 + i + 40, 400);
    painter.setPen(QPen(Qt::black, 6));
    painter.drawRect(60, 100, 470, 640);
    painter.drawLine(60, 420, 530, 420);
    painter.drawLine(300, 100, 300, 740);
    painter.end();
    return bytes;
}

// A photo-like picture: smooth shading with grain, as a camera's JPEG.
QImage photo(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = int(random.bounded(24));
            line[x] = qRgb((x * 255 / width + grain) & 255, (y * 255 / height + grain) & 255,
                           (x + y + grain) & 255);
        }
    }
    return image;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.write(image);
    return bytes;
}

void BM_RasterizeA4Page(benchmark::State& state) {
    const QByteArray pdf = a4PlanPdf();
    for (auto _ : state) {
        auto picture = Export::rasterizePDFPage(pdf, true);
        if (!picture) state.SkipWithError("no picture");
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_RasterizeA4Page)->Unit(benchmark::kMillisecond);

void BM_RasterizePhoto(benchmark::State& state) {
    const QByteArray jpeg = encoded(photo(4000, 3000), "jpeg");
    for (auto _ : state) {
        auto picture = Export::rasterizePDFPage(jpeg, false);
        if (!picture) state.SkipWithError("no picture");
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_RasterizePhoto)->Unit(benchmark::kMillisecond);

void BM_DownscaledJPEG(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath("picture.png");
    photo(4000, 3000).save(path, "PNG");
    for (auto _ : state) {
        auto jpeg = Export::downscaledJPEG(path);
        if (!jpeg) state.SkipWithError("no JPEG");
        benchmark::DoNotOptimize(jpeg);
    }
}
BENCHMARK(BM_DownscaledJPEG)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrelo
