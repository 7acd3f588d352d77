// Reads arbitrary bytes as the figure and clip resources, then poses and skins whatever was kept: nothing may
// read outside a list.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "people/PersonModel.hpp"

namespace {

using tavrelo::MotionClip;
using tavrelo::PersonModel;
using tavrelo::Turn;
using tavrelo::Vec3;

// Beyond this many frames the measures would only take long; their reading is the same for any count.
constexpr int framesWorthMeasuring = 512;

double skinned(const PersonModel& model, const PersonModel::Attitude& attitude) {
    const auto positions = model.jointPositions(attitude);
    const auto joints = model.posedJoints(attitude.turns, attitude.root);
    double sum = joints.empty() ? 0 : joints.back().translation.z;
    for (const auto& part : model.skin) {
        for (int v = 0; v < part.vertexCount(); ++v) {
            const Vec3 rest = part.position(v);
            for (const auto& [bone, weight] : part.influences(v)) {
                const Vec3 moved = positions[bone] + attitude.turns[bone].rotate(rest - model.restPosition(bone));
                sum += weight * moved.z;
            }
        }
        for (std::size_t k = 0; k + 2 < part.i.size(); k += 3) sum += part.position(part.i[k + 2]).x;
    }
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto models = PersonModel::readRegistry(text);
    const auto clips = MotionClip::readRegistry(text);
    volatile double sink = 0;
    for (const auto& [look, model] : models) {
        sink = sink + skinned(model, {std::vector<Turn>(model.skeleton.boneCount(), Turn::identity()), {}});
        sink = sink + skinned(model, model.raisedArmsAttitude(20, 0.5));
        sink = sink + model.legLength() + model.armPose("R")[4];
        for (const auto& [name, clip] : clips) {
            sink = sink + skinned(model, model.sampleClip(clip, 0.3 * clip.duration()));
            if (clip.frames > framesWorthMeasuring) continue;
            sink = sink + model.measureGroundLift(clip) + model.measureWalkSpeed(clip);
        }
    }
    for (const auto& [name, clip] : clips) sink = sink + clip.rootOffset(-1.5).x;
    return 0;
}
