#include "plan/QPainterCanvas.hpp"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace tavrelo {

namespace {

QColor toColor(const PlanColor& color) {
    return QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), float(std::clamp(color.alpha, 0.0, 1.0)));
}

QPointF toPoint(Vec2 point) { return {point.x, point.y}; }

QRectF toRect(const CanvasRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// A path made only of moves and lines is drawn without building a QPainterPath.
bool isPolyline(const CanvasPath& path) {
    const auto& elements = path.elements();
    if (elements.size() < 2 || elements.front().op != CanvasPath::Op::move) return false;
    return std::all_of(elements.begin() + 1, elements.end(),
                       [](const CanvasPath::Element& e) { return e.op == CanvasPath::Op::line; });
}

QPainterPath toPainterPath(const CanvasPath& path) {
    QPainterPath result;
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

QFont toFont(const TextFont& font) { return textFont(font.pixelSize, font.weight); }

} // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter) : painter_(painter) {
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
}

void QPainterCanvas::fill(const CanvasPath& path, const PlanColor& color) {
    if (path.empty()) return;
    painter_.fillPath(toPainterPath(path), toColor(color));
}

void QPainterCanvas::stroke(const CanvasPath& path, const PlanColor& color, const StrokeStyle& style) {
    if (path.empty()) return;
    painter_.setPen(toPen(color, style));
    painter_.setBrush(Qt::NoBrush);
    if (isPolyline(path) && path.elements().size() == 2) {
        painter_.drawLine(toPoint(path.elements()[0].point), toPoint(path.elements()[1].point));
        return;
    }
    painter_.drawPath(toPainterPath(path));
}

CanvasSize QPainterCanvas::measure(const ResolvedText& text, CanvasSize proposed) {
    const QFontMetricsF metrics(toFont(text.font));
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, proposed.width, proposed.height), Qt::TextSingleLine,
                                               text.text);
    return {std::min(bounds.width(), proposed.width), std::min(bounds.height(), proposed.height)};
}

void QPainterCanvas::drawText(const ResolvedText& text, Vec2 centre) {
    painter_.setFont(toFont(text.font));
    painter_.setPen(toColor(text.color));
    // A wide box centred on the anchor; the text is centred in it on one line and never clipped.
    constexpr double reach = 2000;
    painter_.drawText(QRectF(centre.x - reach, centre.y - reach, 2 * reach, 2 * reach),
                      Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text.text);
}

void QPainterCanvas::drawImage(const QImage& image, const CanvasRect& rect) {
    if (image.isNull()) return;
    painter_.drawImage(toRect(rect), image);
}

void QPainterCanvas::save() { painter_.save(); }

void QPainterCanvas::restore() { painter_.restore(); }

void QPainterCanvas::multiplyOpacity(double factor) { painter_.setOpacity(painter_.opacity() * factor); }

void QPainterCanvas::translate(Vec2 by) { painter_.translate(by.x, by.y); }

void QPainterCanvas::rotate(double degrees) { painter_.rotate(degrees); }

} // namespace tavrelo
