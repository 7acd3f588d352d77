/*
 * Turns symbol names into glyphs of an icon font and draws them as text. A name is looked up by
 * binary search in a table sorted at compile time; the code point found becomes a string, which is
 * painted in the symbol font, either straight onto a painter or into a pixmap for an icon. A name
 * that is not in the table gives an empty string, draws nothing and is noted in a shared list,
 * guarded by a mutex, that can be read back. The font has to be available before anything is
 * drawn, which the loading function at the end sees to.
 */
#include "ui/Symbols.hpp"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QPixmap>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <iterator>
#include <mutex>

namespace tavrelo {

namespace {

const QString& symbolFamily() {
    static const QString family = QStringLiteral("Material Icons");
    return family;
}

// Sorted by name; each screen adds the names it shows.
constexpr SymbolGlyph symbolTable[] = {
    {"airplane", "flight", 0xe539},
    {"arch.contact.rounded.top", "sensor_window", 0xf1b4},
    {"arkit", "view_in_ar", 0xe9fe},
    {"arrow.counterclockwise", "restart_alt", 0xf053},
    {"arrow.down", "arrow_downward", 0xe5db},
    {"arrow.down.circle", "arrow_circle_down", 0xf181},
    {"arrow.left.and.right.righttriangle.left.righttriangle.right", "flip", 0xe3e8},
    {"arrow.triangle.2.circlepath", "autorenew", 0xe863},
    {"arrow.turn.up.left", "turn_left", 0xeba6},
    {"arrow.turn.up.right", "turn_right", 0xebab},
    {"arrow.up", "arrow_upward", 0xe5d8},
    {"arrow.up.and.down", "height", 0xea16},
    {"arrow.up.and.down.righttriangle.up.righttriangle.down", "swap_vert", 0xe8d5},
    {"arrow.up.circle.fill", "arrow_circle_up", 0xf182},
    {"arrow.up.forward.square", "open_in_new", 0xe89e},
    {"arrow.up.left.and.arrow.down.right", "zoom_out_map", 0xe56b},
    {"arrow.uturn.backward", "undo", 0xe166},
    {"arrow.uturn.forward", "redo", 0xe15a},
    {"bubble.left.and.text.bubble.right", "forum", 0xe0bf},
    {"building.2", "domain", 0xe7ee},
    {"building.columns", "account_balance", 0xe84f},
    {"camera", "photo_camera", 0xe412},
    {"camera.fill", "photo_camera", 0xe412},
    {"camera.macro", "local_florist", 0xe545},
    {"checkmark", "check", 0xe5ca},
    {"checkmark.icloud", "cloud_done", 0xe2bf},
    {"chevron.down", "expand_more", 0xe5cf},
    {"chevron.left", "chevron_left", 0xe5cb},
    {"chevron.right", "chevron_right", 0xe5cc},
    {"circle", "circle", 0xef4a},
    {"circle.grid.3x3", "grain", 0xe3ea},
    {"cube", "3d_rotation", 0xe84d},
    {"cursorarrow", "near_me", 0xe569},
    {"doc", "description", 0xe873},
    {"doc.on.clipboard", "content_paste", 0xe14f},
    {"doc.on.doc", "content_copy", 0xe14d},
    {"doc.richtext", "picture_as_pdf", 0xe415},
    {"doc.text", "description", 0xe873},
    {"doc.text.magnifyingglass", "find_in_page", 0xe880},
    {"door.french.open", "door_back", 0xeffc},
    {"door.garage.double.bay.open", "garage", 0xf011},
    {"door.garage.open", "garage", 0xf011},
    {"door.left.hand.open", "door_front", 0xeffd},
    {"door.sliding.left.hand.open", "door_sliding", 0xeffe},
    {"ellipsis", "more_horiz", 0xe5d3},
    {"envelope.fill", "mail", 0xe158},
    {"exclamationmark.icloud", "cloud_off", 0xe2c1},
    {"exclamationmark.triangle", "warning", 0xe002},
    {"eye", "visibility", 0xe8f4},
    {"eyedropper", "colorize", 0xe3b8},
    {"figure.walk", "directions_walk", 0xe536},
    {"film", "movie", 0xe02c},
    {"folder", "folder", 0xe2c7},
    {"hammer", "construction", 0xea3c},
    {"house", "house", 0xea44},
    {"icloud.and.arrow.down", "cloud_download", 0xe2c0},
    {"info.circle", "info_outline", 0xe88f},
    {"iphone", "smartphone", 0xe32c},
    {"leaf", "eco", 0xea35},
    {"leaf.fill", "spa", 0xeb4c},
    {"lightbulb", "lightbulb_outline", 0xe90f},
    {"line.3.horizontal", "menu", 0xe5d2},
    {"link", "link", 0xe157},
    {"link.badge.plus", "add_link", 0xe178},
    {"map", "map", 0xe55b},
    {"minus", "remove", 0xe15b},
    {"moon.stars.fill", "bedtime", 0xef44},
    {"mountain.2", "terrain", 0xe564},
    {"paintbrush", "brush", 0xe3ae},
    {"paintbrush.pointed", "format_paint", 0xe243},
    {"paperclip", "attach_file", 0xe226},
    {"paperplane.fill", "send", 0xe163},
    {"pencil", "edit", 0xe3c9},
    {"person.fill", "person", 0xe7fd},
    {"person.fill.checkmark", "how_to_reg", 0xe174},
    {"photo", "photo", 0xe410},
    {"photo.on.rectangle", "photo_library", 0xe413},
    {"play.fill", "play_arrow", 0xe037},
    {"plus", "add", 0xe145},
    {"plus.square.on.square", "library_add", 0xe02e},
    {"plus.viewfinder", "add_a_photo", 0xe439},
    {"point.topleft.down.to.point.bottomright.curvepath", "gesture", 0xe155},
    {"rectangle.bottomhalf.filled", "horizontal_split", 0xe947},
    {"rectangle.fill", "rectangle", 0xeb54},
    {"rectangle.inset.filled", "crop_landscape", 0xe3c3},
    {"rectangle.portrait", "crop_portrait", 0xe3c5},
    {"rectangle.portrait.and.arrow.right", "logout", 0xe9ba},
    {"rectangle.split.3x1", "view_column", 0xe8ec},
    {"road.lanes", "directions_car", 0xe531},
    {"rotate.left", "rotate_left", 0xe419},
    {"rotate.right", "rotate_right", 0xe41a},
    {"ruler", "straighten", 0xe41c},
    {"scissors", "content_cut", 0xe14e},
    {"scope", "my_location", 0xe55c},
    {"slider.horizontal.3", "tune", 0xe429},
    {"sofa", "weekend", 0xe16b},
    {"sparkles", "auto_awesome", 0xe65f},
    {"square.3.layers.3d", "layers", 0xe53b},
    {"square.and.arrow.up", "ios_share", 0xe6b8},
    {"square.dashed", "select_all", 0xe162},
    {"square.dashed.inset.filled", "crop_free", 0xe3c2},
    {"square.grid.2x2", "grid_view", 0xe9b0},
    {"square.grid.3x3", "grid_on", 0xe3ec},
    {"square.on.square.dashed", "filter_none", 0xe3e0},
    {"square.slash", "hide_source", 0xf023},
    {"square.split.bottomrightquarter", "space_dashboard", 0xe66b},
    {"squareshape.split.3x3", "grid_4x4", 0xf016},
    {"stop.fill", "stop", 0xe047},
    {"sun.max", "light_mode", 0xe518},
    {"sun.max.fill", "wb_sunny", 0xe430},
    {"tablecells", "table_chart", 0xe265},
    {"tag", "local_offer", 0xe54e},
    {"timer", "timer", 0xe425},
    {"trash", "delete", 0xe872},
    {"tree", "park", 0xea63},
    {"video.badge.plus", "video_call", 0xe070},
    {"water.waves", "waves", 0xe176},
    {"water.waves.and.arrow.down", "water", 0xf084},
    {"window.casement", "window", 0xf088},
    {"window.horizontal.closed", "crop_din", 0xe3c1},
    {"window.vertical.closed", "calendar_view_week", 0xefe8},
    {"xmark", "close", 0xe5cd},
    {"xmark.circle.fill", "cancel", 0xe5c9},};

// The lookup is a binary search, so an entry out of order could make names unfindable; here it
// stops the build instead. The order is by character code, with the dot before digits and digits
// before letters: a new "star" would go between "squareshape.split.3x3" and "stop.fill".
static_assert(std::is_sorted(std::begin(symbolTable), std::end(symbolTable),
                             [](const SymbolGlyph& a, const SymbolGlyph& b) { return a.name < b.name; }));

// Guards the list below. The accessor returns a bare reference and takes no lock itself, so its
// callers hold the mutex for as long as they use the list.
std::mutex unmappedMutex;
std::vector<std::string>& unmappedNames() {
    static std::vector<std::string> names;
    return names;
}

void recordUnmapped(std::string_view name) {
    const std::lock_guard lock(unmappedMutex);
    auto& names = unmappedNames();
    // A name is kept once, in the order of first request, so a symbol repainted many times adds
    // one entry. Search and insertion share one lock, or two threads could both add the same name.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
}

} // namespace

std::vector<std::string> unmappedSymbolRequests() {
    const std::lock_guard lock(unmappedMutex);
    // Returned by value: the copy is made while the lock is still held, so the caller can read it
    // while other threads record more names.
    return unmappedNames();
}

// The span points into the constant table, which lives as long as the program, so callers may keep
// it.
std::span<const SymbolGlyph> allSymbols() { return symbolTable; }

std::optional<char32_t> symbolCodepoint(std::string_view name) {
    const auto found = std::lower_bound(std::begin(symbolTable), std::end(symbolTable), name,
                                        [](const SymbolGlyph& glyph, std::string_view key) { return glyph.name < key; });
    // The search gives the first entry not less than the name, which need not be equal: "cloud"
    // lands on "cube" and is rejected by the comparison. A name after the last entry, such as
    // "zebra", gives the end, which must be tested before it is dereferenced.
    if (found == std::end(symbolTable) || found->name != name) return std::nullopt;
    return found->codepoint;
}

// Unlike the plain lookup, this one records a miss, so asking for a code point directly leaves no
// trace in the list.
QString symbolText(std::string_view name) {
    const auto codepoint = symbolCodepoint(name);
    if (!codepoint) {
        recordUnmapped(name);
        return {};
    }
    // The conversion takes a pointer and a length, hence an array of one. "trash" becomes the
    // single character U+E872.
    const char32_t units[] = {*codepoint};
    return QString::fromUcs4(units, 1);
}

QFont symbolFont(double pixels, TextWeight weight) {
    QFont font(symbolFamily());
    // Qt accepts only pixel sizes above zero, so 0.3, which rounds to 0, becomes 1.
    font.setPixelSize(qMax(1, qRound(pixels)));
    font.setWeight(weight == TextWeight::bold ? QFont::Bold : weight == TextWeight::semibold ? QFont::DemiBold : QFont::Normal);
    // The table's code points lie in Unicode's private use area, where each font puts what it
    // likes; without merging, Qt does not fetch a missing one from some other font.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

void drawSymbol(QPainter& painter, const QRectF& box, std::string_view name, const QColor& color, double pixels,
                TextWeight weight) {
    const QString text = symbolText(name);
    // Leaves before the painter is touched, so an unknown name costs no state change.
    if (text.isEmpty()) return;
    // Font and pen are put back afterwards, so the caller can go on drawing with its own. Settings
    // made before the call, such as an opacity, still apply to the symbol.
    painter.save();
    painter.setFont(symbolFont(pixels, weight));
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

QIcon symbolIcon(std::string_view name, const QColor& color, double pixels) {
    // Rounded the same way as the font's pixel size, so 15.6 gives a 16-pixel square and a
    // 16-pixel glyph.
    const int side = qMax(1, qRound(pixels));
    QPixmap pixmap(side, side);
    // A new pixmap's contents are undefined, so it is cleared first; for an unknown name the icon
    // then stays fully transparent.
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the icon, since a pixmap
        // should not be copied while it is being painted on.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::TextAntialiasing);
        drawSymbol(painter, QRectF(0, 0, side, side), name, color, pixels);
    }
    return QIcon(pixmap);
}

void ensureSymbolFont() {
    // A static initialised by a lambda runs once, even when several threads call; later calls do
    // nothing, whatever the first result was. Qt's font database needs the application object, so
    // the first call has to come after that is created.
    static const bool loaded = [] {
        // A family that is already installed or registered is used as it is, and the file is not
        // loaded again.
        if (QFontDatabase::families().contains(symbolFamily())) return true;
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"));
        // Qt returns -1 when the font could not be loaded.
        return id >= 0;
    }();
    (void)loaded;
}

} // namespace tavrelo
