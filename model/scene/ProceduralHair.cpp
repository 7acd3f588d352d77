/*
 * Shapes hair, beard and hat from constant tables of blocks, sized almost entirely by the head
 * scale q so that they grow with the head. The look's style picks a row of hairCuts, which gives
 * the cap, if there is one, and the pieces added after it. Each piece hangs from its own pivot and
 * goes through FigureBuilder::addRows, which also leaves out a beard or hat the look lacks.
 */
#include "scene/ProceduralHair.hpp"

#include <array>
#include <optional>
#include <span>

namespace tavrelo::SceneBuilder {

namespace {

// A piece hung from its own pivot: rings at distances below it, centred on its vertical unless the row says.
struct HairPiece {
    FramePoint pivot;
    double tilt = 0; // degrees; positive swings what lies below forwards
    BlockRow row;
};

// The arguments are fractions of half the head's width (0.1 q) and half its depth (0.1075 q),
// positive b being forwards. The tip is 0.07 q above the crown; the base, 0.085 q down the tilted
// axis, ends 0.081 q lower and 0.026 q further forwards, so its centre sinks about 0.011 q below
// the crown, into the cap.
constexpr HairPiece spike(double a, double b) {
    return {{{.q = a * 0.1}, {.crown = 1, .q = 0.07}, {.q = b * 0.1075}},
            18, // the wide base lies below and forwards of the tip, so the tip leans back
            {.tint = Tint::hair,
             .a = {{}, {.q = 0.012}, {.q = 0.012}},
             .b = {{.q = 0.085}, {.q = 0.07}, {.q = 0.07}}}};
}

// Takes the same fractions as spike but stands upright. Its base is 0.08 - 0.06 = 0.02 q below the
// crown, inside the cap.
constexpr HairPiece tuft(double a, double b) {
    return {{{.q = a * 0.1}, {.crown = 1, .q = 0.06}, {.q = b * 0.1075}},
            0,
            {.tint = Tint::hair,
             .a = {{}, {.q = 0.02}, {.q = 0.02}},
             .b = {{.q = 0.08}, {.q = 0.09}, {.q = 0.09}}}};
}

constexpr std::array<HairPiece, 2> bobPieces{{
    // The side panels, at 0.112 q to each side, then the back panel.
    {{{}, {.crown = 1}, {}},
     0,
     {.tint = Tint::hair,
      .a = {{.q = 0.03}, {.q = 0.04}, {.q = 0.1935}},
      .b = {{.q = 0.22325}, {.q = 0.05}, {.q = 0.172}},
      .x = {.q = 0.112},
      .mirrored = true}},
    {{{}, {.crown = 1}, {.q = -0.1118}},
     0,
     {.tint = Tint::hair,
      .a = {{.q = 0.03}, {.q = 0.22}, {.q = 0.05}},
      .b = {{.q = 0.2303}, {.q = 0.21}, {.q = 0.05}}}},
}};

// The braid's cross-section follows the body scale, not the head's.
constexpr std::array<HairPiece, 2> braidPieces{{
    {{{}, {.crown = 1}, {.q = -0.1075}},
     0,
     {.tint = Tint::hair,
      .a = {{.q = 0.03}, {.q = 0.21}, {.q = 0.05}},
      .b = {{.q = 0.2115}, {.q = 0.12}, {.q = 0.06}}}},
    {{{.q = 0.06}, {.crown = 1}, {.q = -0.1075}},
     6,
     {.tint = Tint::hair,
      .a = {{.q = 0.188}, {.k = 0.07}, {.k = 0.07}},
      .b = {{.q = 0.5405}, {.k = 0.04}, {.k = 0.04}}}},
}};

// The negative tilt swings the tail backwards: its lower end, 0.22 q from the pivot, comes to lie
// 0.135 q further behind and 0.173 q lower.
constexpr std::array<HairPiece, 1> ponytailPieces{{
    {{{}, {.crown = 1, .q = -0.02}, {.q = -0.1333}},
     -38,
     {.tint = Tint::hair,
      .a = {{.q = -0.02}, {.q = 0.09}, {.q = 0.09}},
      .b = {{.q = 0.22}, {.q = 0.035}, {.q = 0.035}}}},
}};

// At 0.216 q the upper ring is wider than the head's 0.2 q, and it reaches 0.0903 + 0.03225 =
// 0.123 q behind the centre, past the head's back at 0.1075 q, so the fringe shows outside the
// head.
constexpr std::array<HairPiece, 1> baldPieces{{
    // The fringe left around the back.
    {{{}, {.crown = 1}, {.q = -0.0903}},
     0,
     {.tint = Tint::hair,
      .a = {{.q = 0.08}, {.q = 0.216}, {.q = 0.0645}},
      .b = {{.q = 0.141}, {.q = 0.19}, {.q = 0.0516}}}},
}};

constexpr std::array<HairPiece, 5> spikyPieces{
    {spike(-0.45, 0.35), spike(0, 0.45), spike(0.45, 0.35), spike(-0.2, -0.1), spike(0.25, -0.1)}};

constexpr std::array<HairPiece, 4> messyPieces{
    {tuft(-0.5, 0.3), tuft(0.5, 0.2), tuft(0, -0.4), tuft(0.1, 0.55)}};

constexpr std::array<HairPiece, 1> bunPieces{{
    {{{}, {.crown = 1, .q = 0.01}, {.q = -0.1075}},
     0,
     {.tint = Tint::hair, .a = {{}, {.q = 0.09}, {.q = 0.08}}, .b = {{.q = 0.09}, {.q = 0.11}, {.q = 0.1}}}},
}};

struct HairCut {
    PersonLook::Hair style;
    std::optional<double> capThickness; // times the head scale; none: no cap
    // Multiplies the head's width and depth: 1.08 makes a cap 0.216 q wide. It is not read when
    // there is no cap.
    double capSpread;
    // A view only; the arrays it refers to live as long as the program.
    std::span<const HairPiece> pieces; // after the cap
};

const std::array<HairCut, 8> hairCuts{{
    {PersonLook::Hair::short_, 0.075, 1.08, {}},
    {PersonLook::Hair::bob, 0.08, 1.12, bobPieces},
    {PersonLook::Hair::braid, 0.075, 1.1, braidPieces},
    {PersonLook::Hair::ponytail, 0.075, 1.1, ponytailPieces},
    {PersonLook::Hair::bald, std::nullopt, 0, baldPieces},
    {PersonLook::Hair::spiky, 0.07, 1.08, spikyPieces},
    {PersonLook::Hair::messy, 0.1, 1.16, messyPieces},
    {PersonLook::Hair::bun, 0.07, 1.1, bunPieces},
}};

// The beard, then the hat's brim and top, over the hair.
constexpr std::array<HairPiece, 3> beardAndHat{{
    {{{}, {.headTop = 1}, {.q = 0.03655}},
     0,
     {.tint = Tint::beard,
      .when = When::beard,
      .a = {{.q = 0.141}, {.q = 0.196}, {.q = 0.1548}},
      .b = {{.q = 0.2585}, {.q = 0.1}, {.q = 0.1075}}}},
    {{{}, {.crown = 1}, {}},
     0,
     {.tint = Tint::hat,
      .when = When::hat,
      .a = {{.q = 0.02}, {.q = 0.38}, {.q = 0.4085}},
      .b = {{.q = 0.04}, {.q = 0.4}, {.q = 0.43}}}},
    {{{}, {.crown = 1, .q = 0.07}, {}},
     0,
     {.tint = Tint::hat,
      .when = When::hat,
      .a = {{}, {.q = 0.18}, {.q = 0.1935}},
      .b = {{.q = 0.09}, {.q = 0.224}, {.q = 0.2408}}}},
}};

void addPieces(FigureBuilder& figure, std::span<const HairPiece> pieces) {
    for (const HairPiece& piece : pieces) {
        // One row per call, because each piece has its own pivot and tilt. A mirrored row is then
        // a run of one and is still drawn on both sides.
        figure.addRows(std::span(&piece.row, 1), piece.pivot, piece.tilt, RowsMeasure::below);
    }
}

} // namespace

void addHairCap(SolidsByColor& solids, const PersonLook& look, double thickness, double spread,
                const Vec3& up, const Vec3& forward, const Vec3& side, const Vec3& crown, double W, double D,
                double Hh) {
    addBlock(solids, look.hair, crown, 0, {0, 0.86 * W * spread, 0.9 * D * spread},
             {thickness, W * spread, D * spread}, up, forward, side);
    const double behind = 0.42 * D;
    // Starts at 0.8 of the cap's thickness, so it overlaps the cap and leaves no gap. With a cap
    // of 0.075 q it runs from 0.06 q to 0.62 * 0.235 q = 0.146 q below the crown.
    addBlock(solids, look.hair, crown, 0, {0.8 * thickness, W * spread, 0.3 * D, 0, behind},
             {0.62 * Hh, 0.9 * W, 0.24 * D, 0, behind}, up, forward, side);
}

void addHairBeardAndHat(FigureBuilder& figure) {
    const PersonLook& look = figure.look();
    const FigureMeasures& m = figure.measures();
    const PersonFrame& frame = figure.frame();
    // A style without a row in the table would get no hair, yet still its beard and hat.
    for (const HairCut& cut : hairCuts) {
        if (cut.style != look.hairStyle) continue;
        if (cut.capThickness) {
            const Vec3 crown = frame.point(0, m.crown, 0);
            addHairCap(figure.solids(), look, *cut.capThickness * m.q, cut.capSpread, frame.up, frame.forward,
                       frame.side, crown, m.headWidth, m.headDepth, m.headHeight);
        }
        addPieces(figure, cut.pieces);
    }
    addPieces(figure, beardAndHat);
}

} // namespace tavrelo::SceneBuilder
