/*
 * Holds the palette constants and decides which of a colour's two triples applies. A call to
 * resolved() without an argument asks for the appearance at that moment, which comes from the
 * forced value if there is one and from the application palette otherwise. The forced value is the
 * only state that changes here; the colours themselves are compile-time constants.
 */
#include "ui/Theme.hpp"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <atomic>

namespace tavrelo {

namespace {

// -1 follows the palette; otherwise the forced appearance's value.
std::atomic<int> forcedAppearance{-1};

// Alpha is left at its default of 1, which is what makes every palette colour opaque.
QColor toColor(ThemeTriple triple) { return QColor::fromRgbF(float(triple.red), float(triple.green), float(triple.blue)); }

} // namespace

QColor ThemeColor::resolved(Appearance appearance) const { return toColor(triple(appearance)); }

// The QColor returned is a snapshot: code that keeps it must resolve again after a change of
// appearance.
QColor ThemeColor::resolved() const { return resolved(Theme::appearance()); }

namespace Theme {

Appearance appearance() {
    // Relaxed order is enough because the number stands alone and no other data is published
    // through it.
    const int forced = forcedAppearance.load(std::memory_order_relaxed);
    // Light has the value 0, so the test must include 0; only the negative value means that
    // nothing is forced.
    if (forced >= 0) return static_cast<Appearance>(forced);
    // Without a GUI application there is no palette to consult, so code that runs with a plain
    // core application, or none, gets light.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return Appearance::light;
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    // The comparison is strict: exactly 0.5 is light. A window of (30, 30, 34) has lightness (30 +
    // 34) / 2 / 255, about 0.125, and is dark.
    return window.lightnessF() < 0.5 ? Appearance::dark : Appearance::light;
}

void overrideAppearance(std::optional<Appearance> appearance) {
    forcedAppearance.store(appearance ? static_cast<int>(*appearance) : -1, std::memory_order_relaxed);
}

// Each colour is a constant: built once, shared by every caller and thread.
const ThemeColor& background() {
    // The light triple comes first, then the dark one. Being constexpr, the object needs no
    // run-time initialisation, and the reference returned stays valid until the program ends.
    static constexpr ThemeColor color = adaptive({0.961, 0.953, 0.933}, {0.071, 0.075, 0.086});
    return color;
}
const ThemeColor& surface() {
    static constexpr ThemeColor color = adaptive({1, 1, 1}, {0.125, 0.129, 0.149});
    return color;
}
const ThemeColor& pickerTrack() {
    static constexpr ThemeColor color = adaptive({0.914, 0.906, 0.882}, {0.176, 0.180, 0.204});
    return color;
}
const ThemeColor& separator() {
    static constexpr ThemeColor color = adaptive({0.898, 0.890, 0.863}, {0.212, 0.216, 0.243});
    return color;
}
const ThemeColor& ink() {
    static constexpr ThemeColor color = adaptive({0.133, 0.141, 0.173}, {0.945, 0.941, 0.925});
    return color;
}
const ThemeColor& inkSecondary() {
    static constexpr ThemeColor color = adaptive({0.451, 0.455, 0.482}, {0.627, 0.635, 0.667});
    return color;
}
const ThemeColor& canvas() {
    static constexpr ThemeColor color = adaptive({0.953, 0.945, 0.925}, {0.098, 0.102, 0.118});
    return color;
}
const ThemeColor& grid() {
    static constexpr ThemeColor color = adaptive({0.918, 0.910, 0.886}, {0.145, 0.149, 0.169});
    return color;
}
const ThemeColor& planFill() {
    static constexpr ThemeColor color = adaptive({0.992, 0.988, 0.973}, {0.173, 0.176, 0.200});
    return color;
}
const ThemeColor& planInk() {
    static constexpr ThemeColor color = adaptive({0.224, 0.243, 0.290}, {0.851, 0.859, 0.890});
    return color;
}
const ThemeColor& warmAccentSoft() {
    static constexpr ThemeColor color = adaptive({0.969, 0.894, 0.859}, {0.290, 0.196, 0.165});
    return color;
}
const ThemeColor& warmAccent() {
    static constexpr ThemeColor color = adaptive({0.745, 0.361, 0.251}, {0.941, 0.631, 0.518});
    return color;
}
const ThemeColor& accent() {
    // The one-triple constructor copies the triple to both sides, so the appearance makes no
    // difference to this colour.
    static constexpr ThemeColor color{ThemeTriple{0, 0.478, 1}};
    return color;
}
const ThemeColor& red() {
    static constexpr ThemeColor color{ThemeTriple{1, 0.231, 0.188}};
    return color;
}
const ThemeColor& white() {
    static constexpr ThemeColor color{ThemeTriple{1, 1, 1}};
    return color;
}

} // namespace Theme
} // namespace tavrelo
