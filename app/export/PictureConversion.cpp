#include "export/PictureConversion.hpp"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPdfDocument>

namespace tavrelo::Export {

namespace {

constexpr double maxPageScale = 4;
constexpr int rasterLongSide = 2400;
constexpr int jpegLongSide = 2000;
constexpr int jpegQuality = 82;
constexpr double metresPerPoint = 0.0254 / 72;
// zlib level 2: on a photo, half the default level's time for a tenth more bytes.
constexpr int pngCompression = 30;

// A length in pixels, truncated. The small allowance keeps a side that is exactly the limit (842 × 2400 /
// 842) from losing a pixel to rounding.
int truncatedPixels(double length) {
    return static_cast<int>(std::floor(length + 1e-7));
}

// The first page of a PDF, as QtPdf opens it. QtPdf reports the page's crop box, which is its media box
// unless the page has a smaller crop box; it exposes no other box.
class FirstPdfPage {
public:
    explicit FirstPdfPage(const QByteArray& bytes) : data_(bytes), buffer_(&data_) {
        if (buffer_.open(QIODevice::ReadOnly)) document_.load(&buffer_);
    }

    // The page size in points, when there is a page with a finite size.
    std::optional<QSizeF> pointSize() const {
        if (document_.status() != QPdfDocument::Status::Ready || document_.pageCount() < 1)
            return std::nullopt;
        const QSizeF size = document_.pagePointSize(0);
        if (!std::isfinite(size.width()) || !std::isfinite(size.height())) return std::nullopt;
        return size;
    }

    QImage render(QSize pixels) { return document_.render(0, pixels); }

private:
    QByteArray data_;
    QBuffer buffer_;
    QPdfDocument document_;
};

std::optional<QByteArray> encoded(const QImage& image, const char* format, int quality, int compression) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setCompression(compression);
    if (!writer.write(image)) return std::nullopt;
    return bytes;
}

std::optional<RasterizedPicture> asPNG(const QImage& image) {
    if (image.isNull() || image.width() < 1 || image.height() < 1) return std::nullopt;
    auto png = encoded(image, "png", -1, pngCompression);
    if (!png) return std::nullopt;
    return RasterizedPicture{std::move(*png), double(image.height()) / double(image.width())};
}

QImage pdfPagePicture(const QByteArray& bytes) {
    FirstPdfPage page(bytes);
    const auto points = page.pointSize();
    if (!points || points->width() <= 0 || points->height() <= 0) return {};
    const double scale = std::min(maxPageScale, rasterLongSide / std::max(points->width(), points->height()));
    const QSize pixels(truncatedPixels(points->width() * scale), truncatedPixels(points->height() * scale));
    if (pixels.width() < 1 || pixels.height() < 1) return {};
    const QImage drawn = page.render(pixels);
    if (drawn.isNull()) return {};
    // QtPdf leaves unpainted parts transparent; a page is paper.
    QImage paper(pixels, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(QRect(QPoint(0, 0), pixels), drawn);
    painter.end();
    return paper;
}

// The size that fits a picture within longSide pixels on its longer side: never enlarged, sides truncated, at
// least 1 px each.
QSize fittedSize(QSize size, int longSide) {
    const double scale = std::min(1.0, double(longSide) / double(std::max(size.width(), size.height())));
    if (scale >= 1) return size;
    return {std::max(1, truncatedPixels(size.width() * scale)),
            std::max(1, truncatedPixels(size.height() * scale))};
}

// A picture read upright (as its orientation tag says) and fitted within longSide pixels. Decoders that can
// (JPEG) decode straight at the smaller size. Qt's allocation limit of the reader stands: a picture beyond it
// gives nothing.
QImage fittedPicture(QIODevice& device, int longSide) {
    QImageReader reader(&device);
    reader.setAutoTransform(true);
    // The size is the upright one, and so is the scaled size the reader takes.
    const QSize stored = reader.size();
    if (stored.isValid() && !stored.isEmpty()) {
        const QSize fitted = fittedSize(stored, longSide);
        if (fitted != stored) reader.setScaledSize(fitted);
    }
    QImage image = reader.read();
    if (image.isNull()) return {};
    const QSize fitted = fittedSize(image.size(), longSide);
    if (fitted != image.size()) image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QImage photoPicture(const QByteArray& bytes) {
    QByteArray data(bytes);
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    return fittedPicture(buffer, rasterLongSide);
}

} // namespace

std::optional<RasterizedPicture> rasterizePDFPage(const QByteArray& bytes, bool isPDF) {
    return asPNG(isPDF ? pdfPagePicture(bytes) : photoPicture(bytes));
}

std::optional<double> pdfPageSize(const QByteArray& bytes) {
    const auto points = FirstPdfPage(bytes).pointSize();
    if (!points || points->width() <= 0) return std::nullopt;
    return points->width() * metresPerPoint;
}

std::optional<QByteArray> downscaledJPEG(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return downscaledJPEG(file);
}

std::optional<QByteArray> downscaledJPEG(QIODevice& device) {
    const QImage picture = fittedPicture(device, jpegLongSide);
    if (picture.isNull()) return std::nullopt;
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(QPoint(0, 0), picture);
    painter.end();
    return encoded(flat, "jpeg", jpegQuality, -1);
}

} // namespace tavrelo::Export
