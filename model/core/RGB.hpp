#pragma once
// A colour as three reals, by convention in 0 to 1.

#include <cstdint>

#include "core/Hasher.hpp"

namespace tavrelo {

struct RGB {
    double r = 0;
    double g = 0;
    double b = 0;

    // 0xRRGGBB, each byte divided by 255; only the low 24 bits are read.
    static constexpr RGB initHex(std::uint32_t hex) {
        return {static_cast<double>((hex >> 16) & 0xFF) / 255.0, static_cast<double>((hex >> 8) & 0xFF) / 255.0,
                static_cast<double>(hex & 0xFF) / 255.0};
    }
    // Whole bytes 0 to 255, each divided by 255: the form of the built-in tables.
    static constexpr RGB fromBytes(int red, int green, int blue) {
        return {red / 255.0, green / 255.0, blue / 255.0};
    }

    friend bool operator==(const RGB&, const RGB&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, r, g, b); }
};

} // namespace tavrelo
