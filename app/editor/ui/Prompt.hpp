#pragma once
// The one-field question of the editor chrome, and the ways its typed text is read back.

#include <QString>
#include <functional>
#include <optional>

namespace tavrelo {

struct Prompt {
    QString title;                  // the dialog's title and its field's label
    std::optional<QString> message; // none leaves the dialog without one
    bool isNumber = false;          // an unsigned number is expected (read with readNumber)
    std::function<void(const QString&)> apply; // run with the typed text on "Valider"
};

// Reads a typed unsigned number: "," becomes ".", only numerals and "." are kept, and the rest must be one
// ASCII decimal number. On success the handler gets the value; otherwise nothing happens.
void readNumber(const QString& text, const std::function<void(double)>& handler);
// As readNumber, also keeping a sign: "−" (U+2212) becomes "-", which may only lead.
void readSignedNumber(const QString& text, const std::function<void(double)>& handler);
// Hands the text without surrounding whitespace and line breaks to the handler, also when empty.
void readText(const QString& text, const std::function<void(const QString&)>& handler);

// The parsing behind the two number readers, for callers that need the value itself.
std::optional<double> parseTypedNumber(const QString& text);
std::optional<double> parseTypedSignedNumber(const QString& text);

// A number with exactly two fraction digits in the current default locale, with its separators and grouping,
// no unit: the starting text of every prompt asking for metres.
QString decimalText(double value);

} // namespace tavrelo
