#pragma once
// The plan view's decoded reference pictures, one per file for the life of the view. A file is decoded again
// only when its size or modification time changes, so a picture that cannot be decoded is not retried at every
// repaint; a missing file gives nothing and is looked for again next time.

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>

namespace tavrelo {

class ReferenceImages final {
public:
    // The picture of the file, or null when it is missing or cannot be decoded.
    std::shared_ptr<const QImage> image(const std::filesystem::path& file);
    // How many times a file was decoded (tests).
    int decodes() const { return decodes_; }

private:
    struct Entry {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        std::shared_ptr<const QImage> image; // null: the file could not be decoded
    };
    std::map<std::filesystem::path, Entry> cache_;
    int decodes_ = 0;
};

} // namespace tavrelo
