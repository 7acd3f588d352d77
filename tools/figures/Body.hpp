#pragma once
// The measurements of a figure, in metres, drawn from its look: where its joints are and how wide each part
// of it is.

#include "people/PersonLook.hpp"

namespace tavrelo::figures {

// The legs of every figure share one plan scaled by their leg length L (hip joint down to the ankle), so
// that one clip moves all the figures of a gait alike.
struct LegPlan {
    static constexpr double ankleHeight = 0.10;  // ankle joint above the ground
    static constexpr double thigh = 0.49;        // hip to knee; the shin is the rest
    static constexpr double hipHalfWidth = 0.11; // hip joint from the middle
    static constexpr double pelvisAboveHip = 0.06;
    static constexpr double heelBack = 0.07; // sole behind the ankle
    static constexpr double ballForward = 0.17;
    static constexpr double toeForward = 0.25; // the tip of the shoe
    static constexpr double ballHeight = 0.008;
    static constexpr double footHalfWidth = 0.048;
};

struct Body {
    PersonLook look;
    bool longBeard = false;
    double height = 0;
    double leg = 0; // leg length L
    // Joint heights.
    double hip = 0, pelvis = 0, spine = 0, spine1 = 0, spine2 = 0, neck = 0, chin = 0, shoulder = 0;
    double elbow = 0, wrist = 0;
    double shoulderHalfWidth = 0; // arm joint from the middle
    double handLength = 0, handWidth = 0, handThickness = 0;
    double headWidth = 0, headDepth = 0, headHeight = 0;
    // Torso half-widths and depths in front of / behind the spine at the pelvis, waist, chest and shoulders.
    double pelvisWidth = 0, pelvisFront = 0, pelvisBack = 0;
    double waistWidth = 0, waistFront = 0, waistBack = 0;
    double chestWidth = 0, chestFront = 0, chestBack = 0;
    double shoulderWidth = 0;
    double neckRadius = 0;
    // Limb radii.
    double thighRadius = 0, kneeRadius = 0, calfRadius = 0, ankleRadius = 0;
    double upperArmRadius = 0, elbowRadius = 0, forearmRadius = 0, wristRadius = 0;

    double ankle() const { return hip - leg; }
    double knee() const { return hip - LegPlan::thigh * leg; }
    double hipX() const { return LegPlan::hipHalfWidth * leg; }
    double headCentre() const { return chin + headHeight / 2; }
};

Body bodyFor(const PersonLook& look);

} // namespace tavrelo::figures
