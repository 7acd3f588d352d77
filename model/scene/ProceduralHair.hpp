#pragma once
// The last pieces of a low-poly figure: the hair shaped by the look's haircut, then its beard and its hat,
// all built from the head's measures and following the heading only.

#include "people/PersonLook.hpp"
#include "scene/PersonBlocks.hpp"

namespace tavrelo::SceneBuilder {

// The hair cap in the look's hair colour: a cap of the given thickness below the crown point (a scene point),
// spread by the factor f over the head of width W, depth D and height Hh, and the back hair behind it.
void addHairCap(SolidsByColor& solids, const PersonLook& look, double thickness, double spread,
                const Vec3& up, const Vec3& forward, const Vec3& side, const Vec3& crown, double W, double D,
                double Hh);

// The hair of the figure's look, then its beard and its hat when it has them.
void addHairBeardAndHat(FigureBuilder& figure);

} // namespace tavrelo::SceneBuilder
