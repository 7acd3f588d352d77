#pragma once
// How each figure moves: the gaits its clips are made for, and per look its gait, tempo and arm angles.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "people/PersonLook.hpp"

namespace tavrelo::figures {

// One way of walking and standing. Lengths in leg lengths L, angles in degrees, times at tempo 1.
struct Gait {
    std::string_view name;   // the clips are "walk-" + name and "idle-" + name
    int walkFrames = 0;      // at 30 frames a second: one walk cycle
    double stride = 0;       // distance of one cycle (two steps)
    double stance = 0;       // fraction of the cycle a foot is on the ground
    double stanceShift = 0;  // the stance is centred this far behind the hip
    double footSpread = 0;   // half the distance between the feet
    double heelStrike = 0;   // toes up when the heel lands
    double toeOff = 0;       // heel up when the toes leave the ground (negative)
    double footFlat = 0;     // fraction of the cycle from heel strike to a flat foot
    double heelOff = 0;      // fraction of the cycle from heel strike until the heel rises
    double clearance = 0;    // the foot's lift in mid-swing
    double bob = 0;          // amplitude of the pelvis's rise and fall
    double sway = 0;         // amplitude of its side to side shift
    double pelvisTurn = 0;   // about the vertical
    double pelvisTilt = 0;   // the swing side drops
    double lean = 0;         // the upper body forward
    double chestCounter = 0; // fraction of the pelvis turn that the chest turns back
    double armSwing = 0;     // amplitude at the shoulder
    double armSpread = 0;    // away from the body
    double elbowBend = 0;
    double elbowSwing = 0; // more bend when the arm swings forward
    // Standing.
    double idleSway = 0; // the weight shifts from foot to foot
    double idleFeet = 0; // half the distance between the feet
    double breathe = 0;  // chest rise, degrees
    double headTurn = 0;
};

const std::vector<Gait>& gaits();

struct FigureStyle {
    const Gait* gait;
    double tempo = 0;
    std::array<double, 4> rightArm; // swing, turn, twist, forearm bend: the standing (and carrying) arm
    std::array<double, 4> leftArm;
    std::vector<std::string> holds;
};

FigureStyle styleOf(const PersonLook& look);

} // namespace tavrelo::figures
