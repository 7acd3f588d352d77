#pragma once
// The people of a storey at one moment as solids: every person whose look has a skinned figure is posed,
// skinned and stood at its position and heading, its skin parts merged by colour over the whole storey; the
// others become the low-poly figures, whose solids follow.

#include <vector>

#include "core/Solid.hpp"
#include "document/Level.hpp"
#include "scene/Zones.hpp"

namespace tavrelo::SceneBuilder {

// The same as buildPeople.
std::vector<Solid> people(const Level& level, const GroundProbe& ground, double base, double t);

// The people of the level at time t (seconds), each standing on the ground at its pose's position (asked once
// per person; no probe: 0) + base (the storey's floor height) + the pose's lift. First one solid per skin
// colour of the skinned figures, in ascending order of the colour (flat-shaded, without texture coordinates,
// triangles too small to have a normal left out); then the low-poly figures of the people whose look has no
// figure.
std::vector<Solid> buildPeople(const Level& level, const GroundProbe& ground, double base, double t);

} // namespace tavrelo::SceneBuilder
