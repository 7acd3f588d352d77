#pragma once
// The bones of every figure, in skeleton order, and their rest positions from a figure's measurements.

#include <array>
#include <string_view>

#include "Body.hpp"
#include "people/PersonModel.hpp"

namespace tavrelo::figures {

enum Bone : int {
    hips,
    spine,
    spine1,
    spine2,
    neck,
    head,
    leftShoulder,
    leftArm,
    leftForeArm,
    leftHand,
    rightShoulder,
    rightArm,
    rightForeArm,
    rightHand,
    leftUpLeg,
    leftLeg,
    leftFoot,
    leftToeBase,
    rightUpLeg,
    rightLeg,
    rightFoot,
    rightToeBase,
    boneCount
};

inline constexpr std::array<std::string_view, boneCount> boneNames{
    "Hips",         "Spine",     "Spine1",      "Spine2",      "Neck",          "Head",
    "LeftShoulder", "LeftArm",   "LeftForeArm", "LeftHand",    "RightShoulder", "RightArm",
    "RightForeArm", "RightHand", "LeftUpLeg",   "LeftLeg",     "LeftFoot",      "LeftToeBase",
    "RightUpLeg",   "RightLeg",  "RightFoot",   "RightToeBase"};

// The bones of one side: sign +1 for the right (on +X), -1 for the left.
struct Side {
    double sign;
    Bone shoulder, arm, foreArm, hand, upLeg, leg, foot, toeBase;
};
inline constexpr Side rightSide{1,          rightShoulder, rightArm,  rightForeArm, rightHand,
                                rightUpLeg, rightLeg,      rightFoot, rightToeBase};
inline constexpr Side leftSide{-1,        leftShoulder, leftArm,  leftForeArm, leftHand,
                               leftUpLeg, leftLeg,      leftFoot, leftToeBase};
inline constexpr std::array<Side, 2> sides{rightSide, leftSide};

// Rest positions in metres, in bone order.
std::array<Vec3, boneCount> restPositions(const Body& body);

// The skeleton as stored: names, parents and rest positions in millimetres (to a tenth).
PersonModel::Skeleton skeletonOf(const Body& body);

// A figure carrying only a skeleton, enough to pose it.
PersonModel posableModel(const PersonModel::Skeleton& skeleton);

} // namespace tavrelo::figures
