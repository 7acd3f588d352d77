// What is measured once from every figure's clips: how far to raise it so that its soles touch the ground,
// and how fast it walks.

#include <algorithm>
#include <cmath>
#include <limits>

#include "people/PersonModel.hpp"

namespace tavrelo {

namespace {

// Negative because Y points forward and the heel lies behind.
constexpr double defaultHeelY = -0.085;    // metres, when a figure names no heel
constexpr double periodWithoutClip = 1.25; // seconds of a walk cycle at tempo 1 without a walk clip
constexpr int speedSamples = 240;          // per walk cycle

constexpr std::array<std::string_view, 2> sides{"Right", "Left"};

std::map<std::string, std::map<std::string, double>> measureGroundLifts() {
    std::map<std::string, std::map<std::string, double>> lifts;
    for (const auto& [look, model] : PersonModel::registry()) {
        auto& entry = lifts[look];
        for (const auto& name : {model.walkClipName(), model.idleClipName()}) {
            // A clip that is not found gets no entry, and grounded then adds nothing.
            if (const MotionClip* clip = PersonModel::clipNamed(name))
                entry[name] = model.measureGroundLift(*clip);
        }
    }
    return lifts;
}

std::map<std::string, double> measureWalkSpeeds() {
    std::map<std::string, double> speeds;
    for (const auto& [look, model] : PersonModel::registry()) {
        // A look without a walk clip is left out, so walkSpeed returns none and its walker falls
        // back to the default pace of its kind, without a phase.
        if (const auto speed = model.measureWalkSpeed()) speeds[look] = *speed;
    }
    return speeds;
}

} // namespace

double PersonModel::walkPeriod() const {
    // Tempo speeds the clip up: a 2 s clip at tempo 1.25 repeats every 1.6 s.
    if (const MotionClip* clip = clipNamed(walkClipName())) return clip->duration() / tempo;
    return periodWithoutClip / tempo;
}

std::optional<double> PersonModel::walkSpeed() const {
    const auto& speeds = walkSpeeds();
    const auto found = speeds.find(look);
    if (found == speeds.end()) return std::nullopt;
    return found->second;
}

const std::map<std::string, std::map<std::string, double>>& PersonModel::groundLifts() {
    // Measured on the first call and kept for the rest of the run, so later changes to the
    // registry have no effect. The measurement must not call grounded, walkAttitude or
    // idleAttitude, which would come back here while the map is still being initialised.
    static const auto lifts = measureGroundLifts();
    return lifts;
}

const std::map<std::string, double>& PersonModel::walkSpeeds() {
    static const auto speeds = measureWalkSpeeds();
    return speeds;
}

// Finds the lowest sole point over the frames and returns its negated height. A clip that dips the
// soles 0.08 m below the ground gives 0.08; one that keeps them above it gives a negative lift,
// which lowers the figure.
double PersonModel::measureGroundLift(const MotionClip& clip) const {
    if (clip.frames <= 0) return 0;
    const double heelY = soles.empty() ? defaultHeelY : soles.front();
    double lowest = std::numeric_limits<double>::infinity();
    for (int frame = 0; frame < clip.frames; ++frame) {
        const Attitude attitude = sampleClip(clip, frame / clip.fps);
        const auto positions = jointPositions(attitude);
        for (const auto side : sides) {
            const int foot = boneIndex(side, "Foot");
            const int toe = boneIndex(side, "ToeBase");
            const Vec3 footRest = restPosition(foot);
            const Vec3 toeRest = restPosition(toe);
            // The rest-pose sole points under the heel and under the ball of the foot, carried by their
            // bones.
            const Vec3 heel =
                positions[foot] + attitude.turns[foot].rotate({0, heelY - footRest.y, -footRest.z});
            // The point lies at the foot's x, the toe joint's y and ground height in the rest
            // pose, written as an offset from the toe joint so that the toe's turn carries it.
            const Vec3 ball =
                positions[toe] + attitude.turns[toe].rotate({footRest.x - toeRest.x, 0, -toeRest.z});
            lowest = std::min({lowest, heel.z, ball.z});
        }
    }
    return std::isfinite(lowest) ? -lowest : 0;
}

std::optional<double> PersonModel::measureWalkSpeed() const {
    const MotionClip* clip = clipNamed(walkClipName());
    if (!clip) return std::nullopt;
    return measureWalkSpeed(*clip);
}

double PersonModel::measureWalkSpeed(const MotionClip& walk) const {
    const double duration = walk.duration();
    // The time between samples as played at the figure's tempo, whereas the sampling below runs
    // over the clip's own time. Without the tempo here the speed would not match walkPeriod.
    const double dt = duration / tempo / speedSamples;

    struct Track {
        std::array<double, speedSamples> footY{};
        std::array<double, speedSamples> aheadOfHip{};
    };
    std::array<Track, 2> tracks;
    for (int k = 0; k < speedSamples; ++k) {
        const auto positions =
            jointPositions(sampleClip(walk, static_cast<double>(k) / speedSamples * duration));
        for (std::size_t s = 0; s < sides.size(); ++s) {
            const Vec3 foot = positions[boneIndex(sides[s], "Foot")];
            tracks[s].footY[k] = foot.y;
            // Positive while the foot is in front of the hip. Taking the difference removes the
            // body's own movement from the test for a crossing.
            tracks[s].aheadOfHip[k] = foot.y - positions[boneIndex(sides[s], "UpLeg")].y;
        }
    }

    // Mid-stance: the foot passes under the hip going backwards; its speed then is the walking speed.
    std::vector<double> speeds;
    for (const auto& track : tracks) {
        for (int i = 0; i < speedSamples; ++i) {
            // The cycle is a loop, so indices wrap. Callers add speedSamples before subtracting to
            // keep the index from going negative: for i = 0, four samples back is 236.
            const auto at = [](int index) { return static_cast<std::size_t>(index % speedSamples); };
            if (track.aheadOfHip[at(i + speedSamples - 1)] > 0 && track.aheadOfHip[at(i)] <= 0) {
                // The foot moves backwards, so earlier minus later is positive. Spanning eight
                // steps smooths the estimate: 0.04 m over 8 steps of 1/240 s is 1.2 m/s.
                speeds.push_back((track.footY[at(i + speedSamples - 4)] - track.footY[at(i + 4)]) / (8 * dt));
            }
        }
    }
    // Anything but two crossings with positive speeds is not trusted as a measure. The clip's
    // pace, in leg lengths per second, then decides: tempo 1.25, pace 1.5 and legs of 0.8 m give
    // 1.5 m/s.
    if (speeds.size() == 2 && speeds[0] > 0 && speeds[1] > 0) return (speeds[0] + speeds[1]) / 2;
    return tempo * walk.pace * legLength();
}

} // namespace tavrelo
