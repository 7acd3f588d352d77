#pragma once
// Which views the editor window shows.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "core/Enum.hpp"

namespace tavrelo {

enum class ViewMode { plan, split, model };

template <> struct EnumTraits<ViewMode> {
    static constexpr std::array<std::string_view, 3> names{"plan", "split", "model"};
};

// Exact and case-sensitive: "Plan" is no mode.
inline std::optional<ViewMode> parseViewMode(std::string_view text) {
    return parseEnum<ViewMode>(text);
}

} // namespace tavrelo

template <> struct std::hash<tavrelo::ViewMode> {
    std::size_t operator()(tavrelo::ViewMode mode) const noexcept { return static_cast<std::size_t>(mode); }
};
