/*
 * Builds the solids of a storey's walls and, separately, an upper bound on the triangles they
 * take. Both walls and mostWallTriangles call prepare once for the level and then pass wall by
 * wall through layOut, so they start from the same height, roof and frame. For a drawn wall,
 * addWall fills one WallSolidSet: the run of the body with its holes, then quoins, foot, cap and
 * posts as they apply, after which appendSolids moves the set out in a fixed order. The counting
 * functions repeat the splits and conditions of the drawing ones, so a change to what is drawn
 * must be made in both or the bound can fall short.
 */
#include "scene/WallSolids.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "catalog/Materials.hpp"
#include "geometry/LevelIndex.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/WallQueries.hpp"
#include "scene/OpeningFittings.hpp"
#include "scene/PieceCount.hpp"
#include "scene/Storeys.hpp"
#include "scene/WallPiece.hpp"

namespace tavrelo::SceneBuilder {

namespace {

// Ends no further apart than this make no wall; wallFrame divides by the distance between them, so
// it must not be zero.
constexpr double shortestWall = 0.001;
// Equal to the limit in wallPiece, so a stretch skipped here is one that wallPiece would drop as
// well.
constexpr double thinnest = 0.0001;
constexpr double highestLowWall = 1;
constexpr double underARoof = 20; // walls under an attic roof rise this high before the roof cuts them down
constexpr double footDepth = 0.25;
constexpr double capThickness = 0.02;
constexpr double postSpacing = 2.5;
constexpr double postHalfWidth = 0.04;
constexpr double postClearance = 0.1; // no post this close to the side of an opening
constexpr double sliceGlassDepth = 0.03;
// Shared by the drawing and the count. The slice middles lie at odd twelfths of the half-width,
// from -11/12 to 11/12, so none falls on the very edge of the hole.
constexpr int holeSlices = 12;

RGB kindColor(WallKind kind) {
    switch (kind) {
    case WallKind::bearing:
        return RGB::fromBytes(239, 221, 184);
    case WallKind::partition:
    case WallKind::low:
    case WallKind::invisible:
        return RGB::fromBytes(243, 242, 238);
    case WallKind::garden:
        return RGB::fromBytes(201, 196, 184);
    case WallKind::fence:
        return RGB::fromBytes(167, 121, 79);
    case WallKind::hedge:
        return RGB::fromBytes(79, 125, 74);
    case WallKind::wireFence:
        return RGB::fromBytes(110, 127, 115);
    case WallKind::stoneLow:
        return RGB::fromBytes(189, 181, 163);
    }
    // Reached only by a value outside the cases above; it keeps a colour coming back on every
    // path.
    return RGB::fromBytes(243, 242, 238);
}

// Selection wins over paint and paint over the kind's colour; a paint that findPaint does not
// return falls through to the kind.
RGB bodyColor(const Wall& wall, const SceneOptions& options) {
    if (options.selectedWall == wall.id) return options.accent;
    if (const auto paint = Materials::findPaint(wall.paint)) return paint->color;
    return kindColor(wall.kind);
}

// The entries are matched to WallSolidSet by position, so a new or moved one must keep the same
// order there. The shutter solid needs its fallback colour because the set holds it even when no
// shutter colour is chosen.
WallSolidSet makeSolids(const Wall& wall, const SceneOptions& options) {
    using Role = Solid::Role;
    // Only the mesh of a wire fence is see-through; its posts go into a solid of their own, which
    // does not get this opacity.
    const double bodyOpacity = wall.kind == WallKind::wireFence ? 0.32 : 1;
    return {
        Solid::init(Role::wall, bodyColor(wall, options), bodyOpacity),
        Solid::init(Role::wallCap, RGB::fromBytes(57, 62, 74)),
        Solid::init(Role::opening, RGB::fromBytes(167, 121, 79)),
        Solid::init(Role::glass, RGB::fromBytes(191, 220, 235), 0.35),
        Solid::init(Role::wall, RGB::fromBytes(63, 82, 71)),
        Solid::init(Role::opening, RGB::fromBytes(62, 74, 69)),
        Solid::init(Role::trim, RGB::fromBytes(226, 214, 188)),
        Solid::init(Role::opening, options.shutterColor.value_or(RGB::fromBytes(143, 175, 208))),
        Solid::init(Role::trim, RGB::fromBytes(211, 198, 168)),
        Solid::init(Role::opening, RGB::fromBytes(138, 95, 60)),
        Solid::init(Role::opening, RGB::fromBytes(244, 240, 230)),
    };
}

// Moves out empty solids too, so each drawn wall takes exactly solidsPerWall consecutive places in
// the result and a solid's part can be told from its position. The set is moved from and must not
// be used afterwards.
void appendSolids(std::vector<Solid>& result, WallSolidSet& s) {
    // The list must have as many entries as solidsPerWall: with fewer, the rest of the array would
    // be null pointers that the loop dereferences.
    const std::array<Solid*, solidsPerWall> order{&s.body,     &s.cap,        &s.leaf,    &s.glass,
                                                  &s.post,     &s.gateLeaf,   &s.lightStone, &s.shutter,
                                                  &s.darkStone, &s.panel,     &s.frame};
    for (Solid* solid : order) {
        result.push_back(std::move(*solid));
    }
}

// What the storey knows once for all its walls.
struct StoreyContext {
    // Held by reference, and openingsByWall points into its openings, so the level must outlive
    // the context and stay unchanged while it is used.
    const Level& level;
    LevelIndex index;
    // Filled together with roomLabelHeights, and only when anyLabelHeight is true; otherwise both
    // stay empty.
    std::vector<Room> rooms;
    std::vector<std::optional<double>> roomLabelHeights; // by room index: the height of the room's label
    bool anyLabelHeight = false;
    std::optional<Box2> box;
    std::map<Uuid, std::vector<const Opening*>> openingsByWall; // in the level's order
};

StoreyContext prepare(const Level& level) {
    StoreyContext context{level, LevelIndex(level), {}, {}, false, buildingBox(level), {}};
    context.anyLabelHeight = std::any_of(level.labels.begin(), level.labels.end(),
                                         [](const RoomLabel& l) { return l.height.has_value(); });
    // Rooms matter here only for heights set on their labels, so without such a label the room
    // detection is skipped.
    if (context.anyLabelHeight) {
        context.rooms = rooms(level);
        // One entry is pushed for each room, an empty one included, because tallestRoomAlong looks
        // the height up with room.id as the index.
        for (const Room& room : context.rooms) {
            const auto label = labelInRoom(level, room);
            context.roomLabelHeights.push_back(label ? label->height : std::nullopt);
        }
    }
    for (const Opening& opening : level.openings) context.openingsByWall[opening.wallID].push_back(&opening);
    return context;
}

// The tallest room along the wall when one of them has its own height; nothing when none has.
std::optional<double> tallestRoomAlong(const StoreyContext& context, const Wall& wall, bool levelAbove) {
    bool anyOwnHeight = false;
    double tallest = 0;
    bool first = true;
    // Rooms without a height of their own still compete with the value roomHeight gives them:
    // beside a room set to 2.2 and another that comes to 2.5, the wall is 2.5 high.
    for (const Room& room : roomsAlongWall(context.index, wall, context.rooms)) {
        const auto& own = context.roomLabelHeights[static_cast<std::size_t>(room.id)];
        anyOwnHeight = anyOwnHeight || own.has_value();
        const double value = roomHeight(context.level, own, levelAbove);
        tallest = first ? value : std::max(tallest, value);
        first = false;
    }
    if (!anyOwnHeight) return std::nullopt;
    return tallest;
}

// The order of the cases matters. Low walls and garden types return early, so neither room
// heights, extra height nor the roof changes their value; for the others a room's own height
// replaces the lower of ceiling and wall height, and a roof replaces everything before it.
double wallHeight(const StoreyContext& context, const Wall& wall, std::optional<double> cut, bool levelAbove,
                  const std::optional<RoofShape>& roof, double extraHeight) {
    if (wall.kind == WallKind::low) return std::min(highestLowWall, wall.height);
    const double ceiling = context.level.ceilingHeight;
    if (isGardenType(wall.kind)) return wall.height;
    double h = std::min(ceiling, wall.height);
    if (context.anyLabelHeight) {
        if (const auto own = tallestRoomAlong(context, wall, levelAbove)) h = *own;
    }
    // Only an uncut wall that reaches the ceiling is raised: with a ceiling of 2.5 and 0.3 extra,
    // a wall of 2.5 becomes 2.8 and one of 2 stays. The tolerance admits a height that rounding
    // left just below the ceiling.
    if (!cut && extraHeight > 0 && h >= ceiling - 0.000001) h = h + extraHeight;
    // Set last so that the roof shape, applied column by column in wallPiece, decides where the
    // wall ends.
    if (roof) h = underARoof;
    return h;
}

// Ordered by the middle of each opening, which runAlongWall needs because it walks the wall from
// start to end. The sort is stable, so openings at the same offset keep the level's order and the
// drawing and the count see the same sequence.
std::vector<const Opening*> sortedOpenings(const StoreyContext& context, const Wall& wall) {
    const auto found = context.openingsByWall.find(wall.id);
    if (found == context.openingsByWall.end()) return {};
    std::vector<const Opening*> openings = found->second;
    std::stable_sort(openings.begin(), openings.end(),
                     [](const Opening* a, const Opening* b) { return a->offset < b->offset; });
    return openings;
}

// A round or arched hole cut in slices across its width, each glazed between its bottom and top edges.
void slicedHole(WallSolidSet& solids, const WallFrame& frame, const Opening& opening, double top,
                const std::optional<RoofShape>& roof) {
    const double w = opening.width;
    const double start = opening.offset - w / 2;
    for (int i = 0; i < holeSlices; ++i) {
        const double s0 = start + i * w / holeSlices;
        const double s1 = start + (i + 1) * w / holeSlices;
        // The slice's middle measured from the hole's centre in half-widths; c is the height of
        // the unit circle there. In the outermost slices q is 11/12 in size and c about 0.40.
        const double q = ((s0 + s1) / 2 - opening.offset) / (w / 2);
        const double c = std::sqrt(1 - q * q);
        double bottom = opening.sill;
        double upper = 0;
        if (opening.kind == OpeningKind::roundWindow) {
            // Bottom and top close in evenly on the middle: with sill 1 and height 1 the outermost
            // slices are open from about 1.30 to 1.70.
            bottom = opening.sill + (1 - c) * opening.height / 2;
            upper = opening.sill + (1 + c) * opening.height / 2;
        } else {
            // The arch rises by half the width, but never by more than the opening's height. For
            // width 1, height 1.5 and sill 0.5, r is 0.5 and the outermost slices end at about
            // 1.70, against nearly 2 in the middle.
            const double r = std::min(opening.height, w / 2);
            upper = opening.sill + opening.height - (1 - c) * r;
        }
        // Clamping both edges to the top handles a cut wall: cut at 1 under a sill of 1.2, low and
        // high are both 1, so the glass and the upper piece have no height and wallPiece drops
        // them.
        const double low = std::min(top, bottom);
        const double high = std::min(top, upper);
        wallPiece(solids.body, frame, s0, s1, 0, low, frame.thickness, roof);
        wallPiece(solids.body, frame, s0, s1, high, top, frame.thickness, roof);
        wallPiece(solids.glass, frame, s0, s1, low, high, sliceGlassDepth, roof);
    }
}

void hole(WallSolidSet& solids, const OpeningSetting& setting, const Opening& opening) {
    // These kinds are glazed slice by slice and return before addOpeningFittings, which
    // mostHoleTriangles mirrors.
    if (opening.kind == OpeningKind::roundWindow || opening.kind == OpeningKind::archedWindow) {
        slicedHole(solids, setting.frame, opening, setting.top, setting.roof);
        return;
    }
    const double start = opening.offset - opening.width / 2;
    const double end = opening.offset + opening.width / 2;
    // Held to the top so that a wall cut below the head gets no piece over the opening. In the
    // same way a sill of 0 leaves the piece under it without height.
    const double head = std::min(setting.top, opening.sill + opening.height);
    const double t = setting.frame.thickness;
    wallPiece(solids.body, setting.frame, start, end, 0, std::min(setting.top, opening.sill), t,
              setting.roof);
    wallPiece(solids.body, setting.frame, start, end, head, setting.top, t, setting.roof);
    addOpeningFittings(solids, setting, opening);
}

// The body from the wall's extended start to its extended end, with each opening's hole and fittings;
// overlapping openings are not merged, the wall resumes after whichever was placed last.
void runAlongWall(WallSolidSet& solids, const OpeningSetting& setting,
                  const std::vector<const Opening*>& openings) {
    const WallFrame& frame = setting.frame;
    const double t = frame.thickness;
    // The body begins half a thickness before the wall's start and ends as far past its end, so
    // that walls meeting at a corner overlap there: at 0.2 thick and 4 long it runs from -0.1 to
    // 4.1.
    double cursor = -t / 2;
    for (const Opening* opening : openings) {
        const double start = opening->offset - opening->width / 2;
        // The difference is negative where this opening begins before the last one ended, and then
        // no wall goes between them.
        if (start - cursor > thinnest && setting.top > thinnest) {
            wallPiece(solids.body, frame, cursor, start, 0, setting.top, t, setting.roof);
        }
        cursor = opening->offset + opening->width / 2;
        hole(solids, setting, *opening);
    }
    if ((frame.length + t / 2) - cursor > thinnest && setting.top > thinnest) {
        wallPiece(solids.body, frame, cursor, frame.length + t / 2, 0, setting.top, t, setting.roof);
    }
}

// The number of spaces between posts, one less than the post positions: 6 m gives round(2.4) = 2
// spaces of 3 m and posts at 0, 3 and 6. The caller divides by it, so it must not be zero.
std::size_t postGaps(const WallFrame& frame) {
    return pieceCount(std::round(frame.length / postSpacing), 1);
}

void wireFencePosts(WallSolidSet& solids, const WallFrame& frame, const std::vector<const Opening*>& openings,
                    double top) {
    const std::size_t gaps = postGaps(frame);
    for (std::size_t i = 0; i <= gaps; ++i) {
        const double s = static_cast<double>(i) * frame.length / static_cast<double>(gaps);
        // An opening 1 m wide at offset 3 removes posts between 2.4 and 3.6; the others keep their
        // places.
        const bool inOpening = std::any_of(openings.begin(), openings.end(), [&](const Opening* o) {
            return std::abs(o->offset - s) < o->width / 2 + postClearance;
        });
        if (inOpening) continue;
        // Without a roof shape wallPiece makes a single box, which is what the count allows for
        // each post.
        wallPiece(solids.post, frame, s - postHalfWidth, s + postHalfWidth, 0, top + 0.05, 2 * postHalfWidth,
                  std::nullopt);
    }
}

// Where a drawn wall stands, how high it rises and what roof cuts it: what drawing the wall and counting its
// triangles share.
struct WallLayout {
    std::optional<RoofShape> roof;
    double height; // before the cut
    double top;    // where the body ends
    WallFrame frame;

    // Drawing and counting both take their setting from here, so the fittings are counted for the
    // same doors and shutters as are drawn.
    OpeningSetting setting(const Wall& wall, std::optional<double> cut, const SceneOptions& options) const {
        const bool showsShutters = options.shutterColor.has_value();
        return {frame, wall.kind, top, cut.has_value(), roof, options.openDoors, showsShutters};
    }
};

// Nothing for a wall that is not drawn: an invisible one, or one without two known ends apart.
std::optional<WallLayout> layOut(const StoreyContext& context, const Wall& wall, std::optional<double> cut,
                                 bool levelAbove, const std::optional<RoofShape>& levelRoof, double base,
                                 double extraHeight) {
    if (wall.kind == WallKind::invisible) return std::nullopt;
    const auto ends = context.index.ends(wall);
    // Written as a negated comparison so that a distance that is not a number is refused too.
    if (!ends || !(Vec2::distance(ends->first, ends->second) > shortestWall)) return std::nullopt;

    // Garden walls keep their own height under an attic roof and stand outside the house: the roof planes
    // continued past the building would otherwise cut them away.
    std::optional<RoofShape> roof = isGardenType(wall.kind) ? std::nullopt : levelRoof;
    const double h = wallHeight(context, wall, cut, levelAbove, roof, extraHeight);
    // A cut can lower the wall but not raise it. The uncut height is kept beside the top so that
    // hasCap can tell whether anything was cut off.
    const double top = cut ? std::min(*cut, h) : h;
    return WallLayout{std::move(roof), h, top,
                      wallFrame(ends->first, ends->second, wall.thickness, base, context.box)};
}

// Only a storey whose floor is at exactly 0 has feet; low walls and garden types have none at any
// height.
bool hasFoot(const Wall& wall, double base) {
    return base == 0 && wall.kind != WallKind::low && !isGardenType(wall.kind);
}

// A wall no higher than the cut lost nothing and gets no cap. Under a roof the height is the
// nominal 20, so this can hold where the roof already ends the wall below the cut; wallPiece then
// drops those columns of the cap.
bool hasCap(const Wall& wall, const WallLayout& layout, std::optional<double> cut) {
    return cut && layout.height > *cut && !isGardenType(wall.kind);
}

// Whether the wall is drawn (its eleven solids appended).
bool addWall(std::vector<Solid>& result, const StoreyContext& context, const Wall& wall,
             std::optional<double> cut, const SceneOptions& options, bool levelAbove,
             const std::optional<RoofShape>& levelRoof, double base, double extraHeight) {
    const std::optional<WallLayout> layout =
        layOut(context, wall, cut, levelAbove, levelRoof, base, extraHeight);
    if (!layout) return false;
    const WallFrame& frame = layout->frame;
    const std::optional<RoofShape>& roof = layout->roof;
    const double top = layout->top;
    WallSolidSet solids = makeSolids(wall, options);
    const auto openings = sortedOpenings(context, wall);
    const OpeningSetting setting = layout->setting(wall, cut, options);

    runAlongWall(solids, setting, openings);
    // The box is dereferenced, so it must be checked first; mostTrianglesOfWall tests the same
    // three conditions.
    if (wall.kind == WallKind::bearing && !roof && context.box)
        addQuoins(solids.darkStone, frame, *context.box, top);
    const double t = wall.thickness;
    // The ground floor's walls go down into the ground; the roof never cuts this.
    if (hasFoot(wall, base)) {
        solids.body.addBox(frame.point(-t / 2, -t / 2, -footDepth), frame.along(frame.length + t),
                           {0, footDepth, 0}, frame.across(t));
    }
    if (hasCap(wall, *layout, cut)) {
        // One piece over the body's full extent, not interrupted at openings, so the count needs
        // only one length.
        wallPiece(solids.cap, frame, -t / 2, frame.length + t / 2, top, top + capThickness, t, roof);
    }
    if (wall.kind == WallKind::wireFence) wireFencePosts(solids, frame, openings, top);
    appendSolids(result, solids);
    return true;
}

// The most triangles hole() appends: the wall's body under and over the opening (in glazed slices for a round
// or arched one) and the fittings, each length worked out as hole() works it out.
std::size_t mostHoleTriangles(const OpeningSetting& setting, const Opening& opening) {
    // Heights are ignored, so pieces that the top or the roof removes are still counted and the
    // result stays an upper bound.
    const bool underRoof = setting.roof.has_value();
    const double w = opening.width;
    const double start = opening.offset - w / 2;
    if (opening.kind == OpeningKind::roundWindow || opening.kind == OpeningKind::archedWindow) {
        std::size_t triangles = 0;
        for (int i = 0; i < holeSlices; ++i) {
            const double s0 = start + i * w / holeSlices;
            const double s1 = start + (i + 1) * w / holeSlices;
            // Two pieces of body and one of glass. The length must come from the same expressions
            // as in slicedHole, since columns are rounded up from four times the length: 0.25
            // gives one column, but a rounding error more gives two.
            triangles += 3 * mostPieceTriangles(s1 - s0, underRoof);
        }
        return triangles;
    }
    const double end = opening.offset + w / 2;
    return 2 * mostPieceTriangles(end - start, underRoof) + mostFittingTriangles(setting, opening);
}

// The most triangles runAlongWall appends, its pieces measured as it measures them.
std::size_t mostRunTriangles(const OpeningSetting& setting, const std::vector<const Opening*>& openings) {
    const WallFrame& frame = setting.frame;
    const bool underRoof = setting.roof.has_value();
    const double t = frame.thickness;
    std::size_t triangles = 0;
    double cursor = -t / 2;
    for (const Opening* opening : openings) {
        const double start = opening->offset - opening->width / 2;
        // The same test as in runAlongWall, with the cursor moved in the same way, so overlapping
        // openings split the run alike in both.
        if (start - cursor > thinnest && setting.top > thinnest)
            triangles += mostPieceTriangles(start - cursor, underRoof);
        cursor = opening->offset + opening->width / 2;
        triangles += mostHoleTriangles(setting, *opening);
    }
    if ((frame.length + t / 2) - cursor > thinnest && setting.top > thinnest)
        triangles += mostPieceTriangles(frame.length + t / 2 - cursor, underRoof);
    return triangles;
}

// The most triangles addWall appends for the wall, its pieces measured as addWall measures them.
std::size_t mostTrianglesOfWall(const StoreyContext& context, const Wall& wall, std::optional<double> cut,
                                const SceneOptions& options, bool levelAbove,
                                const std::optional<RoofShape>& levelRoof, double base, double extraHeight) {
    const std::optional<WallLayout> layout =
        layOut(context, wall, cut, levelAbove, levelRoof, base, extraHeight);
    if (!layout) return 0;
    const WallFrame& frame = layout->frame;
    const bool underRoof = layout->roof.has_value();
    std::size_t triangles =
        mostRunTriangles(layout->setting(wall, cut, options), sortedOpenings(context, wall));
    if (wall.kind == WallKind::bearing && !underRoof && context.box)
        triangles += mostQuoinTriangles(frame, *context.box, layout->top);
    if (hasFoot(wall, base)) triangles += Solid::boxTriangles;
    const double t = wall.thickness;
    // Subtracts the cap's start from its end just as wallPiece does, to get the same rounding and
    // so the same number of columns.
    if (hasCap(wall, *layout, cut))
        triangles += mostPieceTriangles((frame.length + t / 2) - (-t / 2), underRoof);
    // Counts a post at every position, including those that wireFencePosts leaves out at openings.
    if (wall.kind == WallKind::wireFence) triangles += (postGaps(frame) + 1) * Solid::boxTriangles;
    return triangles;
}

} // namespace

// The ids are appended to drawn in the order of the solids: if it was empty, its entry k belongs
// to the solidsPerWall solids starting at k * solidsPerWall. Walls that are not drawn leave no gap
// in either list.
std::vector<Solid> walls(const Level& level, std::optional<double> cut, const SceneOptions& options,
                         bool levelAbove, const std::optional<RoofShape>& roof, double base,
                         double extraHeight, std::vector<Uuid>* drawn) {
    const StoreyContext context = prepare(level);
    std::vector<Solid> result;
    // Room for every wall of the level, so the vector never has to grow and move its solids;
    // skipped walls only leave some of it unused.
    result.reserve(level.walls.size() * solidsPerWall);
    for (const Wall& wall : level.walls) {
        // addWall must stay on the left of the test, so that the wall is drawn even when no list
        // of ids is wanted.
        if (addWall(result, context, wall, cut, options, levelAbove, roof, base, extraHeight) && drawn)
            drawn->push_back(wall.id);
    }
    return result;
}

// The bound holds only for a call of walls with the same arguments, since the cut, the roof, the
// base and the options all change which pieces are made.
std::size_t mostWallTriangles(const Level& level, std::optional<double> cut, const SceneOptions& options,
                              bool levelAbove, const std::optional<RoofShape>& roof, double base,
                              double extraHeight) {
    const StoreyContext context = prepare(level);
    std::size_t triangles = 0;
    for (const Wall& wall : level.walls)
        triangles += mostTrianglesOfWall(context, wall, cut, options, levelAbove, roof, base, extraHeight);
    return triangles;
}

} // namespace tavrelo::SceneBuilder
