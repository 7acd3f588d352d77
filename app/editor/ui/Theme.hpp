#pragma once
// The application's palette: twelve named colours with a light and a dark triple each, the platform accent and
// red, and the appearance they resolve in. Colours are resolved at the moment they are drawn, so they follow a
// change of the application palette without a restart.

#include <optional>

class QColor;

namespace tavrelo {

enum class Appearance { light, dark };

// An sRGB triple with components in 0...1.
struct ThemeTriple {
    double red;
    double green;
    double blue;
    friend bool operator==(const ThemeTriple&, const ThemeTriple&) = default;
};

// One palette colour: the light triple in a light appearance, the dark one in a dark appearance; opaque.
class ThemeColor {
public:
    constexpr ThemeColor(ThemeTriple light, ThemeTriple dark) : light_(light), dark_(dark) {}
    // A colour that is the same in both appearances (the accent, red, white).
    constexpr explicit ThemeColor(ThemeTriple both) : light_(both), dark_(both) {}

    ThemeTriple triple(Appearance appearance) const { return appearance == Appearance::dark ? dark_ : light_; }
    QColor resolved(Appearance appearance) const;
    // Resolved in the appearance in force now.
    QColor resolved() const;

    friend bool operator==(const ThemeColor&, const ThemeColor&) = default;

private:
    ThemeTriple light_;
    ThemeTriple dark_;
};

namespace Theme {

// Builds one palette colour from its light and dark triples.
constexpr ThemeColor adaptive(ThemeTriple light, ThemeTriple dark) { return ThemeColor(light, dark); }

// The appearance in force: the test override when one is set, else dark when the application palette's window
// colour has a lightness below 0.5, else light. Read afresh at every call.
Appearance appearance();
// Tests force an appearance; std::nullopt returns to following the application palette.
void overrideAppearance(std::optional<Appearance> appearance);

const ThemeColor& background();
const ThemeColor& surface();
const ThemeColor& pickerTrack();
const ThemeColor& separator();
const ThemeColor& ink();
const ThemeColor& inkSecondary();
const ThemeColor& canvas();
const ThemeColor& grid();
const ThemeColor& planFill();
const ThemeColor& planInk();
const ThemeColor& warmAccentSoft();
const ThemeColor& warmAccent();

// The platform accent, sRGB (0, 0.478, 1), and the system red, (1, 0.231, 0.188), in both appearances.
const ThemeColor& accent();
const ThemeColor& red();
const ThemeColor& white();

} // namespace Theme
} // namespace tavrelo
