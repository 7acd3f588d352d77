/*
 * Finds a flag in the argument list and reads the argument after it as text, a decimal or an
 * integer. The lookups rest on indexOf, and the typed ones pass the text from value to the free
 * parse functions. Absent and malformed values both come back as none, so a caller cannot tell
 * them apart.
 */
#include "store/LaunchArgs.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tavrelo {

namespace {

// from_chars takes a leading minus but no plus; a plus is allowed only where a digit or a point follows it.
std::string_view withoutPlus(std::string_view text) {
    // "+7.5" becomes "7.5". "+-1" keeps its plus and is then refused; without the check it would
    // read as -1.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

} // namespace

std::optional<std::size_t> LaunchArgs::indexOf(std::string_view flag) const {
    const auto found = std::find(arguments_.begin(), arguments_.end(), flag);
    if (found == arguments_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - arguments_.begin());
}

std::optional<std::string> LaunchArgs::value(std::string_view flag) const {
    const auto index = indexOf(flag);
    // A flag in last place has nothing after it, and reading on would pass the end of the list.
    if (!index || *index + 1 >= arguments_.size()) return std::nullopt;
    return arguments_[*index + 1];
}

std::optional<double> LaunchArgs::number(std::string_view flag) const {
    const auto text = value(flag);
    return text ? parseDecimal(*text) : std::nullopt;
}

std::optional<std::int64_t> LaunchArgs::integer(std::string_view flag) const {
    const auto text = value(flag);
    return text ? parseInteger(*text) : std::nullopt;
}

std::optional<double> parseDecimal(std::string_view text) {
    text = withoutPlus(text);
    double number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number, std::chars_format::general);
    // Each test catches another kind of text: "14h" stops before the end, "1e999" is out of range,
    // and "inf" parses but is not finite. "0x10" stops at the x, since the general format knows no
    // hexadecimal.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(number)) return std::nullopt;
    return number;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    text = withoutPlus(text);
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number, 10);
    // "1.0" and "1e2" stop after the first digit and are refused, not cut to 1; a number beyond 64
    // bits comes back as an error.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return number;
}

} // namespace tavrelo
