#include "ui/Formatters.hpp"

#include <QLocale>
#include <QString>
#include <array>
#include <charconv>
#include <cmath>

namespace tavrelo {

double roundedToEven(double value, int fractionDigits) {
    if (!std::isfinite(value)) return value;
    // to_chars writes the exact binary value rounded to the requested digits, ties to even; reading that text
    // back gives the double nearest to the rounded decimal, which the locale then prints without a tie.
    std::array<char, 400> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed,
                                       fractionDigits);
    if (written.ec != std::errc()) return value;
    double rounded = value;
    std::from_chars(text.data(), written.ptr, rounded);
    return rounded == 0 ? 0.0 : rounded; // no "-0,00"
}

QString formatNumber(double value, int fractionDigits, const QString& suffix) {
    const int digits = std::max(0, fractionDigits);
    return QLocale().toString(roundedToEven(value, digits), 'f', digits) + suffix;
}

QString formatMeters(double meters) { return formatNumber(meters, 2, QStringLiteral(" m")); }

QString formatSquareMeters(double squareMeters) { return formatNumber(squareMeters, 1, QStringLiteral(" m\u00B2")); }

QString formatCentimeters(double meters) { return formatNumber(meters * 100, 0, QStringLiteral(" cm")); }

} // namespace tavrelo
