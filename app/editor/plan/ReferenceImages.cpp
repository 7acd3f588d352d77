/*
 * Looks up a file's size and modification time, returns the cached picture while both match, and
 * otherwise decodes the file and replaces its entry.
 */
#include "plan/ReferenceImages.hpp"

#include <QImageReader>
#include <QString>

namespace tavrelo {

std::shared_ptr<const QImage> ReferenceImages::image(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return nullptr;
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error) return nullptr;
    const auto found = cache_.find(file);
    // A match may hold a null picture from a failed decode, which is returned as it is.
    if (found != cache_.end() && found->second.size == size && found->second.modified == modified) {
        return found->second.image;
    }
    // The reader keeps Qt's allocation limit: a picture too large to decode safely gives nothing.
    QImageReader reader(QString::fromStdString(file.string()));
    // Must be set before read(), so that the orientation stored in the file is applied to the
    // pixels.
    reader.setAutoTransform(true);
    QImage decoded = reader.read();
    ++decodes_;
    std::shared_ptr<const QImage> picture;
    if (!decoded.isNull()) {
        picture = std::make_shared<const QImage>(
            decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    // Failures are stored too. Replacing an entry leaves pictures already handed out alive through
    // their shared pointers.
    cache_[file] = Entry{size, modified, picture};
    return picture;
}

} // namespace tavrelo
