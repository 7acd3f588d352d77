#include "Style.hpp"

namespace tavrelo::figures {

const std::vector<Gait>& gaits() {
    static const std::vector<Gait> table{
        {.name = "man",
         .walkFrames = 33,
         .stride = 1.55,
         .stance = 0.61,
         .stanceShift = 0.06,
         .footSpread = 0.075,
         .heelStrike = 16,
         .toeOff = -32,
         .footFlat = 0.08,
         .heelOff = 0.38,
         .clearance = 0.06,
         .bob = 0.018,
         .sway = 0.025,
         .pelvisTurn = 5,
         .pelvisTilt = 3,
         .lean = 2,
         .chestCounter = 0.7,
         .armSwing = 17,
         .armSpread = 6,
         .elbowBend = 12,
         .elbowSwing = 14,
         .idleSway = 0.018,
         .idleFeet = 0.1,
         .breathe = 1.2,
         .headTurn = 6},
        {.name = "woman",
         .walkFrames = 31,
         .stride = 1.55,
         .stance = 0.61,
         .stanceShift = 0.06,
         .footSpread = 0.05,
         .heelStrike = 15,
         .toeOff = -32,
         .footFlat = 0.08,
         .heelOff = 0.38,
         .clearance = 0.055,
         .bob = 0.016,
         .sway = 0.03,
         .pelvisTurn = 6,
         .pelvisTilt = 4.5,
         .lean = 1,
         .chestCounter = 0.6,
         .armSwing = 14,
         .armSpread = 9,
         .elbowBend = 14,
         .elbowSwing = 12,
         .idleSway = 0.022,
         .idleFeet = 0.085,
         .breathe = 1.2,
         .headTurn = 7},
        {.name = "child",
         .walkFrames = 28,
         .stride = 1.6,
         .stance = 0.6,
         .stanceShift = 0.05,
         .footSpread = 0.085,
         .heelStrike = 14,
         .toeOff = -30,
         .footFlat = 0.08,
         .heelOff = 0.37,
         .clearance = 0.07,
         .bob = 0.022,
         .sway = 0.03,
         .pelvisTurn = 6,
         .pelvisTilt = 3,
         .lean = 2,
         .chestCounter = 0.6,
         .armSwing = 20,
         .armSpread = 8,
         .elbowBend = 14,
         .elbowSwing = 16,
         .idleSway = 0.025,
         .idleFeet = 0.11,
         .breathe = 1.5,
         .headTurn = 10},
        {.name = "toddler",
         .walkFrames = 21,
         .stride = 1.8,
         .stance = 0.62,
         .stanceShift = 0.04,
         .footSpread = 0.14,
         .heelStrike = 8,
         .toeOff = -24,
         .footFlat = 0.07,
         .heelOff = 0.4,
         .clearance = 0.08,
         .bob = 0.03,
         .sway = 0.05,
         .pelvisTurn = 7,
         .pelvisTilt = 3,
         .lean = 3,
         .chestCounter = 0.4,
         .armSwing = 12,
         .armSpread = 16,
         .elbowBend = 20,
         .elbowSwing = 10,
         .idleSway = 0.035,
         .idleFeet = 0.15,
         .breathe = 1.8,
         .headTurn = 12},
        {.name = "elder",
         .walkFrames = 36,
         .stride = 1.4,
         .stance = 0.64,
         .stanceShift = 0.05,
         .footSpread = 0.09,
         .heelStrike = 10,
         .toeOff = -24,
         .footFlat = 0.08,
         .heelOff = 0.42,
         .clearance = 0.045,
         .bob = 0.012,
         .sway = 0.025,
         .pelvisTurn = 3.5,
         .pelvisTilt = 2.5,
         .lean = 7,
         .chestCounter = 0.5,
         .armSwing = 11,
         .armSpread = 8,
         .elbowBend = 18,
         .elbowSwing = 10,
         .idleSway = 0.015,
         .idleFeet = 0.11,
         .breathe = 1.0,
         .headTurn = 5},
    };
    return table;
}

namespace {

const Gait* gaitNamed(std::string_view name) {
    for (const auto& gait : gaits()) {
        if (gait.name == name) return &gait;
    }
    return &gaits().front();
}

struct LookStyle {
    std::string_view look, gait;
    double tempo;
    std::array<double, 4> rightArm, leftArm;
};

constexpr LookStyle lookStyles[] = {
    {"dad", "man", 1.0, {4, 6, 0, 9}, {4, 6, 0, 9}},
    {"man", "man", 1.03, {3, 6, 0, 10}, {5, 6, 0, 8}},
    {"teen", "man", 1.06, {2, 5, 0, 12}, {3, 5, 0, 12}},
    {"mom", "woman", 1.0, {4, 9, 0, 12}, {4, 9, 0, 12}},
    {"woman", "woman", 1.04, {5, 9, 0, 10}, {3, 9, 0, 14}},
    {"grandma", "elder", 0.97, {8, 9, 0, 30}, {8, 9, 0, 30}},
    {"grandpa", "elder", 1.0, {14, 8, 0, 26}, {5, 7, 0, 14}},
    {"boy", "child", 1.0, {4, 8, 0, 10}, {4, 8, 0, 10}},
    {"girl", "child", 1.05, {4, 9, 0, 12}, {4, 9, 0, 12}},
    {"toddler", "toddler", 1.05, {8, 16, 0, 20}, {8, 16, 0, 20}},
};

} // namespace

FigureStyle styleOf(const PersonLook& look) {
    for (const auto& style : lookStyles) {
        if (style.look == look.id) {
            return {gaitNamed(style.gait), style.tempo, style.rightArm, style.leftArm,
                    look.cane ? std::vector<std::string>{"R"} : std::vector<std::string>{}};
        }
    }
    return {&gaits().front(), 1.0, {4, 6, 0, 9}, {4, 6, 0, 9}, {}};
}

} // namespace tavrelo::figures
