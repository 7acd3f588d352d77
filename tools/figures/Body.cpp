/*
 * Turns a person's look into the joint heights and widths, in the look's own unit of height, from
 * which a figure is built. `bodyFor` picks a column of the measure table by kind and height, looks
 * up the personal departures by id, and scales both by the standing height. Lengths follow the
 * height alone, while body and limb widths are multiplied by the girth as well. The joints are
 * derived from one another, legs upwards and head downwards, so the order of the assignments
 * matters.
 */
#include "Body.hpp"

#include <array>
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

// The values index `byBuild`, so their order must match the columns of the table below.
enum Build { man, woman, child, toddler };

struct Measure {
    // A pointer to a member lets one loop fill the whole structure, with the field named beside
    // its four values.
    double Proportions::*field;
    std::array<double, 4> byBuild;
};

// Each measure for a man, a woman, a child and a toddler.
// clang-format off
constexpr Measure measures[] = {
    {&Proportions::leg,                {0.465,  0.47, 0.425,  0.37}},
    {&Proportions::headHeight,         {0.132, 0.135, 0.165, 0.218}},
    {&Proportions::headWidth,          {0.086, 0.088, 0.118, 0.168}},
    {&Proportions::headDepth,          {0.108,  0.11, 0.142, 0.198}},
    {&Proportions::neckBelowChin,      {0.033, 0.033,  0.04, 0.045}},
    {&Proportions::shoulderBelowNeck,  { 0.02, 0.021, 0.024,  0.03}},
    {&Proportions::shoulderHalfWidth,  {0.112, 0.101, 0.104, 0.118}},
    {&Proportions::upperArm,           { 0.19, 0.185,  0.18,  0.16}},
    {&Proportions::forearm,            { 0.14, 0.135,  0.14,  0.12}},
    {&Proportions::hand,               {0.105,   0.1,   0.1,   0.1}},
    {&Proportions::pelvisWidth,        {0.098, 0.106,   0.1,  0.12}},
    {&Proportions::pelvisFront,        {0.055, 0.058, 0.058, 0.078}},
    {&Proportions::pelvisBack,         {0.066, 0.074, 0.066,  0.08}},
    {&Proportions::waistWidth,         {0.086, 0.076,  0.09, 0.115}},
    {&Proportions::waistFront,         {0.062, 0.056, 0.066, 0.095}},
    {&Proportions::waistBack,          {0.056, 0.052, 0.058,  0.07}},
    {&Proportions::chestWidth,         {0.099, 0.088, 0.098, 0.118}},
    {&Proportions::chestFront,         {0.068, 0.078, 0.068, 0.085}},
    {&Proportions::chestBack,          {0.062, 0.058, 0.062, 0.075}},
    {&Proportions::shoulderWidth,      {0.106, 0.096, 0.102,  0.12}},
    {&Proportions::neckRadius,         {0.031, 0.027, 0.032,  0.04}},
    {&Proportions::thighRadius,        {0.048, 0.052, 0.047,  0.06}},
    {&Proportions::kneeRadius,         {0.033, 0.032, 0.033, 0.045}},
    {&Proportions::calfRadius,         {0.036, 0.035, 0.036, 0.046}},
    {&Proportions::ankleRadius,        {0.021,  0.02, 0.022,  0.03}},
    {&Proportions::upperArmRadius,     {0.029, 0.025, 0.029, 0.036}},
    {&Proportions::elbowRadius,        {0.023,  0.02, 0.023,  0.03}},
    {&Proportions::forearmRadius,      {0.024, 0.021, 0.024, 0.031}},
    {&Proportions::wristRadius,        {0.017, 0.015, 0.018, 0.024}},
};
// clang-format on

// How one look departs from the build of its kind.
struct Departure {
    std::string_view id;
    double girth = 1; // every width and radius
    double belly = 0; // extra depth in front of the waist, fraction of height
    // Taken off the chin's height, from which the neck, spine, shoulders and arms then follow.
    double stoop = 0; // the neck and head sit lower, fraction of height
    bool longBeard = false;
};

// Looks are matched by exact id. Values left out keep the defaults above, so {"man", 1.0} changes
// nothing.
constexpr Departure departures[] = {
    {"dad", 1.04, 0.006}, {"man", 1.0},     {"teen", 0.9}, {"grandpa", 1.02, 0.018, 0.008, true},
    {"mom", 1.0},         {"woman", 0.97},  {"boy", 1.0},  {"grandma", 1.06, 0.012, 0.008},
    {"girl", 0.95},       {"toddler", 1.0},
};

Build buildOf(const PersonLook& look) {
    switch (look.kind) {
    case PersonKind::man:
        return man;
    case PersonKind::woman:
        return woman;
    case PersonKind::child:
        // The kinds have no toddler; a child lower than 1.0 gets that build, and one of exactly
        // 1.0 stays a child.
        return look.height < 1.0 ? toddler : child;
    }
    // Reached only if `kind` holds a value outside the cases above.
    return man;
}

Proportions proportionsOf(const PersonLook& look) {
    // Starts from zeros, so a field added without a row in the table would stay 0 and flatten that
    // part of the body.
    Proportions proportions{};
    for (const auto& measure : measures)
        proportions.*measure.field = measure.byBuild[buildOf(look)];
    return proportions;
}

Departure departureOf(const PersonLook& look) {
    for (const auto& departure : departures) {
        if (departure.id == look.id) return departure;
    }
    // An id that is not listed gets the plain build: girth 1, no belly, no stoop and no long
    // beard.
    return {};
}

} // namespace

Body bodyFor(const PersonLook& look) {
    const Proportions p = proportionsOf(look);
    const Departure d = departureOf(look);
    const double h = look.height;
    // Scale for widths and radii. The head is left out: its width and depth use `h`, so a heavier
    // person does not get a larger head.
    const double g = d.girth * h;

    Body body;
    body.look = look;
    body.longBeard = d.longBeard;
    body.height = h;
    body.leg = p.leg * h;
    // `leg` ends at the ankle, so the ankle's height, a fraction of the leg, is added to measure
    // the hip from the ground.
    body.hip = (1 + LegPlan::ankleHeight) * body.leg;
    body.pelvis = body.hip + LegPlan::pelvisAboveHip * body.leg;
    body.headHeight = p.headHeight * h;
    // For "grandpa" at a height of 1.7: 1.7 - 0.2244 - 0.0136 = 1.462, and the neck lies 0.0561
    // lower, at about 1.406. `height` itself is not reduced by the stoop.
    body.chin = h - body.headHeight - d.stoop * h;
    body.neck = body.chin - p.neckBelowChin * h;
    // What remains between pelvis and neck. The spine joints divide it at 0.18, 0.4 and 0.62, so a
    // stoop shortens the gaps evenly.
    const double torso = body.neck - body.pelvis;
    body.spine = body.pelvis + 0.18 * torso;
    body.spine1 = body.pelvis + 0.4 * torso;
    body.spine2 = body.pelvis + 0.62 * torso;
    body.shoulder = body.neck - p.shoulderBelowNeck * h;
    // Elbow and wrist are heights with the arm hanging straight down.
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
    // The belly is added after the girth and is not multiplied by it. The waist takes it in full
    // and the chest half: at height 1.7 a belly of 0.018 adds about 0.031 and 0.015. The back is
    // unchanged.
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
