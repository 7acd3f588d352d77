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
    // Whether "Valider" may take the typed text; none takes any. A refused text keeps the prompt open with a
    // message at its field, and `apply` does not run.
    std::function<bool(const QString&)> accepts;
};

// The prompts of the editor chrome, each reading its text one way: an unsigned number (isNumber), a number
// that may be negative, or a name. A number prompt refuses any text that does not read as a whole number.
Prompt numberPrompt(const QString& title, std::function<void(double)> handler,
                    std::optional<QString> message = std::nullopt);
Prompt signedNumberPrompt(const QString& title, std::function<void(double)> handler);
Prompt textPrompt(const QString& title, std::function<void(const QString&)> handler);

// The one reader of typed numbers: surrounding whitespace aside, the whole text must be one number made of
// ASCII digits with at most one "," or "." as its decimal separator; spaces of any kind (the locale's
// grouping space among them) may split the whole part into groups of three digits. Anything else (a sign, a
// letter, a unit, an exponent, a second separator) reads as nothing, never as the digits it holds.
std::optional<double> parseTypedNumber(const QString& text);
// As parseTypedNumber, with one leading "-" or "−" (U+2212) allowed.
std::optional<double> parseTypedSignedNumber(const QString& text);

// What a field says of a number that does not read: "Ce nombre n'a pas pu être lu."
QString unreadableNumberText();

// Call the handler with the value of parseTypedNumber (or parseTypedSignedNumber); nothing when the text does
// not read.
void readNumber(const QString& text, const std::function<void(double)>& handler);
void readSignedNumber(const QString& text, const std::function<void(double)>& handler);
// Hands the text without surrounding whitespace and line breaks to the handler, also when empty.
void readText(const QString& text, const std::function<void(const QString&)>& handler);

// A number with exactly two fraction digits in the current default locale, with its separators and grouping,
// no unit: the starting text of every prompt asking for metres.
QString decimalText(double value);

} // namespace tavrelo
