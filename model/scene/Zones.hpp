#pragma once
// The outdoor zones as thin slabs sunk into the ground, the pool coping, the plot's terrain over the relief,
// and the ground probe that rests furniture and people on those surfaces.

#include <functional>
#include <vector>

#include "core/Solid.hpp"
#include "document/Project.hpp"
#include "scene/Relief.hpp"

namespace tavrelo::SceneBuilder {

// The height of the visible ground at a plan point (x, z).
using GroundProbe = std::function<double(double x, double z)>;

// The solids of every zone in the project's order; a pool is followed by its three coping solids.
std::vector<Solid> zones(const Project& project);
// The most triangles zones gives, worked out from the zones' outlines without building them.
std::size_t mostZoneTriangles(const Project& project);

// The plot's terrain: a grid of cells over the polygon's box, kept where the cell centre is inside the plot,
// following the relief with smooth normals.
Solid plotTerrain(const std::vector<Vec2>& polygon, const ReliefField& relief);

// The ground under the ground floor's rooms (0), on the zones (their tops) and on the plot (its relief, 0.16
// m down). Works on a copy of the project taken now, so later edits leave it unchanged.
GroundProbe groundSampler(const Project& project);

// The unit normal of the relief at (x, z), from central differences over one grid step.
Vec3 reliefNormal(const ReliefField& relief, double x, double z, double step);

} // namespace tavrelo::SceneBuilder
