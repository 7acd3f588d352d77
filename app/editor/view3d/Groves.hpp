#pragma once
// The vegetation around the site: clusters of conifers, broadleaf trees, bushes and stones, and lavender
// rows, as one faceted mesh coloured through a palette. A generator with a fixed seed lays them out, so one
// site always gets the same groves.

#include <cstdint>

#include "view3d/LowPoly.hpp"

namespace tavrelo {

// The linear congruential generator of the groves: 64-bit state, each draw advances it and yields the top
// 31 bits as a fraction of 2^31.
class GroveGenerator {
public:
    static constexpr std::uint64_t seed = 25214903917ULL;
    double next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 33) / 2147483648.0;
    }

private:
    std::uint64_t state_ = seed;
};

// The shared 112 × 4 palette of seven bands (conifers, two crowns, bushes, trunks, lavender, stones).
TexturePtr plantTexture();
// An irregular icosahedron in the band, up to 20 faces, each vertex pushed out by a draw.
void addBlob(int band, GroveGenerator& random, MeshLists& out, Float3 centre, Float3 radii);
// A double cone of m segments on a ring at fraction f of its height, up to 2 m faces.
void addSpindle(int segments, int band, GroveGenerator& random, MeshLists& out, Float3 base, float radius,
                float height, float ringFraction);
// "bosquets" around the site of extent E; the ground height follows the rolling hills of the ground
// rectangle, its reach and its extent. None when nothing was planted.
EntityPtr makeGroveEntity(const SiteRect& site, double extent, const SiteRect& groundSite, double groundReach,
                          double groundExtent);

} // namespace tavrelo
