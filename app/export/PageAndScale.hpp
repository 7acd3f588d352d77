#pragma once
// The A4 page and the architectural scale a project's plan is printed at: landscape when the largest storey is
// at least as wide as deep, and the first of 1:50 … 1:1000 at which it fits the page less its margins.

#include <array>

namespace tavrelo {

struct Project;

namespace Export {

inline constexpr std::array<double, 8> planDenominators{50, 75, 100, 150, 200, 250, 500, 1000};

struct PageAndScale {
    double width = 842;  // points
    double height = 595; // points
    double denominator = 50;
    friend bool operator==(const PageAndScale&, const PageAndScale&) = default;
};

PageAndScale pageAndScale(const Project& project);

} // namespace Export
} // namespace tavrelo
