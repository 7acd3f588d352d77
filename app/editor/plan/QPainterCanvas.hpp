#pragma once
// The canvas on any QPaintDevice (a widget, a QImage, a PDF page) through a QPainter the caller owns; the
// caller's transform maps points to device units. Antialiased.

#include "plan/Canvas2D.hpp"

class QPainter;

namespace tavrelo {

class QPainterCanvas : public Canvas2D {
public:
    explicit QPainterCanvas(QPainter& painter);

    void fill(const CanvasPath& path, const PlanColor& color) override;
    void stroke(const CanvasPath& path, const PlanColor& color, const StrokeStyle& style) override;
    using Canvas2D::stroke;
    CanvasSize measure(const ResolvedText& text, CanvasSize proposed) override;
    void drawText(const ResolvedText& text, Vec2 centre) override;
    void drawImage(const QImage& image, const CanvasRect& rect) override;
    void save() override;
    void restore() override;
    void multiplyOpacity(double factor) override;
    void translate(Vec2 by) override;
    void rotate(double degrees) override;

private:
    QPainter& painter_;
};

} // namespace tavrelo
