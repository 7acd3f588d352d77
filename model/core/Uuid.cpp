/*
 * Makes, reads and prints 128-bit identifiers. Random ones come from an engine held per thread,
 * which seedThreadGenerator can restart for repeatable output; parse and toString share the same
 * hyphen layout, so printed text reads back as the same value.
 */
#include "core/Uuid.hpp"

#include <random>

namespace tavrelo {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isHyphenPosition(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

std::mt19937_64& generator() {
    // Seeded once, at the thread's first use; since no thread shares its engine, no lock is
    // needed.
    thread_local std::mt19937_64 engine([] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }());
    return engine;
}

} // namespace

void Uuid::seedThreadGenerator(std::uint64_t seed) { generator().seed(seed); }

Uuid Uuid::random() {
    Bytes bytes;
    auto& engine = generator();
    const std::uint64_t a = engine();
    const std::uint64_t b = engine();
    for (int i = 0; i < 8; ++i) {
        // The highest byte goes first: i = 0 shifts by 56, i = 7 by 0.
        bytes[i] = static_cast<std::uint8_t>(a >> (56 - 8 * i));
        bytes[8 + i] = static_cast<std::uint8_t>(b >> (56 - 8 * i));
    }
    // The low four bits stay random: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    Bytes bytes{};
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isHyphenPosition(i)) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        const int digit = hexDigit(text[i]);
        if (digit < 0) return std::nullopt;
        // The first digit of a pair fills the high half: 7 then F gives 0x70, then 0x7F. The 32
        // digits left beside the four hyphens fill exactly 16 bytes.
        bytes[nibble / 2] = static_cast<std::uint8_t>(bytes[nibble / 2] | (digit << (nibble % 2 == 0 ? 4 : 0)));
        ++nibble;
    }
    return Uuid(bytes);
}

std::string Uuid::toString() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        // Hyphens before these bytes land at text positions 8, 13, 18 and 23, where parse expects
        // them.
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(digits[bytes_[i] >> 4]);
        text.push_back(digits[bytes_[i] & 0x0F]);
    }
    return text;
}

} // namespace tavrelo
