/*
 * Turns the people of a level into coloured solids built from tapered blocks. Fixed tables
 * describe the limbs, cane, body and head as rings A and B in fractions of the figure's own
 * measures, so the same tables serve people of different heights. For each person the look, pose,
 * ground height and measures come first; a builder then adds the rows around their pivots, and the
 * hair last. Everyone's blocks gather in one collection keyed by colour, which becomes an ordered
 * list at the end.
 */
#include "scene/ProceduralPeople.hpp"

#include <array>
#include <cmath>

#include "people/PersonLook.hpp"
#include "people/PersonPose.hpp"
#include "scene/ProceduralHair.hpp"

namespace tavrelo::SceneBuilder {

namespace {

// A leg, hung from its hip: rings at distances below it. A leg reaches exactly down to the foot level.
constexpr std::array<BlockRow, 4> legRows{{
    {.tint = Tint::legs, .a = {{}, {.k = 0.16}, {.k = 0.17}}, .b = {{.hip = 0.5}, {.k = 0.13}, {.k = 0.14}}},
    {.tint = Tint::shins,
     .a = {{.hip = 0.5}, {.k = 0.13}, {.k = 0.14}},
     .b = {{.hip = 1, .k = -0.05}, {.k = 0.10}, {.k = 0.11}}},
    {.tint = Tint::legs,
     .when = When::trouserCuffs,
     .a = {{.hip = 1, .k = -0.13}, {.k = 0.118}, {.k = 0.128}},
     .b = {{.hip = 1, .k = -0.075}, {.k = 0.118}, {.k = 0.128}}},
    {.tint = Tint::shoes,
     .a = {{.hip = 1, .k = -0.06}, {.k = 0.11}, {.k = 0.24}},
     .b = {{.hip = 1}, {.k = 0.12}, {.k = 0.26}},
     .forward = {.k = 0.05}},
}};

// An arm, hung from its shoulder.
constexpr std::array<BlockRow, 3> armRows{{
    {.tint = Tint::top,
     .a = {{}, {.k = 0.11}, {.k = 0.12}},
     .b = {{.torso = 0.48}, {.k = 0.09}, {.k = 0.10}}},
    {.tint = Tint::forearms,
     .a = {{.torso = 0.48}, {.k = 0.09}, {.k = 0.10}},
     .b = {{.torso = 0.88}, {.k = 0.075}, {.k = 0.085}}},
    {.tint = Tint::skin,
     .a = {{.torso = 0.88}, {.k = 0.08}, {.k = 0.09}},
     .b = {{.torso = 1}, {.k = 0.07}, {.k = 0.07}}},
}};

// The cane hangs from its own point beside the right hand, its foot a little forwards; it does not swing.
constexpr std::array<BlockRow, 1> caneRows{{
    {.tint = Tint::cane,
     .when = When::cane,
     .a = {{.torso = 0.92}, {.k = 0.03}, {.k = 0.03}},
     .b = {{.shoulder = 1}, {.k = 0.03}, {.k = 0.03}}},
}};
// Positive, so the foot goes forwards: about sin 8° = 0.14 of the shoulder height ahead of the
// pivot and, as cos 8° = 0.99, about 1% of it above the foot level.
constexpr double caneTilt = 8; // degrees

constexpr BlockRow stripeRow(int n) {
    // Where the stripe starts, as a fraction of the torso's length below the shoulder; it is 0.1
    // long. For n = 0, 1, 2 it covers 0.2 to 0.3, 0.46 to 0.56 and 0.72 to 0.82; n = 3 would run
    // past the hips.
    const double f = 0.2 + 0.26 * n;
    // Both rings are a little larger than the torso is at these heights, otherwise the stripe
    // would be hidden in it or coincide with its surface.
    return {.tint = Tint::stripes,
            .when = When::stripes,
            .a = {{.shoulder = 1, .torso = -f}, {.k = 0.375}, {.k = 0.215}},
            .b = {{.shoulder = 1, .torso = -(f + 0.1)}, {.k = 0.36}, {.k = 0.21}}};
}

// The torso, the clothes over it and the neck: heights above the foot level.
constexpr std::array<BlockRow, 14> bodyRows{{
    {.tint = Tint::top,
     .a = {{.shoulder = 1, .k = 0.02}, {.k = 0.37}, {.k = 0.21}},
     .b = {{.hip = 1}, {.k = 0.30}, {.k = 0.18}}},
    stripeRow(0),
    stripeRow(1),
    stripeRow(2),
    {.tint = Tint::vest,
     .when = When::vest,
     .a = {{.shoulder = 1}, {.k = 0.385}, {.k = 0.225}},
     .b = {{.hip = 1, .torso = 0.05}, {.k = 0.32}, {.k = 0.20}}},
    {.tint = Tint::bottom,
     .when = When::overalls,
     .a = {{.shoulder = 1, .torso = -0.35}, {.k = 0.26}, {.k = 0.225}},
     .b = {{.hip = 1, .torso = -0.02}, {.k = 0.31}, {.k = 0.20}}},
    {.tint = Tint::bottom, // the straps of the overalls
     .when = When::overalls,
     .a = {{.shoulder = 1, .k = 0.025}, {.k = 0.05}, {.k = 0.225}},
     .b = {{.shoulder = 1, .torso = -0.4}, {.k = 0.05}, {.k = 0.225}},
     .x = {.k = 0.1},
     .mirrored = true},
    {.tint = Tint::bottom, // hips
     .when = When::noDress,
     .a = {{.hip = 1, .k = 0.06}, {.k = 0.30}, {.k = 0.18}},
     .b = {{.hip = 1, .k = -0.07}, {.k = 0.31}, {.k = 0.185}}},
    {.tint = Tint::top, // skirt
     .when = When::dress,
     .a = {{.hip = 1, .torso = 0.25}, {.k = 0.30}, {.k = 0.19}},
     .b = {{.hip = 0.5}, {.k = 0.50}, {.k = 0.40}}},
    {.tint = Tint::belt,
     .when = When::belt,
     .a = {{.hip = 1, .k = 0.085}, {.k = 0.312}, {.k = 0.19}},
     .b = {{.hip = 1, .k = 0.05}, {.k = 0.312}, {.k = 0.19}}},
    {.tint = Tint::top,
     .when = When::hood,
     .a = {{.shoulder = 1, .k = 0.08}, {.k = 0.22}, {.k = 0.10}},
     .b = {{.shoulder = 1, .k = -0.13}, {.k = 0.30}, {.k = 0.12}},
     .forward = {.k = -0.11}},
    {.tint = Tint::skin, // the neckline of an open collar
     .when = When::neckline,
     .a = {{.shoulder = 1, .k = 0.02}, {.k = 0.10}, {.k = 0.014}},
     .b = {{.shoulder = 1, .torso = -0.24}, {.k = 0.015}, {.k = 0.014}},
     .forward = {.k = 0.10}},
    {.tint = Tint::top, // the collar's two wings
     .when = When::neckline,
     .a = {{.shoulder = 1, .k = 0.035}, {.k = 0.07}, {.k = 0.05}},
     .b = {{.shoulder = 1, .k = -0.03}, {.k = 0.05}, {.k = 0.04}},
     .x = {.k = 0.075},
     .forward = {.k = 0.085},
     .mirrored = true},
    {.tint = Tint::skin, // neck
     .a = {{.shoulder = 1, .k = 0.07}, {.k = 0.09}, {.k = 0.09}},
     .b = {{.shoulder = 1, .k = -0.02}, {.k = 0.10}, {.k = 0.10}}},
}};

// The head and the face: heights above the bottom of the head. Each eye is followed by the brow of its side.
constexpr std::array<BlockRow, 7> headRows{{
    {.a = {{.head = 1}, {.q = 0.184}, {.q = 0.1978}},
     .b = {{.head = 0.45}, {.q = 0.2}, {.q = 0.215}}},                                         // skull
    {.a = {{.head = 0.45}, {.q = 0.2}, {.q = 0.215}}, .b = {{}, {.q = 0.132}, {.q = 0.1548}}}, // jaw
    {.a = {{.head = 0.5}, {.q = 0.03}, {.q = 0.03}},                                           // nose
     .b = {{.head = 0.32}, {.q = 0.045}, {.q = 0.05}},
     .forward = {.q = 0.1075}},
    {.tint = Tint::eyes,
     .a = {{.head = 0.64}, {.q = 0.03}, {.q = 0.012}},
     .b = {{.head = 0.55}, {.q = 0.03}, {.q = 0.012}},
     .x = {.q = 0.047},
     .forward = {.q = 0.1075},
     .mirrored = true},
    {.tint = Tint::brows,
     .a = {{.head = 0.73}, {.q = 0.05}, {.q = 0.014}},
     .b = {{.head = 0.69}, {.q = 0.05}, {.q = 0.014}},
     .x = {.q = 0.047},
     .forward = {.q = 0.1075},
     .mirrored = true},
    {.tint = Tint::mouth,
     .when = When::noBeard,
     .a = {{.head = 0.24}, {.q = 0.06}, {.q = 0.012}},
     .b = {{.head = 0.2}, {.q = 0.05}, {.q = 0.012}},
     .forward = {.q = 0.0946}},
    {.a = {{.head = 0.64}, {.q = 0.03}, {.q = 0.05}}, // ear
     .b = {{.head = 0.42}, {.q = 0.022}, {.q = 0.04}},
     .x = {.q = 0.1},
     .mirrored = true},
}};

// Measured from hanging straight down through forwards, so 180 would be upright and these arms
// stay 25 degrees in front of that.
constexpr double raisedArms = 155; // degrees, while playing
// At the limits of the sine one arm is at 167 and the other at 143.
constexpr double armWave = 12;     // degrees either way around the raised arms
// One full wave takes 2 pi / 7, about 0.9 seconds.
constexpr double waveRate = 7;     // rad/s

void addFigure(SolidsByColor& solids, const Person& person, const GroundProbe& ground, double base, double t,
               double wave) {
    const PersonLook look = resolvedLook(person);
    const PersonPose pose = tavrelo::pose(person, t);
    const double groundHeight = ground ? ground(pose.position.x, pose.position.y) : 0;
    // The sum is the scene height of the foot level that the tables measure from: ground 0.3,
    // floor 2.7 and no lift give 3.0. The lift raises the whole figure, shoes included.
    const PersonFrame frame = PersonFrame::of(pose, groundHeight + base + pose.lift);
    const FigureMeasures measures = FigureMeasures::of(look.height);
    FigureBuilder figure(solids, look, measures, frame);

    // -1 is the left side and 1 the right; the sign mirrors the pivots and opposes the swings.
    for (const double side : {-1.0, 1.0}) {
        // The pivot is at hip height and the rows run down from it, so an unswung leg ends at the
        // foot level. On a figure of 1.78 m the sole, 0.12 wide, reaches 0.085 + 0.06 = 0.145 m
        // sideways.
        figure.addRows(legRows, {{.k = side * 0.085}, {.hip = 1}, {}}, side * pose.legSwing,
                       RowsMeasure::below);
        // The arms swing against the legs; a playing person holds both up and waves them in opposite phase.
        const double armTilt = pose.armsUp > 0 ? raisedArms + side * armWave * wave : -side * pose.armSwing;
        figure.addRows(armRows, {{.k = side * 0.215}, {.shoulder = 1}, {}}, armTilt, RowsMeasure::below);
        // At most one cane, on the right; the condition in its row decides whether this look has
        // it.
        if (side > 0)
            figure.addRows(caneRows, {{.k = 0.245}, {.shoulder = 1}, {}}, caneTilt, RowsMeasure::below);
    }
    // Neither body nor head tilts. Body rows count from the foot level, hence the empty pivot, and
    // head rows from the bottom of the head.
    figure.addRows(bodyRows, {}, 0, RowsMeasure::above);
    figure.addRows(headRows, {{}, {.headBottom = 1}, {}}, 0, RowsMeasure::above);
    addHairBeardAndHat(figure);
}

} // namespace

std::vector<Solid> proceduralPeople(const Level& level, const GroundProbe& ground, double base, double t) {
    if (level.people.empty()) return {};
    // Taken once for the whole level, so the raised arms of all players move in step.
    const double wave = std::sin(waveRate * t);
    SolidsByColor solids;
    for (const Person& person : level.people) addFigure(solids, person, ground, base, t, wave);
    return solidsInColorOrder(std::move(solids));
}

// Regroups the flat arguments into two rings of distance, width and depth; they are all doubles,
// so swapped ones still compile. At 90 degrees a ring 1 m below the pivot ends 1 m forwards at its
// height.
void addPersonBlock(std::uint32_t color, SolidsByColor& solids, const Vec3& pivot, double belowA,
                    double belowB, double widthA, double depthA, double widthB, double depthB,
                    double tiltDegrees, const Vec3& up, const Vec3& forward, const Vec3& side) {
    addBlock(solids, color, pivot, tiltDegrees, {belowA, widthA, depthA}, {belowB, widthB, depthB}, up,
             forward, side);
}

} // namespace tavrelo::SceneBuilder
