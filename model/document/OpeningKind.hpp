/*
 * Lists the opening kinds and answers questions about them: their text names, whether they are
 * gates or door-like, and their default sizes. The functions depend on nothing but the kind, and
 * the classification and size functions can run at compile time. A new kind has to be considered
 * in each of them.
 */
#pragma once
// The twelve kinds of doors, windows and gates, with the default size of each.

#include <array>
#include <optional>
#include <string_view>

#include "core/Enum.hpp"

namespace tavrelo {

enum class OpeningKind {
    door,
    slidingDoor,
    garageDoor,
    passage,
    window,
    fixedWindow,
    frenchWindow,
    bay,
    roundWindow,
    archedWindow,
    gate,
    wicket
};

// Names stand in the order of the enumerators, so add or move both together and adjust the array
// size. Entry 0 is door and entry 11 is wicket.
template <> struct EnumTraits<OpeningKind> {
    static constexpr std::array<std::string_view, 12> names{
        "door",         "slidingDoor", "garageDoor",  "passage",      "window", "fixedWindow",
        "frenchWindow", "bay",         "roundWindow", "archedWindow", "gate",   "wicket"};
};

inline std::optional<OpeningKind> parseOpeningKind(std::string_view text) { return parseEnum<OpeningKind>(text); }

struct OpeningSize {
    double width;
    double height;
    double sill;
    friend bool operator==(const OpeningSize&, const OpeningSize&) = default;
};

constexpr bool isGate(OpeningKind kind) { return kind == OpeningKind::gate || kind == OpeningKind::wicket; }

// Covers both gates as well. A kind not listed counts as not door-like, including frenchWindow and
// bay, although their default sill is 0.
constexpr bool isDoorLike(OpeningKind kind) {
    switch (kind) {
    case OpeningKind::door:
    case OpeningKind::slidingDoor:
    case OpeningKind::garageDoor:
    case OpeningKind::passage:
    case OpeningKind::gate:
    case OpeningKind::wicket: return true;
    default: return false;
    }
}

// Values are width, height and sill. A window's top is at 0.9 + 1.25 = 2.15, level with a French
// window's 0 + 2.15.
constexpr OpeningSize defaultSize(OpeningKind kind) {
    switch (kind) {
    case OpeningKind::door: return {0.83, 2.04, 0};
    case OpeningKind::slidingDoor: return {0.93, 2.04, 0};
    case OpeningKind::garageDoor: return {2.4, 2.0, 0};
    case OpeningKind::passage: return {0.9, 2.1, 0};
    case OpeningKind::window: return {1.2, 1.25, 0.9};
    case OpeningKind::fixedWindow: return {0.8, 1.0, 1.1};
    case OpeningKind::frenchWindow: return {1.2, 2.15, 0};
    case OpeningKind::bay: return {2.4, 2.15, 0};
    case OpeningKind::roundWindow: return {0.8, 0.8, 1.3};
    case OpeningKind::archedWindow: return {1.0, 1.6, 0.6};
    case OpeningKind::gate: return {3.0, 1.6, 0};
    case OpeningKind::wicket: return {1.0, 1.5, 0};
    }
    // Reached only by a value that is no enumerator, such as one cast from an integer; it gets the
    // size of a door.
    return {0.83, 2.04, 0};
}

} // namespace tavrelo
