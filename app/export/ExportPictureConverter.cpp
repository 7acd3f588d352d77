/*
 * Connects the store's picture conversion interface to the Export functions of the same names.
 * Arguments and results pass through unchanged, including an empty optional, and the class keeps
 * no state.
 */
#include "export/ExportPictureConverter.hpp"

#include "export/PictureConversion.hpp"

namespace tavrelo {

std::optional<RasterizedPicture> ExportPictureConverter::rasterizePDFPage(const QByteArray& bytes,
                                                                          bool isPDF) const {
    return Export::rasterizePDFPage(bytes, isPDF);
}

std::optional<double> ExportPictureConverter::pdfPageSize(const QByteArray& bytes) const {
    return Export::pdfPageSize(bytes);
}

std::optional<QByteArray> ExportPictureConverter::downscaledJPEG(const QString& path) const {
    return Export::downscaledJPEG(path);
}

} // namespace tavrelo
