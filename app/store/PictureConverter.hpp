#pragma once
// The picture conversions the store needs when a plan picture or PDF comes in, and the assistant turn when it
// sends one: rasterising, reading a page's paper width, re-encoding as JPEG. The store stays Qt Core only, so
// they reach it through this interface; the program hands over the implementation that draws with Qt Gui and
// QtPdf, and store tests hand over a fake. Every conversion gives nothing on failure, silently.

#include <optional>

#include <QByteArray>
#include <QString>

namespace tavrelo {

// A rasterised picture: PNG bytes and its aspect (pixel height / pixel width, so height = width × aspect).
struct RasterizedPicture {
    QByteArray png;
    double aspect = 0;
};

class PictureConverter {
public:
    virtual ~PictureConverter() = default;

    // The first page of a PDF (isPDF) or an image file as PNG, at most 2400 px on its longer side.
    virtual std::optional<RasterizedPicture> rasterizePDFPage(const QByteArray& bytes, bool isPDF) const = 0;
    // The paper width of a PDF's first page in metres, when above 0.
    virtual std::optional<double> pdfPageSize(const QByteArray& bytes) const = 0;
    // The picture file at path as JPEG, at most 2000 px on its longer side, transparent parts white.
    virtual std::optional<QByteArray> downscaledJPEG(const QString& path) const = 0;
};

} // namespace tavrelo
