#pragma once
// A looping bone animation of the skinned figures, and the table of clips shipped as the resource
// "animations".

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vec3.hpp"
#include "people/Turn.hpp"

namespace tavrelo {

struct MotionClip {
    double fps = 30;
    int frames = 0;           // the clip loops: frame frames - 1 is followed by frame 0
    double pace = 0;          // walking speed the clip stands for, in leg lengths per second at tempo 1
    std::vector<double> root; // root offset per frame in leg lengths, x, y, z; used only when complete
    // Per bone name, one model-space turn relative to the rest pose per frame (x, y, z, w); a list is used
    // only when it holds every frame.
    std::map<std::string, std::vector<double>> turns;

    struct FrameIndex {
        int frame = 0;
        int next = 0;
        double fraction = 0; // of the way from frame to next
    };

    double duration() const { return frames / fps; }
    // The two frames around time t (seconds, any real; the clip loops) and the fraction between them.
    FrameIndex frameIndex(double t) const;
    Vec3 rootOffset(double t) const;
    // The turn of a bone's list at time t, blended between the two frames around it; the identity when the
    // list does not hold every frame.
    Turn turnAt(const std::vector<double>& list, double t) const;

    // The clips shipped with the program, keyed by name; read once, empty when the resource is missing or
    // unreadable.
    static const std::map<std::string, MotionClip>& registry();
    static std::map<std::string, MotionClip> loadRegistry();
    // Reads the text of a clip resource. A file that does not follow the format yields an empty table; a clip
    // whose values are out of range (no frames, a rate that is not positive) is left out.
    static std::map<std::string, MotionClip> readRegistry(std::string_view text);

    // Whether the clip's values can be played: at least one frame, a positive rate, finite numbers.
    bool isPlayable() const;

    friend bool operator==(const MotionClip&, const MotionClip&) = default;
};

} // namespace tavrelo
