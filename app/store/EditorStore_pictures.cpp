/*
 * Writes pictures as PNG files in the space's folder and links them to the project by id.
 * Reference import and chat attachments both go through storePicture, and pictureFile turns an id
 * back into a path. An imported plan is placed and sized from the current storey's points, then
 * calibrateReference corrects its scale from a measured distance.
 */
#include "store/EditorStore.hpp"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "core/AtomicFile.hpp"
#include "core/SafeFileId.hpp"
#include "geometry/PlanMath.hpp"
#include "geometry/WallQueries.hpp"
#include "store/StorageLayout.hpp"

// Pictures of the space's "plans" folder: reference plans laid under a storey and the assistant's attachments.
// A picture is named by a new id; a stored id is only ever used as a file name when it can name nothing but a
// file of that folder.

namespace tavrelo {
namespace {

constexpr double smallestReferenceWidth = 6;  // metres
constexpr double emptyStoreyReferenceWidth = 10;
// Measures this short or shorter are refused, since dividing by them would give a huge or
// meaningless scale.
constexpr double shortestCalibration = 0.01; // metres

} // namespace

std::optional<std::filesystem::path> EditorStore::pictureFile(const std::string& imageID) const {
    // Callers must handle the empty result, which means the id cannot serve as a file name.
    if (!isSafeFileId(imageID)) return std::nullopt;
    return plansFolder(folder_, space_) / (imageID + ".png");
}

std::optional<std::string> EditorStore::storePicture(const QByteArray& png) {
    const std::string id = Uuid::random().toString();
    const std::filesystem::path folder = plansFolder(folder_, space_);
    std::error_code ignored;
    // A failure here needs no handling of its own: the write that follows fails too and the method
    // returns nothing.
    std::filesystem::create_directories(folder, ignored);
    try {
        writeFileAtomically(folder / (id + ".png"), std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
    } catch (const FileWriteError&) {
        return std::nullopt;
    }
    return id;
}

void EditorStore::importReferenceImage(const QByteArray& png, double aspect) {
    if (!std::isfinite(aspect)) return;
    const std::optional<std::string> id = storePicture(png);
    if (!id) return;
    Vec2 origin{0, 0};
    double width = emptyStoreyReferenceWidth;
    // Storey points from x = 1 to x = 9 put the picture at x = 1 with width 8. A box 3 wide still
    // gives 6, and a storey without points gives width 10 at the origin.
    if (const auto box = pointsBox(currentLevel())) {
        origin = box->min;
        width = std::max(smallestReferenceWidth, box->max.x - box->min.x);
    }
    setReference(*id, origin.x, origin.y, width, aspect);
    // The reference is switched on in the display options, so that the imported plan is visible at
    // once.
    DisplayOptions shown = options_;
    shown.reference = true;
    setOptions(shown);
}

void EditorStore::calibrateReference(double length) {
    if (!measure_ || !std::isfinite(length) || length <= 0) return;
    const Vec2 a = measure_->from;
    const Vec2 b = measure_->to;
    const double measured = Vec2::distance(a, b);
    // Written as a negation so that a measured length that is not a number is refused as well.
    if (!(measured > shortestCalibration)) return;
    // A line measured at 2 that is really 3 long gives 1.5, so a picture 10 wide becomes 15. Its
    // origin is scaled about the point a, which therefore stays over the same spot of the picture.
    const double factor = length / measured;
    adjustReference([&](ReferencePlan& reference) {
        reference.origin = a + (reference.origin - a) * factor;
        reference.width *= factor;
    });
    // The measure is stretched with the picture and now reads the given length, so calibrating
    // again with the same length changes nothing.
    setMeasure(Measure{a, a + (b - a) * factor});
}

// Each step must succeed before the next, so an attachment is returned only once its picture is on
// disk. PDFs also get a paper width.
std::optional<ChatAttachment> EditorStore::storeChatAttachment(const QByteArray& bytes, bool isPDF) {
    if (!pictures_) return std::nullopt;
    const std::optional<RasterizedPicture> picture = pictures_->rasterizePDFPage(bytes, isPDF);
    if (!picture) return std::nullopt;
    const std::optional<std::string> id = storePicture(picture->png);
    if (!id) return std::nullopt;
    ChatAttachment attachment;
    attachment.imageID = *id;
    attachment.aspect = picture->aspect;
    if (isPDF) attachment.paperWidth = pictures_->pdfPageSize(bytes);
    return attachment;
}

// Takes the first storey using the picture. An empty result also tells removeUnusedAttachmentImage
// that no storey uses it.
std::optional<double> EditorStore::referenceWidthForImage(const std::string& imageID) const {
    for (const Level& level : project_.levels) {
        if (level.reference && level.reference->imageID == imageID) return level.reference->width;
    }
    return std::nullopt;
}

void EditorStore::removeUnusedAttachmentImage(const std::string& imageID) {
    const auto file = pictureFile(imageID);
    // A picture that serves as a storey's reference is kept, even if it came in as an attachment.
    if (!file || referenceWidthForImage(imageID)) return;
    std::error_code ignored;
    std::filesystem::remove(*file, ignored);
}

} // namespace tavrelo
