#pragma once
// The sheet "Extérieur": the plot, the outdoor surfaces, the garden walls and gates, the relief, and the way to
// the garden catalogue. Each tile makes the ground floor current, arms a tool (or adds the plot) and closes.

#include <functional>
#include <optional>
#include <string_view>

#include "document/OutdoorZone.hpp"
#include "ui/SheetChrome.hpp"

namespace tavrelo {

class EditorStore;
class PaintedButton;

// The symbol of a zone kind's tile.
std::string_view zoneSymbol(OutdoorKind kind);

class OutdoorSheet final : public SheetChrome {
    Q_OBJECT

public:
    static constexpr double plotMargin = 8.0;

    OutdoorSheet(EditorStore& store, std::function<void()> onGarden, std::function<void()> dismiss,
                 QWidget* parent = nullptr);

private:
    PaintedButton* tile(const QString& title, std::string_view symbol, std::optional<QColor> tint,
                        const QString& identifier, std::function<void()> action, QWidget* parent);
    QWidget* grid(std::vector<PaintedButton*> tiles, QWidget* parent);

    EditorStore& store_;
    std::function<void()> onGarden_;
    std::function<void()> dismiss_;
};

} // namespace tavrelo
