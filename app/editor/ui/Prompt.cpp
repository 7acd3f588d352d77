/*
 * Reads the text typed into a prompt as a number or a name, and builds the prompts wired to those
 * readers. Both number prompts use the same parser to accept a text and to apply it, so a text
 * that passes the first also reaches the handler. The parser rewrites what was typed as ASCII
 * digits with "." before converting it.
 */
#include "ui/Prompt.hpp"

#include <QCoreApplication>
#include <QLocale>
#include <charconv>
#include <cmath>
#include <string>

#include "ui/Formatters.hpp"

namespace tavrelo {

namespace {

// Only ASCII digits count: QChar::isDigit would also take those of other scripts, which do not fit
// the cast to char made by the callers.
bool isDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Any space splits digit groups, and so does the locale's own group separator when it is not one of the two
// decimal separators (an apostrophe, say).
bool isGroupSeparator(QChar c) {
    if (c.category() == QChar::Separator_Space) return true;
    const QString locale = QLocale().groupSeparator();
    // In a locale that groups with commas, "1,234" therefore still reads as 1.234 and not as 1234.
    return locale.size() == 1 && locale[0] == c && c != u',' && c != u'.';
}

// Copies the digits of the whole part into `number`, checking the grouping: without spaces any count of
// digits, with spaces a first group of one to three digits, then groups of exactly three.
bool readWholePart(const QString& text, qsizetype& at, std::string& number) {
    int group = 0;
    bool grouped = false;
    for (; at < text.size(); ++at) {
        const QChar c = text[at];
        if (isDigit(c)) {
            number.push_back(char(c.unicode()));
            ++group;
        } else if (isGroupSeparator(c)) {
            // "1 234" passes with groups of one and three. "1234 567" fails at the space, its
            // first group having four digits, and two spaces in a row fail because the second
            // finds an empty group.
            if (group == 0 || (grouped ? group != 3 : group > 3)) return false;
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    // The last group has no separator after it, so it is checked here: "12 34" fails. Having read
    // no digit at all is no failure, which lets ",5" read as 0.5.
    return !grouped || group == 3;
}

std::optional<double> parseWhole(const QString& typed, bool allowSign) {
    const QString text = typed.trimmed();
    std::string number;
    number.reserve(std::size_t(text.size()));
    qsizetype at = 0;
    if (allowSign && at < text.size() && (text[at] == u'-' || text[at] == QChar(0x2212))) {
        number.push_back('-');
        ++at;
    }
    const std::size_t digitsStart = number.size();
    if (!readWholePart(text, at, number)) return std::nullopt;
    if (at < text.size() && (text[at] == u',' || text[at] == u'.')) {
        number.push_back('.');
        for (++at; at < text.size() && isDigit(text[at]); ++at) number.push_back(char(text[at].unicode()));
    }
    // Whatever stopped the reading before the end refuses the whole text: the "c" of "12cm", the
    // "e" of "1e30", the second comma of "1,2,3".
    if (at != text.size()) return std::nullopt;
    if (number.find_first_of("0123456789", digitsStart) == std::string::npos)
        return std::nullopt; // "", ",", "-"
    double value = 0;
    const char* last = number.data() + number.size();
    // from_chars ignores the locale and reports a number too large for a double as an error, so
    // such a text is refused too.
    const auto [end, error] = std::from_chars(number.data(), last, value, std::chars_format::fixed);
    if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace

std::optional<double> parseTypedNumber(const QString& text) {
    return parseWhole(text, false);
}

std::optional<double> parseTypedSignedNumber(const QString& text) {
    return parseWhole(text, true);
}

QString unreadableNumberText() {
    return QCoreApplication::translate("Prompt", "Ce nombre n'a pas pu être lu.");
}

void readNumber(const QString& text, const std::function<void(double)>& handler) {
    if (const auto value = parseTypedNumber(text)) handler(*value);
}

void readSignedNumber(const QString& text, const std::function<void(double)>& handler) {
    if (const auto value = parseTypedSignedNumber(text)) handler(*value);
}

void readText(const QString& text, const std::function<void(const QString&)>& handler) { handler(text.trimmed()); }

Prompt numberPrompt(const QString& title, std::function<void(double)> handler,
                    std::optional<QString> message) {
    Prompt prompt;
    prompt.title = title;
    prompt.message = std::move(message);
    prompt.isNumber = true;
    prompt.apply = [handler = std::move(handler)](const QString& text) { readNumber(text, handler); };
    prompt.accepts = [](const QString& text) { return parseTypedNumber(text).has_value(); };
    return prompt;
}

Prompt signedNumberPrompt(const QString& title, std::function<void(double)> handler) {
    Prompt prompt;
    prompt.title = title;
    prompt.apply = [handler = std::move(handler)](const QString& text) { readSignedNumber(text, handler); };
    prompt.accepts = [](const QString& text) { return parseTypedSignedNumber(text).has_value(); };
    return prompt;
}

// `accepts` stays empty, so any text is taken and the handler must expect an empty name.
Prompt textPrompt(const QString& title, std::function<void(const QString&)> handler) {
    Prompt prompt;
    prompt.title = title;
    prompt.apply = [handler = std::move(handler)](const QString& text) { readText(text, handler); };
    return prompt;
}

QString decimalText(double value) { return formatNumber(value, 2, QString()); }

} // namespace tavrelo
