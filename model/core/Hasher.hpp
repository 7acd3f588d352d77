#pragma once
// Folds values into a 64-bit hash. Used within one run only (change detection, rebuild keys); never stored.
//
// hashValue dispatches on the type: reals (0 and -0 alike), flags, integers, text, enumerations (by raw value),
// UUIDs, lists (count, then elements), optionals (presence mark, then value) and any type with hashInto.

#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Enum.hpp"
#include "core/Uuid.hpp"

namespace tavrelo {

class Hasher {
public:
    void word(std::uint64_t value) {
        // splitmix64 finaliser on the combined state: cheap, and every input bit reaches every output bit.
        std::uint64_t z = state_ ^ (value + 0x9E3779B97F4A7C15ull + (state_ << 6) + (state_ >> 2));
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        state_ = z ^ (z >> 31);
    }

    void real(double value) {
        // 0 and -0 are equal values, so they must feed the same word.
        word(value == 0.0 ? 0u : std::bit_cast<std::uint64_t>(value));
    }

    void text(std::string_view value) {
        word(value.size());
        std::size_t i = 0;
        for (; i + 8 <= value.size(); i += 8) {
            std::uint64_t chunk;
            std::memcpy(&chunk, value.data() + i, 8);
            word(chunk);
        }
        if (i < value.size()) {
            std::uint64_t chunk = 0;
            std::memcpy(&chunk, value.data() + i, value.size() - i);
            word(chunk);
        }
    }

    std::uint64_t value() const { return state_; }

private:
    std::uint64_t state_ = 0x243F6A8885A308D3ull;
};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T> void hashValue(Hasher& hasher, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        hasher.word(value ? 1 : 0);
    } else if constexpr (std::is_floating_point_v<T>) {
        hasher.real(static_cast<double>(value));
    } else if constexpr (std::is_integral_v<T>) {
        hasher.word(static_cast<std::uint64_t>(value));
    } else if constexpr (RawValueEnum<T>) {
        hasher.text(rawValue(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        hasher.text(std::string_view(value));
    } else if constexpr (std::is_same_v<T, Uuid>) {
        hasher.word(value.high());
        hasher.word(value.low());
    } else if constexpr (IsVector<T>::value) {
        hasher.word(value.size());
        for (const auto& element : value) hashValue(hasher, element);
    } else if constexpr (IsMap<T>::value) {
        hasher.word(value.size());
        for (const auto& [key, element] : value) {
            hashValue(hasher, key);
            hashValue(hasher, element);
        }
    } else if constexpr (IsOptional<T>::value) {
        hasher.word(value ? 1 : 0);
        if (value) hashValue(hasher, *value);
    } else {
        value.hashInto(hasher);
    }
}

// Feeds each value in turn: hashFields(h, a, b, c) == hashValue(h, a); hashValue(h, b); hashValue(h, c).
template <class... T> void hashFields(Hasher& hasher, const T&... values) { (hashValue(hasher, values), ...); }

template <class T> std::uint64_t hashOf(const T& value) {
    Hasher hasher;
    hashValue(hasher, value);
    return hasher.value();
}

} // namespace tavrelo
