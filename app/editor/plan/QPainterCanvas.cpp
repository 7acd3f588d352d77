#include "plan/QPainterCanvas.hpp"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>

#include "plan/AreaCut.hpp"

namespace tavrelo {

namespace {

QColor toColor(const PlanColor& color) {
    return QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), float(std::clamp(color.alpha, 0.0, 1.0)));
}

QPointF toPoint(Vec2 point) { return {point.x, point.y}; }

QRectF toRect(const CanvasRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// A path of separate segments (move, line, move, line, ...) is stroked as lines, without a QPainterPath.
bool isSegments(const CanvasPath& path) {
    const auto& elements = path.elements();
    if (elements.empty() || elements.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < elements.size(); i += 2) {
        if (elements[i].op != CanvasPath::Op::move || elements[i + 1].op != CanvasPath::Op::line) return false;
    }
    return true;
}

// One subpath of straight lines (move, lines, maybe close) as a polygon; Qt paints polygons without building a
// QPainterPath.
bool asPolygon(const CanvasPath& path, QPolygonF& polygon, bool& closed) {
    const auto& elements = path.elements();
    if (elements.size() < 2 || elements.front().op != CanvasPath::Op::move) return false;
    closed = false;
    polygon.clear();
    polygon.reserve(qsizetype(elements.size()));
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const CanvasPath::Element& e = elements[i];
        if (i == 0 || e.op == CanvasPath::Op::line) {
            polygon.append(toPoint(e.point));
        } else if (e.op == CanvasPath::Op::close && i + 1 == elements.size()) {
            closed = true;
        } else {
            return false;
        }
    }
    return true;
}

QPainterPath toPainterPath(const CanvasPath& path) {
    QPainterPath result;
    result.setFillRule(Qt::WindingFill); // overlapping shapes of one path fill as one, as non-zero filling does
    for (const CanvasPath::Element& element : path.elements()) {
        switch (element.op) {
        case CanvasPath::Op::move: result.moveTo(toPoint(element.point)); break;
        case CanvasPath::Op::line: result.lineTo(toPoint(element.point)); break;
        case CanvasPath::Op::cubic:
            result.cubicTo(toPoint(element.control1), toPoint(element.control2), toPoint(element.point));
            break;
        case CanvasPath::Op::close: result.closeSubpath(); break;
        case CanvasPath::Op::ellipse: result.addEllipse(toRect(element.rect)); break;
        case CanvasPath::Op::rect: result.addRect(toRect(element.rect)); break;
        case CanvasPath::Op::roundedRect:
            result.addRoundedRect(toRect(element.rect), element.radius, element.radius);
            break;
        }
    }
    return result;
}

Qt::PenCapStyle toCap(LineCap cap) {
    switch (cap) {
    case LineCap::butt: return Qt::FlatCap;
    case LineCap::round: return Qt::RoundCap;
    case LineCap::square: return Qt::SquareCap;
    }
    return Qt::FlatCap;
}

Qt::PenJoinStyle toJoin(LineJoin join) {
    switch (join) {
    case LineJoin::miter: return Qt::MiterJoin;
    case LineJoin::round: return Qt::RoundJoin;
    case LineJoin::bevel: return Qt::BevelJoin;
    }
    return Qt::MiterJoin;
}

QPen toPen(const PlanColor& color, const StrokeStyle& style) {
    QPen pen(toColor(color), style.width, Qt::SolidLine, toCap(style.cap), toJoin(style.join));
    // A miter limit of 10 line widths from tip to tip is 5 from the join point, which is what Qt measures.
    pen.setMiterLimit(style.miterLimit / 2);
    if (!style.dash.empty() && style.width > 0) {
        // Qt counts dash lengths in pen widths.
        QList<qreal> pattern;
        for (double length : style.dash) pattern.append(std::max(length, 1e-3) / style.width);
        if (pattern.size() % 2 == 1) pattern.append(pattern); // an odd list repeats to make pairs
        pen.setDashPattern(pattern);
    }
    return pen;
}

// Qt hands a fill of more than about a hundred spans to its thread pool, and the wake-ups of one hand-over cost
// more than painting the fill; translucent fills are painted in bands of rows that stay under that.
constexpr int bandRows = 24;

PlanColor composedOver(const PlanColor& top, const PlanColor& opaqueBottom) {
    const double a = std::clamp(top.alpha, 0.0, 1.0);
    return {top.red * a + opaqueBottom.red * (1 - a), top.green * a + opaqueBottom.green * (1 - a),
            top.blue * a + opaqueBottom.blue * (1 - a), 1};
}

// Qt's PDF writer writes a number beyond about 1e18 as garbage that breaks the page it is on; a page is some
// thousand points wide, so nothing of it lies beyond this.
constexpr double farthestOnPage = 1e15;

bool onPageReach(QPointF point) {
    return std::abs(point.x()) <= farthestOnPage && std::abs(point.y()) <= farthestOnPage;
}

} // namespace

// Whether the shape (or the box of a text or a picture) can go to the device: always on a raster (Qt leaves
// out what it cannot fill there); elsewhere (a PDF page) only when every point, mapped to the device, and the
// line width are within the reach of a page, so that a plan placed far from its origin leaves its far shapes
// out of a page that stays readable.
bool QPainterCanvas::reachable(const CanvasPath& path, double lineWidth) const {
    if (!painter_.paintEngine() || painter_.paintEngine()->type() == QPaintEngine::Raster) return true;
    const QTransform transform = painter_.combinedTransform();
    const double scale = std::max(std::abs(transform.m11()) + std::abs(transform.m21()),
                                  std::abs(transform.m12()) + std::abs(transform.m22()));
    if (!(lineWidth * scale <= farthestOnPage)) return false;
    return everyPoint(path, [&transform](Vec2 point) { return onPageReach(transform.map(toPoint(point))); });
}

// The area a path is cut to on a raster, in the painter's points: the device grown by a margin that keeps the
// caps, joins and miters of a line of this width outside the picture; none on another device, when the
// painter turns or skews (the area would be no rectangle) or for a line wider than any margin.
std::optional<CanvasRect> QPainterCanvas::cutArea(double lineWidth) const {
    if (!painter_.paintEngine() || painter_.paintEngine()->type() != QPaintEngine::Raster)
        return std::nullopt;
    const QTransform transform = painter_.combinedTransform();
    if (transform.type() > QTransform::TxScale || !transform.isInvertible()) return std::nullopt;
    const double widthPixels = lineWidth * std::max(std::abs(transform.m11()), std::abs(transform.m22()));
    if (!(widthPixels <= 4096)) return std::nullopt;
    const double margin = 64 + 8 * widthPixels;
    const QRectF area = transform.inverted().mapRect(deviceArea().adjusted(-margin, -margin, margin, margin));
    return CanvasRect{area.x(), area.y(), area.width(), area.height()};
}

// The painter's points in the device's pixels: the world transform and the device's pixel ratio. Qt's own
// device transform also holds the offset of a child widget in its window, which a painter set to the identity
// applies again, so the shortcuts work in these pixels and draw under the identity scaled back by the ratio.
QTransform QPainterCanvas::pointsToPixels() const {
    const double ratio = painter_.device() ? painter_.device()->devicePixelRatioF() : 1.0;
    return painter_.worldTransform() * QTransform::fromScale(ratio, ratio);
}

// The device's area in its points, a band wider on every side; a little larger than the device where its
// size is counted in pixels (a picture of a pixel ratio above 1), which is harmless: it only bounds the work.
QRectF QPainterCanvas::deviceArea() const {
    const QPaintDevice* device = painter_.device();
    const double width = device ? device->width() : 0;
    const double height = device ? device->height() : 0;
    return {-double(bandRows), -double(bandRows), width + 2.0 * bandRows, height + 2.0 * bandRows};
}

QPainterCanvas::QPainterCanvas(QPainter& painter, TextLayoutCache* cache, PictureCache* pictures)
    : painter_(painter), ownCache_(cache ? nullptr : std::make_unique<TextLayoutCache>()),
      texts_(cache ? *cache : *ownCache_), pictures_(pictures) {
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
}

QPainterCanvas::~QPainterCanvas() { flush(); }

void QPainterCanvas::flush() {
    if (!pending_) return;
    const PendingFill fill = std::move(*pending_);
    pending_.reset();
    paintFill(fill.path, fill.color);
}

void QPainterCanvas::fill(const CanvasPath& path, const PlanColor& color) {
    if (path.empty()) return;
    if (pending_ && pending_->color.alpha >= 1 && color.alpha < 1 && pending_->path == path) {
        // Translucent over opaque on the same outline: one opaque fill of the composed colour.
        const PlanColor composed = composedOver(color, pending_->color);
        pending_.reset();
        pending_ = PendingFill{path, composed};
        return;
    }
    flush();
    pending_ = PendingFill{path, color};
}

void QPainterCanvas::paintFill(const CanvasPath& path, const PlanColor& color) {
    if (!reachable(path, 0)) return;
    if (const auto area = cutArea(0); area && !withinArea(path, *area)) {
        if (const auto cut = cutFill(path, *area)) {
            if (!cut->empty()) paintShape(*cut, color);
            return;
        }
    }
    paintShape(path, color);
}

void QPainterCanvas::paintShape(const CanvasPath& path, const PlanColor& color) {
    const QColor qcolor = toColor(color);
    const QTransform& transform = painter_.transform();
    // Bands help only the raster engine; on a PDF page they would be separate shapes with seams between them.
    const bool raster = painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Raster;
    const bool banded = raster && (color.alpha < 1 || painter_.opacity() < 1);
    QPolygonF polygon;
    bool closed = false;
    if (asPolygon(path, polygon, closed) && (!banded || polygon.boundingRect().height() <= bandRows)) {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(qcolor);
        painter_.drawPolygon(polygon, Qt::WindingFill);
        return;
    }
    const QPainterPath shape = toPainterPath(path);
    const QRectF bounds = shape.boundingRect();
    if (!banded || bounds.height() <= bandRows || transform.type() > QTransform::TxTranslate) {
        painter_.fillPath(shape, qcolor);
        return;
    }
    // Bands on whole device rows, so that their edges neither overlap nor leave a gap, and only over the rows
    // and columns the device has: a shape far larger than the screen costs no more bands than the screen
    // holds.
    const QRectF device = deviceArea();
    const double top = std::max(std::floor(bounds.top() + transform.dy()), device.top());
    const double bottom = std::min(bounds.bottom() + transform.dy(), device.bottom());
    const double left = std::max(bounds.left() + transform.dx(), device.left()) - transform.dx() - 2;
    const double right = std::min(bounds.right() + transform.dx(), device.right()) - transform.dx() + 2;
    for (double row = top; row < bottom; row += bandRows) {
        painter_.save();
        painter_.setClipRect(QRectF(left, row - transform.dy(), right - left, bandRows), Qt::IntersectClip);
        painter_.fillPath(shape, qcolor);
        painter_.restore();
    }
}

void QPainterCanvas::stroke(const CanvasPath& path, const PlanColor& color, const StrokeStyle& style) {
    flush();
    if (path.empty() || !reachable(path, style.width)) return;
    painter_.setPen(toPen(color, style));
    painter_.setBrush(Qt::NoBrush);
    if (const auto area = cutArea(style.width); area && !withinArea(path, *area)) {
        const bool dashed = !style.dash.empty();
        if (const auto runs = cutStroke(path, *area, !dashed)) {
            if (dashed) return strokeDashedRuns(*runs);
            CanvasPath cut;
            for (const CutRun& run : *runs) {
                cut.move(run.points.front());
                for (std::size_t i = 1; i < run.points.size(); ++i) cut.line(run.points[i]);
                if (run.closed) cut.close();
            }
            if (!cut.empty()) strokeShape(cut, color, style);
            return;
        }
    }
    strokeShape(path, color, style);
}

// Each piece with the dash pattern where it stands along its subpath, so that the dashes of a cut line fall
// where they would on the whole line.
void QPainterCanvas::strokeDashedRuns(const std::vector<CutRun>& runs) {
    const QPen pen = painter_.pen();
    double period = 0;
    for (const qreal length : pen.dashPattern()) period += length;
    for (const CutRun& run : runs) {
        QPen placed = pen;
        const double offset = std::fmod(run.along / pen.widthF(), period);
        placed.setDashOffset(std::isfinite(offset) ? offset : 0);
        painter_.setPen(placed);
        QPolygonF polygon;
        for (const Vec2& point : run.points) polygon.append(toPoint(point));
        if (run.closed)
            painter_.drawPolygon(polygon);
        else
            painter_.drawPolyline(polygon);
    }
    painter_.setPen(pen);
}

void QPainterCanvas::strokeShape(const CanvasPath& path, const PlanColor& color, const StrokeStyle& style) {
    if (isSegments(path) && fillsAxisLines(path, color, style)) return;
    if (isSegments(path)) {
        // Separate segments overlap nowhere but at their ends, so drawing them one by one looks the same.
        const auto& elements = path.elements();
        QVarLengthArray<QLineF, 64> lines;
        for (std::size_t i = 0; i < elements.size(); i += 2) {
            lines.append(QLineF(toPoint(elements[i].point), toPoint(elements[i + 1].point)));
        }
        painter_.drawLines(lines.constData(), int(lines.size()));
        return;
    }
    QPolygonF polygon;
    bool closed = false;
    if (asPolygon(path, polygon, closed)) {
        // A closed outline keeps its joins at every corner, the first included.
        if (closed) painter_.drawPolygon(polygon);
        else painter_.drawPolyline(polygon);
        return;
    }
    painter_.drawPath(toPainterPath(path));
}

// Solid opaque segments along the axes (the grid, walls, ticks) are the rectangles their strokes cover, and
// rectangles on whole device pixels are filled far faster than lines are stroked (a long antialiased line is
// handed to Qt's thread pool). Their edges go to the nearest whole pixel: crisp lines, at most half a pixel
// from where the stroke would put them. Translucent colours are stroked: crossing rectangles would darken.
bool QPainterCanvas::fillsAxisLines(const CanvasPath& path, const PlanColor& color, const StrokeStyle& style) {
    if (style.cap == LineCap::round || !style.dash.empty() || !(style.width > 0) || color.alpha < 1) return false;
    if (painter_.opacity() < 1 || painter_.compositionMode() != QPainter::CompositionMode_SourceOver) return false;
    const QTransform device = pointsToPixels();
    if (device.type() > QTransform::TxScale || !painter_.paintEngine() ||
        painter_.paintEngine()->type() != QPaintEngine::Raster) {
        return false;
    }
    const auto& elements = path.elements();
    for (std::size_t i = 0; i < elements.size(); i += 2) {
        const Vec2 a = elements[i].point;
        const Vec2 b = elements[i + 1].point;
        if (a.x != b.x && a.y != b.y) return false;
    }
    const double half = style.width / 2;
    const double extension = style.cap == LineCap::square ? half : 0;
    const double dpr = painter_.device()->devicePixelRatioF();
    const QRectF logical = deviceArea();
    const QRectF pixels(logical.topLeft() * dpr, logical.bottomRight() * dpr);
    const QTransform world = painter_.worldTransform();
    painter_.setWorldTransform(QTransform());
    const QColor qcolor = toColor(color);
    for (std::size_t i = 0; i < elements.size(); i += 2) {
        const Vec2 a = elements[i].point;
        const Vec2 b = elements[i + 1].point;
        QRectF covered = a.x == b.x
            ? QRectF(a.x - half, std::min(a.y, b.y) - extension, style.width, std::abs(b.y - a.y) + 2 * extension)
            : QRectF(std::min(a.x, b.x) - extension, a.y - half, std::abs(b.x - a.x) + 2 * extension, style.width);
        covered = device.mapRect(covered);
        if (!std::isfinite(covered.left() + covered.top() + covered.right() + covered.bottom())) continue;
        if (covered.right() < pixels.left() || covered.left() > pixels.right() ||
            covered.bottom() < pixels.top() || covered.top() > pixels.bottom()) {
            continue;
        }
        // Only the part on the device: a line thousands of screens long is as fast as one across the screen.
        const double left = std::round(std::max(covered.left(), pixels.left()));
        const double top = std::round(std::max(covered.top(), pixels.top()));
        const double right = std::max(left + 1, std::round(std::min(covered.right(), pixels.right())));
        const double bottom = std::max(top + 1, std::round(std::min(covered.bottom(), pixels.bottom())));
        // In runs of rows short enough that Qt fills them on this thread: its thread pool's hand-over costs more
        // than the few pixels of a thin line's rows.
        for (double row = top; row < bottom; row += bandRows * 3) {
            const double end = std::min(bottom, row + bandRows * 3);
            painter_.fillRect(QRectF(left / dpr, row / dpr, (right - left) / dpr, (end - row) / dpr), qcolor);
        }
    }
    painter_.setWorldTransform(world);
    return true;
}

TextLayoutCache::FontEntry& TextLayoutCache::fontFor(const TextFont& font) {
    if (texts_ > maximumTexts) {
        fonts_.clear();
        texts_ = 0;
    }
    for (auto& [key, entry] : fonts_) {
        if (key == font) return *entry;
    }
    auto entry = std::make_unique<FontEntry>();
    entry->font = textFont(font.pixelSize, font.weight);
    if (!families_.isEmpty()) entry->font.setFamilies(families_);
    entry->metrics = std::make_unique<QFontMetricsF>(entry->font);
    fonts_.emplace_back(font, std::move(entry));
    return *fonts_.back().second;
}

QSizeF TextLayoutCache::naturalSize(const QString& text, FontEntry& font) {
    const auto found = font.sizes.constFind(text);
    if (found != font.sizes.constEnd()) return *found;
    // One line, measured by the font's metrics in a box that never limits it; the caller's box bounds it after.
    const QSizeF size = font.metrics->boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::TextSingleLine, text).size();
    font.sizes.insert(text, size);
    ++texts_;
    return size;
}

const QStaticText& TextLayoutCache::laidOut(const QString& text, FontEntry& font) {
    auto found = font.layouts.find(text);
    if (found == font.layouts.end()) {
        QStaticText layout(text);
        layout.setTextFormat(Qt::PlainText);
        layout.setPerformanceHint(QStaticText::AggressiveCaching);
        layout.prepare(QTransform(), font.font);
        found = font.layouts.insert(text, layout);
    }
    return *found;
}

CanvasSize QPainterCanvas::measure(const ResolvedText& text, CanvasSize proposed) {
    const QSizeF size = texts_.naturalSize(text.text, texts_.fontFor(text.font));
    return {std::min(size.width(), proposed.width), std::min(size.height(), proposed.height)};
}

void QPainterCanvas::drawText(const ResolvedText& text, Vec2 centre) {
    flush();
    TextLayoutCache::FontEntry& font = texts_.fontFor(text.font);
    const QSizeF size = texts_.naturalSize(text.text, font);
    if (!reachable(CanvasPath().rect(CanvasRect::centredOn(centre, size.width(), size.height())), 0)) return;
    painter_.setFont(font.font);
    painter_.setPen(toColor(text.color));
    // Centred on the anchor both ways, on one line, as a centred box would place it.
    painter_.drawStaticText(QPointF(centre.x - size.width() / 2, centre.y - size.height() / 2), texts_.laidOut(text.text, font));
}

void QPainterCanvas::drawImage(const QImage& image, const CanvasRect& rect) {
    flush();
    if (image.isNull() || !reachable(CanvasPath().rect(rect), 0)) return;
    painter_.drawImage(toRect(rect), image);
}

// --- Reusable groups -----------------------------------------------------------------------------------------

const PictureCache::Picture* PictureCache::find(const QByteArray& key, bool& makeNow) {
    const auto found = pictures_.constFind(key);
    if (found != pictures_.constEnd()) return &*found;
    makeNow = met_.contains(key);
    if (!makeNow) {
        if (met_.size() >= maximumMet) met_.clear();
        met_.insert(key);
    }
    return nullptr;
}

const PictureCache::Picture& PictureCache::insert(const QByteArray& key, QImage image) {
    const qint64 pixels = qint64(image.width()) * image.height();
    if (pixels_ + pixels > maximumPixels) {
        pictures_.clear();
        pixels_ = 0;
    }
    pixels_ += pixels;
    return *pictures_.insert(key, Picture{std::move(image)});
}

bool QPainterCanvas::copiesPictures() const {
    if (!pictures_ || !painter_.paintEngine() || painter_.paintEngine()->type() != QPaintEngine::Raster) return false;
    if (painter_.opacity() < 1 || painter_.compositionMode() != QPainter::CompositionMode_SourceOver) return false;
    const QTransform device = pointsToPixels();
    return device.type() <= QTransform::TxScale && device.m11() == device.m22() && device.m11() > 0;
}

namespace {

// Device positions are placed to a quarter of a pixel: a picture made at one quarter is copied wherever the
// group falls on the same quarter, at most an eighth of a pixel from where its commands would paint.
constexpr double quarters = 4;

} // namespace

void QPainterCanvas::drawReusable(const ReusableKey& key, const CanvasRect& bounds,
                                  const std::function<void(Canvas2D&)>& paint) {
    flush();
    if (!copiesPictures() || !(bounds.width > 0) || !(bounds.height > 0)) return paint(*this);
    const QTransform device = pointsToPixels();
    const QRectF area = device.mapRect(toRect(bounds));
    if (!std::isfinite(area.left()) || !std::isfinite(area.top()) || area.width() > 1024 || area.height() > 1024) {
        return paint(*this);
    }
    // The group's corner on whole pixels, and its fraction of a pixel in quarters.
    double cornerX = std::floor(area.left());
    double cornerY = std::floor(area.top());
    double fractionX = std::round((area.left() - cornerX) * quarters) / quarters;
    double fractionY = std::round((area.top() - cornerY) * quarters) / quarters;
    if (fractionX >= 1) cornerX += 1, fractionX = 0;
    if (fractionY >= 1) cornerY += 1, fractionY = 0;
    ReusableKey placed = key;
    placed.add(device.m11()).add(int(fractionX * quarters)).add(int(fractionY * quarters));
    const QByteArray& fullKey = placed.bytes();
    bool makeNow = false;
    const PictureCache::Picture* picture = pictures_->find(fullKey, makeNow);
    if (!picture && !makeNow) return paint(*this);
    if (!picture) {
        const double dpr = painter_.device()->devicePixelRatioF();
        QImage image(int(std::ceil(area.width() + fractionX)) + 1, int(std::ceil(area.height() + fractionY)) + 1,
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter picturePainter(&image);
            // The picture's pixels are the device's, the group at the quarter it is kept for.
            const double shiftX = -area.left() + fractionX;
            const double shiftY = -area.top() + fractionY;
            picturePainter.setWorldTransform(device * QTransform::fromTranslate(shiftX, shiftY));
            QPainterCanvas pictureCanvas(picturePainter, &texts_);
            paint(pictureCanvas);
        }
        image.setDevicePixelRatio(dpr);
        picture = &pictures_->insert(fullKey, std::move(image));
    }
    const QTransform world = painter_.worldTransform();
    painter_.setWorldTransform(QTransform());
    const double dpr = picture->image.devicePixelRatio();
    painter_.drawImage(QPointF(cornerX / dpr, cornerY / dpr), picture->image);
    painter_.setWorldTransform(world);
}

void QPainterCanvas::save() {
    flush();
    painter_.save();
}

void QPainterCanvas::restore() {
    flush();
    painter_.restore();
}

void QPainterCanvas::multiplyOpacity(double factor) {
    flush();
    painter_.setOpacity(painter_.opacity() * factor);
}

void QPainterCanvas::translate(Vec2 by) {
    flush();
    painter_.translate(by.x, by.y);
}

void QPainterCanvas::rotate(double degrees) {
    flush();
    painter_.rotate(degrees);
}

} // namespace tavrelo
