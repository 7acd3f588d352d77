/*
 * Draws symbols, palette colours and widgets off screen and checks the result by pixels, lookups
 * and signals. The glyph test walks the whole symbol table, so a row added there is covered
 * without touching the test. The gallery lays the same table out as a picture for the eye and
 * asserts only that the written file reads back. The stepper test checks the stepping arithmetic
 * first, then the same rules through real button clicks.
 */
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QRawFont>
#include <QToolButton>
#include <gtest/gtest.h>

#include "testing/ScreenTest.hpp"
#include "ui/SquareButton.hpp"
#include "ui/StepperRow.hpp"
#include "ui/Symbols.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {
namespace {

// Counts the pixels that differ from the background: a glyph that draws leaves some.
int inkedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        // The images passed in start fully transparent, so an alpha above 0 marks a painted pixel;
        // soft antialiased edges count too.
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}

TEST(Symbols, EveryMappedNameHasAGlyphThatDraws) {
    // A raw font stands for one physical font without fallback, so supportsCharacter below cannot
    // be satisfied by a glyph from another family.
    const QRawFont raw = QRawFont::fromFont(symbolFont(24));
    ASSERT_TRUE(raw.isValid());
    // QFontInfo reports the family that was really matched, not the one requested; a substitute
    // for a missing icon font shows up here.
    EXPECT_EQ(QFontInfo(symbolFont(24)).family(), QStringLiteral("Material Icons"));
    for (const SymbolGlyph& glyph : allSymbols()) {
        EXPECT_TRUE(raw.supportsCharacter(uint(glyph.codepoint))) << glyph.name;
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels; without this fill the ink count would be
        // meaningless.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        drawSymbol(painter, QRectF(0, 0, 32, 32), glyph.name, Qt::black, 24);
        painter.end();
        // The image has 32 x 32 = 1024 pixels, so more than 20 asks for about 2% of ink: enough to
        // reject an empty drawing, low enough for thin glyphs.
        EXPECT_GT(inkedPixels(image), 20) << glyph.name;
    }
}

// Lookup is case-sensitive and takes whole names only. The unknown name has to be requested before
// the list of unmapped names is read, since the request is what records it.
TEST(Symbols, LookupIsExactAndUnknownNamesAreRecorded) {
    EXPECT_TRUE(symbolCodepoint("trash"));
    EXPECT_FALSE(symbolCodepoint("Trash"));
    EXPECT_FALSE(symbolCodepoint("trash.fill.unknown"));
    EXPECT_TRUE(symbolText("no.such.symbol").isEmpty());
    const auto unmapped = unmappedSymbolRequests();
    // Searches for the name instead of comparing the whole list, because other failed requests in
    // the same process may be recorded too.
    EXPECT_NE(std::find(unmapped.begin(), unmapped.end(), "no.such.symbol"), unmapped.end());
}

// The gallery: every symbol with its name, the twelve colours in both appearances and the four square-button
// colour pairs, written to build/screens/symbols-gallery.png to be looked at.
TEST(Symbols, GalleryOfSymbolsColoursAndSquareButtons) {
    const auto symbols = allSymbols();
    const int columns = 6;
    const int cellWidth = 200;
    const int cellHeight = 44;
    // Division rounded up, so that a partly filled last row gets its height: 13 symbols in 6
    // columns give (13 + 5) / 6 = 3 rows.
    const int symbolRows = int((symbols.size() + columns - 1) / columns);
    const int swatchTop = symbolRows * cellHeight + 20;
    // Below the symbols come two swatch rows of 70 and 100 for the buttons. The strip starts at
    // swatchTop + 150 and is 64 high, so it ends at +214, inside the +240 available.
    QImage image(columns * cellWidth, swatchTop + 2 * 70 + 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Theme::background().resolved(Appearance::light));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        // Cells fill row by row: index 7 goes to column 1, row 1, at x = 200, y = 44.
        const int x = int(i % columns) * cellWidth;
        const int y = int(i / columns) * cellHeight;
        drawSymbol(painter, QRectF(x + 4, y + 6, 32, 32), symbols[i].name, Theme::ink().resolved(Appearance::light), 24);
        painter.setPen(Theme::inkSecondary().resolved(Appearance::light));
        painter.setFont(textFont(9, TextWeight::regular));
        // Symbol names have dots but no spaces, so the text must be allowed to wrap anywhere to
        // stay in its cell. The explicit length is needed because a string_view need not end in a
        // null character.
        painter.drawText(QRectF(x + 40, y, cellWidth - 44, cellHeight), Qt::AlignVCenter | Qt::TextWrapAnywhere,
                         QString::fromLatin1(symbols[i].name.data(), qsizetype(symbols[i].name.size())));
    }
    // Pointers to the shared constants stay valid, as each function returns a reference to a
    // static object.
    const ThemeColor* palette[] = {&Theme::background(), &Theme::surface(),     &Theme::pickerTrack(),
                                   &Theme::separator(),  &Theme::ink(),         &Theme::inkSecondary(),
                                   &Theme::canvas(),     &Theme::grid(),        &Theme::planFill(),
                                   &Theme::planInk(),    &Theme::warmAccentSoft(), &Theme::warmAccent()};
    for (int row = 0; row < 2; ++row) {
        const Appearance appearance = row == 0 ? Appearance::light : Appearance::dark;
        for (int i = 0; i < 12; ++i) {
            // A step of 98 leaves 8 between swatches; the twelfth ends at 10 + 11 * 98 + 90 =
            // 1178, within the 1200 of the image.
            const QRectF swatch(10 + i * 98, swatchTop + row * 70, 90, 60);
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(palette[i]->resolved(appearance));
            painter.drawRoundedRect(swatch, 8, 8);
        }
    }
    const std::pair<ThemeColor, ThemeColor> pairs[] = {{Theme::ink(), Theme::surface()},
                                                       {Theme::ink(), Theme::background()},
                                                       {Theme::white(), Theme::accent()},
                                                       {Theme::red(), Theme::background()}};
    const char* pairSymbols[] = {"arrow.up.left.and.arrow.down.right", "rotate.right", "figure.walk", "trash"};
    QWidget strip;
    strip.resize(4 * 64 + 16, 64);
    QPalette stripPalette = strip.palette();
    stripPalette.setColor(QPalette::Window, QColor(200, 200, 200));
    strip.setPalette(stripPalette);
    strip.setAutoFillBackground(true);
    for (int i = 0; i < 4; ++i) {
        auto* button = new SquareButton(pairSymbols[i], pairs[i].first, pairs[i].second, [] {}, &strip);
        // Buttons start at 10, 74, 138 and 202 in a strip 272 wide; the strip is their parent and
        // deletes them.
        button->move(10 + i * 64, 8);
    }
    strip.show();
    painter.drawImage(QPointF(10, swatchTop + 150), strip.grab().toImage());
    painter.end();
    const QString path = testing::writeImage(image, QStringLiteral("symbols-gallery"));
    // An image that cannot be loaded is null and has width 0, so this covers both the writing and
    // the format.
    EXPECT_TRUE(QImage(path).width() > 0);
}

TEST(StepperRow, StepsWithinItsRange) {
    struct Case {
        double value, step, minimum, maximum;
        int direction;
        double expected;
    };
    // Steps that would pass a limit are expected to stop on it: 3.8 + 0.5 = 4.3 gives 4, and 1.2 -
    // 0.5 = 0.7 gives 1. A value that starts below the range, 0, comes back to 1.
    const Case cases[] = {{2.5, 0.5, 1, 4, +1, 3}, {3.8, 0.5, 1, 4, +1, 4}, {1.2, 0.5, 1, 4, -1, 1},
                          {4, 0.5, 1, 4, +1, 4},   {1, 1, 1, 4, -1, 1},      {0, 1, 1, 4, +1, 1}};
    for (const Case& entry : cases) {
        EXPECT_DOUBLE_EQ(steppedValue(entry.value, entry.step, entry.minimum, entry.maximum, entry.direction),
                         entry.expected);
    }
    StepperRow row(QStringLiteral("Étages"), 2, {1, 3, 1}, [](double value) { return QString::number(value); });
    QList<double> stepped;
    QObject::connect(&row, &StepperRow::stepped, [&stepped](double value) { stepped.append(value); });
    // From 2 the clicks lead to 3, stay at 3, then return to 2, so exactly the values 3 and 2 are
    // signalled.
    row.increaseButton()->click();
    row.increaseButton()->click(); // already at the top: no change, no signal
    row.decreaseButton()->click();
    EXPECT_EQ(stepped, (QList<double>{3, 2}));
    EXPECT_EQ(row.valueLabel()->text(), QStringLiteral("2"));
}

} // namespace
} // namespace tavrelo
