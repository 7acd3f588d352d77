#pragma once
// Enumerations whose raw values are their case names.
//
// An enumeration takes part by specialising EnumTraits with its raw values in declaration order:
//     template <> struct EnumTraits<WallKind> { static constexpr std::array names{...}; };
// It then gets rawValue(e), parseEnum<E>(text) (exact, case-sensitive) and allCases<E>().

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace tavrelo {

template <class E> struct EnumTraits;

template <class E>
concept RawValueEnum = std::is_enum_v<E> && requires { EnumTraits<E>::names; };

template <RawValueEnum E> constexpr std::string_view rawValue(E value) {
    return EnumTraits<E>::names[static_cast<std::size_t>(value)];
}

template <RawValueEnum E> constexpr std::optional<E> parseEnum(std::string_view text) {
    const auto& names = EnumTraits<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) return static_cast<E>(i);
    }
    return std::nullopt;
}

template <RawValueEnum E> constexpr auto allCases() {
    constexpr std::size_t count = EnumTraits<E>::names.size();
    std::array<E, count> cases{};
    for (std::size_t i = 0; i < count; ++i) cases[i] = static_cast<E>(i);
    return cases;
}

} // namespace tavrelo
