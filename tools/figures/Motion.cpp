#include "Motion.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "Body.hpp"
#include "Skeleton.hpp"
#include "SkinBuilder.hpp"

namespace tavrelo::figures {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double walkFps = 30;
constexpr double idleFps = 15;
constexpr int idleFrames = 90; // a six-second loop
// How far a planted leg may stretch, of its full length: the knee never locks.
constexpr double walkReach = 0.996;
constexpr double standReach = 0.998;
constexpr int heightSamplesPerFrame = 4;

// The turn that brings the direction `from` onto `to` along the shorter arc.
Turn arcBetween(const Vec3& from, const Vec3& to) {
    const Vec3 a = from * (1 / from.length());
    const Vec3 b = to * (1 / to.length());
    const Vec3 axis = Vec3::cross(a, b);
    const Turn q{axis.x, axis.y, axis.z, 1 + Vec3::dot(a, b)};
    const double length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

// Where a foot is at one moment: its ankle, the pitch of the foot (toes up positive) and of the toes, and
// whether it bears weight.
struct FootPose {
    Vec3 ankle;
    double pitch = 0;
    double toePitch = 0;
    bool planted = false;
};

// The pose of a figure in the making: every bone's turn and the position of the hips.
struct Pose {
    std::array<Turn, boneCount> turns;
    Vec3 hips;
};

class Rig {
public:
    explicit Rig(const PersonModel& figure) : figure_(figure) {
        for (int bone = 0; bone < boneCount; ++bone)
            rest_[bone] = figure.restPosition(bone);
        thigh_ = (rest_[rightLeg] - rest_[rightUpLeg]).length();
        shin_ = (rest_[rightFoot] - rest_[rightLeg]).length();
    }

    const Vec3& rest(int bone) const { return rest_[bone]; }
    double leg() const { return figure_.legLength(); }
    double legSpan() const { return thigh_ + shin_; }

    // The hip joint of a side for the hips at `hips` turned by `pelvis`.
    Vec3 hipJoint(const Side& side, const Vec3& hips, const Turn& pelvis) const {
        return hips + pelvis.rotate(rest_[side.upLeg] - rest_[Bone::hips]);
    }

    // The highest the hips may stand, at this pelvis turn and sideways shift, for a planted ankle to be
    // reached.
    double highestHips(const Side& side, const Turn& pelvis, double shift, const Vec3& ankle,
                       double reach) const {
        const Vec3 offset = pelvis.rotate(rest_[side.upLeg] - rest_[Bone::hips]);
        const double dx = ankle.x - (shift + offset.x);
        const double dy = ankle.y - offset.y;
        const double span = reach * legSpan();
        return ankle.z + std::sqrt(std::max(0.0, span * span - dx * dx - dy * dy)) - offset.z;
    }

    // Turns the thigh and shin of a side so that the ankle reaches the target as nearly as it can, the knee
    // bending forward; the foot and toes take their pitches.
    void placeLeg(Pose& pose, const Side& side, const Turn& pelvis, const FootPose& foot) const {
        const Vec3 hip = hipJoint(side, pose.hips, pelvis);
        Vec3 toAnkle = foot.ankle - hip;
        const double distance = std::min(toAnkle.length(), 0.9995 * legSpan());
        const Vec3 along = toAnkle * (1 / toAnkle.length());
        const double a = (thigh_ * thigh_ - shin_ * shin_ + distance * distance) / (2 * distance);
        const double h = std::sqrt(std::max(0.0, thigh_ * thigh_ - a * a));
        Vec3 forward = Vec3{0, 1, 0} - along * along.y;
        forward = forward * (1 / forward.length());
        const Vec3 knee = hip + along * a + forward * h;
        const Vec3 ankle = hip + along * distance;
        pose.turns[side.upLeg] = arcBetween(rest_[side.leg] - rest_[side.upLeg], knee - hip);
        pose.turns[side.leg] = arcBetween(rest_[side.foot] - rest_[side.leg], ankle - knee);
        pose.turns[side.foot] = Turn::rotX(foot.pitch);
        pose.turns[side.toeBase] = Turn::rotX(foot.toePitch);
    }

private:
    const PersonModel& figure_;
    std::array<Vec3, boneCount> rest_;
    double thigh_ = 0, shin_ = 0;
};

double hermite(double p0, double p1, double m0, double m1, double s) {
    const double s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * p1 + (s3 - s2) * m1;
}

double fraction(double x) {
    return x - std::floor(x);
}

// One foot of the walk cycle. Phase 0 is its heel strike; it is planted for the stance, rolling over the
// heel, flat, then over the ball of the foot, and swings forward for the rest of the cycle.
class Stride {
public:
    Stride(const Rig& rig, const Gait& gait, const Side& side) : rig_(rig), gait_(gait), side_(side) {
        const double L = rig.leg();
        footX_ = side.sign * gait.footSpread * L;
        travel_ = gait.stride * L; // per cycle
        heelToAnkle_ = rig.rest(side.foot) - Vec3{rig.rest(side.foot).x, -LegPlan::heelBack * L, 0};
        ballToAnkle_ = rig.rest(side.toeBase) - rig.rest(side.foot);
    }

    FootPose at(double phase) const {
        const double u = fraction(phase);
        return u <= gait_.stance ? stance(u) : swing((u - gait_.stance) / (1 - gait_.stance));
    }

private:
    // Where the ankle of the flat foot would be: it travels back at the walking speed.
    double flatAnkleY(double u) const {
        return travel_ * (gait_.stance / 2 - u) - gait_.stanceShift * rig_.leg();
    }

    FootPose stance(double u) const {
        const double y = flatAnkleY(u);
        const double ankleZ = rig_.rest(side_.foot).z;
        if (u < gait_.footFlat) {
            const double pitch = gait_.heelStrike * (1 - smoothstep(0, gait_.footFlat, u));
            const Vec3 heel{footX_, y - heelToAnkle_.y, 0};
            return {heel + Turn::rotX(pitch).rotate({0, heelToAnkle_.y, heelToAnkle_.z}), pitch, pitch, true};
        }
        if (u <= gait_.heelOff) return {{footX_, y, ankleZ}, 0, 0, true};
        const double pitch = gait_.toeOff * smoothstep(gait_.heelOff, gait_.stance, u);
        const Vec3 toe{footX_, y + ballToAnkle_.y, rig_.rest(side_.toeBase).z};
        return {toe - Turn::rotX(pitch).rotate({0, ballToAnkle_.y, ballToAnkle_.z}), pitch, 0, true};
    }

    FootPose swing(double s) const {
        const FootPose off = stance(gait_.stance);
        const FootPose strike = stance(0);
        // The foot leaves and lands moving back with the ground, half as fast as the stance.
        const double speed = -0.5 * travel_ * (1 - gait_.stance);
        const double y = hermite(off.ankle.y, strike.ankle.y, speed, speed, s);
        const double z = off.ankle.z + (strike.ankle.z - off.ankle.z) * s +
                         gait_.clearance * rig_.leg() * std::sin(pi * s);
        const double pitch = off.pitch + (strike.pitch - off.pitch) * smoothstep(0, 0.8, s);
        return {{footX_, y, z}, pitch, pitch * smoothstep(0, 0.35, s), false};
    }

    const Rig& rig_;
    const Gait& gait_;
    const Side& side_;
    double footX_ = 0, travel_ = 0;
    Vec3 heelToAnkle_, ballToAnkle_;
};

// The turns of a frame's bones as clip lists, keeping each list on one side of the double cover.
void appendFrame(MotionClip& clip, const Pose& pose, const std::vector<int>& bones, double leg,
                 const Vec3& restHips) {
    const auto quantise = [](double value) { return std::round(value * 1e5) / 1e5 + 0.0; };
    for (const int bone : bones) {
        auto& list = clip.turns[std::string(boneNames[bone])];
        Turn q = pose.turns[bone];
        const double length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        q = {q.x / length, q.y / length, q.z / length, q.w / length};
        if (list.size() >= 4) {
            const std::size_t last = list.size() - 4;
            if (q.x * list[last] + q.y * list[last + 1] + q.z * list[last + 2] + q.w * list[last + 3] < 0) {
                q = {-q.x, -q.y, -q.z, -q.w};
            }
        }
        list.insert(list.end(), {quantise(q.x), quantise(q.y), quantise(q.z), quantise(q.w)});
    }
    const Vec3 root = (pose.hips - restHips) * (1 / leg);
    clip.root.insert(clip.root.end(), {quantise(root.x), quantise(root.y), quantise(root.z)});
}

struct Pelvis {
    Turn turn;
    double shift; // sideways, metres
    double yaw;   // degrees about the vertical
    double tilt;  // degrees about Y: positive lowers the right hip
};

Pelvis walkPelvis(const Gait& gait, double phase, double midStance, double leg) {
    const double yaw = gait.pelvisTurn * std::cos(2 * pi * phase); // the right hip forward at its heel strike
    const double toward = std::cos(2 * pi * (phase - midStance));  // +1 over the right foot
    const double tilt = -gait.pelvisTilt * toward;                 // the left hip drops while the right bears
    return {Turn::rotZ(yaw) * Turn::rotY(tilt), gait.sway * leg * toward, yaw, tilt};
}

} // namespace

MotionClip walkCycle(const PersonModel& figure, const Gait& gait) {
    const Rig rig(figure);
    const double L = rig.leg();
    const Vec3 restHips = rig.rest(hips);
    const std::array<Stride, 2> strides{Stride(rig, gait, rightSide), Stride(rig, gait, leftSide)};
    const std::array<double, 2> strikes{0.0, 0.5}; // heel strike of the right foot, then of the left
    const double midStance = gait.stance / 2 - gait.stanceShift / gait.stride;
    const int frames = gait.walkFrames;
    const double bob = gait.bob * L;
    const auto wave = [&](double phase) { return bob * std::cos(4 * pi * (phase - midStance)); };

    // The hips rise and fall with the steps, as high as the planted legs allow.
    double base = restHips.z - 0.002 * L;
    for (int sample = 0; sample < frames * heightSamplesPerFrame; ++sample) {
        const double phase = static_cast<double>(sample) / (frames * heightSamplesPerFrame);
        const Pelvis pelvis = walkPelvis(gait, phase, midStance, L);
        for (int s = 0; s < 2; ++s) {
            const FootPose foot = strides[s].at(phase - strikes[s]);
            if (!foot.planted) continue;
            const double highest =
                rig.highestHips(sides[s], pelvis.turn, pelvis.shift, foot.ankle, walkReach);
            base = std::min(base, highest - wave(phase));
        }
    }

    MotionClip clip;
    clip.fps = walkFps;
    clip.frames = frames;
    clip.pace = gait.stride * walkFps / frames;
    std::vector<int> bones(boneCount);
    for (int bone = 0; bone < boneCount; ++bone)
        bones[bone] = bone;
    for (int frame = 0; frame < frames; ++frame) {
        const double phase = static_cast<double>(frame) / frames;
        const Pelvis pelvis = walkPelvis(gait, phase, midStance, L);
        const double yaw = pelvis.yaw, tilt = pelvis.tilt;
        Pose pose;
        pose.turns.fill(Turn::identity());
        pose.hips = {pelvis.shift, 0, base + wave(phase)};
        pose.turns[hips] = pelvis.turn;
        // The chest turns against the pelvis and stays upright over it.
        pose.turns[spine] = Turn::rotZ(0.4 * yaw) * Turn::rotY(-0.3 * tilt) * Turn::rotX(-0.5 * gait.lean);
        pose.turns[spine1] =
            Turn::rotZ(-0.3 * gait.chestCounter * yaw) * Turn::rotY(-0.6 * tilt) * Turn::rotX(-gait.lean);
        pose.turns[spine2] =
            Turn::rotZ(-gait.chestCounter * yaw) * Turn::rotY(-0.6 * tilt) * Turn::rotX(-gait.lean);
        pose.turns[neck] = Turn::rotZ(-0.5 * gait.chestCounter * yaw) * Turn::rotX(-0.6 * gait.lean);
        pose.turns[head] = Turn::rotX(-0.3 * gait.lean);
        for (int s = 0; s < 2; ++s) {
            const Side& side = sides[s];
            rig.placeLeg(pose, side, pelvis.turn, strides[s].at(phase - strikes[s]));
            // Each arm swings with the opposite leg: back as its own heel strikes.
            const double swing = std::cos(2 * pi * (phase - strikes[s] - 0.03));
            const auto [arm, forearm] = PersonModel::armTurns(
                pose.turns[spine2], {2 - gait.armSwing * swing, gait.armSpread, 0, gait.elbowBend, 0},
                side.sign, 0, gait.elbowSwing * (1 - swing) / 2);
            pose.turns[side.shoulder] = pose.turns[spine2];
            pose.turns[side.arm] = arm;
            pose.turns[side.foreArm] = forearm;
            pose.turns[side.hand] = forearm;
        }
        appendFrame(clip, pose, bones, L, restHips);
    }
    return clip;
}

MotionClip idleLoop(const PersonModel& figure, const Gait& gait) {
    const Rig rig(figure);
    const double L = rig.leg();
    const Vec3 restHips = rig.rest(hips);
    const auto footOf = [&](const Side& side) {
        return FootPose{{side.sign * gait.idleFeet * L, 0, rig.rest(side.foot).z}, 0, 0, true};
    };
    struct Moment {
        Pelvis pelvis;
        double breath, look, nod; // degrees
    };
    const auto momentAt = [&](int frame) {
        const double w = 2 * pi * frame / idleFrames;
        const double tilt = -1.5 * std::sin(w); // the unloaded hip drops
        const double yaw = 1.5 * std::sin(w + 0.6);
        const Pelvis pelvis{Turn::rotZ(yaw) * Turn::rotY(tilt), gait.idleSway * L * std::sin(w), yaw, tilt};
        return Moment{pelvis, gait.breathe * 0.5 * (1 - std::cos(2 * w)),
                      gait.headTurn * (std::sin(w + 1.1) + 0.3 * std::sin(3 * w)), 2 * std::sin(2 * w + 0.3)};
    };

    double base = restHips.z - 0.002 * L;
    for (int frame = 0; frame < idleFrames; ++frame) {
        const Moment moment = momentAt(frame);
        for (const Side& side : sides) {
            base = std::min(base, rig.highestHips(side, moment.pelvis.turn, moment.pelvis.shift,
                                                  footOf(side).ankle, standReach));
        }
    }

    MotionClip clip;
    clip.fps = idleFps;
    clip.frames = idleFrames;
    clip.pace = 0;
    const std::vector<int> bones{hips,       spine,     spine1,    spine2,      neck,
                                 head,       leftUpLeg, leftLeg,   leftFoot,    leftToeBase,
                                 rightUpLeg, rightLeg,  rightFoot, rightToeBase};
    for (int frame = 0; frame < idleFrames; ++frame) {
        const Moment moment = momentAt(frame);
        Pose pose;
        pose.turns.fill(Turn::identity());
        pose.hips = {moment.pelvis.shift, 0, base};
        pose.turns[hips] = moment.pelvis.turn;
        pose.turns[spine] = Turn::rotZ(-0.3 * moment.pelvis.yaw) * Turn::rotY(-0.5 * moment.pelvis.tilt) *
                            Turn::rotX(-0.3 * gait.lean);
        pose.turns[spine1] = Turn::rotZ(-0.5 * moment.pelvis.yaw) * Turn::rotY(-0.8 * moment.pelvis.tilt) *
                             Turn::rotX(0.5 * moment.breath - 0.6 * gait.lean);
        pose.turns[spine2] = Turn::rotZ(-0.6 * moment.pelvis.yaw) * Turn::rotY(-0.8 * moment.pelvis.tilt) *
                             Turn::rotX(moment.breath - 0.8 * gait.lean);
        pose.turns[neck] = Turn::rotZ(0.3 * moment.look) * Turn::rotX(-0.5 * moment.breath - 0.4 * gait.lean);
        pose.turns[head] = Turn::rotZ(moment.look) * Turn::rotX(moment.nod - 0.3 * gait.lean);
        for (const Side& side : sides)
            rig.placeLeg(pose, side, moment.pelvis.turn, footOf(side));
        appendFrame(clip, pose, bones, L, restHips);
    }
    return clip;
}

} // namespace tavrelo::figures
