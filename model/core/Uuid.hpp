#pragma once
// A 128-bit identifier, written as canonical uppercase 8-4-4-4-12 text.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavrelo {

class Uuid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    constexpr Uuid() = default;
    explicit constexpr Uuid(const Bytes& bytes) : bytes_(bytes) {}

    // A new random (version 4) identifier, drawn from the calling thread's generator.
    // Every identifier the program makes comes from here.
    static Uuid random();
    // Makes the calling thread's identifiers repeatable from now on, so that tests can
    // compare whole documents, identifiers included. The program never calls it.
    static void seedThreadGenerator(std::uint64_t seed);
    // Strict 8-4-4-4-12 hexadecimal text, digits in either case; anything else is absent.
    static std::optional<Uuid> parse(std::string_view text);

    std::string toString() const;
    const Bytes& bytes() const { return bytes_; }
    std::uint64_t high() const { return word(0); }
    std::uint64_t low() const { return word(8); }

    friend constexpr bool operator==(const Uuid&, const Uuid&) = default;
    friend constexpr auto operator<=>(const Uuid&, const Uuid&) = default;

private:
    std::uint64_t word(std::size_t first) const {
        std::uint64_t value = 0;
        for (std::size_t i = first; i < first + 8; ++i) value = (value << 8) | bytes_[i];
        return value;
    }

    Bytes bytes_{};
};

} // namespace tavrelo

template <> struct std::hash<tavrelo::Uuid> {
    std::size_t operator()(const tavrelo::Uuid& id) const noexcept {
        return static_cast<std::size_t>(id.high() ^ (id.low() * 0x9E3779B97F4A7C15ull));
    }
};
