/*
 * Text is cut, lowercased and quoted byte by byte without decoding the UTF-8. Numeric input is
 * either refused with a BuildError or shortened without notice.
 */
#include "plandesc/BuildSupport.hpp"

#include <cmath>

namespace tavrelo::plandesc {

namespace {
bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
} // namespace

std::string firstCharacters(std::string_view text, std::size_t count) {
    std::size_t started = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuationByte(text[i])) continue;
        // The cut falls on the first byte of the next character, so the continuation bytes of the
        // last one kept stay with it: "éa" cut to 1 returns both bytes of "é".
        if (started == count) return std::string(text.substr(0, i));
        ++started;
    }
    return std::string(text);
}

std::string lowercased(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::string guillemets(std::string_view text) {
    return "« " + std::string(text) + " »";
}

void checkMagnitude(std::initializer_list<std::optional<double>> values, const std::string& element) {
    for (const std::optional<double>& value : values) {
        // The negated <= also catches NaN, for which <= is false. Absent values pass, and so does
        // exactly 10000.
        if (value && !(std::fabs(*value) <= magnitudeLimit)) {
            throw PlanSpec::BuildError::invalid(element +
                                                " : une coordonnée ou une taille dépasse 10 000 m.");
        }
    }
}

std::vector<Vec2> planPoints(std::span<const std::vector<double>> points, std::size_t limit) {
    std::vector<Vec2> kept;
    for (const std::vector<double>& point : points) {
        if (kept.size() == limit) break;
        if (point.size() >= 2) kept.push_back({point[0], point[1]});
    }
    return kept;
}

} // namespace tavrelo::plandesc
