/*
 * Checks the number texts in both directions: values formatted for display, and typed text read
 * back as numbers or names. The formatters take the default locale at each call, so the tests
 * switch it through InLocale, which puts French back at the end of its scope. Tests that set no
 * locale expect French to be in force already. The larger tests run tables of cases and print the
 * failing input with the failure.
 */
#include <QLocale>
#include <QString>
#include <gtest/gtest.h>

#include "ui/Formatters.hpp"
#include "ui/Prompt.hpp"

namespace tavrelo {
namespace {

// Sets a default locale for one test and restores French after it.
class InLocale {
public:
    explicit InLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    // Goes back to French, not to the locale found at construction, so an inner scope would end an
    // outer one's locale early.
    ~InLocale() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
};

const QLocale french(QLocale::French, QLocale::France);
const QLocale american(QLocale::English, QLocale::UnitedStates);

// One value with its expected text in each locale; the texts are UTF-8, as the ² needs.
struct FormatCase {
    QString (*format)(double);
    double value;
    const char* french;
    const char* american;
};

TEST(Formatters, LengthsAreasAndCentimetresInFrenchAndAmerican) {
    const FormatCase cases[] = {
        {formatMeters, 3.5, "3,50 m", "3.50 m"},
        {formatMeters, 0, "0,00 m", "0.00 m"},
        {formatMeters, 0.125, "0,12 m", "0.12 m"},  // an exact binary tie goes to the even digit
        {formatMeters, 0.375, "0,38 m", "0.38 m"},  // likewise, upwards
        {formatMeters, 2.675, "2,67 m", "2.67 m"},  // 2.675 is stored a little below the tie
        {formatMeters, -0.001, "0,00 m", "0.00 m"}, // no negative zero
        {formatMeters, -2.5, "-2,50 m", "-2.50 m"},
        {formatSquareMeters, 25, "25,0 m²", "25.0 m²"},
        {formatSquareMeters, 0.25, "0,2 m²", "0.2 m²"},
        {formatSquareMeters, 0.75, "0,8 m²", "0.8 m²"},
        {formatCentimeters, 0.25, "25 cm", "25 cm"},
        {formatCentimeters, 0.5, "50 cm", "50 cm"},
        {formatCentimeters, 1.234, "123 cm", "123 cm"},
    };
    for (const FormatCase& entry : cases) {
        {
            // Each block ends its scope, and so its locale, before the next one begins.
            InLocale locale(french);
            EXPECT_EQ(entry.format(entry.value), QString::fromUtf8(entry.french)) << entry.value;
        }
        {
            InLocale locale(american);
            EXPECT_EQ(entry.format(entry.value), QString::fromUtf8(entry.american)) << entry.value;
        }
    }
}

TEST(Formatters, ThousandsCarryTheLocaleGroupingSeparator) {
    for (const QLocale& locale : {french, american}) {
        InLocale scoped(locale);
        // Built from the locale's own separators, since the grouping character differs between
        // locales and may be a space that looks like any other. For American this gives 1,234.50
        // m.
        const QString expected = QStringLiteral("1") + locale.groupSeparator() + QStringLiteral("234") +
                                 locale.decimalPoint() + QStringLiteral("50 m");
        EXPECT_EQ(formatMeters(1234.5), expected) << locale.name().toStdString();
    }
}

TEST(Formatters, SuffixIsWrittenAsGivenAndDigitsAreExact) {
    EXPECT_EQ(formatNumber(0.8, 1, QStringLiteral(" m")), QStringLiteral("0,8 m"));
    // The comma is the French decimal mark: this is two with three digits, not two thousand.
    EXPECT_EQ(formatNumber(2, 3, QStringLiteral("")), QStringLiteral("2,000"));
    // 7.5 and 6.5 are both exact ties: the even neighbour is above the first, 8, and below the
    // second, 6.
    EXPECT_EQ(formatNumber(7.5, 0, QStringLiteral(" pts")), QStringLiteral("8 pts"));
    EXPECT_EQ(formatNumber(6.5, 0, QStringLiteral("")), QStringLiteral("6"));
    EXPECT_TRUE(formatSquareMeters(1).endsWith(QStringLiteral(" m\u00B2")));
}

TEST(DecimalText, TwoDigitsInTheLocaleInForceAtEachCall) {
    EXPECT_EQ(decimalText(2.5), QStringLiteral("2,50"));
    EXPECT_EQ(decimalText(-0.5), QStringLiteral("-0,50"));
    EXPECT_EQ(decimalText(4), QStringLiteral("4,00"));
    {
        InLocale locale(american);
        EXPECT_EQ(decimalText(2.5), QStringLiteral("2.50"));
    }
    // The same value as at the start, now that the American scope has ended: a locale remembered
    // from an earlier call would show here.
    EXPECT_EQ(decimalText(2.5), QStringLiteral("2,50"));
}

// One typed text and what each reader makes of it, without and with a sign allowed; nullopt means
// the text is refused.
struct ReadCase {
    const char* text;
    std::optional<double> unsignedValue;
    std::optional<double> signedValue;
};

TEST(Readers, OnlyAWholeNumberReads) {
    // 400 nines come to nearly 1e400, while a double ends near 1.8e308. The string must outlive
    // the table, which keeps only a pointer to its characters.
    const std::string tooLong(400, '9');
    const ReadCase cases[] = {
        {"2,50", 2.5, 2.5},
        {"1.2", 1.2, 1.2},
        {"3.", 3, 3},
        {",5", 0.5, 0.5},
        {" 2,5 \n", 2.5, 2.5},       // surrounding whitespace is no part of the number
        {"1 234,5", 1234.5, 1234.5}, // digit groups split by a space of any kind
        {"1\u00A0234,5", 1234.5, 1234.5},
        {"1\u202F234,5", 1234.5, 1234.5},
        {"12 345 678", 12345678, 12345678},
        {"-3", std::nullopt, -3}, // a sign only where a sign is asked for
        {"\u22121,5", std::nullopt, -1.5},
        {"-1 234", std::nullopt, -1234},
        {"+1", std::nullopt, std::nullopt},
        {"2-1", std::nullopt, std::nullopt},
        {"--1", std::nullopt, std::nullopt},
        {"- 1", std::nullopt, std::nullopt},
        {"12 cm", std::nullopt, std::nullopt}, // units, letters and exponents are never dropped
        {"1e30", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {" ", std::nullopt, std::nullopt},
        {",", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"1,2,3", std::nullopt, std::nullopt},
        {"1,2.3", std::nullopt, std::nullopt},
        {"12 34", std::nullopt, std::nullopt}, // groups after the first hold three digits
        {"1234 567", std::nullopt, std::nullopt},
        {"1 234 5", std::nullopt, std::nullopt},
        {"1  234", std::nullopt, std::nullopt},
        {"1 234 ,5", std::nullopt, std::nullopt},
        {"0,123 4", std::nullopt, std::nullopt},
        {"2\u00B2", std::nullopt, std::nullopt},       // a numeral that is no decimal digit
        {"\u0663", std::nullopt, std::nullopt},        // an Arabic-Indic three
        {tooLong.c_str(), std::nullopt, std::nullopt}, // past the largest double
    };
    for (const ReadCase& entry : cases) {
        const QString text = QString::fromUtf8(entry.text);
        // Compared exactly, with no tolerance: "1.2" must read as the very double the literal 1.2
        // gives.
        EXPECT_EQ(parseTypedNumber(text), entry.unsignedValue) << entry.text;
        EXPECT_EQ(parseTypedSignedNumber(text), entry.signedValue) << entry.text;
        // Stays empty unless the callback runs, so for a refused text the comparison below also
        // proves that the callback was not called.
        std::optional<double> read;
        readNumber(text, [&read](double value) { read = value; });
        EXPECT_EQ(read, entry.unsignedValue) << entry.text;
        std::optional<double> readSigned;
        readSignedNumber(text, [&readSigned](double value) { readSigned = value; });
        EXPECT_EQ(readSigned, entry.signedValue) << entry.text;
    }
}

TEST(Readers, TheLocalesOwnGroupSeparatorSplitsGroupsToo) {
    const QLocale swiss(QLocale::German, QLocale::Switzerland);
    const InLocale scope(swiss);
    // The decimal comma is typed although Swiss German writes a point, so the comma has to read
    // outside French too.
    const QString typed = QStringLiteral("1") + swiss.groupSeparator() + QStringLiteral("234,5");
    // With a space as separator the test would only repeat the table above, so it stops here
    // instead of passing for the wrong reason.
    ASSERT_FALSE(swiss.groupSeparator().front().isSpace()) << "the case needs a separator that is no space";
    EXPECT_EQ(parseTypedNumber(typed), 1234.5) << typed.toStdString();
}

// Unlike the number readers, readText refuses nothing: blank input arrives as an empty text. Only
// the ends are trimmed, so the spaces inside "Salle de bain" stay.
TEST(Readers, TextIsTrimmedAndHandedOnEvenWhenEmpty) {
    const std::pair<const char*, const char*> cases[] = {
        {"  Cuisine \n", "Cuisine"}, {"   ", ""}, {"", ""}, {"\tSalle de bain\r\n", "Salle de bain"}};
    for (const auto& [typed, expected] : cases) {
        // The count is needed because read starts out empty: for blank input, a callback that
        // never ran would otherwise look the same as one given an empty text.
        int calls = 0;
        QString read;
        readText(QString::fromUtf8(typed), [&](const QString& text) {
            ++calls;
            read = text;
        });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(read, QString::fromUtf8(expected));
    }
}

} // namespace
} // namespace tavrelo
