#pragma once
// Conversions of the pictures a user brings in: the first page of a PDF or a photo to PNG for the plan and
// the chat attachment, a page's paper width, and a JPEG of a stored picture for the assistant. Pure functions
// over bytes or one file: every failure gives nothing, silently.

#include <optional>

#include "store/PictureConverter.hpp"

class QIODevice;

namespace tavrelo::Export {

// The first page of a PDF (isPDF) drawn on opaque white, at most 4 times its size in points and at most 2400
// px on its longer side; or an image upright as its orientation tag says, at most 2400 px on its longer side
// (smaller ones unchanged). PNG bytes and height / width.
std::optional<RasterizedPicture> rasterizePDFPage(const QByteArray& bytes, bool isPDF);

// The width of the first page of a PDF in metres, when above 0.
std::optional<double> pdfPageSize(const QByteArray& bytes);

// The picture in the file at path, at most 2000 px on its longer side (never enlarged, at least 1 px a side),
// flattened on white, as a JPEG of quality 82.
std::optional<QByteArray> downscaledJPEG(const QString& path);
// The same for a picture read from an open device.
std::optional<QByteArray> downscaledJPEG(QIODevice& device);

} // namespace tavrelo::Export
