#pragma once
// A surface drawn on the ground: the plot, a terrace, a lawn, a pool.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Hasher.hpp"
#include "core/Enum.hpp"
#include "core/Uuid.hpp"
#include "core/Vec2.hpp"

namespace tavrelo {

enum class OutdoorKind { plot, terrace, paving, driveway, gravel, lawn, flowerbed, pool };

template <> struct EnumTraits<OutdoorKind> {
    static constexpr std::array<std::string_view, 8> names{"plot",   "terrace", "paving",    "driveway",
                                                           "gravel", "lawn",    "flowerbed", "pool"};
};

inline std::optional<OutdoorKind> parseOutdoorKind(std::string_view text) { return parseEnum<OutdoorKind>(text); }

struct OutdoorZone {
    Uuid id;
    OutdoorKind kind = OutdoorKind::plot;
    std::vector<Vec2> polygon; // closed ring; the first vertex is not repeated at the end

    static OutdoorZone init(Uuid id, OutdoorKind kind, std::vector<Vec2> polygon) {
        return {id, kind, std::move(polygon)};
    }
    // The axis-aligned rectangle spanned by two corners, from its top-left corner clockwise, with a new id.
    static OutdoorZone initRectangle(OutdoorKind kind, Vec2 a, Vec2 b);

    // Square metres by the shoelace sum, whatever the ring's direction; 0 below three vertices.
    double area() const;
    // The mean of the vertices (not the centre of area); (0, 0) for an empty polygon.
    Vec2 centroid() const;

    friend bool operator==(const OutdoorZone&, const OutdoorZone&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, id, kind, polygon); }
};

// The mean of the points, each weighing the same; (0, 0) for none.
Vec2 vertexMean(const std::vector<Vec2>& points);

} // namespace tavrelo
