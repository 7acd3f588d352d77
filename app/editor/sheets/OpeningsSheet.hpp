#pragma once
// The sheet "Portes et fenêtres": every kind of opening as a tile, doors first, then windows; a tile arms the
// opening tool with its kind and closes the sheet.

#include "ui/SheetChrome.hpp"
#include <functional>
#include <string_view>

#include "document/OpeningKind.hpp"

namespace tavrelo {

class EditorStore;

// The symbol a kind's tile shows; the gates have none of their own.
std::string_view openingSymbol(OpeningKind kind);
// "83 cm × 204 cm": the kind's default width and height.
QString openingSizeText(OpeningKind kind);

class OpeningsSheet final : public SheetChrome {
    Q_OBJECT

public:
    OpeningsSheet(EditorStore& store, std::function<void()> dismiss, QWidget* parent = nullptr);
    SheetChrome* chrome() { return this; }

private:
    EditorStore& store_;
    std::function<void()> dismiss_;
};

} // namespace tavrelo
