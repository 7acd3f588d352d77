#pragma once
// The picture conversions the program hands to the store, drawn with Qt Gui and QtPdf.

#include "store/PictureConverter.hpp"

namespace tavrelo {

class ExportPictureConverter final : public PictureConverter {
public:
    std::optional<RasterizedPicture> rasterizePDFPage(const QByteArray& bytes, bool isPDF) const override;
    std::optional<double> pdfPageSize(const QByteArray& bytes) const override;
    std::optional<QByteArray> downscaledJPEG(const QString& path) const override;
};

} // namespace tavrelo
