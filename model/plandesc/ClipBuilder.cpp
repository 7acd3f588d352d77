// Camera clips of a description: explicit views, or a ready-made path around, over or through the house.

#include <algorithm>

#include "geometry/RoomDetection.hpp"
#include "plandesc/BuildSupport.hpp"
#include "scene/CameraClips.hpp"

namespace tavrelo {

namespace {

using plandesc::guillemets;

constexpr std::size_t mostClips = 12;
constexpr std::size_t mostViews = 40;
constexpr std::size_t longestClipName = 40; // characters

// cameraKey() indexes three numbers of eye and of target without checking, so this test has to
// come first.
bool isFullView(const PlanSpec::ViewSpec& view) {
    return view.eye.size() >= 3 && view.target.size() >= 3;
}

Clip clipFromViews(std::string name, const std::vector<PlanSpec::ViewSpec>& views,
                   const std::string& element) {
    std::vector<CameraKey> keys;
    // The limit counts the keys kept, so incomplete views do not use it up. The number in an error
    // is the view's place in the list as written: if view 1 is skipped, the next is still "vue 2".
    for (std::size_t i = 0; i < views.size() && keys.size() < mostViews; ++i) {
        const PlanSpec::ViewSpec& view = views[i];
        if (!isFullView(view)) continue;
        plandesc::checkMagnitude(
            {view.eye[0], view.eye[1], view.eye[2], view.target[0], view.target[1], view.target[2]},
            element + ", vue " + std::to_string(i + 1));
        keys.push_back(view.cameraKey());
    }
    return Clip::init(Uuid::random(), std::move(name), std::move(keys));
}

std::optional<Clip> clipFromPreset(std::string name, const PlanSpec::ClipSpec& spec, const Project& project,
                                   std::vector<std::string>& warnings) {
    // Without a length the clip gets 16 seconds; a given one is held between 4 and 90.
    const double seconds = std::clamp(spec.seconds.value_or(16), 4.0, 90.0);
    const std::string preset = spec.preset.value_or("orbit");
    if (preset == "flyover") return flyover(std::move(name), project, seconds);
    if (preset == "walkthrough") {
        // front() needs a project with at least one level.
        const Level& ground = project.levels.front();
        // The total is shared among the detected rooms: 16 seconds over 4 rooms passes 4. A level
        // without rooms counts as one, which avoids a division by zero.
        const std::size_t count = std::max<std::size_t>(1, rooms(ground).size());
        return walkthrough(std::move(name), ground, 0, seconds / static_cast<double>(count));
    }
    if (preset == "orbit") return orbit(std::move(name), project, seconds);
    // An unknown preset costs only this clip: the caller skips the empty result and goes on with
    // the next.
    warnings.push_back("Clip " + guillemets(preset) +
                       " inconnu : orbit, flyover, walkthrough, ou une liste « views ».");
    return std::nullopt;
}

} // namespace

// Needs at least three numbers in both eye and target. The duration is 3 seconds when absent,
// otherwise held between 0.5 and 30.
CameraKey PlanSpec::ViewSpec::cameraKey() const {
    return CameraKey::init(eye[0], eye[1], eye[2], target[0], target[1], target[2],
                           std::clamp(seconds.value_or(3), 0.5, 30.0));
}

std::vector<Clip> plandesc::buildClips(std::span<const PlanSpec::ClipSpec> clips, const Project& project,
                                       std::vector<std::string>& warnings) {
    std::vector<Clip> built;
    // Clips after the twelfth are left out without a word.
    for (std::size_t i = 0; i < std::min(clips.size(), mostClips); ++i) {
        const PlanSpec::ClipSpec& spec = clips[i];
        // The default name uses the place in the description, so a clip left out leaves a gap in
        // the numbering.
        std::string name =
            firstCharacters(spec.name.value_or("Clip " + std::to_string(i + 1)), longestClipName);
        // With fewer than two views the clip falls back to its preset, which is an orbit when none
        // is given.
        if (spec.views && spec.views->size() >= 2) {
            built.push_back(clipFromViews(std::move(name), *spec.views, "Clip " + std::to_string(i + 1)));
        } else if (auto clip = clipFromPreset(std::move(name), spec, project, warnings)) {
            built.push_back(std::move(*clip));
        }
    }
    return built;
}

} // namespace tavrelo
