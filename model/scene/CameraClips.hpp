#pragma once
// Playing a camera clip (its length and the camera at any moment) and the ready-made clips built from a
// house.

#include <optional>
#include <string>

#include "core/Vec3.hpp"
#include "document/Clip.hpp"
#include "document/Level.hpp"
#include "document/Project.hpp"

namespace tavrelo {

// A camera in scene coordinates (y up): where the eye is and the point it looks at.
struct ClipCamera {
    Vec3 eye;
    Vec3 target;
    friend bool operator==(const ClipCamera&, const ClipCamera&) = default;
};

// A key never counts for less than this, in a clip's length as when it is sampled.
inline constexpr double shortestClipLeg = 0.2; // seconds

// The clip's length in seconds: 0 with fewer than two keys.
double duration(const Clip& clip);
// The camera at t seconds from the start, on a Catmull-Rom curve through every key; times outside the clip
// give its first or last key. Absent when the clip has no key.
std::optional<ClipCamera> sample(const Clip& clip, double t);

// Nine keys circling the house of the project and looking at its middle, over the given seconds.
Clip orbit(std::string name, const Project& project, double seconds);
// Four keys swooping over the house, over the given seconds.
Clip flyover(std::string name, const Project& project, double seconds);
// One key per room of the level at eye height, largest room first and then always the nearest one left, each
// key taking the given seconds; floor is the height of the level's floor. No key when the level has no room.
Clip walkthrough(std::string name, const Level& level, double floor, double seconds);

} // namespace tavrelo
