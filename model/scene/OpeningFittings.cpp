/*
 * Fills and dresses the openings of a wall: glass and frames, door leaves, gates, facade stones
 * and shutters, each block going into the solid of its material. addOpeningFittings reduces the
 * opening to a Span and picks the drawing functions by kind; nearly all of them draw through
 * piece(), which passes on the wall's frame and roof. The functions named most... follow the same
 * branches and give an upper bound on the triangles, so a block added to a drawing function has to
 * be counted there too. Shutter panels and the corner stones of the facade can also be added on
 * their own.
 */
#include "scene/OpeningFittings.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene/PieceCount.hpp"

namespace tavrelo::SceneBuilder {

namespace {

// The glass fills the whole opening and runs through the frame bars; the bars show because they
// are deeper.
constexpr double glassDepth = 0.03;
constexpr double frameDepth = 0.06;
constexpr double frameBar = 0.05;
constexpr double mullionHalf = 0.025;
constexpr double widestSingleLeaf = 1.1; // wider windows get a mullion, wider doors two leaves
constexpr double leafDepth = 0.04;

// Where one opening lies on its wall.
struct Span {
    double start;  // s_a
    double end;    // s_b
    double centre; // the opening's offset
    double sill;
    double head; // the top of the opening, never above the wall's top
    double width;
};

// An opening at offset 3, 1.2 wide, with sill 0.9 and height 1.25 under a top of 2.5 gives 2.4 to
// 3.6 and a head of 2.15. With the top at 1.0 the head is 1.0.
Span spanOf(const Opening& opening, double top) {
    return {opening.offset - opening.width / 2,
            opening.offset + opening.width / 2,
            opening.offset,
            opening.sill,
            std::min(top, opening.sill + opening.height),
            opening.width};
}

// Only bearing walls that have no roof over them get stones and shutters.
bool dressesFacade(const OpeningSetting& setting) {
    return setting.kind == WallKind::bearing && !setting.roof;
}

void piece(Solid& solid, const OpeningSetting& setting, double s0, double s1, double y0, double y1,
           double depth) {
    wallPiece(solid, setting.frame, s0, s1, y0, y1, depth, setting.roof);
}

// The glass, a rail below and above, a jamb on either side, and a mullion if the window is wide
// enough. The min and max keep the rails inside an opening lower than one bar. Jambs run the full
// height and overlap the rails at the corners.
void glazing(WallSolidSet& solids, const OpeningSetting& setting, const Opening& opening, const Span& o) {
    piece(solids.glass, setting, o.start, o.end, o.sill, o.head, glassDepth);
    piece(solids.frame, setting, o.start, o.end, o.sill, std::min(o.head, o.sill + frameBar), frameDepth);
    piece(solids.frame, setting, o.start, o.end, std::max(o.sill, o.head - frameBar), o.head, frameDepth);
    piece(solids.frame, setting, o.start, o.start + frameBar, o.sill, o.head, frameDepth);
    piece(solids.frame, setting, o.end - frameBar, o.end, o.sill, o.head, frameDepth);
    // The limit itself gets no mullion: 1.1 stays a single leaf, while 1.2 centred on 3 gets a bar
    // from 2.975 to 3.025.
    if (o.width > widestSingleLeaf && opening.kind != OpeningKind::fixedWindow) {
        piece(solids.frame, setting, o.centre - mullionHalf, o.centre + mullionHalf, o.sill, o.head,
              frameDepth);
    }
}

void windowStones(WallSolidSet& solids, const OpeningSetting& setting, const Opening& opening,
                  const Span& o) {
    // Leaving here skips the shutters as well. A window standing on the floor has neither, and nor
    // has one whose head was lowered to the top of a cut wall, because no room is left above it.
    if (!(o.sill > 0.06) || !dressesFacade(setting) || !(setting.top >= o.head + 0.08)) return;
    const double t = setting.frame.thickness;
    // Sill, two jambs and lintel. Their depths differ (t + 0.16, t + 0.07, t + 0.09), so the sill
    // stands out furthest and the jambs least.
    piece(solids.lightStone, setting, o.start - 0.16, o.end + 0.16, o.sill - 0.08, o.sill, t + 0.16);
    piece(solids.lightStone, setting, o.start - 0.11, o.start, o.sill, o.head, t + 0.07);
    piece(solids.lightStone, setting, o.end, o.end + 0.11, o.sill, o.head, t + 0.07);
    piece(solids.lightStone, setting, o.start - 0.15, o.end + 0.15, o.head, o.head + 0.13, t + 0.09);

    const bool hasShutters = opening.kind == OpeningKind::window || opening.kind == OpeningKind::frenchWindow;
    if (!hasShutters || !(!setting.isCut || setting.top >= o.head)) return;
    // Each shutter covers half the window up to 0.75, and starts 0.13 from the opening to clear
    // the 0.11 jamb stone. For the opening 2.4 to 3.6 the leaves are 0.6 wide, at 1.67 to 2.27 and
    // 3.73 to 4.33.
    const double leaf = std::min(0.75, o.width / 2);
    shutterPanel(solids.shutter, setting.showsShutters, setting.frame, o.start - 0.13 - leaf, o.start - 0.13,
                 o.sill, o.head);
    shutterPanel(solids.shutter, setting.showsShutters, setting.frame, o.end + 0.13, o.end + 0.13 + leaf,
                 o.sill, o.head);
}

// A leaf 4 cm thick standing square to the wall at its hinge jamb.
void openDoor(WallSolidSet& solids, const OpeningSetting& setting, const Opening& opening, const Span& o) {
    const WallFrame& f = setting.frame;
    // A reversed door hinges at the far jamb, with its thickness kept inside the opening.
    const double hinge = opening.reversed ? o.end - leafDepth : o.start;
    // The box grows towards positive u, so this is the lower side in both cases. With a wall 0.2
    // thick and a door 0.9 wide the leaf spans 0.1 to 1.0, or -1.0 to -0.1 when flipped.
    const double u0 = opening.flipped ? -f.thickness / 2 - o.width : f.thickness / 2;
    solids.leaf.addBox(f.point(hinge, u0, o.sill), f.along(leafDepth), {0, o.head - o.sill, 0},
                       f.across(o.width));
}

// The columns of a closed door's panels, one for each leaf, and where each starts along the wall.
struct PanelColumns {
    // Gap at both edges of the door and between the two columns.
    static constexpr double sideGap = 0.09;
    // Has to be declared before width, whose initialiser reads it: members are initialised in the
    // order of their declaration.
    int leaves;
    double width;
    double start;

    explicit PanelColumns(const Span& o)
        : leaves(o.width > widestSingleLeaf ? 2 : 1), width((o.width - (leaves + 1) * sideGap) / leaves),
          start(o.start) {}
    // In a door 1.6 wide the two columns are (1.6 - 0.27) / 2 = 0.665 wide and start 0.09 and
    // 0.845 from the door's edge; the second ends at 1.51, again 0.09 short of the other edge.
    double at(int j) const { return start + sideGap + j * (width + sideGap); }
};

// A closed door has panels when it is taller than this, three to a leaf.
constexpr double panelledDoorHeight = 1.2;
constexpr int panelRows = 3;

// The leaf is one slab even for a double door; only the panel columns show two leaves. Panels are
// deeper than the slab and so stand out of it.
void closedDoor(WallSolidSet& solids, const OpeningSetting& setting, const Span& o) {
    constexpr double rowGap = 0.1;
    constexpr double panelDepth = 0.075;
    piece(solids.leaf, setting, o.start, o.end, o.sill, o.head, leafDepth);
    if (!(o.head - o.sill > panelledDoorHeight)) return;
    const PanelColumns columns(o);
    // The 0.4 is four row gaps of 0.1. A door 2.1 high has panels 0.567 high starting at 0.1,
    // 0.767 and 1.433, and the last ends 0.1 under the head.
    const double panelHeight = (o.head - o.sill - 0.4) / panelRows;
    for (int j = 0; j < columns.leaves; ++j) {
        const double x = columns.at(j);
        for (int i = 0; i < panelRows; ++i) {
            const double y = o.sill + rowGap + i * (panelHeight + rowGap);
            piece(solids.panel, setting, x, x + columns.width, y, y + panelHeight, panelDepth);
        }
    }
}

// The glass over the first half of an open sliding door.
void halfGlazing(WallSolidSet& solids, const OpeningSetting& setting, const Span& o) {
    piece(solids.glass, setting, o.start, o.centre, o.sill, o.head, glassDepth);
}

void plainLeaf(WallSolidSet& solids, const OpeningSetting& setting, const Span& o) {
    piece(solids.leaf, setting, o.start, o.end, o.sill, o.head, leafDepth);
}

// An odd number, so that one sector lies in the middle for the keystone; its index in
// fanlightAndArch depends on this count.
constexpr int archSectors = 9;
// Each sector: the fanlight's triangle seen from both sides, and a voussoir of six quads.
constexpr std::size_t archTriangles = archSectors * (2 + 6 * 2);

// A fanlight under an arch of nine voussoirs, light and dark by turns, standing out of the outer face.
void fanlightAndArch(WallSolidSet& solids, const OpeningSetting& setting, const Span& o, double rise) {
    const WallFrame& f = setting.frame;
    // Multiplying by the outward side keeps the arch on the outer face whichever way the wall
    // runs.
    const double sigma = f.outward;
    const double outerFace = sigma * f.thickness / 2;
    const double fanPlane = sigma * (f.thickness / 2 + 0.03);
    const double halfWidth = o.width / 2;
    // A point on the half ellipse over the head: angle 0 is the start jamb, half a turn the end
    // jamb, and the middle lies rise above the head. grow widens both half axes and so gives the
    // outer edge of the stones.
    const auto onEllipse = [&](double theta, double grow, double u) {
        return f.point(o.centre - (halfWidth + grow) * std::cos(theta), u,
                       o.head + (rise + grow) * std::sin(theta));
    };
    const Vec3 centre = f.point(o.centre, fanPlane, o.head);
    for (int k = 0; k < archSectors; ++k) {
        const double a = k * std::numbers::pi / archSectors;
        const double b = (k + 1) * std::numbers::pi / archSectors;
        // The same triangle in both windings, so that the pane is seen from either side.
        solids.leaf.addTriangle(centre, onEllipse(a, 0, fanPlane), onEllipse(b, 0, fanPlane));
        solids.leaf.addTriangle(centre, onEllipse(b, 0, fanPlane), onEllipse(a, 0, fanPlane));

        const bool keystone = k == 4;
        // The keystone is taller than its neighbours and stands further out of the wall.
        const double grow = keystone ? 0.26 : 0.2;
        const double front = sigma * (f.thickness / 2 + (keystone ? 0.11 : 0.07));
        // pf and qf are the inner and outer edge on the front plane, pb and qb the same edges on
        // the wall's outer face.
        const Vec3 pfA = onEllipse(a, 0, front), pfB = onEllipse(b, 0, front);
        const Vec3 qfA = onEllipse(a, grow, front), qfB = onEllipse(b, grow, front);
        const Vec3 pbA = onEllipse(a, 0, outerFace), pbB = onEllipse(b, 0, outerFace);
        const Vec3 qbA = onEllipse(a, grow, outerFace), qbB = onEllipse(b, grow, outerFace);
        // Even sectors are light, so both end stones and the keystone are light.
        Solid& stone = k % 2 == 0 ? solids.lightStone : solids.darkStone;
        // Front, outer rim and inner rim, each quad given in both windings.
        stone.addQuad(pfA, pfB, qfB, qfA);
        stone.addQuad(qfA, qfB, pfB, pfA);
        stone.addQuad(qbA, qbB, qfB, qfA);
        stone.addQuad(qfA, qfB, qbB, qbA);
        stone.addQuad(pbA, pbB, pfB, pfA);
        stone.addQuad(pfA, pfB, pbB, pbA);
    }
}

void doorStones(WallSolidSet& solids, const OpeningSetting& setting, const Span& o, bool fanlightAllowed) {
    if (!dressesFacade(setting)) return;
    const double t = setting.frame.thickness;
    const double top = setting.top;
    // The doorstep needs no room above the door, so a door in a cut wall still gets it.
    piece(solids.lightStone, setting, o.start - 0.06, o.end + 0.06, 0, 0.04, t + 0.16);
    // The 0.24 leaves room for the ordinary voussoirs, which reach 0.2 above the fanlight. With a
    // head at 2.1 and a width of 0.9, a top of 2.7 gives min(0.36, 0.405) = 0.36 and an arch; a
    // top of 2.5 gives 0.16, too flat, and so a lintel.
    const double rise = std::min(top - o.head - 0.24, 0.45 * o.width);
    if (top < o.head + 0.16) return;
    // The jambs stand on the doorstep, hence the start at 0.04.
    piece(solids.lightStone, setting, o.start - 0.14, o.start, 0.04, o.head, t + 0.07);
    piece(solids.lightStone, setting, o.end, o.end + 0.14, 0.04, o.head, t + 0.07);
    if (fanlightAllowed && rise > 0.22) {
        fanlightAndArch(solids, setting, o, rise);
        return;
    }
    piece(solids.lightStone, setting, o.start - 0.18, o.end + 0.18, o.head, o.head + 0.16, t + 0.09);
    // The middle stone is deeper than the lintel and reaches past it above and below, so it shows
    // on the front.
    piece(solids.darkStone, setting, o.centre - 0.09, o.centre + 0.09, o.head - 0.02, o.head + 0.2, t + 0.13);
}

constexpr double gatePostWidth = 0.14;
constexpr double gateLeafInset = 0.03; // from each post

// For an opening from 2 to 3 the leaf runs from 2.03 to 2.97 and the posts stand outside it, at
// 1.86 to 2 and 3 to 3.14. The leaf keeps a top of at least 0.3 however low the wall is cut, and
// the posts rise 0.12 over the wall.
void gate(WallSolidSet& solids, const OpeningSetting& setting, const Span& o) {
    piece(solids.gateLeaf, setting, o.start + gateLeafInset, o.end - gateLeafInset, 0.08,
          std::max(0.3, o.head - 0.05), 0.05);
    piece(solids.post, setting, o.start - gatePostWidth, o.start, 0, setting.top + 0.12, 0.22);
    piece(solids.post, setting, o.end, o.end + gatePostWidth, 0, setting.top + 0.12, 0.22);
}

} // namespace

void addOpeningFittings(WallSolidSet& solids, const OpeningSetting& setting, const Opening& opening) {
    const Span o = spanOf(opening, setting.top);
    switch (opening.kind) {
    case OpeningKind::passage:
    case OpeningKind::roundWindow:
    case OpeningKind::archedWindow:
        return; // the round and arched glass is sliced with the hole
    case OpeningKind::window:
    case OpeningKind::fixedWindow:
    case OpeningKind::frenchWindow:
    case OpeningKind::bay:
        glazing(solids, setting, opening, o);
        windowStones(solids, setting, opening, o);
        return;
    case OpeningKind::door:
        // An open leaf is a plain box that takes no account of a roof, so under a roof the door is
        // drawn closed. The open sliding door below needs no such test, as its glass goes through
        // piece().
        if (setting.openDoors && !setting.roof) {
            openDoor(solids, setting, opening, o);
            return;
        }
        closedDoor(solids, setting, o);
        // Only hinged doors may have a fanlight; sliding and garage doors get the straight lintel.
        doorStones(solids, setting, o, true);
        return;
    case OpeningKind::slidingDoor:
        if (setting.openDoors) {
            halfGlazing(solids, setting, o);
            return;
        }
        plainLeaf(solids, setting, o);
        doorStones(solids, setting, o, false);
        return;
    case OpeningKind::garageDoor:
        plainLeaf(solids, setting, o);
        doorStones(solids, setting, o, false);
        return;
    case OpeningKind::gate:
    case OpeningKind::wicket:
        gate(solids, setting, o);
        return;
    }
}

namespace {

// The most triangles piece() appends for the block s0..s1, its length worked out as piece() works it out.
std::size_t mostPiece(const OpeningSetting& setting, double s0, double s1) {
    return mostPieceTriangles(s1 - s0, setting.roof.has_value());
}

// Three blocks of full width (the glass and two rails), the two jambs and the mullion, which is
// counted even for a window that gets none.
std::size_t mostGlazingTriangles(const OpeningSetting& setting, const Span& o) {
    return 3 * mostPiece(setting, o.start, o.end) + mostPiece(setting, o.start, o.start + frameBar) +
           mostPiece(setting, o.end - frameBar, o.end) +
           mostPiece(setting, o.centre - mullionHalf, o.centre + mullionHalf);
}

std::size_t mostClosedDoorTriangles(const OpeningSetting& setting, const Span& o) {
    std::size_t triangles = mostPiece(setting, o.start, o.end);
    // The same test and the same PanelColumns as in closedDoor, so that both work with equal panel
    // lengths.
    if (!(o.head - o.sill > panelledDoorHeight)) return triangles;
    const PanelColumns columns(o);
    for (int j = 0; j < columns.leaves; ++j) {
        const double x = columns.at(j);
        triangles += panelRows * mostPiece(setting, x, x + columns.width);
    }
    return triangles;
}

// The doorstep, the two jambs and the arch or the lintel with its keystone, all on a facade under no roof.
std::size_t mostDoorStoneTriangles(const OpeningSetting& setting, bool fanlightAllowed) {
    if (!dressesFacade(setting)) return 0;
    const std::size_t lintel = 2 * Solid::boxTriangles;
    // The arch has 9 * 14 = 126 triangles. Whether it or the lintel is drawn depends on the wall's
    // height, so the larger counts.
    return 3 * Solid::boxTriangles + (fanlightAllowed ? std::max(archTriangles, lintel) : lintel);
}

} // namespace

// An upper bound, not the exact number: stones and shutters count even where the wall is too low
// or too short for them. The cases and the tests for open doors have to match addOpeningFittings.
std::size_t mostFittingTriangles(const OpeningSetting& setting, const Opening& opening) {
    const Span o = spanOf(opening, setting.top);
    switch (opening.kind) {
    case OpeningKind::passage:
    case OpeningKind::roundWindow:
    case OpeningKind::archedWindow:
        return 0;
    case OpeningKind::window:
    case OpeningKind::fixedWindow:
    case OpeningKind::frenchWindow:
    case OpeningKind::bay:
        // On a facade: the sill, the jambs, the lintel and a shutter on either side.
        return mostGlazingTriangles(setting, o) + (dressesFacade(setting) ? 6 * Solid::boxTriangles : 0);
    case OpeningKind::door:
        if (setting.openDoors && !setting.roof) return Solid::boxTriangles;
        return mostClosedDoorTriangles(setting, o) + mostDoorStoneTriangles(setting, true);
    case OpeningKind::slidingDoor:
        if (setting.openDoors) return mostPiece(setting, o.start, o.centre);
        return mostPiece(setting, o.start, o.end) + mostDoorStoneTriangles(setting, false);
    case OpeningKind::garageDoor:
        return mostPiece(setting, o.start, o.end) + mostDoorStoneTriangles(setting, false);
    case OpeningKind::gate:
    case OpeningKind::wicket:
        return mostPiece(setting, o.start + gateLeafInset, o.end - gateLeafInset) +
               mostPiece(setting, o.start - gatePostWidth, o.start) +
               mostPiece(setting, o.end, o.end + gatePostWidth);
    }
    return 0;
}

void shutterPanel(Solid& shutter, bool showsShutters, const WallFrame& frame, double s0, double s1, double y0,
                  double y1) {
    constexpr double shutterThickness = 0.04;
    constexpr double offFace = 0.03;
    // Each panel is judged alone, so a window near a wall's end may keep only one shutter. One
    // that would start at -0.23 is dropped, not shortened; so is a panel no wider than 0.1 or no
    // higher than 0.3.
    if (!showsShutters || s0 < 0.02 || s1 > frame.length - 0.02 || s1 - s0 <= 0.1 || y1 - y0 <= 0.3) return;
    const double face = frame.thickness / 2 + offFace;
    // The lower side of the box. With a wall 0.2 thick the panel lies at 0.13 to 0.17, or at -0.17
    // to -0.13 when the outside is on the negative side.
    const double g = frame.outward > 0 ? face : -face - shutterThickness;
    shutter.addBox(frame.point(s0, g, y0), frame.along(s1 - s0), {0, y1 - y0, 0},
                   frame.across(shutterThickness));
}

namespace {

// The point has to be near an edge of the box on both axes; a wall that ends halfway along a side
// is near on one only and gets no quoins.
bool onBoxCorner(Vec2 p, const Box2& box) {
    constexpr double tolerance = 0.08;
    const bool onX = std::abs(p.x - box.min.x) < tolerance || std::abs(p.x - box.max.x) < tolerance;
    const bool onY = std::abs(p.y - box.min.y) < tolerance || std::abs(p.y - box.max.y) < tolerance;
    return onX && onY;
}

constexpr double quoinProud = 0.03;         // out of the facade and past the corner
constexpr double quoinShortOfInside = 0.01; // back from the inner face

constexpr double quoinCoursePitch = 0.32;
constexpr double quoinTopMargin = 0.1; // no course starts this close under the top

void quoinsAtEnd(Solid& darkStone, const WallFrame& frame, bool atStart, double top) {
    // Less than the pitch of 0.32, which leaves a joint of 0.015 between courses.
    constexpr double courseHeight = 0.305;
    // Walls that run mostly along y start with the short stone, so that long and short alternate at a corner.
    const std::size_t q = std::abs(frame.direction.x) <= std::abs(frame.direction.y) ? 1 : 0;
    const double t = frame.thickness;
    // Proud of the outer face only: inside, the stone stops short of the room's face, which it would
    // otherwise pierce (or flicker against if it were flush).
    const double outerSide = frame.outward * (t / 2 + quoinProud);
    const double innerSide = -frame.outward * (t / 2 - quoinShortOfInside);
    // The outside may be on either side of the wall, while the box needs its lower side first. A
    // wall 0.3 thick with its outside on the positive side gives -0.14 to 0.18.
    const double u0 = std::min(outerSide, innerSide), u1 = std::max(outerSide, innerSide);
    double y = 0;
    for (std::size_t j = 0; j < mostPieces; ++j) {
        const double length = (j + q) % 2 == 0 ? 0.52 : 0.28;
        // At either end the stone also runs past the wall's end by half the thickness and 0.03, to
        // cover the corner.
        const double s0 = atStart ? -t / 2 - quoinProud : frame.length - length;
        const double s1 = atStart ? length : frame.length + t / 2 + quoinProud;
        // The last course is trimmed to the wall's top.
        const double y1 = std::min(top, y + courseHeight);
        darkStone.addBox(frame.point(s0, u0, y), frame.along(s1 - s0), {0, y1 - y, 0}, frame.across(u1 - u0));
        y = y + quoinCoursePitch;
        // With a top of 2.5 the last course starts at 2.24, since the next at 2.56 would be over
        // the top: eight courses.
        if (!(y + quoinTopMargin < top)) break;
    }
}

} // namespace

// The ends are tested apart, so a wall between two corners of the box gets quoins at both.
void addQuoins(Solid& darkStone, const WallFrame& frame, const Box2& box, double top) {
    if (!(top > 0.1)) return;
    if (onBoxCorner(frame.start, box)) quoinsAtEnd(darkStone, frame, true, top);
    if (onBoxCorner(frame.planPoint(frame.length, 0), box)) quoinsAtEnd(darkStone, frame, false, top);
}

// For a top of 2.5 the bound is floor(2.4 / 0.32) + 2 = 9 courses an end, against the eight that
// are drawn. The height and corner tests are those of addQuoins.
std::size_t mostQuoinTriangles(const WallFrame& frame, const Box2& box, double top) {
    if (!(top > 0.1)) return 0;
    const std::size_t ends = (onBoxCorner(frame.start, box) ? 1 : 0) +
                             (onBoxCorner(frame.planPoint(frame.length, 0), box) ? 1 : 0);
    // A course more than the height holds, for the rounding of the heights added course by course.
    const std::size_t courses = pieceCount(std::floor((top - quoinTopMargin) / quoinCoursePitch) + 2, 1);
    return ends * courses * Solid::boxTriangles;
}

} // namespace tavrelo::SceneBuilder
