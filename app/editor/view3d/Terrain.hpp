#pragma once
// The landscape of the realistic mode: "terre", a faceted ground around the site out to seven times its
// extent, flat at the site's edge and rising into rolling hills, coloured from lush green to dry ochre and
// fading into haze with distance, with the groves as its child.

#include <vector>

#include "view3d/LowPoly.hpp"

namespace tavrelo {

struct TerrainGrid {
    SiteRect site;
    double extent = 0; // E, the larger side of the site
    double step = 0;   // max(2.5, E / 5)
    double reach = 0;  // 7 E

    static TerrainGrid init(const SiteRect& site, double extent);
};

// Ascending grid coordinates on one axis: the site's ends and n equal cells inside, cells widening outwards
// up to the reach around the centre c; a few hundred lines at most, whatever the site and the step.
std::vector<double> terrainGridLines(double lo, double hi, double c, double step, double reach);
// The shared 64 × 64 palette: columns from lush to dry, rows fading into haze (row 0 = v 0 pure).
TexturePtr terrainTexture();
// One grid corner, jittered and lifted off the site's edge; corners on the edge stay put at height 0.
Float3 terrainVertex(double x, double z, const TerrainGrid& grid);
// The palette coordinate of one triangle: u from patchy noise, v from its distance to the site.
Float2 terrainUV(Float3 a, Float3 b, Float3 c, const TerrainGrid& grid);
// The triangles of the terrain, every one facing up; the site's cells are left out.
MeshLists terrainMesh(const TerrainGrid& grid);
EntityPtr makeTerrainEntity(double minX, double minZ, double maxX, double maxZ, double extent);

} // namespace tavrelo
