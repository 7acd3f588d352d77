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
    std::string_view name; // the clips are "walk-" + name and "idle-" + name
    int walkFrames;        // at 30 frames a second: one walk cycle
    double stride;         // distance of one cycle (two steps)
    double stance;         // fraction of the cycle a foot is on the ground
    double stanceShift;    // the stance is centred this far behind the hip
    double footSpread;     // half the distance between the feet
    double heelStrike;     // toes up when the heel lands
    double toeOff;         // heel up when the toes leave the ground (negative)
    double footFlat;       // fraction of the cycle from heel strike to a flat foot
    double heelOff;        // fraction of the cycle from heel strike until the heel rises
    double clearance;      // the foot's lift in mid-swing
    double bob;            // amplitude of the pelvis's rise and fall
    double sway;           // amplitude of its side to side shift
    double pelvisTurn;     // about the vertical
    double pelvisTilt;     // the swing side drops
    double lean;           // the upper body forward
    double chestCounter;   // fraction of the pelvis turn that the chest turns back
    double armSwing;       // amplitude at the shoulder
    double armSpread;      // away from the body
    double elbowBend;
    double elbowSwing; // more bend when the arm swings forward
    // Standing.
    double idleSway; // the weight shifts from foot to foot
    double idleFeet; // half the distance between the feet
    double breathe;  // chest rise, degrees
    double headTurn;
};

const std::vector<Gait>& gaits();

struct FigureStyle {
    const Gait* gait;
    double tempo;
    std::array<double, 4> rightArm; // swing, turn, twist, forearm bend: the standing (and carrying) arm
    std::array<double, 4> leftArm;
    std::vector<std::string> holds;
};

FigureStyle styleOf(const PersonLook& look);

} // namespace tavrelo::figures
