#include "ui/Prompt.hpp"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <string>

#include "ui/Formatters.hpp"

namespace tavrelo {

namespace {

// Keeps the numerals, "." and (when signed) "-", after the separator and sign substitutions.
std::optional<double> parseKept(const QString& text, bool allowSign) {
    std::string kept;
    kept.reserve(std::size_t(text.size()));
    bool nonAscii = false;
    for (QChar c : text) {
        if (c == u',') c = u'.';
        if (allowSign && c == QChar(0x2212)) c = u'-';
        if (c == u'.' || (allowSign && c == u'-')) {
            kept.push_back(char(c.unicode()));
        } else if (c.isNumber()) {
            // A numeral that is not an ASCII digit ("²", "٣") stays and makes the parse fail below.
            if (c.unicode() >= u'0' && c.unicode() <= u'9') kept.push_back(char(c.unicode()));
            else nonAscii = true;
        }
    }
    if (nonAscii || kept.empty()) return std::nullopt;
    const char* first = kept.data();
    const char* last = first + kept.size();
    // from_chars accepts a leading "-" only; one number must use the whole remainder.
    const std::string_view digits(first[0] == '-' ? first + 1 : first, last);
    if (digits.find_first_of("0123456789") == std::string_view::npos) return std::nullopt; // "", ".", "-"
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace

std::optional<double> parseTypedNumber(const QString& text) { return parseKept(text, false); }

std::optional<double> parseTypedSignedNumber(const QString& text) { return parseKept(text, true); }

void readNumber(const QString& text, const std::function<void(double)>& handler) {
    if (const auto value = parseTypedNumber(text)) handler(*value);
}

void readSignedNumber(const QString& text, const std::function<void(double)>& handler) {
    if (const auto value = parseTypedSignedNumber(text)) handler(*value);
}

void readText(const QString& text, const std::function<void(const QString&)>& handler) { handler(text.trimmed()); }

QString decimalText(double value) { return formatNumber(value, 2, QString()); }

} // namespace tavrelo
