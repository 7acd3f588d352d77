#pragma once
// The drawing interface the plan painter paints through, in screen points: paths, fills, strokes, texts centred
// on a point, images, and scoped opacity, translation and rotation. QPainterCanvas paints; RecordingCanvas
// records every command for tests.

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

#include "core/Vec2.hpp"
#include "ui/TextStyle.hpp"

class QImage;

namespace tavrelo {

// An sRGB colour with its opacity, components in 0...1.
struct PlanColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    // A colour given as 0...255 components, opaque.
    static constexpr PlanColor fromBytes(int red, int green, int blue) {
        return {red / 255.0, green / 255.0, blue / 255.0, 1};
    }
    // 0xRRGGBB, opaque.
    static PlanColor fromHex(long long rgb);
    // This colour with its opacity multiplied by `factor`.
    constexpr PlanColor at(double factor) const { return {red, green, blue, alpha * factor}; }

    friend bool operator==(const PlanColor&, const PlanColor&) = default;
};

struct CanvasSize {
    double width = 0;
    double height = 0;
    friend bool operator==(const CanvasSize&, const CanvasSize&) = default;
};

struct CanvasRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    // The rectangle of the given size centred on a point.
    static CanvasRect centredOn(Vec2 centre, double width, double height) {
        return {centre.x - width / 2, centre.y - height / 2, width, height};
    }
    // Whether the two share more than an edge.
    bool overlaps(const CanvasRect& other) const {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
               other.y < y + height;
    }
    // Whether the point lies in the rectangle, its edges included.
    bool contains(Vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    friend bool operator==(const CanvasRect&, const CanvasRect&) = default;
};

// A path as the list of its elements, in screen points.
class CanvasPath {
public:
    enum class Op { move, line, cubic, close, ellipse, rect, roundedRect };
    struct Element {
        Op op;
        Vec2 point;             // move, line, cubic: the end point
        Vec2 control1;          // cubic
        Vec2 control2;          // cubic
        CanvasRect rect;        // ellipse, rect, roundedRect
        double radius = 0;      // roundedRect: circular corners
        friend bool operator==(const Element&, const Element&) = default;
    };

    CanvasPath& move(Vec2 to);
    CanvasPath& line(Vec2 to);
    CanvasPath& cubic(Vec2 control1, Vec2 control2, Vec2 to);
    CanvasPath& close();
    CanvasPath& ellipse(CanvasRect in);
    CanvasPath& rect(CanvasRect rect);
    CanvasPath& roundedRect(CanvasRect rect, double radius);

    // Shorthands the painter uses everywhere.
    static CanvasPath segment(Vec2 from, Vec2 to);
    static CanvasPath circle(Vec2 centre, double radius);
    static CanvasPath polygon(const std::vector<Vec2>& points, bool closed);

    const std::vector<Element>& elements() const { return elements_; }
    bool empty() const { return elements_.empty(); }
    void reserve(std::size_t count) { elements_.reserve(count); }

    friend bool operator==(const CanvasPath&, const CanvasPath&) = default;

private:
    std::vector<Element> elements_;
};

enum class LineCap { butt, round, square };
enum class LineJoin { miter, round, bevel };

struct StrokeStyle {
    double width = 1;
    LineCap cap = LineCap::butt;
    LineJoin join = LineJoin::miter;
    double miterLimit = 10;   // the miter's length over the line width
    std::vector<double> dash; // points drawn, points skipped, ...; empty: solid; the phase is 0
    friend bool operator==(const StrokeStyle&, const StrokeStyle&) = default;
};

struct TextFont {
    double pixelSize = 13;
    TextWeight weight = TextWeight::regular;
    friend bool operator==(const TextFont&, const TextFont&) = default;
};

// A text resolved with its font and colour, ready to be measured and drawn.
struct ResolvedText {
    QString text;
    TextFont font;
    PlanColor color;
    friend bool operator==(const ResolvedText&, const ResolvedText&) = default;
};

// What the look of a reusable group depends on, packed byte for byte: cheap to build at every repaint.
class ReusableKey {
public:
    explicit ReusableKey(char kind) {
        bytes_.reserve(96);
        bytes_.append(kind);
    }
    ReusableKey& add(double value) { return raw(&value, sizeof value); }
    ReusableKey& add(int value) { return raw(&value, sizeof value); }
    ReusableKey& add(const PlanColor& color) { return add(color.red).add(color.green).add(color.blue).add(color.alpha); }
    ReusableKey& add(const QString& text) {
        add(int(text.size()));
        return raw(text.constData(), std::size_t(text.size()) * sizeof(QChar));
    }
    ReusableKey& add(const ResolvedText& text) {
        return add(text.text).add(text.font.pixelSize).add(int(text.font.weight)).add(text.color);
    }
    const QByteArray& bytes() const { return bytes_; }

private:
    ReusableKey& raw(const void* data, std::size_t size) {
        bytes_.append(static_cast<const char*>(data), qsizetype(size));
        return *this;
    }
    QByteArray bytes_;
};

class Canvas2D {
public:
    virtual ~Canvas2D() = default;

    virtual void fill(const CanvasPath& path, const PlanColor& color) = 0;
    virtual void stroke(const CanvasPath& path, const PlanColor& color, const StrokeStyle& style) = 0;
    // A plain stroke: butt ends, mitred joins, no dash.
    void stroke(const CanvasPath& path, const PlanColor& color, double width) {
        stroke(path, color, StrokeStyle{width});
    }
    // The size the text takes on one line, within a proposed box.
    virtual CanvasSize measure(const ResolvedText& text, CanvasSize proposed) = 0;
    // Draws the text on one line, centred horizontally and vertically on the point.
    virtual void drawText(const ResolvedText& text, Vec2 centre) = 0;
    virtual void drawImage(const QImage& image, const CanvasRect& rect) = 0;
    // A group of commands whose look depends on `key` alone, wherever it is drawn: a canvas may paint it once
    // into a picture and copy the picture, moved, wherever the same key comes back. `bounds` holds everything
    // the group paints, at the place `paint` paints it. The plain canvas paints the commands.
    virtual void drawReusable(const ReusableKey& key, const CanvasRect& bounds,
                              const std::function<void(Canvas2D&)>& paint) {
        (void)key;
        (void)bounds;
        paint(*this);
    }

    // The scoped copy: save, change opacity or transform, draw, restore.
    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void multiplyOpacity(double factor) = 0;
    virtual void translate(Vec2 by) = 0;
    virtual void rotate(double degrees) = 0; // clockwise on the screen for positive degrees
};

// Saves the canvas for the life of the scope and restores it at the end.
class ScopedCanvas {
public:
    explicit ScopedCanvas(Canvas2D& canvas) : canvas_(canvas) { canvas_.save(); }
    ~ScopedCanvas() { canvas_.restore(); }
    ScopedCanvas(const ScopedCanvas&) = delete;
    ScopedCanvas& operator=(const ScopedCanvas&) = delete;
    Canvas2D* operator->() { return &canvas_; }

private:
    Canvas2D& canvas_;
};

} // namespace tavrelo
