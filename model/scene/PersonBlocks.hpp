#pragma once
// The low-poly figure's primitive and the routine its tables drive: tapered blocks between two rings, hung
// from a pivot and tilted, in the frame of a person turned to its heading. Every length of the tables is a
// sum of the figure's own measures, so that the tables stay data.

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "core/Solid.hpp"
#include "core/Vec3.hpp"
#include "people/PersonLook.hpp"
#include "people/PersonPose.hpp"

namespace tavrelo::SceneBuilder {

// Every block of one colour, of every person of a call, goes into the one solid of that colour.
using SolidsByColor = std::map<std::uint32_t, Solid>;

// The solid of this colour in the map, started when the colour is new.
Solid& personSolid(SolidsByColor& solids, std::uint32_t color);

// The map's solids in ascending order of their colour.
std::vector<Solid> solidsInColorOrder(SolidsByColor solids);

// A person's local frame: y up from the foot level, x sideways, z backwards (the figure faces local -z).
struct PersonFrame {
    Vec3 origin; // the foot level under the person's position
    Vec3 up{0, 1, 0};
    Vec3 forward; // local -z
    Vec3 side;    // local +x

    // Turned by the pose's heading h: forward (-sin h, 0, cos h), side (cos h, 0, sin h).
    static PersonFrame of(const PersonPose& pose, double footLevel);
    Vec3 point(double x, double y, double z) const { return origin + side * x + up * y - forward * z; }
};

// The measures of a figure of a standing height, metres.
struct FigureMeasures {
    double k = 0;     // body scale, height / 1.78: every width and depth of the body is a multiple of it
    double c = 0;     // child factor: 0 from 1.6 m up, 1 at 0.9 m and below
    double torso = 0; // length of the torso and of an arm
    double hip = 0;   // hip height, the length of a leg
    double shoulder = 0;
    double q = 0; // head scale: a child's head is larger in proportion
    double headWidth = 0, headDepth = 0, headHeight = 0;
    double headBottom = 0, headTop = 0;
    double crown = 0; // the point hair and hat are built from

    static FigureMeasures of(double height);
};

// A length of the tables: the sum of each coefficient times its measure.
struct Length {
    double hip = 0, shoulder = 0, torso = 0, headBottom = 0, headTop = 0, crown = 0, head = 0, k = 0, q = 0;

    double of(const FigureMeasures& m) const {
        return hip * m.hip + shoulder * m.shoulder + torso * m.torso + headBottom * m.headBottom +
               headTop * m.headTop + crown * m.crown + head * m.headHeight + k * m.k + q * m.q;
    }
};

// One ring of a block: its distance below the pivot (negative: above), its width along local x and depth
// along local z, and its centre's offset from the pivot's vertical, sideways and backwards.
struct Ring {
    double below = 0;
    double width = 0;
    double depth = 0;
    double x = 0;
    double behind = 0;
};

// Adds the block between rings a and b, hung from the pivot (a scene point) and tilted about the line through
// it parallel to the side vector: a positive tilt swings what lies below forwards. Every face comes twice,
// once from each side, so the block shows whichever way it is seen.
void addBlock(SolidsByColor& solids, std::uint32_t color, const Vec3& pivot, double tiltDegrees,
              const Ring& a, const Ring& b, const Vec3& up, const Vec3& forward, const Vec3& side);

// Where a block's colour comes from.
enum class Tint {
    skin,
    hair,
    top,
    bottom,
    shoes,
    legs,
    shins,
    forearms,
    stripes,
    vest,
    beard,
    hat,
    brows,
    belt,
    eyes,
    mouth,
    cane
};
// When a block is drawn, from the look.
enum class When {
    always,
    trouserCuffs,
    stripes,
    vest,
    overalls,
    noDress,
    dress,
    belt,
    hood,
    neckline,
    noBeard,
    beard,
    hat,
    cane
};

// One row of a figure table. `at` is a distance below the pivot or a height above it, as the table says.
struct RingRow {
    Length at, width, depth;
};
struct BlockRow {
    Tint tint = Tint::skin;
    When when = When::always;
    RingRow a, b;
    Length x;       // the rings' centre sideways from the pivot (times the side for mirrored rows)
    Length forward; // the rings' centre forwards of the pivot (negative: behind)
    // Consecutive mirrored rows are drawn for the side -1, then again for the side +1.
    bool mirrored = false;
};
enum class RowsMeasure { below, above };

// A point of the person's frame given by lengths: sideways, up, and forwards.
struct FramePoint {
    Length x, y, forward;
};

// Adds the figure of one person, table by table, to the solids of a call.
class FigureBuilder {
public:
    FigureBuilder(SolidsByColor& solids, const PersonLook& look, const FigureMeasures& measures,
                  const PersonFrame& frame)
        : solids_(solids), look_(look), measures_(measures), frame_(frame) {}

    // The rows the look draws, hung from the pivot and tilted by the same angle.
    void addRows(std::span<const BlockRow> rows, const FramePoint& pivot, double tiltDegrees,
                 RowsMeasure measure);

    SolidsByColor& solids() const { return solids_; }
    const PersonLook& look() const { return look_; }
    const FigureMeasures& measures() const { return measures_; }
    const PersonFrame& frame() const { return frame_; }
    std::uint32_t colorOf(Tint tint) const;
    bool draws(When when) const;

private:
    void addRow(const BlockRow& row, double sideSign, const Vec3& pivot, double tiltDegrees,
                RowsMeasure measure);

    SolidsByColor& solids_;
    const PersonLook& look_;
    const FigureMeasures& measures_;
    const PersonFrame& frame_;
};

} // namespace tavrelo::SceneBuilder
