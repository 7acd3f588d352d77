// Posing a skinned figure: sampling its clips, the three attitudes, and the bone positions and joint
// transforms of an attitude.

#include <cmath>

#include "people/PersonModel.hpp"

#include "core/Angles.hpp"

namespace tavrelo {

namespace {

// Degrees in the order armTurns reads them: upper arm about X, Y and Z, then forearm about X and
// Z.
constexpr std::array<double, 5> defaultArmAngles{4, 5, 0, 8, 0};

// The hand is the key into holds and pose, while side and opposite are the prefixes of bone names.
// The sign mirrors turns about Y and Z for the left arm; in raisedArmsAttitude it also puts the
// legs in opposition.
struct HandRow {
    std::string_view hand;
    std::string_view side;
    std::string_view opposite;
    double sign;
};
constexpr std::array<HandRow, 2> handTable{{{"R", "Right", "Left", 1.0}, {"L", "Left", "Right", -1.0}}};

// The turn of a bone; the identity for a bone the attitude does not reach.
Turn turnOf(const std::vector<Turn>& turns, int bone) {
    // A negative index becomes a huge one in this cast and so gives the identity as well.
    const auto at = static_cast<std::size_t>(bone);
    return at < turns.size() ? turns[at] : Turn::identity();
}

// One turn is stored per bone, since setArm writes by index without a bounds check.
PersonModel::Attitude restAttitude(const PersonModel& model) {
    return {std::vector<Turn>(model.skeleton.boneCount(), Turn::identity()), {}};
}

// Sets the turns of a side's arm: the shoulder, the upper arm, and the forearm with the hand.
void setArm(const PersonModel& model, PersonModel::Attitude& attitude, std::string_view side,
            const Turn& shoulder, const Turn& arm, const Turn& forearm) {
    attitude.turns[model.boneIndex(side, "Shoulder")] = shoulder;
    attitude.turns[model.boneIndex(side, "Arm")] = arm;
    attitude.turns[model.boneIndex(side, "ForeArm")] = forearm;
    // Turns are held in model space, not relative to the parent, so a hand in line with its
    // forearm needs the same turn and not the identity. In the stick figure, which has no hand,
    // the name resolves to bone 0 and this write lands there.
    attitude.turns[model.boneIndex(side, "Hand")] = forearm;
}

} // namespace

// The drop from hip to foot in the rest pose, 0.8 m for the stick figure. It scales the clips'
// root offsets and the fallback walking speed.
double PersonModel::legLength() const {
    return restPosition(boneIndex("RightUpLeg")).z - restPosition(boneIndex("RightFoot")).z;
}

PersonModel::Attitude PersonModel::sampleClip(const MotionClip& clip, double t) const {
    Attitude attitude;
    attitude.turns.reserve(skeleton.boneCount());
    // Turns are pushed in skeleton order so that they can be indexed by bone. A bone missing from
    // the clip keeps its rest orientation in model space, even when its parent turns.
    for (const auto& name : skeleton.names) {
        const auto found = clip.turns.find(name);
        attitude.turns.push_back(found == clip.turns.end() ? Turn::identity()
                                                           : clip.turnAt(found->second, t));
    }
    // Clips store root offsets in leg lengths, so one clip suits figures of different sizes: an
    // offset of 0.05 moves a figure with 0.8 m legs by 0.04 m.
    attitude.root = clip.rootOffset(t) * legLength();
    return attitude;
}

PersonModel::Attitude PersonModel::attitude(double armsUp, double legSwing, std::optional<double> phase,
                                            PersonActivity activity, double t) const {
    // Raised arms win over walking, even when a phase is given. The leg swing matters in this case
    // alone; the other attitudes take their legs from a clip or the rest pose.
    if (armsUp > 0) return raisedArmsAttitude(legSwing, t);
    if (activity == PersonActivity::walk && phase) {
        if (const MotionClip* clip = clipNamed(walkClipName())) return walkAttitude(*clip, *phase);
    }
    return idleAttitude(t);
}

PersonModel::Attitude PersonModel::raisedArmsAttitude(double legSwing, double t) const {
    Attitude attitude = restAttitude(*this);
    const double wave = 12 * std::sin(7 * t);
    for (const auto& row : handTable) {
        const double a = row.sign * legSwing;
        // The wave enters with opposite signs: when the right arm is at 155 + 12 = 167 degrees,
        // the left is at 143.
        const double raise = 155 + row.sign * wave;
        const Turn hip = Turn::rotX(a);
        // The knee bends a fixed 14 degrees in front and more behind: at -20 it is 14 + 28 = 42.
        // Both branches give 14 at a = 0, so the knee does not jump as the leg passes through.
        const Turn knee = a > 0 ? Turn::rotX(-14) : Turn::rotX(-(14 - 1.4 * a));
        // The hip's turn must be included because turns are in model space: 20 at the hip and -14
        // at the knee leave the lower leg at 6 degrees.
        const Turn leg = hip * knee;
        attitude.turns[boneIndex(row.side, "UpLeg")] = hip;
        attitude.turns[boneIndex(row.side, "Leg")] = leg;
        attitude.turns[boneIndex(row.side, "Foot")] = leg;
        attitude.turns[boneIndex(row.side, "ToeBase")] = leg;
        const Turn arm = Turn::rotX(raise) * Turn::rotY(-14 * row.sign);
        setArm(*this, attitude, row.side, Turn::identity(), arm, arm * Turn::rotX(12));
    }
    return attitude;
}

PersonModel::Attitude PersonModel::walkAttitude(const MotionClip& clip, double phase) const {
    Attitude attitude = sampleClip(clip, phase * clip.duration());
    for (const auto& row : handTable) {
        // A hand that holds nothing keeps the arm motion of the clip.
        if (std::find(holds.begin(), holds.end(), row.hand) == holds.end()) continue;
        // A carrying arm still swings a little with the opposite thigh.
        const Vec3 thigh =
            turnOf(attitude.turns, boneIndex(row.opposite, "UpLeg")).rotate({0, 0, -1});
        // Y points forward and Z up, so a thigh swung 30 degrees forward gives 30 here and adds
        // 0.35 * 30 = 10.5 degrees to the arm on the other side.
        const double forward = toDegrees(std::atan2(thigh.y, -thigh.z));
        const Turn spine = turnOf(attitude.turns, boneIndex("Spine2"));
        const auto [arm, forearm] = armTurns(spine, armPose(row.hand), row.sign, 0.35 * forward, 0);
        setArm(*this, attitude, row.side, spine, arm, forearm);
    }
    return grounded(std::move(attitude), walkClipName());
}

PersonModel::Attitude PersonModel::idleAttitude(double t) const {
    const MotionClip* clip = clipNamed(idleClipName());
    Attitude attitude = clip ? sampleClip(*clip, t) : restAttitude(*this);
    // Read before the loop writes any arm turns, so both arms hang from the same chest turn.
    const Turn spine = turnOf(attitude.turns, boneIndex("Spine2"));
    const double sway = 1.2 * std::sin(1.4 * t);
    // Both arms are posed here whether or not the hand holds something, which replaces the clip's
    // arm motion.
    for (const auto& row : handTable) {
        const auto [arm, forearm] = armTurns(spine, armPose(row.hand), row.sign, 0, sway);
        setArm(*this, attitude, row.side, spine, arm, forearm);
    }
    return grounded(std::move(attitude), idleClipName());
}

std::array<double, 5> PersonModel::armPose(std::string_view hand) const {
    const auto found = pose.find(std::string(hand));
    // With fewer than four angles the whole entry is dropped in favour of the defaults; a missing
    // fifth angle counts as 0.
    if (found == pose.end() || found->second.size() < 4) return defaultArmAngles;
    const auto& angles = found->second;
    return {angles[0], angles[1], angles[2], angles[3], angles.size() > 4 ? angles[4] : 0.0};
}

std::pair<Turn, Turn> PersonModel::armTurns(const Turn& chest, const std::array<double, 5>& angles,
                                            double sign, double extraSwing, double extraBend) {
    // The rightmost turn acts first: Z, then Y, then the swing about X, then the chest. With the
    // default angles and an unturned chest this is rotX(4) * rotY(-5) on the right and rotX(4) *
    // rotY(5) on the left.
    const Turn arm = chest * Turn::rotX(angles[0] + extraSwing) * Turn::rotY(-sign * angles[1]) *
                     Turn::rotZ(sign * angles[2]);
    return {arm, arm * Turn::rotX(angles[3] + extraBend) * Turn::rotZ(-sign * angles[4])};
}

PersonModel::Attitude PersonModel::grounded(Attitude attitude, std::string_view clipName) const {
    const auto& lifts = groundLifts();
    // A look or clip without a measured lift leaves the root where it was.
    if (const auto model = lifts.find(look); model != lifts.end()) {
        if (const auto lift = model->second.find(std::string(clipName)); lift != model->second.end()) {
            attitude.root.z += lift->second;
        }
    }
    return attitude;
}

std::vector<Vec3> PersonModel::jointPositions(const Attitude& attitude) const {
    const std::size_t count = skeleton.boneCount();
    std::vector<Vec3> positions(count);
    // Parents must precede their children in the skeleton, as the parent's position is read from
    // the list being filled.
    for (std::size_t bone = 0; bone < count; ++bone) {
        const int parent = skeleton.parents[bone];
        const Vec3 rest = restPosition(static_cast<int>(bone));
        // A bone's own turn does not move its joint, only what hangs from it. With the hips at (0,
        // 0, 1.1) turned 90 degrees about Z, a hip offset of (0.1, 0, -0.1) lands at (0, 0.1,
        // 1.0).
        positions[bone] = parent < 0 ? rest + attitude.root
                                     : positions[static_cast<std::size_t>(parent)] +
                                           turnOf(attitude.turns, parent).rotate(rest - restPosition(parent));
    }
    return positions;
}

std::vector<PersonModel::Joint> PersonModel::posedJoints(const std::vector<Turn>& turns,
                                                         const Vec3& root) const {
    const std::size_t count = skeleton.boneCount();
    std::vector<Joint> joints(count);
    for (std::size_t bone = 0; bone < count; ++bone) {
        const int parent = skeleton.parents[bone];
        const Vec3 rest = restPosition(static_cast<int>(bone));
        const Turn turn = turnOf(turns, static_cast<int>(bone));
        // Converts model-space turns to turns relative to the parent. The offset stays unrotated
        // because composing the joints down the chain applies the parent's turn; the result agrees
        // with jointPositions.
        joints[bone] = parent < 0
                           ? Joint{turn, rest + root}
                           : Joint{turnOf(turns, parent).inverse() * turn, rest - restPosition(parent)};
    }
    return joints;
}

} // namespace tavrelo
