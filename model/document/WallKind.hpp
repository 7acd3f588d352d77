#pragma once
// What a wall is, with the default thickness and height of each kind.

#include <array>
#include <optional>
#include <string_view>

#include "core/Enum.hpp"

namespace tavrelo {

enum class WallKind { bearing, partition, low, invisible, garden, fence, hedge, wireFence, stoneLow };

template <> struct EnumTraits<WallKind> {
    static constexpr std::array<std::string_view, 9> names{"bearing", "partition", "low",       "invisible", "garden",
                                                           "fence",   "hedge",     "wireFence", "stoneLow"};
};

inline std::optional<WallKind> parseWallKind(std::string_view text) { return parseEnum<WallKind>(text); }

struct WallSize {
    double thickness;
    double height;
    friend bool operator==(const WallSize&, const WallSize&) = default;
};

// Garden-type walls bound the garden and the plot: they enclose no room and only they take gates.
constexpr bool isGardenType(WallKind kind) {
    switch (kind) {
    case WallKind::garden:
    case WallKind::fence:
    case WallKind::hedge:
    case WallKind::wireFence:
    case WallKind::stoneLow: return true;
    default: return false;
    }
}

constexpr WallSize defaultSize(WallKind kind) {
    switch (kind) {
    case WallKind::bearing: return {0.2, 2.5};
    case WallKind::partition: return {0.1, 2.5};
    case WallKind::low: return {0.1, 1.0};
    case WallKind::invisible: return {0.05, 2.5};
    case WallKind::garden: return {0.2, 1.8};
    case WallKind::fence: return {0.06, 1.5};
    case WallKind::hedge: return {0.5, 1.6};
    case WallKind::wireFence: return {0.05, 1.5};
    case WallKind::stoneLow: return {0.25, 0.6};
    }
    return {0.2, 2.5};
}

} // namespace tavrelo
