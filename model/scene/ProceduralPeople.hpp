#pragma once
// The low-poly figures of the people whose look has no skinned figure: some thirty tapered blocks in the
// colours of the look, legs and arms swinging with the pose, lifted, turned to the heading and stood on the
// ground.

#include <cstdint>
#include <vector>

#include "core/Solid.hpp"
#include "document/Level.hpp"
#include "scene/PersonBlocks.hpp"
#include "scene/Zones.hpp"

namespace tavrelo::SceneBuilder {

// The figures of every person of the level, posed at time t (seconds), standing on ground + base (the
// storey's floor height) + the pose's lift; the ground is asked once per person at the pose's position (no
// probe: 0). One solid per colour, in ascending order of the colour, whatever the number of people.
std::vector<Solid> proceduralPeople(const Level& level, const GroundProbe& ground, double base, double t);

// Adds one block centred on the pivot's vertical: ring A and ring B at their distances below the pivot (a
// scene point), each of a width along the side vector and a depth along the forward vector, tilted about the
// side vector through the pivot (degrees; positive swings what lies below forwards).
void addPersonBlock(std::uint32_t color, SolidsByColor& solids, const Vec3& pivot, double belowA,
                    double belowB, double widthA, double depthA, double widthB, double depthB,
                    double tiltDegrees, const Vec3& up, const Vec3& forward, const Vec3& side);

} // namespace tavrelo::SceneBuilder
