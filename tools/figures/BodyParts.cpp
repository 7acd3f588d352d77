// The body: torso, legs, shoes, arms and hands, and a skirt for a dress.

#include <cmath>
#include <numbers>

#include "Figure.hpp"
#include "Skeleton.hpp"

namespace tavrelo::figures {

namespace {

constexpr double pi = std::numbers::pi;

// The torso's cross-section at a height: half-width, depth in front, depth behind, superellipse exponent.
Profile<4> torsoProfile(const Body& b) {
    // The keys rise from the crotch to the neck. addTorso takes the first and last as the ends of
    // the torso, so a new key has to go in at its place by height.
    const double h = b.height;
    const double crotch = b.hip - 0.75 * b.thighRadius;
    const double waist = beltHeight(b);
    return {{
        {crotch, {0.45 * b.pelvisWidth, 0.55 * b.pelvisFront, 0.6 * b.pelvisBack, 2.2}},
        {b.hip - 0.3 * b.thighRadius, {0.86 * b.pelvisWidth, 0.88 * b.pelvisFront, 0.97 * b.pelvisBack, 2.4}},
        {b.hip + 0.012 * h, {b.pelvisWidth, b.pelvisFront, b.pelvisBack, 2.5}},
        {(b.pelvis + b.spine) / 2,
         {0.5 * (b.pelvisWidth + b.waistWidth), 0.5 * (b.pelvisFront + b.waistFront),
          0.5 * (b.pelvisBack + b.waistBack), 2.5}},
        {waist, {b.waistWidth, b.waistFront, b.waistBack, 2.4}},
        {b.spine1,
         {0.6 * b.waistWidth + 0.4 * b.chestWidth, 0.6 * b.waistFront + 0.4 * b.chestFront,
          0.5 * (b.waistBack + b.chestBack), 2.5}},
        {b.spine2, {b.chestWidth, b.chestFront, b.chestBack, 2.6}},
        {b.shoulder - 0.02 * h, {b.shoulderWidth, 0.9 * b.chestFront, 0.95 * b.chestBack, 3.0}},
        // Over the top of the arms, then the slope up to the neck.
        {b.shoulder + 0.008 * h, {1.02 * b.shoulderHalfWidth, 0.7 * b.chestFront, 0.78 * b.chestBack, 3.2}},
        {b.shoulder + 0.022 * h, {0.68 * b.shoulderHalfWidth, 0.55 * b.chestFront, 0.62 * b.chestBack, 2.6}},
        {b.neck + 0.012 * h, {1.5 * b.neckRadius, 1.2 * b.neckRadius, 1.3 * b.neckRadius, 2.2}},
    }};
}

// The angle starts at +X and reaches the front, +Y, at π/2; the sign of the sine picks the front
// or back depth. An exponent of 2 gives a plain ellipse and larger ones square it off: at 45° with
// 3.2 the power is 0.625, which puts the point at 0.81 of the half-width instead of 0.71. The
// caller sets z.
Vec3 superellipsePoint(double angle, double width, double front, double back, double exponent) {
    const double p = 2 / exponent;
    const double s = std::sin(angle);
    return {width * signedPower(std::cos(angle), p), (s >= 0 ? front : back) * signedPower(s, p), 0};
}

// The middle counts as right. That makes no jump in addTorso, whose thigh and arm shares are both
// zero at x = 0.
const Side& sideOf(double x) {
    return x >= 0 ? rightSide : leftSide;
}

// The spine bone that carries a point of the torso at height z, blended across each spine joint.
Influences spineWeights(const Body& b, double z) {
    const std::array<double, 3> joints{b.spine, b.spine1, b.spine2};
    const std::array<int, 4> bones{hips, spine, spine1, spine2};
    // The hand-over at a joint spans 0.03 of the height on either side, 0.051 for a figure of 1.7.
    // The loop stops at the first joint whose band ends above z; under that band the lower bone
    // keeps the point alone. The joints need to be two blends apart, or the weights would jump
    // where one band ends inside the next.
    const double blend = 0.03 * b.height;
    for (std::size_t k = 0; k < joints.size(); ++k) {
        if (z < joints[k] + blend) {
            return mix(bones[k], bones[k + 1], smoothstep(joints[k] - blend, joints[k] + blend, z));
        }
    }
    return only(spine2);
}

// The first test that claims the point wins, so their order is the layering: below the belt,
// overalls, vest, stripes, then the plain top.
std::uint32_t torsoColour(const Body& b, double z, double angle) {
    const PersonLook& look = b.look;
    const double belt = beltHeight(b);
    const double front = std::sin(angle);
    const double across = std::abs(std::cos(angle));
    if (z < belt) return look.dress ? look.top : look.bottom;
    if (look.overalls) {
        // The bib covers the front where the cosine stays under 0.7, about 46° to 134°. The strap
        // test does not ask for the front, so the straps also run down the back to the belt.
        const double bibTop = b.spine2 + 0.3 * (b.shoulder - b.spine2);
        if (front > 0 && across < 0.7 && z < bibTop) return look.bottom;
        if (across > 0.45 && across < 0.65 && z < b.shoulder + 0.012 * b.height)
            return look.bottom; // the straps
    }
    if (look.vest && z < b.shoulder + 0.005 * b.height) {
        // The vest's opening is 0.08 wide, measured as a cosine, up to spine1 and widens to 0.48
        // at the shoulder. Inside it the code falls through, so that stripes or the top show
        // there.
        const double opening = 0.08 + 0.4 * std::max(0.0, (z - b.spine1) / (b.shoulder - b.spine1));
        if (!(front > 0 && across < opening)) return *look.vest;
    }
    if (look.stripes && z < b.shoulder - 0.01 * b.height) {
        // Seven bands lie between belt and shoulder, counted from 0, and the odd ones, 1, 3 and 5,
        // are coloured. z is at or above the belt here, so the band number cannot be negative.
        const double pitch = (b.shoulder - belt) / 7;
        if (static_cast<int>(std::floor((z - belt) / pitch)) % 2 == 1) return *look.stripes;
    }
    return look.top;
}

} // namespace

// The torso's profile, its colours and the top of the skirt share this line, so they move
// together. With spine at 1.00 and spine1 at 1.10 it lies at 1.03.
double beltHeight(const Body& body) {
    return body.spine + 0.3 * (body.spine1 - body.spine);
}

void addTorso(SkinBuilder& skin, const Body& b) {
    const Profile<4> profile = torsoProfile(b);
    const double bottom = profile.keys.front().at;
    const double top = profile.keys.back().at;
    constexpr int rings = 22;
    constexpr int segments = 16;
    const auto ringHeight = [=](int ring) { return bottom + (top - bottom) * ring / (rings - 1); };

    Loft loft;
    loft.rings = rings;
    loft.segments = segments;
    loft.point = [&](int ring, double angle) {
        const double z = ringHeight(ring);
        const auto [width, front, back, exponent] = profile(z);
        Vec3 at = superellipsePoint(angle, width, front, back, exponent);
        at.z = z;
        return at;
    };
    loft.weights = [&](int, const Vec3& at) {
        // The shares are laid over one another in turn: spine, thigh, arm, neck. The neck comes
        // last, so from its joint upwards it takes the point over completely.
        Influences weights = spineWeights(b, at.z);
        const Side& side = sideOf(at.x);
        // Dividing by the half-width at this height makes the thigh's share independent of build.
        // On the bottom ring it is 0.275 at 0.45 of the half-width and reaches its full 0.55 at
        // 0.8.
        const double width = profile(at.z)[0];
        // Where the legs join, the sides of the pelvis follow the thighs a little.
        const double thigh = 0.55 * (1 - smoothstep(bottom, b.hip + 0.01 * b.height, at.z)) *
                             smoothstep(0.1, 0.8, std::abs(at.x) / width);
        weights = mix(weights, only(side.upLeg), thigh);
        // Over the shoulders the torso follows the arms a little, so that the armpit does not tear.
        const double arm = 0.3 * smoothstep(0.6, 1.0, std::abs(at.x) / b.shoulderHalfWidth) *
                           smoothstep(b.spine2, b.shoulder, at.z);
        weights = mix(weights, only(side.arm), arm);
        return mix(weights, only(neck), smoothstep(b.neck - 0.02 * b.height, b.neck, at.z));
    };
    loft.colour = [&](int ring, int segment) {
        // A face is coloured by the middle of its strip. The caps, with a ring below 0 or the last
        // one, use the end heights, which keeps ringHeight from running past the top.
        const double z = ring < 0            ? bottom
                         : ring >= rings - 1 ? top
                                             : (ringHeight(ring) + ringHeight(ring + 1)) / 2;
        return torsoColour(b, z, 2 * pi * (segment + 0.5) / segments);
    };
    loft.startCap = Vec3{0, 0, bottom - 0.008 * b.height};
    loft.endCap = Vec3{0, 0, top + 0.004 * b.height};
    skin.loft(loft);
}

void addSkirt(SkinBuilder& skin, const Body& b) {
    const double top = beltHeight(b);
    const double hem = b.knee() + 0.25 * (b.hip - b.knee());
    constexpr int rings = 7;
    // The inner shell is marked inward and shrunk to 0.97, so that the skirt has a lining and the
    // two surfaces stay apart.
    for (const bool inner : {false, true}) {
        Loft loft;
        loft.rings = rings;
        loft.segments = 16;
        loft.inward = inner;
        loft.point = [&, inner](int ring, double angle) {
            const double f = static_cast<double>(ring) / (rings - 1);
            // The power makes the skirt widen faster near the waist: halfway down it has 0.57 of
            // its flare.
            const double flare = std::pow(f, 0.8);
            const double scale = inner ? 0.97 : 1.0;
            Vec3 at = superellipsePoint(
                angle, scale * (1.06 * b.waistWidth + flare * (1.45 * b.pelvisWidth - 1.06 * b.waistWidth)),
                scale * (1.08 * b.waistFront + flare * (1.5 * b.pelvisFront - 1.08 * b.waistFront)),
                scale * (1.08 * b.waistBack + flare * (1.45 * b.pelvisBack - 1.08 * b.waistBack)), 2.3);
            at.z = top + f * (hem - top);
            return at;
        };
        // The hem follows both thighs, each more on its own side.
        loft.weights = [&](int ring, const Vec3& at) {
            const double f = static_cast<double>(ring) / (rings - 1);
            const double side = std::clamp(at.x / (1.45 * b.pelvisWidth), -1.0, 1.0);
            // The two shares add up to 0.55 f and hips keeps the rest, so the weights sum to 1. At
            // the outer right of the hem they are 0.55, 0 and 0.45 for hips; in the middle each
            // thigh has 0.275.
            const double right = 0.55 * f * (0.5 + 0.5 * side);
            const double left = 0.55 * f * (0.5 - 0.5 * side);
            return Influences{{hips, 1 - right - left}, {rightUpLeg, right}, {leftUpLeg, left}};
        };
        loft.colour = [&](int, int) { return b.look.top; };
        skin.loft(loft);
    }
}

void addLegs(SkinBuilder& skin, const Body& b) {
    const double L = b.leg;
    const double hip = b.hip, knee = b.knee(), ankle = b.ankle();
    // Radius across, centre forward, by height from the ankle up.
    const Profile<2> profile{{
        {ankle, {b.ankleRadius, 0}},
        {ankle + 0.07 * L, {1.05 * b.ankleRadius, -0.05 * b.calfRadius}},
        {knee - 0.33 * L, {0.72 * b.calfRadius, -0.1 * b.calfRadius}},
        {knee - 0.16 * L, {b.calfRadius, -0.15 * b.calfRadius}},
        {knee - 0.06 * L, {0.95 * b.calfRadius, -0.05 * b.calfRadius}},
        {knee, {b.kneeRadius, 0.05 * b.kneeRadius}},
        {knee + 0.07 * L, {1.05 * b.kneeRadius, 0.05 * b.kneeRadius}},
        {hip - 0.25 * L, {0.86 * b.thighRadius, 0.08 * b.thighRadius}},
        {hip - 0.06 * L, {b.thighRadius, 0.1 * b.thighRadius}},
        {hip + 0.25 * b.thighRadius, {0.95 * b.thighRadius, 0}},
    }};
    // The leg begins a whole thigh radius above the torso's lowest ring, so the two overlap and
    // the leg sets no cap.
    const double top = profile.keys.back().at;
    constexpr int rings = 16;
    const auto ringHeight = [=](int ring) { return top + (ankle - top) * ring / (rings - 1); };
    // Faces above this height are clothed. Shorts end 45% of the way from knee to hip; a dress
    // puts the line above the whole leg, which leaves it bare; -1 puts it below the leg for full
    // trousers. Shorts win over a dress.
    const double hem = b.look.shorts ? knee + 0.45 * (hip - knee) : b.look.dress ? hip + 1 : -1;

    for (const Side& side : sides) {
        const double x = side.sign * b.hipX();
        Loft loft;
        loft.rings = rings;
        loft.segments = 12;
        loft.point = [&, x](int ring, double angle) {
            const double z = ringHeight(ring);
            const auto [radius, forward] = profile(z);
            return Vec3{x + 0.97 * radius * std::cos(angle), forward + 1.05 * radius * std::sin(angle), z};
        };
        loft.weights = [&, side](int, const Vec3& at) {
            // The higher edge comes first in these smoothsteps, so a share grows as z falls and
            // the point passes from hips to thigh, shin and foot. With L = 0.9 the knee's blend
            // reaches 0.045 either way.
            Influences weights =
                mix(hips, side.upLeg, smoothstep(hip + 0.2 * b.thighRadius, hip - 0.12 * L, at.z));
            weights = mix(weights, only(side.leg), smoothstep(knee + 0.05 * L, knee - 0.05 * L, at.z));
            return mix(weights, only(side.foot), smoothstep(ankle + 0.05 * L, ankle, at.z));
        };
        loft.colour = [&](int ring, int) {
            const double z = (ringHeight(ring) + ringHeight(ring + 1)) / 2;
            return z > hem ? b.look.bottom : b.look.shorts || b.look.dress ? b.look.skin : b.look.bottom;
        };
        skin.loft(loft);
    }
}

void addShoes(SkinBuilder& skin, const Body& b) {
    const double L = b.leg;
    const double ankleZ = LegPlan::ankleHeight * L;
    const double halfWidth = LegPlan::footHalfWidth * L;
    // Lengths run along Y from the ankle at 0. With L = 1 the shoe goes from -0.07 to 0.25, which
    // puts the ball, at 0.17, at 0.75 of its length.
    const double heel = -LegPlan::heelBack * L;
    const double tip = LegPlan::toeForward * L;
    const double ball = LegPlan::ballForward * L;
    // Height of the upper and half-width by the fraction of the length from heel to tip.
    const Profile<2> profile{{
        {0.0, {0.7 * ankleZ, 0.7 * halfWidth}},
        {0.12, {1.25 * ankleZ, 0.85 * halfWidth}},
        {0.3, {1.35 * ankleZ, 0.9 * halfWidth}},
        {0.5, {0.95 * ankleZ, halfWidth}},
        {0.7, {0.6 * ankleZ, 1.05 * halfWidth}},
        {0.88, {0.45 * ankleZ, 0.95 * halfWidth}},
        {1.0, {0.3 * ankleZ, 0.55 * halfWidth}},
    }};
    constexpr int rings = 10;
    for (const Side& side : sides) {
        const double x = side.sign * b.hipX();
        Loft loft;
        loft.rings = rings;
        loft.segments = 10;
        // The rings follow the length of the foot, not its height as in the leg. The bracket runs
        // from 0 to 2, so z spans 0 to the full upper and the sole lies flat on the ground.
        loft.point = [&, x](int ring, double angle) {
            const double f = static_cast<double>(ring) / (rings - 1);
            const auto [upper, width] = profile(f);
            return Vec3{x + width * signedPower(std::cos(angle), 2 / 3.2), heel + f * (tip - heel),
                        upper / 2 * (1 + signedPower(std::sin(angle), 2 / 3.2))};
        };
        loft.weights = [&, side](int, const Vec3& at) {
            Influences weights =
                mix(side.foot, side.toeBase, smoothstep(ball - 0.03 * L, ball + 0.02 * L, at.y));
            // The rim takes up to 0.3 of the shin's movement, so that the collar stays with the
            // leg as the ankle bends.
            const double collar = 0.3 * smoothstep(0.9 * ankleZ, 1.3 * ankleZ, at.z);
            return mix(weights, only(side.leg), collar);
        };
        loft.colour = [&](int, int) { return b.look.shoes; };
        loft.startCap = Vec3{x, heel - 0.004 * L, 0.35 * ankleZ};
        loft.endCap = Vec3{x, tip + 0.004 * L, 0.15 * ankleZ};
        skin.loft(loft);
    }
}

void addArms(SkinBuilder& skin, const Body& b) {
    const double h = b.height;
    const double shoulder = b.shoulder, elbow = b.elbow, wrist = b.wrist;
    const double upper = shoulder - elbow, fore = elbow - wrist;
    const double r = b.upperArmRadius;
    // Radius and outward shift of the centre by height from the wrist up.
    const Profile<2> profile{{
        {wrist, {b.wristRadius, 0}},
        {elbow - 0.6 * fore, {0.85 * b.forearmRadius, 0}},
        {elbow - 0.25 * fore, {b.forearmRadius, 0}},
        {elbow, {b.elbowRadius, 0}},
        {shoulder - 0.7 * upper, {0.9 * r, 0}},
        {shoulder - 0.35 * upper, {r, 0.05 * r}},
        {shoulder - 0.1 * r, {1.06 * r, 0.1 * r}},
        {shoulder + 0.25 * r, {0.8 * r, 0.06 * r}},
        {shoulder + 0.45 * r, {0.45 * r, 0.02 * r}},
    }};
    const double top = profile.keys.back().at;
    constexpr int rings = 14;
    const auto ringHeight = [=](int ring) { return top + (wrist - top) * ring / (rings - 1); };
    const double sleeve = b.look.shortSleeves ? shoulder - 0.45 * upper : wrist;

    for (const Side& side : sides) {
        const double x = side.sign * b.shoulderHalfWidth;
        Loft loft;
        loft.rings = rings;
        loft.segments = 10;
        loft.point = [&, x, side](int ring, double angle) {
            const double z = ringHeight(ring);
            const auto [radius, outward] = profile(z);
            return Vec3{x + side.sign * outward + 0.95 * radius * std::cos(angle),
                        1.05 * radius * std::sin(angle), z};
        };
        loft.weights = [&, side](int, const Vec3& at) {
            // The hand's band ends at the wrist, unlike the elbow's, which is centred on its
            // joint. The last ring therefore moves wholly with the hand.
            Influences weights =
                mix(side.shoulder, side.arm, smoothstep(shoulder + 0.9 * r, shoulder - 0.5 * r, at.z));
            weights = mix(weights, only(side.foreArm), smoothstep(elbow + 0.03 * h, elbow - 0.03 * h, at.z));
            return mix(weights, only(side.hand), smoothstep(wrist + 0.02 * h, wrist, at.z));
        };
        loft.colour = [&](int ring, int) {
            // For the last ring this middle would fall half a step below the wrist, so the colour
            // there is skin even with long sleeves.
            const double z = ring < 0 ? top : (ringHeight(ring) + ringHeight(ring + 1)) / 2;
            return z >= sleeve ? b.look.top : b.look.skin;
        };
        loft.startCap = Vec3{x, 0, shoulder + 0.55 * r};
        loft.endCap = Vec3{x, 0, wrist - 0.2 * b.wristRadius};
        skin.loft(loft);
    }
}

void addHands(SkinBuilder& skin, const Body& b) {
    for (const Side& side : sides) {
        const double x = side.sign * b.shoulderHalfWidth;
        const auto weights = [&](const Vec3& at) {
            return mix(side.foreArm, side.hand,
                       smoothstep(b.wrist + 0.01 * b.height, b.wrist - 0.01 * b.height, at.z));
        };
        // The centre is 0.48 of the hand's length below the wrist and the half-height 0.52, so the
        // ellipsoid reaches 0.04 of a length up into the arm and ends exactly one length down. Its
        // thin side lies across X, so the palm faces the body.
        addEllipsoid(skin, b.look.skin, {x, 0.1 * b.handWidth, b.wrist - 0.48 * b.handLength},
                     {0.5 * b.handThickness, 0.5 * b.handWidth, 0.52 * b.handLength}, 7, 10, weights);
        addEllipsoid(
            skin, b.look.skin,
            {x - side.sign * 0.15 * b.handThickness, 0.45 * b.handWidth, b.wrist - 0.36 * b.handLength},
            {0.32 * b.handThickness, 0.2 * b.handWidth, 0.3 * b.handLength}, 4, 6, weights);
    }
}

} // namespace tavrelo::figures
