#include <gtest/gtest.h>

#include <string>

#include "ui/ShownText.hpp"

namespace tavrelo {
namespace {

const QChar ellipsis(0x2026);

QString repeated(const QString& piece, qsizetype times) {
    return piece.repeated(times);
}

TEST(ShownText, CutsBetweenCharactersAndEndsWithAnEllipsis) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8F\xA0"); // a house: one character, two UTF-16 units
    const QString acute = QString(QChar(0x0301));                // combines with the letter before it
    const struct {
        const char* what;
        QString text;
        QString shown;
    } cases[] = {
        {"short", QStringLiteral("Maison"), QStringLiteral("Maison")},
        {"as long as can show", repeated(QStringLiteral("a"), shownTextLength),
         repeated(QStringLiteral("a"), shownTextLength)},
        {"one too long", repeated(QStringLiteral("a"), shownTextLength + 1),
         repeated(QStringLiteral("a"), shownTextLength - 1) + ellipsis},
        // The pair that would straddle the cut goes whole to the part left out.
        {"a surrogate pair at the cut",
         repeated(QStringLiteral("a"), shownTextLength - 2) + repeated(emoji, 10),
         repeated(QStringLiteral("a"), shownTextLength - 2) + ellipsis},
        {"pairs only", repeated(emoji, shownTextLength),
         repeated(emoji, (shownTextLength - 1) / 2) + ellipsis},
        // A letter and its accent stay together.
        {"a combining mark at the cut",
         repeated(QStringLiteral("a"), shownTextLength - 2) + QStringLiteral("e") + acute +
             QStringLiteral("zz"),
         repeated(QStringLiteral("a"), shownTextLength - 2) + ellipsis},
    };
    for (const auto& entry : cases) {
        const QString shown = shownText(entry.text);
        EXPECT_EQ(shown, entry.shown) << entry.what;
        EXPECT_LE(shown.size(), shownTextLength) << entry.what;
        EXPECT_EQ(shownText(shown), shown) << entry.what << ": a shown text is shown as it is";
    }
}

TEST(ShownText, Utf8IsConvertedOnlyAsFarAsItShows) {
    // 50 million bytes, as a stored project name may hold: the same line as the text's first characters give.
    const std::string huge(50'000'000, 'M');
    EXPECT_EQ(shownText(huge), repeated(QStringLiteral("M"), shownTextLength - 1) + ellipsis);
    // Letters of two, three and four bytes, cut between characters whatever the bytes per character.
    for (const char* letter : {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x8F\xA0"}) {
        std::string text;
        for (int i = 0; i < 3000; ++i) text += letter;
        const QString whole = QString::fromStdString(text);
        EXPECT_EQ(shownText(text), shownText(whole)) << letter;
    }
    EXPECT_EQ(shownText(std::string("Étage")), QStringLiteral("Étage"));
    EXPECT_EQ(shownText(std::string()), QString());
}

} // namespace
} // namespace tavrelo
