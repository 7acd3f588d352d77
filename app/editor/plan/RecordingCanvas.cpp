/*
 * Drawing calls become CanvasCommand values appended to one list, which callers read back whole,
 * by kind or by text. A stack of opacities runs beside the list: save() copies its top,
 * multiplyOpacity() scales the top and restore() drops it. Each command is stamped with the top as
 * it stands when recorded, so methods that alter the stack do so before recording.
 */
#include "plan/RecordingCanvas.hpp"

#include <algorithm>

namespace tavrelo {

CanvasSize RecordingCanvas::fixedAdvance(const ResolvedText& text, CanvasSize proposed) {
    // Ten characters at pixel size 20 measure 100 by 24; with a proposed width of 60 the result is
    // 60 by 24, since nothing wraps onto a second line.
    const double width = 0.5 * text.font.pixelSize * double(text.text.size());
    const double height = 1.2 * text.font.pixelSize;
    return {std::min(width, proposed.width), std::min(height, proposed.height)};
}

RecordingCanvas::RecordingCanvas(Measurer measurer) : measurer_(std::move(measurer)) {}

void RecordingCanvas::record(CanvasCommand command) {
    // Replaces the 1 that callers put in the last field. The stack starts with one entry and never
    // empties, so back() is valid.
    command.opacity = opacities_.back();
    commands_.push_back(std::move(command));
}

void RecordingCanvas::fill(const CanvasPath& path, const PlanColor& color) {
    record({CanvasCommand::Kind::fill, path, color, {}, {}, {}, {}, 0, 1});
}

void RecordingCanvas::stroke(const CanvasPath& path, const PlanColor& color, const StrokeStyle& style) {
    record({CanvasCommand::Kind::stroke, path, color, style, {}, {}, {}, 0, 1});
}

CanvasSize RecordingCanvas::measure(const ResolvedText& text, CanvasSize proposed) { return measurer_(text, proposed); }

void RecordingCanvas::drawText(const ResolvedText& text, Vec2 centre) {
    record({CanvasCommand::Kind::text, {}, text.color, {}, text, centre, {}, 0, 1});
}

void RecordingCanvas::drawImage(const QImage&, const CanvasRect& rect) {
    record({CanvasCommand::Kind::image, {}, {}, {}, {}, {}, rect, 0, 1});
}

void RecordingCanvas::save() {
    opacities_.push_back(opacities_.back());
    record({CanvasCommand::Kind::save, {}, {}, {}, {}, {}, {}, 0, 1});
}

void RecordingCanvas::restore() {
    // The base entry stays, so an unmatched restore changes no opacity, yet it is still recorded.
    if (opacities_.size() > 1) opacities_.pop_back();
    record({CanvasCommand::Kind::restore, {}, {}, {}, {}, {}, {}, 0, 1});
}

void RecordingCanvas::multiplyOpacity(double factor) {
    // Factors accumulate: 0.5, a save, then 0.5 again gives 0.25, and the restore returns to 0.5.
    // The command's value keeps the bare factor, its opacity the product.
    opacities_.back() *= factor;
    record({CanvasCommand::Kind::opacity, {}, {}, {}, {}, {}, {}, factor, 1});
}

void RecordingCanvas::translate(Vec2 by) { record({CanvasCommand::Kind::translate, {}, {}, {}, {}, by, {}, 0, 1}); }

void RecordingCanvas::rotate(double degrees) {
    record({CanvasCommand::Kind::rotate, {}, {}, {}, {}, {}, {}, degrees, 1});
}

std::vector<CanvasCommand> RecordingCanvas::of(CanvasCommand::Kind kind) const {
    std::vector<CanvasCommand> found;
    std::copy_if(commands_.begin(), commands_.end(), std::back_inserter(found),
                 [kind](const CanvasCommand& command) { return command.kind == kind; });
    return found;
}

std::vector<QString> RecordingCanvas::texts() const {
    std::vector<QString> found;
    for (const CanvasCommand& command : commands_) {
        if (command.kind == CanvasCommand::Kind::text) found.push_back(command.text.text);
    }
    return found;
}

std::optional<CanvasCommand> RecordingCanvas::text(const QString& text) const {
    for (const CanvasCommand& command : commands_) {
        if (command.kind == CanvasCommand::Kind::text && command.text.text == text) return command;
    }
    return std::nullopt;
}

} // namespace tavrelo
