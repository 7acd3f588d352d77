#pragma once
// What the two video writers share: the frame renderer they draw with (the off-screen renderer, or a stand-in
// in tests), the file names and the frame counts.

#include <QImage>

#include <filesystem>
#include <functional>
#include <string_view>

#include "scene/CameraClips.hpp"
#include "view3d/SceneRenderer.hpp"

namespace tavrelo {

// Draws the tree through the camera at the size; a null image is a failed frame.
using FrameRenderer = std::function<QImage(const Entity& root, const Entity& camera, QSize size,
                                           const RenderSettings& settings)>;
// The off-screen renderer's frames; null when no OpenGL context can be made.
FrameRenderer offscreenFrameRenderer();

// Frames in `seconds` at 30 a second, rounded towards zero.
int videoFrameCount(double seconds);
// How long a clip's video lasts: none for fewer than two keys, at most 90 s.
double clipSeconds(const Clip& clip);

} // namespace tavrelo
