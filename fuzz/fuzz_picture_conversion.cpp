// Feeds arbitrary bytes to the picture conversions, as a PDF and as an image file. Whatever they make must be
// a picture of the promised bounds; anything else (a crash, a sanitizer report, an oversized picture) is a
// fault.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QBuffer>
#include <QImage>
#include <QtGlobal>

#include "export/PictureConversion.hpp"

namespace {

void checkPicture(const std::optional<tavrelo::RasterizedPicture>& picture) {
    if (!picture) return;
    const QImage image = QImage::fromData(picture->png, "PNG");
    if (image.isNull() || image.width() > 2400 || image.height() > 2400) std::abort();
    if (std::abs(picture->aspect - double(image.height()) / image.width()) > 1e-12) std::abort();
}

} // namespace

// QtPdf 6.4 keeps about a kilobyte of its loader state for every document read from a device; the leak is
// Qt's and the same for every input, so it is let pass. Leaks anywhere else still fail the run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6Pdf.so\n";
}

// The decoders' warnings about damaged files would bury the fuzzer's own report.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrelo;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkPicture(Export::rasterizePDFPage(bytes, true));
    checkPicture(Export::rasterizePDFPage(bytes, false));
    if (const auto width = Export::pdfPageSize(bytes); width && !(*width > 0 && std::isfinite(*width)))
        std::abort();

    QByteArray copy(bytes);
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    if (const auto jpeg = Export::downscaledJPEG(buffer)) {
        const QImage image = QImage::fromData(*jpeg, "JPEG");
        if (image.isNull() || image.width() > 2000 || image.height() > 2000) std::abort();
    }
    return 0;
}
