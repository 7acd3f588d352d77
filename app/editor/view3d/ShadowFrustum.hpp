#pragma once
// Where the sun's shadow maps lie: the site's, over its reach around the scene's origin, and the finer one
// over the camera's surroundings (the rooms round the eye while visiting). Both look along the light from
// the same side; the finer one moves in whole texels of its own, so that the edges it draws stay where they
// are while the eye walks.

#include <QMatrix4x4>
#include <QVector3D>

namespace tavrelo {

// Light view and orthographic projection over `reach` metres around the origin, deep enough for every caster
// of the site; `towardsLight` is a unit vector.
QMatrix4x4 siteShadowFrustum(QVector3D towardsLight, float reach);

// Light view and orthographic projection over `reach` metres around `eye`, for a map of `mapSize` texels a
// side; as deep as wide, `reach` on each side of the eye, so that its depth bias (a share of the depth range)
// is half the site's for a texel of its own. Casters between it and the light lie before its near plane:
// they are drawn clamped to it (depth clamp), so they still cast.
QMatrix4x4 cameraShadowFrustum(QVector3D towardsLight, QVector3D eye, float reach, int mapSize);

} // namespace tavrelo
