/*
 * Plays looping motion: a time becomes two neighbouring frames and a fraction between them, from
 * which rootOffset blends positions and turnAt blends rotations. Frames lie flat in their lists,
 * three numbers each for the root and four for a turn. Clips are read once through registry, with
 * isPlayable as the test for each. That test does not look at list lengths, so the samplers check
 * them and fall back to a default offset or the identity turn.
 */
#include "people/MotionClip.hpp"

#include <algorithm>
#include <cmath>

#include "people/PeopleJson.hpp"
#include "people/ResourceTable.hpp"

namespace tavrelo {

namespace {

bool allFinite(const std::vector<double>& numbers) {
    return std::all_of(numbers.begin(), numbers.end(), [](double value) { return std::isfinite(value); });
}

// Whether a list holds `count` entries for each frame; computed in 64 bits so that no frame count overflows.
bool holdsFrames(const std::vector<double>& list, int frames, int count) {
    return static_cast<std::int64_t>(list.size()) >= static_cast<std::int64_t>(frames) * count;
}

} // namespace

MotionClip::FrameIndex MotionClip::frameIndex(double t) const {
    if (frames <= 0) return {};
    const double scaled = t * fps;
    // Wraps the time into the loop: at 30 fps with 60 frames, t = 2.5 gives 75 - 60 = 15. Because
    // floor rounds down, negative times wrap too: t = -0.1 gives -3 + 60 = 57.
    const double g = scaled - std::floor(scaled / frames) * frames;
    // Rounding can leave g just outside [0, frames) for large t; a non-finite t stays at frame 0.
    if (!std::isfinite(g)) return {0, 1 % frames, 0};
    const double whole = std::clamp(std::floor(g), 0.0, static_cast<double>(frames - 1));
    const int frame = static_cast<int>(whole);
    // The last frame blends towards frame 0, which closes the loop; a single frame blends with
    // itself.
    return {frame, (frame + 1) % frames, std::clamp(g - whole, 0.0, 1.0)};
}

Vec3 MotionClip::rootOffset(double t) const {
    if (frames <= 0 || !holdsFrames(root, frames, 3)) return {};
    const auto [k, n, f] = frameIndex(t);
    const auto at = [&](int frame) {
        const std::size_t i = 3 * static_cast<std::size_t>(frame);
        return Vec3{root[i], root[i + 1], root[i + 2]};
    };
    const Vec3 a = at(k);
    return a + f * (at(n) - a);
}

Turn MotionClip::turnAt(const std::vector<double>& list, double t) const {
    if (frames <= 0 || !holdsFrames(list, frames, 4)) return Turn::identity();
    const auto [k, n, f] = frameIndex(t);
    const auto at = [&](int frame) {
        const std::size_t i = 4 * static_cast<std::size_t>(frame);
        return Turn{list[i], list[i + 1], list[i + 2], list[i + 3]};
    };
    return Turn::nlerp(at(k), at(n), f);
}

bool MotionClip::isPlayable() const {
    if (frames <= 0 || !std::isfinite(fps) || fps <= 0 || !std::isfinite(pace) || !allFinite(root))
        return false;
    return std::all_of(turns.begin(), turns.end(), [](const auto& entry) { return allFinite(entry.second); });
}

const std::map<std::string, MotionClip>& MotionClip::registry() {
    // Loaded on the first call and kept until the program ends, so references to clips stay valid.
    // A missing resource leaves the map empty for good.
    static const std::map<std::string, MotionClip> clips = loadRegistry();
    return clips;
}

std::map<std::string, MotionClip> MotionClip::loadRegistry() {
    const auto text = catalogueResource("animations");
    if (!text) return {};
    return readRegistry(*text);
}

std::map<std::string, MotionClip> MotionClip::readRegistry(std::string_view text) {
    return readResourceTable<MotionClip>(
        text, [](const std::string&, const MotionClip& clip) { return clip.isPlayable(); });
}

void from_json(const Json& json, MotionClip& value) {
    // This only fills the fields; values such as zero frames or a zero fps are judged afterwards
    // by isPlayable.
    expectObject(json);
    readRequired(json, "fps", value.fps);
    readRequired(json, "frames", value.frames);
    readRequired(json, "pace", value.pace);
    readRequired(json, "root", value.root);
    readRequired(json, "turns", value.turns);
}

} // namespace tavrelo
