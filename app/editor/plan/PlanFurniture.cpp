// Furniture seen from above (the top view of its mesh, its boxes, or a grey box when its item is unknown), with
// its outline, group and selection; and the people with their discs, headings, paths and play areas.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plan/PlanDrawing.hpp"

namespace tavrelo {

namespace {

// Maps footprint fractions (u, v) of a piece to the screen.
struct Footprint {
    Vec2 offset;
    double scale;
    Vec2 position;
    double width;
    double depth;
    double cosine;
    double sine;

    // Rotation is stored in degrees. Its sine and cosine are worked out once here because drawMesh
    // asks for a point per vertex.
    Footprint(const PlanDrawing& d, const Furniture& piece)
        : offset(d.offset), scale(d.scale), position(piece.position), width(piece.width), depth(piece.depth),
          cosine(std::cos(piece.rotation * std::numbers::pi / 180)),
          sine(std::sin(piece.rotation * std::numbers::pi / 180)) {}

    // Fractions are taken from the middle, so (0.5, 0.5) lands on the piece's position, and the
    // turn is done in metres before scaling. With y growing down the screen, a positive angle
    // turns clockwise: for a 2 × 1 m piece at (2, 2) turned by 90, corner (0, 0) is x = −1, y =
    // −0.5, which turns to (0.5, −1) and so stands at (2.5, 1) m.
    Vec2 operator()(double u, double v) const {
        const double x = (u - 0.5) * width;
        const double y = (v - 0.5) * depth;
        return offset + (position + Vec2{x * cosine - y * sine, x * sine + y * cosine}) * scale;
    }
    CanvasPath rectangle(double x, double y, double w, double d) const {
        return CanvasPath::polygon({(*this)(x, y), (*this)(x + w, y), (*this)(x + w, y + d), (*this)(x, y + d)}, true);
    }
    // The screen box of the footprint fractions from low to high, grown by a margin for the strokes.
    CanvasRect box(Vec2 low, Vec2 high, double margin) const {
        // After a turn the extreme points on the screen need not be those of low and high, so the
        // four corners are compared.
        const Vec2 corners[] = {(*this)(low.x, low.y), (*this)(high.x, low.y), (*this)(high.x, high.y),
                                (*this)(low.x, high.y)};
        Vec2 min = corners[0];
        Vec2 max = corners[0];
        for (const Vec2& c : corners) {
            min = {std::min(min.x, c.x), std::min(min.y, c.y)};
            max = {std::max(max.x, c.x), std::max(max.y, c.y)};
        }
        return {min.x - margin, min.y - margin, max.x - min.x + 2 * margin, max.y - min.y + 2 * margin};
    }
};

// Takes the first match in catalogue order, so a later duplicate id is not reached. Null means an
// unknown item, which callers must handle; otherwise the pointer goes into the span's storage and
// lasts no longer than it.
const CatalogItem* findItem(std::span<const CatalogItem> items, const std::string& id) {
    const auto found = std::find_if(items.begin(), items.end(), [&id](const CatalogItem& item) { return item.id == id; });
    return found == items.end() ? nullptr : &*found;
}

void drawMesh(Canvas2D& canvas, const Footprint& footprint, const CatalogMesh& mesh) {
    std::vector<const MeshGroup*> groups;
    groups.reserve(mesh.groups.size());
    for (const MeshGroup& group : mesh.groups) groups.push_back(&group);
    // Groups with a small h are painted first, so the higher ones cover them. The stable sort
    // keeps equal heights in catalogue order, and sorting pointers leaves the shared mesh
    // untouched.
    std::stable_sort(groups.begin(), groups.end(), [](const MeshGroup* a, const MeshGroup* b) { return a->h < b->h; });
    for (const MeshGroup* group : groups) {
        if (group->t.size() < 6) continue;
        CanvasPath path;
        path.reserve(group->t.size() / 6 * 4);
        // Six numbers make one triangle: three (u, v) pairs in thousandths of the footprint. The
        // bound drops an incomplete tail, so ten numbers give one triangle and leave four unread.
        for (std::size_t i = 0; i + 6 <= group->t.size(); i += 6) {
            const auto& t = group->t;
            path.move(footprint(t[i] / 1000.0, t[i + 1] / 1000.0))
                .line(footprint(t[i + 2] / 1000.0, t[i + 3] / 1000.0))
                .line(footprint(t[i + 4] / 1000.0, t[i + 5] / 1000.0))
                .close();
        }
        const PlanColor color = PlanColor::fromHex(group->color);
        canvas.fill(path, color);
        canvas.stroke(path, color, 0.6); // closes the hairline seams between triangles
    }
}

void drawParts(Canvas2D& canvas, const PlanPalette& palette, const Footprint& footprint,
               const std::vector<CatalogPart>& parts) {
    std::vector<const CatalogPart*> sorted;
    sorted.reserve(parts.size());
    for (const CatalogPart& part : parts) sorted.push_back(&part);
    // Ordered by top face, not by base: a box with z 0 and h 1 is painted after one with z 0.5 and
    // h 0.1, because 1 is above 0.6.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CatalogPart* a, const CatalogPart* b) { return a->z + a->h < b->z + b->h; });
    for (const CatalogPart* part : sorted) {
        const CanvasPath box = footprint.rectangle(part->x, part->y, part->w, part->d);
        const PlanColor base = PlanColor::fromHex(part->color);
        // Squeezes each channel into 0.55 to 1: white stays 1, black becomes 0.55. Mesh colours
        // are not lightened this way.
        const PlanColor light{base.red * 0.45 + 0.55, base.green * 0.45 + 0.55, base.blue * 0.45 + 0.55, 1};
        canvas.fill(box, light);
        canvas.stroke(box, palette.wallInk.at(0.35), 0.75);
    }
}

// One grey box filling the footprint. Being static, it can be returned by reference and chosen in
// place of an item's parts without a copy.
const std::vector<CatalogPart>& defaultParts() {
    static const std::vector<CatalogPart> parts{CatalogPart{0, 0, 0, 1, 1, 1, 0xC8C8C8}};
    return parts;
}

// The fractions of the footprint the piece's drawing covers: its outline, and what of its mesh or parts lies
// outside it.
std::pair<Vec2, Vec2> drawnFractions(const CatalogItem* item) {
    // Starting from the unit square keeps the outline inside the result, and is the whole answer
    // for an unknown item.
    Vec2 low{0, 0};
    Vec2 high{1, 1};
    const auto widen = [&](double u, double v) {
        low = {std::min(low.x, u), std::min(low.y, v)};
        high = {std::max(high.x, u), std::max(high.y, v)};
    };
    if (item && item->mesh) {
        for (const MeshGroup& group : item->mesh->groups) {
            // Reads pair by pair, including a tail too short for a triangle that drawMesh skips.
            // That can only enlarge the box, not cut the drawing.
            for (std::size_t i = 0; i + 1 < group.t.size(); i += 2) widen(group.t[i] / 1000.0, group.t[i + 1] / 1000.0);
        }
    } else if (item) {
        for (const CatalogPart& part : item->parts) {
            widen(part.x, part.y);
            widen(part.x + part.w, part.y + part.d);
        }
    }
    return {low, high};
}

// The piece as it looks when neither selected nor grouped: its mesh, or its boxes with the outline.
void drawPlainPiece(Canvas2D& canvas, const PlanPalette& palette, const Footprint& footprint,
                    const CatalogItem* item) {
    if (item && item->mesh) {
        drawMesh(canvas, footprint, *item->mesh);
        return;
    }
    drawParts(canvas, palette, footprint, item ? item->parts : defaultParts());
    canvas.stroke(footprint.rectangle(0, 0, 1, 1), palette.wallInk.at(0.55), 1.0);
}

// The key must hold whatever changes the look of drawPlainPiece. The item's id stands for its
// shape and colours, and wallInk is the one palette colour read there. Position is left out so
// that identical pieces share a key; anything new that drawPlainPiece depends on has to be added
// here.
ReusableKey pieceKey(const Furniture& piece, const PlanDrawing& drawing) {
    ReusableKey key('f');
    key.add(QString::fromStdString(piece.item)).add(piece.width).add(piece.depth).add(piece.rotation);
    key.add(drawing.scale).add(drawing.palette.wallInk);
    return key;
}

// The drawn fractions of each item met in one drawing, so that a mesh's vertices are read once per item.
using FractionsByItem = std::vector<std::pair<const CatalogItem*, std::pair<Vec2, Vec2>>>;

// Compares addresses, with null as one entry shared by the unknown items. The result refers into
// the vector, so a later call that adds an entry can invalidate it: use it before asking again.
const std::pair<Vec2, Vec2>& fractionsOf(FractionsByItem& known, const CatalogItem* item) {
    for (const auto& [seen, fractions] : known) {
        if (seen == item) return fractions;
    }
    known.emplace_back(item, drawnFractions(item));
    return known.back().second;
}

void drawPiece(const PlanDrawing& drawing, const Furniture& piece, FractionsByItem& fractions) {
    const bool selected = drawing.isSelected(Selection::Kind::furniture, piece.id);
    const bool grouped = drawing.plan.grouped.contains(piece.id);
    const CatalogItem* item = findItem(drawing.plan.items, piece.item);
    const Footprint footprint(drawing, piece);
    const bool meshed = item && item->mesh;
    const PlanPalette& palette = drawing.palette;
    // Selected and grouped pieces are drawn directly, since their accent marks are not part of the
    // key.
    if (!selected && !grouped) {
        // The same item at the same size, turn and scale looks the same wherever it stands.
        const auto& [low, high] = fractionsOf(fractions, item);
        // The margin of 2 points leaves room for the strokes; the widest plain one is 1 point,
        // half of it outside the line.
        drawing.canvas.drawReusable(pieceKey(piece, drawing), footprint.box(low, high, 2), [&](Canvas2D& canvas) {
            drawPlainPiece(canvas, palette, footprint, item);
        });
        return;
    }
    if (meshed) drawMesh(drawing.canvas, footprint, *item->mesh);
    else drawParts(drawing.canvas, palette, footprint, item ? item->parts : defaultParts());

    const CanvasPath outline = footprint.rectangle(0, 0, 1, 1);
    const StrokeStyle groupDash{2, LineCap::butt, LineJoin::miter, 10, {4, 3}};
    // A grouped mesh gets the dashes alone, while a grouped box keeps its grey outline under them.
    if (meshed && !selected) {
        drawing.canvas.stroke(outline, palette.accent, groupDash);
        return;
    }
    if (selected) drawing.canvas.stroke(outline, palette.accent, 2.5);
    else drawing.canvas.stroke(outline, palette.wallInk.at(0.55), 1.0);
    if (grouped && !selected) {
        drawing.canvas.stroke(outline, palette.accent, groupDash);
        return;
    }
    // Only a selected piece gets this far, as the grouped ones have returned above.
    for (const auto& [u, v] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}) {
        drawHandle(drawing, footprint(u, v), 5);
    }
}

PlanColor bodyColor(PersonKind kind) {
    switch (kind) {
    case PersonKind::man: return PlanColor::fromBytes(78, 110, 142);
    case PersonKind::woman: return PlanColor::fromBytes(196, 106, 90);
    case PersonKind::child: return PlanColor::fromBytes(226, 160, 63);
    }
    return PlanColor::fromBytes(78, 110, 142);
}

void drawPerson(const PlanDrawing& drawing, const Person& person) {
    const PlanPalette& palette = drawing.palette;
    const bool selected = drawing.isSelected(Selection::Kind::person, person.id);
    const Vec2 c = drawing.toScreen(person.position);
    const StrokeStyle dashed{1.5, LineCap::butt, LineJoin::miter, 10, {5, 4}};
    const bool editingPath = drawing.plan.pathEditing && *drawing.plan.pathEditing == person.id;
    // An empty path would leave a polyline with a single point, so it is skipped even while being
    // edited.
    if (!person.path.empty() && (person.activity == PersonActivity::walk || editingPath)) {
        std::vector<Vec2> points{c};
        for (const Vec2& point : person.path) points.push_back(drawing.toScreen(point));
        drawing.canvas.stroke(CanvasPath::polygon(points, false), palette.accent.at(0.8), dashed);
        // Starts at 1 because point 0 is the person, whose disc is drawn afterwards.
        for (std::size_t i = 1; i < points.size(); ++i) drawDot(drawing, points[i], 6, palette.accent);
    }
    if (person.activity == PersonActivity::play) {
        drawing.canvas.stroke(CanvasPath::circle(c, 1.2 * drawing.scale), palette.accent.at(0.6), dashed);
    }
    // A radius in metres with a floor of 6 points: at 50 points per metre it is 11.5, or 8.5 for a
    // child; at 10, 2.3 and 1.7 both rise to 6.
    const double radius = std::max(6.0, (person.kind == PersonKind::child ? 0.17 : 0.23) * drawing.scale);
    const PlanColor body = bodyColor(person.kind);
    const CanvasPath disc = CanvasPath::circle(c, radius);
    drawing.canvas.fill(disc, body);
    if (selected) drawing.canvas.stroke(disc, palette.accent, 3.0);
    else drawing.canvas.stroke(disc, palette.white, 1.5);
    const double theta = person.rotation * std::numbers::pi / 180;
    // Rotation 0 faces down the screen and growing angles turn clockwise: 90 gives (−1, 0), to the
    // left. The line starts at the centre in the disc's own colour, so just the last 0.7 of a
    // radius stands out.
    const Vec2 heading = c + Vec2{-std::sin(theta), std::cos(theta)} * (radius * 1.7);
    drawing.canvas.stroke(CanvasPath::segment(c, heading), body, StrokeStyle{2.5, LineCap::round});
}

} // namespace

void drawFurniture(const PlanDrawing& drawing) {
    // Lives for this call alone because it is keyed by addresses into plan.items, which must not
    // move meanwhile. List order is painting order, so later pieces cover earlier ones.
    FractionsByItem fractions;
    for (const Furniture& piece : drawing.plan.level.furniture) drawPiece(drawing, piece, fractions);
}

void drawPeople(const PlanDrawing& drawing) {
    for (const Person& person : drawing.plan.level.people) drawPerson(drawing, person);
}

} // namespace tavrelo
