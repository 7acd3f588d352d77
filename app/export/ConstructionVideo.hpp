#pragma once
// The construction video: the export scene recorded as an H.264 MP4. With a length, the house assembles itself
// storey by storey while the camera circles it (construction mode); without one, the whole house is shown and
// the camera follows a clip (clip mode). People are posed afresh every frame, and the video fades in from and
// out to black over its first and last second.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QVector3D>

#include "core/Vec3.hpp"
#include "document/Clip.hpp"
#include "export/ExportScene.hpp"
#include "export/VideoFrames.hpp"

namespace tavrelo {

class EditorStore;

struct BuildPiece {
    enum class Motion { shortDrop, longDrop, grow };
    std::size_t node = 0; // index in the export scene's nodes
    double start = 0;     // seconds from the beginning
    Motion motion = Motion::grow;
    Vec3 pivot;           // the middle of the node's box in x and z, its lowest y
};

struct BuildSchedule {
    double build = 0;  // B, the build phase: 0.64 of the length
    double slot = 0;   // L, one storey's time: 0.62 × B / storeys
    double roof = 0;   // J, the roof's start: storeys × L
    std::vector<BuildPiece> pieces;
};

namespace ConstructionVideo {

constexpr double arrival = 0.7; // seconds a piece takes to arrive

// The house's centre c (the middle of the first storey's building box, or (0, 0)) and half-size h (half the
// box, or (5, 4)).
struct HouseBox {
    Vec2 center;
    Vec2 half{5, 4};
};
HouseBox houseBox(const Project& project);
// The top of the highest ceiling.
double houseHeight(const Project& project);

// The storey of a node whose lowest point is at y: from the top down, the first with elevation − 0.35 ≤ y.
int levelOf(double lowestY, const std::vector<double>& elevations);
// 1 + 2.4 q³ + 1.4 q² with q = p − 1: 0 at 0, 1 at 1, overshooting to about 1.0706 near 0.61.
double easing(double p);
BuildSchedule schedule(const ExportScene& scene, const Project& project, double length);
// Hides, fades, drops and grows the scheduled nodes for the time t.
void applySchedule(ExportScene& scene, const BuildSchedule& schedule, double t);

struct CameraPlace {
    QVector3D eye;
    QVector3D target;
};
// The orbit of the construction mode at t of a video of `length` seconds.
CameraPlace orbitCamera(const Project& project, const BuildSchedule& schedule, double t, double length);

// The black laid over a frame at t: 1 − min(t, D − t) within a second of either end (nothing below 0.01).
double fadeAlpha(double t, double length);

// The project's export base name, " - ", the clip's name with the forbidden characters as spaces, ".mp4".
std::string fileName(const EditorStore& store, const std::string& clipName);

} // namespace ConstructionVideo

namespace Export {

using Progress = std::function<void(double)>;

// Records the store's project (read once at the start). With a length: construction mode for that many
// seconds; without: clip mode for the clip's duration, at most 90 s. Progress after every fifth frame and 1 at
// the end; the event loop turns after every fifth frame. None when nothing was written. `frames` draws the
// frames (the off-screen renderer when empty).
std::optional<std::filesystem::path> constructionVideo(EditorStore& store, const Clip& clip, int height,
                                                       std::optional<double> length, const Progress& progress = {},
                                                       FrameRenderer frames = {});

} // namespace Export
} // namespace tavrelo
