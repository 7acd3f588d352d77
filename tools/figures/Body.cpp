#include "Body.hpp"

#include <string_view>

namespace tavrelo::figures {

namespace {

// Measurements as fractions of the standing height.
struct Proportions {
    double leg; // hip joint to ankle
    double headHeight, headWidth, headDepth;
    double neckBelowChin; // neck joint below the chin
    double shoulderBelowNeck, shoulderHalfWidth, upperArm, forearm, hand;
    double pelvisWidth, pelvisFront, pelvisBack;
    double waistWidth, waistFront, waistBack;
    double chestWidth, chestFront, chestBack, shoulderWidth, neckRadius;
    double thighRadius, kneeRadius, calfRadius, ankleRadius;
    double upperArmRadius, elbowRadius, forearmRadius, wristRadius;
};

constexpr Proportions manShape{.leg = 0.465,
                               .headHeight = 0.132,
                               .headWidth = 0.086,
                               .headDepth = 0.108,
                               .neckBelowChin = 0.033,
                               .shoulderBelowNeck = 0.02,
                               .shoulderHalfWidth = 0.112,
                               .upperArm = 0.19,
                               .forearm = 0.14,
                               .hand = 0.105,
                               .pelvisWidth = 0.098,
                               .pelvisFront = 0.055,
                               .pelvisBack = 0.066,
                               .waistWidth = 0.086,
                               .waistFront = 0.062,
                               .waistBack = 0.056,
                               .chestWidth = 0.099,
                               .chestFront = 0.068,
                               .chestBack = 0.062,
                               .shoulderWidth = 0.106,
                               .neckRadius = 0.031,
                               .thighRadius = 0.048,
                               .kneeRadius = 0.033,
                               .calfRadius = 0.036,
                               .ankleRadius = 0.021,
                               .upperArmRadius = 0.029,
                               .elbowRadius = 0.023,
                               .forearmRadius = 0.024,
                               .wristRadius = 0.017};

constexpr Proportions womanShape{.leg = 0.47,
                                 .headHeight = 0.135,
                                 .headWidth = 0.088,
                                 .headDepth = 0.11,
                                 .neckBelowChin = 0.033,
                                 .shoulderBelowNeck = 0.021,
                                 .shoulderHalfWidth = 0.101,
                                 .upperArm = 0.185,
                                 .forearm = 0.135,
                                 .hand = 0.1,
                                 .pelvisWidth = 0.106,
                                 .pelvisFront = 0.058,
                                 .pelvisBack = 0.074,
                                 .waistWidth = 0.076,
                                 .waistFront = 0.056,
                                 .waistBack = 0.052,
                                 .chestWidth = 0.088,
                                 .chestFront = 0.078,
                                 .chestBack = 0.058,
                                 .shoulderWidth = 0.096,
                                 .neckRadius = 0.027,
                                 .thighRadius = 0.052,
                                 .kneeRadius = 0.032,
                                 .calfRadius = 0.035,
                                 .ankleRadius = 0.02,
                                 .upperArmRadius = 0.025,
                                 .elbowRadius = 0.02,
                                 .forearmRadius = 0.021,
                                 .wristRadius = 0.015};

constexpr Proportions childShape{.leg = 0.425,
                                 .headHeight = 0.165,
                                 .headWidth = 0.118,
                                 .headDepth = 0.142,
                                 .neckBelowChin = 0.04,
                                 .shoulderBelowNeck = 0.024,
                                 .shoulderHalfWidth = 0.104,
                                 .upperArm = 0.18,
                                 .forearm = 0.14,
                                 .hand = 0.1,
                                 .pelvisWidth = 0.1,
                                 .pelvisFront = 0.058,
                                 .pelvisBack = 0.066,
                                 .waistWidth = 0.09,
                                 .waistFront = 0.066,
                                 .waistBack = 0.058,
                                 .chestWidth = 0.098,
                                 .chestFront = 0.068,
                                 .chestBack = 0.062,
                                 .shoulderWidth = 0.102,
                                 .neckRadius = 0.032,
                                 .thighRadius = 0.047,
                                 .kneeRadius = 0.033,
                                 .calfRadius = 0.036,
                                 .ankleRadius = 0.022,
                                 .upperArmRadius = 0.029,
                                 .elbowRadius = 0.023,
                                 .forearmRadius = 0.024,
                                 .wristRadius = 0.018};

constexpr Proportions toddlerShape{.leg = 0.37,
                                   .headHeight = 0.218,
                                   .headWidth = 0.168,
                                   .headDepth = 0.198,
                                   .neckBelowChin = 0.045,
                                   .shoulderBelowNeck = 0.03,
                                   .shoulderHalfWidth = 0.118,
                                   .upperArm = 0.16,
                                   .forearm = 0.12,
                                   .hand = 0.1,
                                   .pelvisWidth = 0.12,
                                   .pelvisFront = 0.078,
                                   .pelvisBack = 0.08,
                                   .waistWidth = 0.115,
                                   .waistFront = 0.095,
                                   .waistBack = 0.07,
                                   .chestWidth = 0.118,
                                   .chestFront = 0.085,
                                   .chestBack = 0.075,
                                   .shoulderWidth = 0.12,
                                   .neckRadius = 0.04,
                                   .thighRadius = 0.06,
                                   .kneeRadius = 0.045,
                                   .calfRadius = 0.046,
                                   .ankleRadius = 0.03,
                                   .upperArmRadius = 0.036,
                                   .elbowRadius = 0.03,
                                   .forearmRadius = 0.031,
                                   .wristRadius = 0.024};

// How one look departs from the build of its kind.
struct Departure {
    std::string_view id;
    double girth = 1; // every width and radius
    double belly = 0; // extra depth in front of the waist, fraction of height
    double stoop = 0; // the neck and head sit lower, fraction of height
    bool longBeard = false;
};

constexpr Departure departures[] = {
    {"dad", 1.04, 0.006},
    {"man", 1.0},
    {"teen", 0.9},
    {"grandpa", 1.02, 0.018, 0.008, true},
    {"mom", 1.0},
    {"woman", 0.97},
    {"grandma", 1.06, 0.012, 0.008},
    {"boy", 1.0},
    {"girl", 0.95},
    {"toddler", 1.0},
};

const Proportions& proportionsOf(const PersonLook& look) {
    switch (look.kind) {
    case PersonKind::man:
        return manShape;
    case PersonKind::woman:
        return womanShape;
    case PersonKind::child:
        return look.height < 1.0 ? toddlerShape : childShape;
    }
    return manShape;
}

Departure departureOf(const PersonLook& look) {
    for (const auto& departure : departures) {
        if (departure.id == look.id) return departure;
    }
    return {};
}

} // namespace

Body bodyFor(const PersonLook& look) {
    const Proportions& p = proportionsOf(look);
    const Departure d = departureOf(look);
    const double h = look.height;
    const double g = d.girth * h;

    Body body;
    body.look = look;
    body.longBeard = d.longBeard;
    body.height = h;
    body.leg = p.leg * h;
    body.hip = (1 + LegPlan::ankleHeight) * body.leg;
    body.pelvis = body.hip + LegPlan::pelvisAboveHip * body.leg;
    body.headHeight = p.headHeight * h;
    body.chin = h - body.headHeight - d.stoop * h;
    body.neck = body.chin - p.neckBelowChin * h;
    const double torso = body.neck - body.pelvis;
    body.spine = body.pelvis + 0.18 * torso;
    body.spine1 = body.pelvis + 0.4 * torso;
    body.spine2 = body.pelvis + 0.62 * torso;
    body.shoulder = body.neck - p.shoulderBelowNeck * h;
    body.elbow = body.shoulder - p.upperArm * h;
    body.wrist = body.elbow - p.forearm * h;
    body.shoulderHalfWidth = p.shoulderHalfWidth * g;
    body.handLength = 0.95 * p.hand * h;
    body.handWidth = 0.044 * g;
    body.handThickness = 0.018 * g;
    body.headWidth = p.headWidth * h;
    body.headDepth = p.headDepth * h;

    body.pelvisWidth = p.pelvisWidth * g;
    body.pelvisFront = p.pelvisFront * g;
    body.pelvisBack = p.pelvisBack * g;
    body.waistWidth = p.waistWidth * g;
    body.waistFront = p.waistFront * g + d.belly * h;
    body.waistBack = p.waistBack * g;
    body.chestWidth = p.chestWidth * g;
    body.chestFront = p.chestFront * g + 0.5 * d.belly * h;
    body.chestBack = p.chestBack * g;
    body.shoulderWidth = p.shoulderWidth * g;
    body.neckRadius = 1.12 * p.neckRadius * g;
    body.thighRadius = p.thighRadius * g;
    body.kneeRadius = p.kneeRadius * g;
    body.calfRadius = p.calfRadius * g;
    body.ankleRadius = p.ankleRadius * g;
    body.upperArmRadius = p.upperArmRadius * g;
    body.elbowRadius = p.elbowRadius * g;
    body.forearmRadius = p.forearmRadius * g;
    body.wristRadius = p.wristRadius * g;
    return body;
}

} // namespace tavrelo::figures
