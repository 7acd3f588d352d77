#pragma once
// The length and area texts every screen shows, in the default locale read at each call: exactly the given
// fraction digits, the locale's separators and grouping, exact binary ties rounded to even, the suffix as given.

class QString;

namespace tavrelo {

QString formatNumber(double value, int fractionDigits, const QString& suffix);
QString formatMeters(double meters);           // 2 digits, " m"
QString formatSquareMeters(double squareMeters); // 1 digit, " m²"
QString formatCentimeters(double meters);      // the metres × 100, 0 digits, " cm"

// The value rounded to the given fraction digits, ties to even, computed on its exact binary value.
double roundedToEven(double value, int fractionDigits);

} // namespace tavrelo
