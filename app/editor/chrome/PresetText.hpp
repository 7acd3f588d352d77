#pragma once
// The starting texts of the chrome's value prompts that are not metres: whole centimetres.

class QString;

namespace tavrelo {

// The length × 100 rounded half away from zero, as a whole number in the default locale, grouped as it groups
// (a 12 m piece gives 1 200 in French), so that confirming it unchanged gives the same length back.
QString centimetreText(double meters);

} // namespace tavrelo
