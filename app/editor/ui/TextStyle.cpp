/*
 * Turns text styles and weights into Qt fonts. Each textFont overload narrows down to the one
 * taking pixels and a weight, which alone builds the QFont, so family, rounding and weight are
 * decided in one place.
 */
#include "ui/TextStyle.hpp"

#include <QApplication>
#include <QFont>
#include <QStringList>

#include "ui/Symbols.hpp"

namespace tavrelo {

namespace {

QFont::Weight qtWeight(TextWeight weight) {
    switch (weight) {
    case TextWeight::regular: return QFont::Normal;
    case TextWeight::medium: return QFont::Medium;
    case TextWeight::semibold: return QFont::DemiBold;
    case TextWeight::bold: return QFont::Bold;
    }
    // Reached only by a value outside the enumeration; such a weight draws as regular.
    return QFont::Normal;
}

const QStringList& applicationFamilies() {
    // The order matters: Qt tries the families from first to last.
    static const QStringList families{QStringLiteral("Inter"), QStringLiteral("DejaVu Sans")};
    return families;
}

} // namespace

int pixelSize(TextStyle style) {
    switch (style) {
    case TextStyle::largeTitle: return 28;
    case TextStyle::title: return 22;
    case TextStyle::title2: return 18;
    case TextStyle::title3: return 16;
    case TextStyle::headline: return 13;
    case TextStyle::body: return 13;
    case TextStyle::callout: return 12;
    case TextStyle::subheadline: return 12;
    case TextStyle::footnote: return 11;
    case TextStyle::caption: return 11;
    case TextStyle::caption2: return 10;
    }
    return 13;
}

QFont textFont(TextStyle style) {
    // Headline and body are both 13 pixels, so the weight is what sets a headline apart.
    return textFont(style, style == TextStyle::headline ? TextWeight::semibold : TextWeight::regular);
}

QFont textFont(TextStyle style, TextWeight weight) { return textFont(double(pixelSize(style)), weight); }

QFont textFont(double pixels, TextWeight weight) {
    QFont font;
    font.setFamilies(applicationFamilies());
    // Qt requires a pixel size above 0: 12.6 becomes 13, while 0.3 rounds to 0 and is raised to 1.
    font.setPixelSize(qMax(1, qRound(pixels)));
    font.setWeight(qtWeight(weight));
    return font;
}

void installApplicationFonts() {
    QApplication::setFont(textFont(TextStyle::body));
    ensureSymbolFont();
}

} // namespace tavrelo
