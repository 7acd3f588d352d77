#pragma once
// A canvas that paints nothing and records every command with its values, in the order given. Texts are
// measured by an injected measurer, so that tests of what fits need no font.

#include <functional>
#include <optional>
#include <vector>

#include "plan/Canvas2D.hpp"

namespace tavrelo {

struct CanvasCommand {
    enum class Kind { fill, stroke, text, image, save, restore, opacity, translate, rotate };
    Kind kind;
    CanvasPath path;      // fill, stroke
    PlanColor color;      // fill, stroke (text colours are in `text`)
    StrokeStyle style;    // stroke
    ResolvedText text;    // text
    Vec2 point;           // text: the anchor; translate: the offset
    CanvasRect rect;      // image
    double value = 0;     // opacity factor, rotation in degrees
    double opacity = 1;   // the opacity in force when the command was given (fill, stroke, text, image)
};

class RecordingCanvas : public Canvas2D {
public:
    using Measurer = std::function<CanvasSize(const ResolvedText&, CanvasSize proposed)>;

    // By default a text measures 0.5 × its pixel size per character and 1.2 × its pixel size high.
    static CanvasSize fixedAdvance(const ResolvedText& text, CanvasSize proposed);

    explicit RecordingCanvas(Measurer measurer = fixedAdvance);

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

    const std::vector<CanvasCommand>& commands() const { return commands_; }
    // The commands of one kind, in order.
    std::vector<CanvasCommand> of(CanvasCommand::Kind kind) const;
    // The drawn texts, in order.
    std::vector<QString> texts() const;
    // The first text command with that text, if any.
    std::optional<CanvasCommand> text(const QString& text) const;
    int saveDepth() const { return int(opacities_.size()) - 1; }

private:
    void record(CanvasCommand command);

    Measurer measurer_;
    std::vector<CanvasCommand> commands_;
    std::vector<double> opacities_{1.0};
};

} // namespace tavrelo
