/*
 * Derives a figure's joints from its body measurements and packs them with names and parents into
 * the stored skeleton. restPositions works in metres; skeletonOf calls it and converts to
 * millimetres, and posableModel wraps such a skeleton in a model. Names, parents and positions are
 * matched by index alone, so all three must follow the Bone order.
 */
#include "Skeleton.hpp"

#include <cmath>

namespace tavrelo::figures {

namespace {
// Each parent comes before its children, and -1 marks the root.
constexpr std::array<int, boneCount> parents{
    -1,      hips,        spine,  spine1,        spine2,   neck,         spine2, leftShoulder,
    leftArm, leftForeArm, spine2, rightShoulder, rightArm, rightForeArm, hips,   leftUpLeg,
    leftLeg, leftFoot,    hips,   rightUpLeg,    rightLeg, rightFoot};
} // namespace

std::array<Vec3, boneCount> restPositions(const Body& body) {
    // The six central assignments and the eight for each side cover all 22 bones; a new bone needs
    // its own assignment here.
    std::array<Vec3, boneCount> rest;
    rest[hips] = {0, 0, body.pelvis};
    rest[spine] = {0, 0, body.spine};
    rest[spine1] = {0, 0, body.spine1};
    rest[spine2] = {0, 0, body.spine2};
    rest[neck] = {0, 0, body.neck};
    rest[head] = {0, 0.04 * body.headDepth, body.chin + 0.1 * body.headHeight};
    for (const Side& side : sides) {
        const double s = side.sign;
        const double armX = s * body.shoulderHalfWidth;
        rest[side.shoulder] = {s * 0.15 * body.shoulderHalfWidth, 0, body.shoulder - 0.01 * body.height};
        // Upper arm, forearm and hand share one x, so the arm hangs straight down at rest.
        rest[side.arm] = {armX, 0, body.shoulder};
        rest[side.foreArm] = {armX, 0, body.elbow};
        rest[side.hand] = {armX, 0, body.wrist};
        const double legX = s * body.hipX();
        rest[side.upLeg] = {legX, 0, body.hip};
        rest[side.leg] = {legX, 0, body.knee()};
        rest[side.foot] = {legX, 0, body.ankle()};
        rest[side.toeBase] = {legX, LegPlan::ballForward * body.leg, LegPlan::ballHeight * body.leg};
    }
    return rest;
}

PersonModel::Skeleton skeletonOf(const Body& body) {
    PersonModel::Skeleton skeleton;
    const auto rest = restPositions(body);
    for (int bone = 0; bone < boneCount; ++bone) {
        skeleton.names.emplace_back(boneNames[bone]);
        skeleton.parents.push_back(parents[bone]);
        // Rounds to whole tenths of a millimetre before scaling: 0.98764 m gives 9876, then 987.6.
        const auto tenth = [](double metres) { return std::round(metres * 10000) / 10; };
        skeleton.rest.push_back({tenth(rest[bone].x), tenth(rest[bone].y), tenth(rest[bone].z)});
    }
    return skeleton;
}

PersonModel posableModel(const PersonModel::Skeleton& skeleton) {
    PersonModel model;
    model.skeleton = skeleton;
    // Runs only once the skeleton is in place.
    model.indexBones();
    return model;
}

} // namespace tavrelo::figures
