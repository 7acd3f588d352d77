/*
 * Builds a furnished two-storey project with a wide range of walls, openings, zones and objects,
 * and prepares plan renderers from it. The walls of a storey are drawn before its openings,
 * because an opening finds its wall by the exact coordinates of both ends. editorRenderer takes
 * one storey of the finished project, and addEditingState then puts a selection and drafts on that
 * renderer. It picks some items by index, so the order in which things are added here matters.
 */
#include "testing/PlanFixtures.hpp"

#include <QPainter>

#include "catalog/Catalog.hpp"
#include "geometry/SampleHouse.hpp"
#include "geometry/WallGraph.hpp"
#include "geometry/WallQueries.hpp"

namespace tavrelo::testing {

namespace {

// Through the wall graph's own edits, so that walls meet and split where they cross.
void drawWall(Level& level, Vec2 a, Vec2 b, WallKind kind) {
    const WallSize size = defaultSize(kind);
    const auto from = pointForPosition(level, a, 0.01);
    const auto to = pointForPosition(level, b, 0.01);
    // Without a point at either end no wall is drawn, and nothing reports it.
    if (from && to) addWall(level, *from, *to, kind, size.thickness, size.height);
}

// Takes whichever wall is last in the list, so it has to follow the drawWall it is meant for,
// before another wall is added.
void markLastExisting(Level& level) { level.walls.back().existing = true; }

void addOpening(Level& level, Vec2 a, Vec2 b, OpeningKind kind, double offset, bool flipped = false,
                bool reversed = false) {
    // The two ends must be those of one whole wall. Where walls have split a longer line, its
    // outer ends match nothing, and the opening is left out silently.
    const Wall* wall = wallBetween(level, a, b);
    if (!wall) return;
    Opening opening = Opening::init(Uuid::random(), wall->id, kind, offset);
    // The wall's direction decides which end is a; the offset counts from its start.
    const auto start = pointPosition(level, wall->start);
    // For the wicket, 4 m from {-3, -3} on a wall of 11 m, a wall stored from the other end gets
    // 11 - 4 = 7, which is the same place.
    if (start && !(*start == a)) opening.offset = Vec2::distance(a, b) - offset;
    opening.flipped = flipped;
    opening.reversed = reversed;
    level.openings.push_back(opening);
}

void addFurniture(Level& level, const std::string& itemId, Vec2 position, double rotation) {
    const auto& items = Catalog::allItems();
    const auto item = std::find_if(items.begin(), items.end(), [&](const CatalogItem& i) { return i.id == itemId; });
    // An id the catalogue does not have gets a footprint of 1 × 1, so it can still be placed.
    const double width = item != items.end() ? item->width : 1;
    const double depth = item != items.end() ? item->depth : 1;
    level.furniture.push_back(Furniture::init(Uuid::random(), itemId, position, rotation, width, depth, 1, 0));
}

std::shared_ptr<const QImage> sketchedReference() {
    // A scanned plan stands in: paper with a few pencil lines, a little off the drawn walls.
    auto image = std::make_shared<QImage>(640, 500, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the paper has to cover all of it before the lines are
    // drawn.
    image->fill(QColor(236, 230, 214));
    QPainter painter(image.get());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(70, 80, 110), 5));
    painter.drawRect(QRectF(40, 40, 560, 420));
    painter.setPen(QPen(QColor(70, 80, 110), 2));
    painter.drawLine(QPointF(330, 40), QPointF(330, 460));
    painter.drawLine(QPointF(40, 280), QPointF(600, 280));
    painter.drawEllipse(QPointF(480, 150), 50, 50);
    // Painting has to be over before the image is passed on.
    painter.end();
    return image;
}

} // namespace

// Matches in either direction and by exact equality, so coordinates must be written as they were
// drawn. The result points into level.walls: adding a wall can move the list and leave the pointer
// dangling.
const Wall* wallBetween(const Level& level, Vec2 a, Vec2 b) {
    for (const Wall& wall : level.walls) {
        const auto ends = wallEnds(level, wall);
        if (!ends) continue;
        if ((ends->first == a && ends->second == b) || (ends->first == b && ends->second == a)) return &wall;
    }
    return nullptr;
}

FurnishedProject furnishedTwoStoreyProject() {
    FurnishedProject fixture;
    Project& project = fixture.project;
    // Assigned before the reference to the ground floor is taken, since it replaces the list of
    // storeys.
    project = sampleHouse();
    Level& ground = project.levels.front();

    // A garage and a garden of every enclosure kind.
    drawWall(ground, {12, 0}, {16, 0}, WallKind::bearing);
    // The garage is 4 × 5.4 m. Three of its sides are drawn; the fourth is the side of the house
    // at x = 12.
    drawWall(ground, {16, 0}, {16, 5.4}, WallKind::bearing);
    drawWall(ground, {16, 5.4}, {12, 5.4}, WallKind::bearing);
    addOpening(ground, {16, 5.4}, {12, 5.4}, OpeningKind::garageDoor, 2);
    drawWall(ground, {-3, -3}, {8, -3}, WallKind::fence);
    drawWall(ground, {8, -3}, {19, -3}, WallKind::wireFence);
    drawWall(ground, {19, -3}, {19, 14}, WallKind::hedge);
    // The side at y = 14 is drawn in three pieces, from x = 19 to 8, 8 to 6 and 6 to -3. The
    // middle one is 2 m long and carries the gate at its centre.
    drawWall(ground, {19, 14}, {8, 14}, WallKind::garden);
    drawWall(ground, {6, 14}, {-3, 14}, WallKind::stoneLow);
    drawWall(ground, {-3, 14}, {-3, -3}, WallKind::low);
    drawWall(ground, {8, 14}, {6, 14}, WallKind::fence);
    addOpening(ground, {8, 14}, {6, 14}, OpeningKind::gate, 1);
    addOpening(ground, {-3, -3}, {8, -3}, OpeningKind::wicket, 4);
    drawWall(ground, {13, 9}, {17, 9}, WallKind::invisible);
    // Applies to the invisible wall just drawn; the call after the partition below does the same
    // for that one.
    markLastExisting(ground);
    // An existing wall drawn in grey.
    drawWall(ground, {16, 5.4}, {16, 7}, WallKind::partition);
    markLastExisting(ground);

    // Openings of every kind on the outer walls and the partitions.
    addOpening(ground, {0, 0}, {6.4, 0}, OpeningKind::window, 3.2);
    // The offsets in this block are half the length of their wall, here 5.6 / 2 = 2.8, so each
    // opening sits in the middle whichever way the wall is stored.
    addOpening(ground, {6.4, 0}, {12, 0}, OpeningKind::bay, 2.8);
    addOpening(ground, {12, 0}, {12, 3.6}, OpeningKind::roundWindow, 1.8);
    addOpening(ground, {12, 5.4}, {12, 9}, OpeningKind::fixedWindow, 1.8);
    addOpening(ground, {9.6, 9}, {6.4, 9}, OpeningKind::door, 1.6);
    addOpening(ground, {6.4, 9}, {0, 9}, OpeningKind::frenchWindow, 3.2, false, true);
    addOpening(ground, {0, 9}, {0, 5.4}, OpeningKind::archedWindow, 1.8);
    addOpening(ground, {0, 5.4}, {0, 0}, OpeningKind::slidingDoor, 2.7);
    // With the door on the wall from {9.6, 9}, the doors from here on cover the four combinations
    // of flipped and reversed.
    addOpening(ground, {6.4, 3.6}, {6.4, 5.4}, OpeningKind::door, 0.9, true);
    addOpening(ground, {0, 5.4}, {6.4, 5.4}, OpeningKind::passage, 3.2);
    addOpening(ground, {6.4, 5.4}, {9.6, 5.4}, OpeningKind::door, 1.6, false, true);
    addOpening(ground, {9.6, 5.4}, {9.6, 9}, OpeningKind::door, 1.8, true, true);

    // Floors of the rooms.
    const char* floors[] = {"oak", "tile-light", "walnut", "tile-grey", "carpet", "tile-slate"};
    // Stops at the shorter of the two lists: labels past the sixth keep their floor, and spare
    // floors go unused.
    for (std::size_t i = 0; i < ground.labels.size() && i < std::size(floors); ++i) ground.labels[i].floor = floors[i];

    // Furniture: boxes and meshes.
    addFurniture(ground, "sofa3", {2.6, 1.0}, 0);
    addFurniture(ground, "coffee-round", {2.6, 2.4}, 0);
    addFurniture(ground, "armchair-rattan", {4.8, 2.2}, -60);
    // Placed on the same point as the round coffee table, so the two overlap.
    addFurniture(ground, "rug-round", {2.6, 2.4}, 0);
    addFurniture(ground, "plant", {5.8, 0.5}, 0);
    addFurniture(ground, "island", {3.2, 7.6}, 0);
    addFurniture(ground, "counter", {1.2, 7.2}, 90);
    addFurniture(ground, "bed2", {9.2, 1.4}, 0);
    addFurniture(ground, "nightstand", {8.1, 0.45}, 0);
    addFurniture(ground, "wardrobe", {10.9, 3.2}, 180);
    addFurniture(ground, "bed1", {7.1, 7.5}, 0);
    addFurniture(ground, "v-citadine", {14, 2.6}, 0);
    addFurniture(ground, "unknown-item", {14, 6.8}, 20); // not in the catalogue: a grey box
    const Uuid group = Uuid::random();
    // Groups the first two pieces of the list, the same two that the furniture editing state marks
    // as grouped.
    for (std::size_t i = 0; i < 2; ++i) ground.furniture[i].group = group;

    // People.
    ground.people.push_back(Person::init(Uuid::random(), PersonKind::man, {2, 4}, 30, PersonActivity::walk,
                                         {{4.5, 4.2}, {5.2, 2}, {8.5, 2.4}}, std::nullopt));
    // The child and the woman get an empty list of points; the walking man above has three.
    ground.people.push_back(Person::init(Uuid::random(), PersonKind::child, {4, 11.5}, 180, PersonActivity::play, {},
                                         std::nullopt));
    ground.people.push_back(Person::init(Uuid::random(), PersonKind::woman, {10.5, 7.5}, 90, PersonActivity::stand, {},
                                         std::nullopt));

    // Zones of every kind and the relief.
    project.zones = {
        OutdoorZone::init(Uuid::random(), OutdoorKind::plot, {{-3, -3}, {19, -3}, {19, 14}, {-3, 14}}),
        OutdoorZone::init(Uuid::random(), OutdoorKind::terrace, {{0, 9.3}, {6, 9.3}, {6, 11.5}, {0, 11.5}}),
        OutdoorZone::init(Uuid::random(), OutdoorKind::paving, {{6.4, 9.3}, {9.6, 9.3}, {9.6, 10.5}, {6.4, 10.5}}),
        OutdoorZone::init(Uuid::random(), OutdoorKind::driveway, {{12.3, -2.8}, {15.7, -2.8}, {15.7, -0.3}, {12.3, -0.3}}),
        OutdoorZone::init(Uuid::random(), OutdoorKind::gravel, {{12.3, 9.5}, {18.5, 9.5}, {18.5, 13.5}, {12.3, 13.5}}),
        OutdoorZone::init(Uuid::random(), OutdoorKind::lawn, {{-2.7, 11.8}, {11, 11.8}, {11, 13.7}, {-2.7, 13.7}}),
        OutdoorZone::init(Uuid::random(), OutdoorKind::flowerbed, {{-2.7, -2.7}, {-0.4, -2.7}, {-0.4, 8}, {-2.7, 8}}),
        OutdoorZone::init(Uuid::random(), OutdoorKind::pool, {{16.4, 0.5}, {18.6, 0.5}, {18.6, 8}, {16.4, 8}}),
    };
    // The two differ in the sign of their last value. The second is the one the measure state
    // selects.
    project.relief = {Mound::init(Uuid::random(), {8.5, 12.6}, 1.4, 0.6),
                      Mound::init(Uuid::random(), {14, 11.5}, 1.6, -0.8)};

    // The reference picture under the ground floor.
    fixture.reference = sketchedReference();
    // 500 / 640 is the sketch's height over its width and has to change with the size of the
    // image.
    ground.reference = ReferencePlan::init("plan-scan", {-0.6, -0.5}, 13.2, 500.0 / 640.0, 0.55);

    // The upper storey: the same outline, three rooms under a gable roof.
    Level upper;
    upper.id = Uuid::random();
    upper.name = "Étage";
    const Vec2 corners[] = {{0, 0}, {12, 0}, {12, 9}, {0, 9}};
    // The remainder closes the outline: the last wall runs from {0, 9} back to {0, 0}.
    for (std::size_t i = 0; i < 4; ++i) drawWall(upper, corners[i], corners[(i + 1) % 4], WallKind::bearing);
    // Drawn first, because the next partition starts on it. Together they leave a room of 6.4 × 9
    // m and two of 5.6 × 4.5 m, and each label below lies inside one of them.
    drawWall(upper, {6.4, 0}, {6.4, 9}, WallKind::partition);
    drawWall(upper, {6.4, 4.5}, {12, 4.5}, WallKind::partition);
    upper.labels.push_back(RoomLabel::init(Uuid::random(), "Chambre 3", {3.2, 4.5}));
    upper.labels.push_back(RoomLabel::init(Uuid::random(), "Bureau", {9.2, 2.2}));
    upper.labels.push_back(RoomLabel::init(Uuid::random(), "Dressing", {9.2, 6.8}));
    upper.labels.front().floor = "oak";
    addFurniture(upper, "bed-king", {3.2, 2.0}, 0);
    addFurniture(upper, "wardrobe-sliding", {9.2, 8.5}, 180);
    // May move the list of storeys, so the reference to the ground floor must not be used after
    // this.
    project.levels.push_back(upper);
    // Both lines run 1.6 m inside a long side of the house: at y = 1.6, and at 9 - 1.6 = 7.4.
    fixture.atticLimit = {{{0, 1.6}, {12, 1.6}}, {{0, 7.4}, {12, 7.4}}};
    return fixture;
}

PlanRenderer editorRenderer(const FurnishedProject& fixture, std::size_t levelIndex) {
    PlanRenderer renderer;
    const Project& project = fixture.project;
    // A copy, so editing the renderer's storey leaves the fixture as it is. An index past the last
    // storey throws.
    renderer.level = project.levels.at(levelIndex);
    // The storey below shows through; the ground floor has none.
    if (levelIndex > 0) renderer.ghost = project.levels[levelIndex - 1];
    // Zones, relief and the reference picture go with the ground floor alone.
    if (levelIndex == 0) {
        renderer.zones = project.zones;
        renderer.relief = project.relief;
        renderer.reference = fixture.reference;
    }
    // Needs the top storey of a house with more than one, so a single storey gets no limit.
    if (levelIndex + 1 == project.levels.size() && levelIndex > 0) renderer.atticLimit = fixture.atticLimit;
    renderer.options.wallLengths = true;
    renderer.items = Catalog::allItems();
    return renderer;
}

// Meant for a ground floor renderer from editorRenderer: an upper storey's has no zones or relief,
// and the at() calls in those states would throw.
void addEditingState(PlanRenderer& renderer, EditingState state) {
    Level& level = renderer.level;
    switch (state) {
    case EditingState::wall: {
        const Wall* top = wallBetween(level, {0, 0}, {6.4, 0});
        const Wall* side = wallBetween(level, {12, 0}, {12, 3.6});
        // A wall that is not found leaves its part of the state unset, unlike the indexed items in
        // the other states.
        if (top) renderer.selection = Selection::wall(top->id);
        if (side) renderer.dragged = {side->start};
        renderer.guides = {SnapGuide{{12, 0}, {12, 9}}};
        break;
    }
    case EditingState::opening:
        // The fifth opening in the order of the list; adding one earlier changes which is
        // selected.
        renderer.selection = Selection::opening(level.openings.at(4).id);
        renderer.showsPoints = true;
        renderer.chainStart = Vec2{6.4, 9};
        break;
    case EditingState::furniture:
        renderer.selection = Selection::furniture(level.furniture.at(7).id);
        // Needs at least two pieces of furniture, which the lookup at index 7 above has already
        // ensured.
        renderer.grouped = {level.furniture[0].id, level.furniture[1].id};
        renderer.pathEditing = level.people.front().id;
        break;
    case EditingState::zone:
        // The second zone of the fixture is the terrace.
        renderer.selection = Selection::zone(renderer.zones.at(1).id);
        renderer.roomDraft = PlanSegment{{13, 6}, {17.5, 8.8}};
        break;
    case EditingState::measure:
        renderer.selection = Selection::mound(renderer.relief.at(1).id);
        // The measured line is 12 m long, and the area points below enclose 5.5 × 3.2 = 17.6 m².
        renderer.measure = PlanSegment{{0, -1.5}, {12, -1.5}};
        renderer.areaPoints = {{12.5, 9.8}, {18, 9.8}, {18, 13}, {12.5, 13}};
        break;
    }
}

} // namespace tavrelo::testing
