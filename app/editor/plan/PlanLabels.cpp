// The texts and dimension lines: the attic limit, room names and areas, wall lengths and the outer dimensions.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/Hasher.hpp"
#include "document/WallKind.hpp"
#include "geometry/WallQueries.hpp"
#include "plan/PlanDrawing.hpp"
#include "plan/PlanLabelsFit.hpp"
#include "ui/Formatters.hpp"
#include "ui/ShownText.hpp"

namespace tavrelo {

namespace {

// The level's building box (the points of its bearing, partition and invisible walls) through the drawing's
// constant-time point lookup: the same box as the geometry's, without a search per wall end.
std::optional<Box2> indexedBuildingBox(const PlanDrawing& drawing) {
    std::optional<Box2> box;
    for (const Wall& wall : drawing.plan.level.walls) {
        if (wall.kind != WallKind::bearing && wall.kind != WallKind::partition && wall.kind != WallKind::invisible) continue;
        if (const auto start = drawing.index.position(wall.start)) widenBox(box, *start);
        if (const auto end = drawing.index.position(wall.end)) widenBox(box, *end);
    }
    return box;
}

CanvasRect grown(const CanvasRect& rect, double margin) {
    return {rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin};
}

// A room's label: its name over its area, its area alone, or its name alone.
enum class LabelForm { nameAndArea, area, name };

struct FittedLabel {
    LabelForm form;
    std::optional<ResolvedText> name; // as it shows, cut to the room
    double nameWidth = 0;
    Vec2 at; // the block's centre
};

// A label's block: its widest text and 6 points each side, 40 points high for two rows, 22 for one.
constexpr double sidePadding = 12;
// A name is cut with an ellipsis rather than left out, as long as that keeps this many characters.
constexpr int keptCharacters = 3;

// The fullest label first: the name over the area, else the area, else the name where even the area finds
// no room.
std::vector<LabelForm> labelForms(bool named, bool areas) {
    if (named && areas) return {LabelForm::nameAndArea, LabelForm::area, LabelForm::name};
    if (named) return {LabelForm::name};
    if (areas) return {LabelForm::area};
    return {};
}

std::optional<FittedLabel> fitLabel(Canvas2D& canvas, const LabelSpace& space, Vec2 centre, LabelForm form,
                                    const ResolvedText& area, const std::optional<ResolvedText>& name) {
    const double height = form == LabelForm::nameAndArea ? 40 : 22;
    const double free = space.widthBetweenWalls(centre, height) - sidePadding;
    if (!(free > 0)) return std::nullopt;
    FittedLabel label{form, std::nullopt, 0, centre};
    double widest = 0;
    if (form != LabelForm::name) {
        widest = canvas.measure(area, {400, 40}).width;
        if (widest > free) return std::nullopt;
    }
    if (form != LabelForm::area) {
        const auto shown = elidedToWidth(canvas, *name, free, keptCharacters);
        if (!shown) return std::nullopt;
        label.name = ResolvedText{*shown, name->font, name->color};
        label.nameWidth = canvas.measure(*label.name, {free, 40}).width;
        widest = std::max(widest, label.nameWidth);
    }
    const auto at = space.placeFor(centre, {widest + sidePadding, height});
    if (!at) return std::nullopt;
    label.at = *at;
    return label;
}

// The storey's walls found by their two ends, as the rooms' outlines meet them, each with the half width it
// is drawn with and the plate of its length: a table of open addressing built once per drawing, so that each
// edge of every room is found in constant time.
class StoreyWalls {
public:
    StoreyWalls(const PlanDrawing& drawing, std::span<const WallLengthLabel> lengths) : drawing_(drawing) {
        const auto& walls = drawing.plan.level.walls;
        std::size_t capacity = 16;
        while (capacity < 2 * walls.size()) capacity *= 2;
        slots_.assign(capacity, empty);
        walls_.reserve(walls.size());
        std::size_t next = 0;
        for (const Wall& wall : walls) {
            const CanvasRect* plate = nullptr;
            if (next < lengths.size() && lengths[next].wall == &wall) plate = &lengths[next++].plate;
            if (isGardenType(wall.kind)) continue; // rooms are never closed by garden walls
            const auto ends = drawing.index.ends(wall);
            if (!ends) continue;
            const double width =
                wall.kind == WallKind::invisible ? 1.5 : drawnWallWidth(drawing.scale, wall.thickness);
            const Ends key(ends->first, ends->second);
            std::uint32_t& slot = slots_[slotFor(key)];
            if (slot == empty) {
                slot = std::uint32_t(walls_.size());
                walls_.push_back({key, width / 2, plate});
                continue;
            }
            // Walls between the same two points are one, as wide as the widest, with the first length.
            Known& known = walls_[slot];
            known.halfWidth = std::max(known.halfWidth, width / 2);
            if (!known.plate) known.plate = plate;
        }
    }

    // The room's space, in `space`, whose lists are reused from room to room.
    void around(const Room& room, LabelSpace& space) const {
        space.outline.clear();
        for (const Vec2& point : room.polygon) space.outline.push_back(drawing_.toScreen(point));
        space.walls.clear();
        space.plates.clear();
        const std::size_t n = room.polygon.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t slot = slots_[slotFor(Ends(room.polygon[i], room.polygon[(i + 1) % n]))];
            const Known* found = slot == empty ? nullptr : &walls_[slot];
            const double half = found ? found->halfWidth : drawnWallWidth(drawing_.scale, 0) / 2;
            space.walls.push_back({space.outline[i], space.outline[(i + 1) % n], half});
            if (found && found->plate) space.plates.push_back(*found->plate);
        }
    }

private:
    // A wall's two ends in either order.
    struct Ends {
        Vec2 low;
        Vec2 high;
        Ends(Vec2 a, Vec2 b) {
            const bool ordered = a.x < b.x || (a.x == b.x && a.y <= b.y);
            low = ordered ? a : b;
            high = ordered ? b : a;
        }
        friend bool operator==(const Ends&, const Ends&) = default;
        std::uint64_t hash() const {
            Hasher hasher; // -0 and 0 alike, as == takes them
            for (const double value : {low.x, low.y, high.x, high.y}) hasher.real(value);
            return hasher.value();
        }
    };
    struct Known {
        Ends ends;
        double halfWidth;
        const CanvasRect* plate;
    };
    static constexpr std::uint32_t empty = 0xFFFFFFFF;

    // The place of the slot that holds the ends, or of the empty one where they would go.
    std::size_t slotFor(const Ends& ends) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = std::size_t(ends.hash()) & mask;; at = (at + 1) & mask) {
            if (slots_[at] == empty || walls_[slots_[at]].ends == ends) return at;
        }
    }

    const PlanDrawing& drawing_;
    std::vector<Known> walls_;
    std::vector<std::uint32_t> slots_; // indices into walls_, never more than half of them taken
};

} // namespace

void drawAtticLimit(const PlanDrawing& drawing) {
    const auto& segments = drawing.plan.atticLimit;
    const StrokeStyle dashed{1.5, LineCap::butt, LineJoin::miter, 10, {8, 5}};
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const Vec2 p = drawing.toScreen(segments[i].first);
        const Vec2 q = drawing.toScreen(segments[i].second);
        drawing.canvas.stroke(CanvasPath::segment(p, q), drawing.palette.terracotta.at(0.8), dashed);
        if (i == 0) {
            // The rule's own figure, the same in every locale.
            const ResolvedText label{
                QStringLiteral("1,80 m"), {10, TextWeight::semibold}, drawing.palette.terracotta};
            drawing.canvas.drawText(label, Vec2{(p.x + q.x) / 2, (p.y + q.y) / 2 - 9});
        }
    }
}

std::vector<WallLengthLabel> wallLengthLabels(const PlanDrawing& drawing) {
    const PlanPalette& palette = drawing.palette;
    // Lengths repeat on a storey: each is written once per drawing, in the locale of that moment.
    std::vector<std::pair<double, QString>> written;
    const auto lengthText = [&written](double length) -> const QString& {
        for (const auto& [value, text] : written) {
            if (value == length) return text;
        }
        if (written.size() >= 64) written.clear();
        written.emplace_back(length, formatMeters(length));
        return written.back().second;
    };
    std::vector<WallLengthLabel> labels;
    for (const Wall& wall : drawing.plan.level.walls) {
        if (wall.kind == WallKind::invisible) continue;
        if (drawing.selectedWall && wall.id == *drawing.selectedWall) continue;
        const auto ends = drawing.index.ends(wall);
        if (!ends) continue;
        const double length = Vec2::distance(ends->first, ends->second);
        if (!(length * drawing.scale > 46)) continue;
        ResolvedText text{lengthText(length), {10, TextWeight::medium}, palette.secondaryInk};
        const CanvasSize measured = drawing.canvas.measure(text, {200, 40});
        const Vec2 m = drawing.toScreen((ends->first + ends->second) * 0.5);
        const Vec2 anchor = isVertical(ends->first, ends->second) ? Vec2{m.x + measured.width / 2 + 7, m.y}
                                                                  : Vec2{m.x, m.y - 11};
        const CanvasRect plate = CanvasRect::centredOn(anchor, measured.width + 6, measured.height + 2);
        labels.push_back({&wall, std::move(text), anchor, plate});
    }
    return labels;
}

void drawRoomLabels(const PlanDrawing& drawing, std::span<const WallLengthLabel> lengths) {
    const DisplayOptions& options = drawing.plan.options;
    const PlanPalette& palette = drawing.palette;
    const bool plates = options.furniture && !drawing.plan.level.furniture.empty();
    const StoreyWalls walls(drawing, lengths);
    LabelSpace space;
    for (const Room& room : drawing.rooms) {
        if (room.polygon.empty()) continue;
        const Vec2 c = drawing.toScreen(room.centroid);
        walls.around(room, space);
        const ResolvedText area{formatSquareMeters(room.area), {12, TextWeight::regular}, palette.secondaryInk};
        std::optional<ResolvedText> name;
        if (options.roomNames && room.name && !room.name->empty()) {
            const QString text = oneLine(shownText(*room.name));
            name = ResolvedText{text, {14, TextWeight::semibold}, palette.ink};
        }
        std::optional<FittedLabel> label;
        for (const LabelForm form : labelForms(name.has_value(), options.roomAreas)) {
            label = fitLabel(drawing.canvas, space, c, form, area, name);
            if (label) break;
        }
        if (!label) continue;
        // The room's label painted once: its look depends on its texts and plate alone.
        const bool twoRows = label->form == LabelForm::nameAndArea;
        const bool showsArea = label->form != LabelForm::name;
        const bool plated = label->name && plates;
        const Vec2 at = label->at;
        const CanvasRect plateBox =
            CanvasRect::centredOn(at, label->nameWidth + sidePadding, twoRows ? 40 : 22);
        const CanvasSize areaSize = drawing.canvas.measure(area, {400, 40});
        const CanvasRect bounds =
            CanvasRect::centredOn(at, std::max(label->nameWidth + sidePadding, areaSize.width) + 4,
                                  std::max(44.0, areaSize.height * 2 + 22));
        ReusableKey key('r');
        key.add(int(plated)).add(palette.paper).add(int(label->form));
        if (showsArea) key.add(area);
        if (label->name) key.add(*label->name);
        drawing.canvas.drawReusable(key, bounds, [&](Canvas2D& canvas) {
            if (plated) {
                CanvasPath plate;
                plate.roundedRect(plateBox, 7);
                canvas.fill(plate, palette.paper.at(0.8));
            }
            if (label->name) canvas.drawText(*label->name, twoRows ? Vec2{at.x, at.y - 9} : at);
            if (showsArea) canvas.drawText(area, twoRows ? Vec2{at.x, at.y + 9} : at);
        });
    }
}

void drawWallLengths(const PlanDrawing& drawing, std::span<const WallLengthLabel> lengths) {
    const PlanColor paper = drawing.palette.paper;
    for (const WallLengthLabel& length : lengths) {
        // Most lengths repeat (a storey of standard walls): each text with its plate is painted once.
        drawing.canvas.drawReusable(ReusableKey('l').add(length.text).add(paper), grown(length.plate, 1),
                                    [&](Canvas2D& canvas) {
                                        CanvasPath plate;
                                        plate.roundedRect(length.plate, 4);
                                        canvas.fill(plate, paper.at(0.85));
                                        canvas.drawText(length.text, length.anchor);
                                    });
    }
}

CanvasRect OuterDimensions::widthBand() const {
    const double half = std::max(4.0, widthPlate.height / 2);
    const double left = std::min(low.x, (low.x + high.x - widthPlate.width) / 2);
    const double right = std::max(high.x, (low.x + high.x + widthPlate.width) / 2);
    return {left, widthLineY - half, right - left, 2 * half};
}

CanvasRect OuterDimensions::heightBand() const {
    const double half = std::max(4.0, heightPlate.height / 2);
    const double top = std::min(low.y, (low.y + high.y - heightPlate.width) / 2);
    const double bottom = std::max(high.y, (low.y + high.y + heightPlate.width) / 2);
    return {heightLineX - half, top, 2 * half, bottom - top};
}

bool takesOuterDimensions(const Box2& box) {
    return box.max.x - box.min.x > 0.5 && box.max.y - box.min.y > 0.5;
}

std::optional<OuterDimensions> outerDimensions(const PlanDrawing& drawing) {
    const auto box = indexedBuildingBox(drawing);
    if (!box || !takesOuterDimensions(*box)) return std::nullopt;
    const double width = box->max.x - box->min.x;
    const double height = box->max.y - box->min.y;
    const auto label = [&](double meters) {
        return ResolvedText{formatMeters(meters), {11, TextWeight::medium}, drawing.palette.secondaryInk};
    };
    const auto plate = [&](const ResolvedText& text) {
        const CanvasSize measured = drawing.canvas.measure(text, {200, 40});
        return CanvasSize{measured.width + 8, measured.height + 2};
    };
    const Vec2 low = drawing.toScreen(box->min);
    const ResolvedText widthText = label(width);
    const ResolvedText heightText = label(height);
    return OuterDimensions{low,        drawing.toScreen(box->max), low.y - 22,       low.x - 22, widthText,
                           heightText, plate(widthText),           plate(heightText)};
}

void drawOuterDimensions(const PlanDrawing& drawing) {
    const auto dimensions = outerDimensions(drawing);
    if (!dimensions) return;
    const PlanPalette& palette = drawing.palette;
    const Vec2 low = dimensions->low;
    const Vec2 high = dimensions->high;
    const PlanColor plateColor = drawing.plan.showsBackground ? palette.canvas : palette.white;

    const double y = dimensions->widthLineY;
    CanvasPath across;
    across.move({low.x, y}).line({high.x, y});
    across.move({low.x, y - 4}).line({low.x, y + 4});
    across.move({high.x, y - 4}).line({high.x, y + 4});
    drawing.canvas.stroke(across, palette.secondaryInk, 1.0);
    const Vec2 widthAnchor{(low.x + high.x) / 2, y};
    CanvasPath widthPlate;
    widthPlate.rect(
        CanvasRect::centredOn(widthAnchor, dimensions->widthPlate.width, dimensions->widthPlate.height));
    drawing.canvas.fill(widthPlate, plateColor);
    drawing.canvas.drawText(dimensions->widthText, widthAnchor);

    const double x = dimensions->heightLineX;
    CanvasPath down;
    down.move({x, low.y}).line({x, high.y});
    down.move({x - 4, low.y}).line({x + 4, low.y});
    down.move({x - 4, high.y}).line({x + 4, high.y});
    drawing.canvas.stroke(down, palette.secondaryInk, 1.0);
    const Vec2 heightAnchor{x, (low.y + high.y) / 2};
    // Read from bottom to top: a quarter turn anticlockwise about the anchor.
    ScopedCanvas scoped(drawing.canvas);
    drawing.canvas.translate(heightAnchor);
    drawing.canvas.rotate(-90);
    drawing.canvas.translate(heightAnchor * -1);
    CanvasPath heightPlate;
    heightPlate.rect(
        CanvasRect::centredOn(heightAnchor, dimensions->heightPlate.width, dimensions->heightPlate.height));
    drawing.canvas.fill(heightPlate, plateColor);
    drawing.canvas.drawText(dimensions->heightText, heightAnchor);
}

} // namespace tavrelo
