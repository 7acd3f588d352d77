#pragma once
// The symbols of the screens: every symbol name the screens use, mapped once to a glyph of the icon font
// (Material Icons). Widgets keep the symbol's name as their "symbol" property.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/TextStyle.hpp"

class QColor;
class QFont;
class QIcon;
class QPainter;
class QRectF;
class QString;

namespace tavrelo {

struct SymbolGlyph {
    std::string_view name;     // the name the screens use ("trash", "chevron.down")
    std::string_view iconName; // the icon font's own name of the glyph, for readers of the table
    char32_t codepoint;
};

// Every mapped symbol, sorted by name.
std::span<const SymbolGlyph> allSymbols();
// The glyph of a symbol name, or none for a name the table lacks.
std::optional<char32_t> symbolCodepoint(std::string_view name);
// The text that draws the symbol in the symbol font (empty for an unknown name).
QString symbolText(std::string_view name);
// The icon font at a pixel size and weight (the weight only thickens the glyph when the font offers it).
QFont symbolFont(double pixels, TextWeight weight = TextWeight::regular);
// Draws the symbol centred in a rectangle, in a colour; an unknown name draws nothing.
void drawSymbol(QPainter& painter, const QRectF& box, std::string_view name, const QColor& color, double pixels,
                TextWeight weight = TextWeight::regular);
// The symbol as an icon for buttons and menus, square, `pixels` high.
QIcon symbolIcon(std::string_view name, const QColor& color, double pixels);
// Every name asked for that the table lacks, in the order first asked: a screen test checks it stays empty.
std::vector<std::string> unmappedSymbolRequests();
// Loads the icon font from its installed file when the font database does not list it yet.
void ensureSymbolFont();

} // namespace tavrelo
