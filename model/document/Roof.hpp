#pragma once
// The single roof of a project, the built-in roof coverings, and the slope of each side.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Hasher.hpp"
#include "core/Enum.hpp"
#include "core/Paint.hpp"
#include "core/RGB.hpp"

namespace tavrelo {

enum class RoofKind { flat, gable, hip, custom };

template <> struct EnumTraits<RoofKind> {
    static constexpr std::array<std::string_view, 4> names{"flat", "gable", "hip", "custom"};
};

inline std::optional<RoofKind> parseRoofKind(std::string_view text) { return parseEnum<RoofKind>(text); }

struct Roof {
    RoofKind kind = RoofKind::flat;
    double pitch = 0;    // degrees from the horizontal
    double overhang = 0; // metres beyond the walls
    std::optional<std::int64_t> skylights;
    std::optional<bool> attic;      // the top storey lies in the roof space
    std::optional<double> kneeWall; // metres; absent counts as 1 m
    std::optional<std::vector<double>> sides; // custom: pitch per side, north, east, south, west; <= 0: gable
    std::optional<std::string> cover;         // covering id; absent: the first covering

    static Roof init(RoofKind kind, double pitch, double overhang) { return Roof{kind, pitch, overhang}; }

    // The five built-in coverings, in order: brown, terracotta, slate, zinc, green.
    static const std::vector<Paint>& covers();
    RGB coverColor() const;
    // The pitch of each side (north, east, south, west), 0 where there is no pane; empty for a flat roof.
    // width and depth are the footprint's extents along x and y.
    std::vector<double> sidePitches(double width, double depth) const;

    friend bool operator==(const Roof&, const Roof&) = default;
    void hashInto(Hasher& hasher) const {
        hashFields(hasher, kind, pitch, overhang, skylights, attic, kneeWall, sides, cover);
    }
};

} // namespace tavrelo
