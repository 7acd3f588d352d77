/*
 * Paints the pictures of catalogue tiles, using an image file when one loads and a drawing made
 * from the item's or look's data otherwise. Item thumbnails come from a table shared by the whole
 * process, which ItemSymbol asks again at each paint. A person's picture is instead loaded once,
 * when PersonThumb is built, and a PersonBadge child takes its place if that fails. Both drawings
 * work out their coordinates from the size they are given and paint from back to front, so the
 * order of their calls decides what covers what.
 */
#include "library/ItemSymbols.hpp"

#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "catalog/Catalog.hpp"
#include "core/Bundle.hpp"
#include "core/SafeFileId.hpp"
#include "plan/QPainterCanvas.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

namespace {

// Maps each channel from 0..1 to 0.4..1. Alpha is always 1, so a higher box fully hides what lies
// under it.
PlanColor lightened(std::int64_t rgb) {
    const PlanColor color = PlanColor::fromHex(rgb);
    return {0.4 + 0.6 * color.red, 0.4 + 0.6 * color.green, 0.4 + 0.6 * color.blue, 1};
}

// The given alpha replaces the theme colour's own. The colour is resolved at each call, so a
// drawing uses the theme in force when it is painted.
PlanColor themeColor(const ThemeColor& color, double alpha) {
    const QColor resolved = color.resolved();
    return {resolved.redF(), resolved.greenF(), resolved.blueF(), alpha};
}

bool positiveFinite(double value) { return std::isfinite(value) && value > 0; }

std::optional<QImage> decodeFirstImage(const std::filesystem::path& file) {
    QImageReader reader(QString::fromStdString(file.string()));
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return image;
}

// Keeps the picture's proportions and centres it: 208 × 140 in a box of 100 × 70 is scaled by
// min(0.481, 0.5) to about 100 × 67.3. The size check prevents a division by zero.
void drawFitted(QPainter& painter, const QImage& image, const QRectF& box) {
    if (image.width() <= 0 || image.height() <= 0) return;
    const double scale = std::min(box.width() / image.width(), box.height() / image.height());
    QRectF target(0, 0, image.width() * scale, image.height() * scale);
    target.moveCenter(box.center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}

} // namespace

void drawItemSymbol(Canvas2D& canvas, const CatalogItem& item, double width, double height) {
    if (item.parts.empty() || !positiveFinite(item.width) || !positiveFinite(item.depth)) return;
    std::vector<const CatalogPart*> parts;
    for (const CatalogPart& part : item.parts) parts.push_back(&part);
    // The stable sort keeps the item's own order for equal tops, so boxes of the same height
    // overlap the same way at every paint.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const CatalogPart* a, const CatalogPart* b) { return a->z + a->h < b->z + b->h; });
    // The 8 is the margin of 4 on both sides. An area of 8 or less either way gives a scale of
    // zero or below, and nothing is drawn.
    const double scale = std::min((width - 8) / item.width, (height - 8) / item.depth);
    if (!positiveFinite(scale)) return;
    const double ox = (width - item.width * scale) / 2;
    const double oy = (height - item.depth * scale) / 2;
    const PlanColor outline = themeColor(Theme::planInk(), 0.4);
    for (const CatalogPart* part : parts) {
        CanvasPath box;
        // Part positions and sizes are fractions of the item: x = 0.5 in an item 2 m wide at scale
        // 46, with 4 to the left, starts at 0.5 × 2 × 46 + 4 = 50.
        box.rect({part->x * item.width * scale + ox, part->y * item.depth * scale + oy, part->w * item.width * scale,
                  part->d * item.depth * scale});
        canvas.fill(box, lightened(part->color));
        canvas.stroke(box, outline, 0.75);
    }
}

void drawPersonBadge(Canvas2D& canvas, const PersonLook& look, double width, double height) {
    const double u = height / 10;
    const double cx = width / 2;
    const bool child = look.kind == PersonKind::child;
    // K is the top of the head, S its side and T its lower edge, so T must stay K + S (0.6 + 1.7 =
    // 2.3, or 1.0 + 2.3 = 3.3 for a child). The torso, the arms and the stick's length rely on it.
    const double K = child ? 1.0 : 0.6;
    const double S = child ? 2.3 : 1.7;
    const double T = child ? 3.3 : 2.3;
    // Shorts bare only the shins, while a dress bares the thighs too.
    const std::uint32_t thigh = look.dress ? look.skin : look.bottom;
    const std::uint32_t shin = (look.dress || look.shorts) ? look.skin : look.bottom;
    const std::uint32_t forearm = look.shortSleeves ? look.skin : look.top;
    // x counts from the centre line and y from the top, both in tenths of the height. A wider
    // badge therefore moves the figure without stretching it.
    const auto shape = [&](double x, double y, double w, double h, double radius, PlanColor color) {
        CanvasPath path;
        path.roundedRect({cx + x * u, y * u, w * u, h * u}, radius * u);
        canvas.fill(path, color);
    };
    const auto hex = [](std::uint32_t rgb) { return PlanColor::fromHex(rgb); };
    using Hair = PersonLook::Hair;

    // Neighbouring pieces overlap a little to leave no gap: the thigh ends at 7.9 and the shin
    // starts at 7.7.
    shape(-0.95, 6, 0.8, 1.9, 0.25, hex(thigh));
    shape(-0.9, 7.7, 0.7, 1.7, 0.25, hex(shin));
    shape(-1.0, 9.3, 0.9, 0.5, 0.25, hex(look.shoes));
    shape(0.15, 6, 0.8, 1.9, 0.25, hex(thigh));
    shape(0.2, 7.7, 0.7, 1.7, 0.25, hex(shin));
    shape(0.1, 9.3, 0.9, 0.5, 0.25, hex(look.shoes));
    shape(-2.075, T + 0.4, 0.65, 1.7, 0.25, hex(look.top));
    shape(-2.05, T + 1.9, 0.6, 1.4, 0.25, hex(forearm));
    shape(1.425, T + 0.4, 0.65, 1.7, 0.25, hex(look.top));
    shape(1.45, T + 1.9, 0.6, 1.4, 0.25, hex(forearm));
    shape(-1.45, T + 0.3, 2.9, 3.4, 0.5, hex(look.top));
    // Tests whether a colour is set, not its value, so black (0) stripes are still painted.
    if (look.stripes) {
        for (const double offset : {0.9, 1.8, 2.7}) shape(-1.45, T + offset, 2.9, 0.4, 0, hex(*look.stripes));
    }
    if (look.vest) shape(-1.15, T + 0.3, 2.3, 3.2, 0.4, hex(*look.vest));
    if (look.overalls) shape(-1.1, T + 1.5, 2.2, 2.4, 0.3, hex(look.bottom));
    if (look.dress) shape(-1.8, T + 3.0, 3.6, 2.4, 0.7, hex(look.top));
    shape(-S / 2, K, S, S, 0.38 * S, hex(look.skin));
    if (look.hairStyle != Hair::bald) shape(-0.54 * S, K - 0.2, 1.08 * S, 0.5 * S, 0.25 * S, hex(look.hair));
    if (look.hairStyle == Hair::bob || look.hairStyle == Hair::braid) {
        shape(-0.52 * S - 0.2, K + 0.3, 0.4, 0.9 * S, 0.25, hex(look.hair));
        shape(0.52 * S - 0.2, K + 0.3, 0.4, 0.9 * S, 0.25, hex(look.hair));
    }
    if (look.hairStyle == Hair::ponytail) shape(0.7 * S - 0.3, K - 0.1, 0.6, 1.1, 0.25, hex(look.hair));
    if (look.beard) shape(-0.4 * S, K + 0.62 * S, 0.8 * S, 0.45 * S, 0.2 * S, hex(*look.beard));
    if (look.hat) {
        shape(-0.85 * S, K - 0.1, 1.7 * S, 0.4, 0.2, hex(*look.hat));
        shape(-0.475 * S, K - 0.7, 0.95 * S, 0.75, 0.25, hex(*look.hat));
    }
    if (look.cane) shape(2.39, T + 3.0, 0.22, 6.5 - K - S, 0.1, PlanColor::fromBytes(90, 58, 38));
}

const QImage* itemThumbnail(std::string_view itemId) {
    // One table for the process, used from the interface thread only.
    static std::map<std::string, QImage, std::less<>> cache;
    if (const auto found = cache.find(itemId); found != cache.end()) return &found->second;
    if (!isSafeFileId(itemId)) return nullptr;
    const auto file = Catalog::thumbnailURL(itemId);
    if (!file) return nullptr;
    auto image = decodeFirstImage(*file);
    if (!image) return nullptr;
    return &cache.emplace(std::string(itemId), std::move(*image)).first->second;
}

// Nothing is kept here: each call reads and decodes the file again.
std::optional<QImage> personPicture(std::string_view lookId) {
    const std::string name = "personnage-" + std::string(lookId);
    if (!isSafeFileId(name)) return std::nullopt;
    const auto file = Bundle::resource(name, "png", "");
    if (!file) return std::nullopt;
    return decodeFirstImage(*file);
}

ItemSymbol::ItemSymbol(CatalogItem item, QWidget* parent) : QWidget(parent), item_(std::move(item)) {
    // Lets clicks through to the tile underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool ItemSymbol::showsThumbnail() const { return itemThumbnail(item_.id) != nullptr; }

void ItemSymbol::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (const QImage* thumbnail = itemThumbnail(item_.id)) {
        drawFitted(painter, *thumbnail, QRectF(rect()));
        return;
    }
    QPainterCanvas canvas(painter);
    drawItemSymbol(canvas, item_, width(), height());
}

PersonBadge::PersonBadge(PersonLook look, QWidget* parent) : QWidget(parent), look_(std::move(look)) {
    setFixedSize(46, 62);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PersonBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterCanvas canvas(painter);
    drawPersonBadge(canvas, look_, width(), height());
}

// Without a picture the badge child does the painting and paintEvent returns at once.
PersonThumb::PersonThumb(const PersonLook& look, QWidget* parent) : QWidget(parent), picture_(personPicture(look.id)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!picture_) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new PersonBadge(look, this), 0, Qt::AlignCenter);
    } else {
        setFixedHeight(84);
    }
}

// The width follows the picture's proportions at a height of 84: 100 × 168 pixels give 84 × 100 /
// 168 = 50.
QSize PersonThumb::sizeHint() const {
    if (!picture_ || picture_->height() <= 0) return {46, 62};
    return {int(std::round(84.0 * picture_->width() / picture_->height())), 84};
}

void PersonThumb::paintEvent(QPaintEvent*) {
    if (!picture_) return;
    QPainter painter(this);
    drawFitted(painter, *picture_, QRectF(rect()));
}

} // namespace tavrelo
