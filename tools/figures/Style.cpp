/*
 * Holds the motion settings as constant tables and looks them up for a figure. The gait table is
 * stored by setting, one row across all gaits, and is turned into one record per gait on first
 * use. A look is then matched by its id to a row that names its gait, tempo and arm angles, and
 * the result points into that shared gait table instead of copying it.
 */
#include "Style.hpp"

#include <array>

namespace tavrelo::figures {

namespace {

struct Setting {
    // A pointer to member lets one loop fill every listed field, so a new setting needs only a new
    // row.
    double Gait::*field;
    std::array<double, 5> byGait;
};

// The position here is the gait's index in walkFrames and in each byGait row, so all of them must
// change together. The first entry is also the fallback gait.
constexpr std::array<std::string_view, 5> gaitNames{"man", "woman", "child", "toddler", "elder"};
// At 30 frames a second, 33 frames make a cycle of 1.1 seconds.
constexpr std::array<int, 5> walkFrames{33, 31, 28, 21, 36};

// Each setting for the gaits above, in their order.
// clang-format off
constexpr Setting settings[] = {
    {&Gait::stride,        { 1.55,  1.55,   1.6,   1.8,   1.4}},
    {&Gait::stance,        { 0.61,  0.61,   0.6,  0.62,  0.64}},
    {&Gait::stanceShift,   { 0.06,  0.06,  0.05,  0.04,  0.05}},
    {&Gait::footSpread,    { 0.09, 0.075, 0.095,  0.15,   0.1}},
    {&Gait::heelStrike,    {   16,    15,    14,     8,    10}},
    {&Gait::toeOff,        {  -32,   -32,   -30,   -24,   -24}},
    {&Gait::footFlat,      { 0.08,  0.08,  0.08,  0.07,  0.08}},
    {&Gait::heelOff,       { 0.38,  0.38,  0.37,   0.4,  0.42}},
    {&Gait::clearance,     { 0.06, 0.055,  0.07,  0.08, 0.045}},
    {&Gait::bob,           {0.018, 0.016, 0.022,  0.03, 0.012}},
    {&Gait::sway,          {0.025,  0.03,  0.03,  0.05, 0.025}},
    {&Gait::pelvisTurn,    {    5,     6,     6,     7,   3.5}},
    {&Gait::pelvisTilt,    {    3,   4.5,     3,     3,   2.5}},
    {&Gait::lean,          {    2,     1,     2,     3,     7}},
    {&Gait::chestCounter,  {  0.7,   0.6,   0.6,   0.4,   0.5}},
    {&Gait::armSwing,      {   17,    14,    20,    12,    11}},
    {&Gait::armSpread,     {    6,     9,     8,    16,     8}},
    {&Gait::elbowBend,     {   12,    14,    14,    20,    18}},
    {&Gait::elbowSwing,    {   14,    12,    16,    10,    10}},
    {&Gait::idleSway,      {0.018, 0.022, 0.025, 0.035, 0.015}},
    {&Gait::idleFeet,      {  0.1, 0.085,  0.11,  0.15,  0.11}},
    {&Gait::breathe,       {  1.2,   1.2,   1.5,   1.8,   1.0}},
    {&Gait::headTurn,      {    6,     7,    10,    12,     5}},
};
// clang-format on

std::vector<Gait> makeGaits() {
    std::vector<Gait> table(gaitNames.size());
    for (std::size_t k = 0; k < table.size(); ++k) {
        table[k].name = gaitNames[k];
        table[k].walkFrames = walkFrames[k];
        for (const auto& setting : settings)
            table[k].*setting.field = setting.byGait[k];
    }
    return table;
}

// An unknown name quietly gives the first gait, so the result is never null, but a misspelt gait
// in lookStyles goes unnoticed.
const Gait* gaitNamed(std::string_view name) {
    for (const auto& gait : gaits()) {
        if (gait.name == name) return &gait;
    }
    return &gaits().front();
}

struct LookStyle {
    std::string_view look, gait;
    double tempo;
    // The right arm comes before the left in each row; swapping them would still compile.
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

const std::vector<Gait>& gaits() {
    // Built once and never changed afterwards, so the Gait pointers held by styles stay valid
    // until the program's static objects are destroyed.
    static const std::vector<Gait> table = makeGaits();
    return table;
}

FigureStyle styleOf(const PersonLook& look) {
    for (const auto& style : lookStyles) {
        if (style.look == look.id) {
            // The values follow the member order of FigureStyle. A cane puts "R" into holds.
            return {gaitNamed(style.gait), style.tempo, style.rightArm, style.leftArm,
                    look.cane ? std::vector<std::string>{"R"} : std::vector<std::string>{}};
        }
    }
    // A look without a row moves with the same values as "dad".
    return {&gaits().front(), 1.0, {4, 6, 0, 9}, {4, 6, 0, 9}, {}};
}

} // namespace tavrelo::figures
