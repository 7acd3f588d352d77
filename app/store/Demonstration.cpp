/*
 * Fills a house whose walls already stand with openings, furniture, garden, people, an upper
 * storey and a camera clip, and also builds a separate line-up of the person looks. The content
 * sits in constant tables of plan positions in metres, which fit only a ground floor with outer
 * walls at x = 0 and 12 and y = 0 and 9. furnishDemonstration runs the helpers in a fixed order,
 * because openings need their walls and the facade has to be applied again after the storey is
 * added. Items are looked up in the catalogue passed in, and those it does not hold are skipped.
 */
#include "store/Demonstration.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "catalog/Catalog.hpp"
#include "catalog/Facade.hpp"
#include "geometry/LabelEdits.hpp"
#include "geometry/OpeningPlacement.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/Storeys.hpp"
#include "geometry/WallGraph.hpp"
#include "people/PersonLook.hpp"
#include "scene/CameraClips.hpp"
#include "store/StoreText.hpp"

namespace tavrelo {

namespace {

// One catalogue item to set down: its id, its position in the plan and its rotation in degrees.
struct Placement {
    const char* item;
    double x;
    double y;
    double rotation;
};

struct OpeningAt {
    OpeningKind kind;
    double x;
    double y;
};

// The points lie on the lines of the inner and outer walls, which must exist before
// addHouseOpenings runs; moving a wall means moving its openings here too.
constexpr std::array<OpeningAt, 12> houseOpenings{{
    {OpeningKind::door, 8, 3.6},        {OpeningKind::door, 6.4, 4.5},   {OpeningKind::door, 8, 5.4},
    {OpeningKind::door, 10.8, 5.4},     {OpeningKind::door, 12, 4.5},    {OpeningKind::passage, 4, 5.4},
    {OpeningKind::bay, 3, 0},           {OpeningKind::window, 9, 0},     {OpeningKind::window, 0, 7.2},
    {OpeningKind::window, 8, 9},        {OpeningKind::fixedWindow, 10.8, 9}, {OpeningKind::window, 0, 2.5},
}};

// The size must equal the number of rows. A row too many does not compile, but a row too few
// leaves an entry with a null item, which placeCatalogItem would receive as a string_view.
constexpr std::array<Placement, 23> interior{{
    {"rug", 3, 2.9, 0},          {"sofa3", 3, 4.6, 180},      {"coffee", 3, 3.1, 0},
    {"tv", 3, 0.4, 0},           {"armchair", 5.3, 2.9, 90},  {"plant", 0.6, 0.6, 0},
    {"counter", 1.1, 8.6, 180},  {"sink", 2.5, 8.6, 180},     {"hob", 3.3, 8.6, 180},
    {"fridge", 0.45, 6.2, 270},  {"table", 4.3, 7.1, 90},     {"chair", 3.5, 6.7, 270},
    {"chair", 3.5, 7.5, 270},    {"chair", 5.1, 6.7, 90},     {"chair", 5.1, 7.5, 90},
    {"bed2", 10.9, 1.5, 90},     {"nightstand", 11.6, 0.4, 0}, {"wardrobe", 7.4, 0.45, 0},
    {"bed1", 7.1, 7.9, 0},       {"desk", 8.9, 8.5, 180},     {"bath", 11.5, 7.2, 90},
    {"basin", 10.4, 8.7, 180},   {"toilet", 10.1, 6, 0},
}};

// The last row has to stay the chimney: plantGarden compares the last placed item with it and
// raises that one to the roof.
constexpr std::array<Placement, 81> garden{{
    {"p-olivier", -3.8, 12.6, 0},       {"p-olivier", 18.6, -3.2, 40},     {"p-chene", -4.2, 5.6, 0},
    {"p-pin", 19, 9.2, 0},              {"p-amandier", 14.6, -3.6, 0},     {"p-cypres", -6.3, -4.6, 0},
    {"p-cypres", -6.3, -2.4, 0},        {"p-cypres", -6.3, -0.2, 0},       {"p-cypresPetit", 16, 8.6, 0},
    {"p-cypresPetit", 20.2, 15.8, 0},   {"p-lavandes", -5, -3.6, 90},      {"p-lavandes", -5, -0.4, 90},
    {"p-lavandes", 1.7, 13, 0},         {"p-lavandes", 4.8, 13, 0},        {"p-glycine", 2, 9.28, 180},
    {"p-bougainvillier", 12.28, 2.4, 270}, {"p-buis", 7.1, 9.8, 0},       {"p-buis", -0.7, 9.8, 0},
    {"p-jarre", 6.9, 12.2, 0},          {"p-geranium", 0.4, 12.2, 0},      {"p-agave", 16.9, 10.3, 0},
    {"p-rocaille", 17.4, 15.6, 0},      {"p-romarin", 8.3, 15.6, 0},       {"p-massif", 12.6, 16, 0},
    {"p-laurier", 20, 7.6, 0},          {"p-rosier", -1, -1.2, 0},         {"p-herbes", 16.4, 15.9, 0},
    {"p-pergola", 2, 10.8, 0},          {"p-canape", 2, 9.9, 180},         {"p-tableBasse", 2, 11, 0},
    {"p-transat", 10.6, 16, 0},         {"p-transat", 11.8, 16.1, 0},      {"p-parasol", 14.2, 16, 0},
    {"p-barbecue", -1.6, 11.6, 90},     {"p-echelle", 9.35, 12.9, 90},     {"p-bouee", 13.2, 12.8, 0},
    {"p-douche", 8, 15.2, 0},           {"p-puits", 17.6, 8.6, 0},         {"p-dalles", 7.6, 12.4, 0},
    {"p-dalles", 8.2, 10.4, 30},        {"p-lampadaire", 16.4, 9.6, 0},    {"p-boite", 16.2, -5.4, 0},
    {"p-muret", -2.2, 15.9, 0},         {"p-muret", -0.1, 15.9, 0},        {"p-bois", 12.45, 1, 90},
    {"car-red", 15.6, 4, 0},            {"v-pickup", 19, 4, 0},            {"p-lavandes", 1.6, 14, 0},
    {"p-lavandes", 4.7, 14, 0},         {"p-lavandes", 1.6, 15, 0},        {"p-lavandes", 4.7, 15, 0},
    {"p-lavandes", 3.1, 16, 0},         {"p-agave", 6.6, 14.4, 0},         {"p-agave", 0.2, 15.6, 30},
    {"p-agave", 6.3, 16.2, 60},         {"p-herbes", -0.4, 14.2, 0},       {"p-herbes", 5.9, 15.4, 0},
    {"p-buis", -1.8, 13.4, 0},          {"p-buis", 6.9, 13.3, 0},          {"p-rocaille", -0.9, 16.2, 40},
    {"p-romarin", 2.2, 16.4, 0},        {"p-massif", -2.6, 10.6, 0},       {"p-rosier", -2.4, 9.3, 0},
    {"p-bougainvillier", 9.6, 9.28, 180}, {"p-glycine", -0.28, 4.2, 90},  {"p-cypres", 13.2, -2.6, 0},
    {"p-cypres", 12.9, -4.4, 0},        {"p-olivier", 19.2, 13.6, 70},     {"p-laurier", -5.6, 9.4, 0},
    {"p-geranium", 7, 9.5, 0},          {"p-jarre", -0.5, 12.3, 0},        {"p-figuier", 5, -3.4, 0},
    {"p-massif", 9, -1.4, 0},           {"p-buis", 10.4, -0.9, 0},         {"p-lavandes", 6, -1.2, 0},
    {"p-lanterne", 6.25, 9.22, 180},    {"p-auvent", 13.5, 6.6, 90},       {"p-tableJardin", 13.6, 6.6, 90},
    {"p-chaise", 13.6, 5.3, 0},         {"p-chaise", 13.6, 7.9, 180},      {"p-cheminee", 9.6, 2.6, 0},
}};

constexpr double chimneyElevation = 6.25; // metres: the chimney stands on the roof ridge, not on the ground

// The look is an id of the PersonLook catalogue, and the kind is given beside it, so the two have
// to be kept in agreement by hand.
struct Figure {
    const char* look;
    PersonKind kind;
    double x;
    double y;
    double rotation;
    PersonActivity activity;
};

constexpr std::array<Figure, 7> family{{
    {"dad", PersonKind::man, 1, 10.5, 0, PersonActivity::walk},
    {"woman", PersonKind::woman, 7.8, 13.6, 90, PersonActivity::stand},
    {"boy", PersonKind::child, -3, 6, 0, PersonActivity::play},
    {"mom", PersonKind::woman, 4.6, 11.6, 200, PersonActivity::stand},
    {"girl", PersonKind::child, 8.2, 13, 120, PersonActivity::stand},
    {"grandpa", PersonKind::man, 15.6, 8.4, 30, PersonActivity::stand},
    {"toddler", PersonKind::child, 9.4, 15.6, 0, PersonActivity::stand},
}};
// Goal of the one walking figure, who starts at (1, 10.5) and so walks 4.5 m straight along x,
// within the terrace.
constexpr Vec2 walkerGoal{5.5, 10.5};

// All on the outer walls of the house, since these windows are placed on the storey added above
// it.
constexpr std::array<Vec2, 10> upperWindows{{
    {2, 9}, {5.3, 9}, {8.2, 9}, {10.6, 9}, {3, 0}, {9, 0}, {12, 2.5}, {12, 6.5}, {0, 2.5}, {0, 6.5},
}};

// Adds nothing unless both ends resolve to points of the level.
void addStraightWall(Level& level, Vec2 a, Vec2 b, WallKind kind, double thickness, double height) {
    const auto from = pointForPosition(level, a, 0.01);
    const auto to = pointForPosition(level, b, 0.01);
    if (from && to) addWall(level, *from, *to, kind, thickness, height);
}

void addHouseOpenings(Level& level) {
    for (const OpeningAt& opening : houseOpenings) addOpening(level, opening.kind, {opening.x, opening.y}, 0.2);
}

// The table is a generic parameter because the interior and the garden are arrays of different
// sizes, and so of different types.
void placeAll(const std::vector<CatalogItem>& items, const auto& table, Level& level) {
    for (const Placement& placement : table)
        placeCatalogItem(items, placement.item, level, placement.x, placement.y, placement.rotation);
}

// Compares with the translated texts, so a room gets its own floor only when its name came from
// the same storeText entries; a room without a name, or with another one, gets oak.
std::string floorForRoom(const std::optional<std::string>& name) {
    if (name == storeText("Cuisine")) return "tile-light";
    if (name == storeText("Salle de bain")) return "tile-slate";
    if (name == storeText("Entrée")) return "tile-grey";
    return "oak";
}

// The floor is kept in the room's label, not in the room, which is why each room goes through
// updateRoomLabel.
void paveFloors(Level& level) {
    for (const Room& room : rooms(level)) {
        const std::string floor = floorForRoom(room.name);
        updateRoomLabel(level, room, [&floor](RoomLabel& label) { label.floor = floor; });
    }
}

// The plot spans 28 by 23 m. Its edges at y = 17 and y = -6 carry the hedge and the fence added
// elsewhere, and the terrace starts at y = 9, along the house wall, so these numbers have to
// change together.
std::vector<OutdoorZone> gardenZones() {
    return {
        OutdoorZone::initRectangle(OutdoorKind::plot, {-7, -6}, {21, 17}),
        OutdoorZone::initRectangle(OutdoorKind::terrace, {0, 9}, {6.4, 12.5}),
        OutdoorZone::initRectangle(OutdoorKind::driveway, {13.5, 2}, {21, 6}),
        OutdoorZone::initRectangle(OutdoorKind::gravel, {14.2, -6}, {16.2, 2}),
        OutdoorZone::initRectangle(OutdoorKind::flowerbed, {-6, -5}, {-4, 3}),
    };
}

// A rounded pool of fourteen corners with a ring of paving slabs, one quadrilateral per side.
void addPool(std::vector<OutdoorZone>& zones) {
    constexpr Vec2 centre{12.6, 12.9};
    constexpr int corners = 14;
    std::vector<Vec2> outline;
    for (int i = 0; i < corners; ++i) {
        const double theta = static_cast<double>(i) / corners * 2 * std::numbers::pi;
        // Stretches and shrinks the ellipse twice per turn, between 0.88 and 1.12, which gives the
        // uneven outline. Corner 0 has r = 1 + 0.12 * cos(0.6), about 1.10, and so lies about 3.85
        // m from the centre.
        const double r = 1 + 0.12 * std::cos(2 * theta + 0.6);
        outline.push_back({centre.x + 3.5 * r * std::cos(theta), centre.y + 1.9 * r * std::sin(theta)});
    }
    // Scales a point away from the centre, so the paving is wider where the pool is longer: about
    // 1.6 m at corner 0, where 0.42 * 3.85 applies.
    const auto outward = [&centre](Vec2 p) {
        return Vec2{centre.x + 1.42 * (p.x - centre.x), centre.y + 1.42 * (p.y - centre.y)};
    };
    for (int i = 0; i < corners; ++i) {
        const Vec2 a = outline[static_cast<std::size_t>(i)];
        // The remainder closes the ring by joining corner 13 to corner 0.
        const Vec2 b = outline[static_cast<std::size_t>((i + 1) % corners)];
        // Along the pool edge and back along the outer edge; any other order of the corners would
        // make the sides cross.
        zones.push_back({Uuid::random(), OutdoorKind::paving, {a, b, outward(b), outward(a)}});
    }
    zones.push_back({Uuid::random(), OutdoorKind::pool, outline});
}

void plantGarden(const std::vector<CatalogItem>& items, Level& level) {
    addStraightWall(level, {-7, 17}, {21, 17}, WallKind::hedge, 0.5, 1.6);
    // Tells whether this table added anything: back() needs a list that is not empty, and an item
    // placed earlier must not be taken for the chimney.
    const std::size_t before = level.furniture.size();
    placeAll(items, garden, level);
    // The chimney is the table's last item; it is placed only when the catalogue holds it.
    if (level.furniture.size() > before && level.furniture.back().item == garden.back().item)
        level.furniture.back().elevation = chimneyElevation;
}

std::vector<Person> familyFigures() {
    std::vector<Person> people;
    for (const Figure& figure : family) {
        std::vector<Vec2> path;
        // Only a walking figure gets a path; the others keep an empty one.
        if (figure.activity == PersonActivity::walk) path.push_back(walkerGoal);
        people.push_back(Person::init(Uuid::random(), figure.kind, {figure.x, figure.y}, figure.rotation,
                                      figure.activity, std::move(path), figure.look));
    }
    return people;
}

void encloseFrontGarden(Level& level) {
    addStraightWall(level, {-7, -6}, {21, -6}, WallKind::wireFence, 0.05, 1.5);
    // The gate lies on the fence line y = -6, so the fence has to be there first.
    addOpening(level, OpeningKind::gate, {17.2, -6}, 0.3);
    // Replaces whatever people the level had.
    level.people = familyFigures();
    addOpening(level, OpeningKind::door, {5.3, 9}, 0.3);
}

void addUpperStorey(Project& project) {
    const std::size_t index = addStorey(project, storeText("Étage"));
    // Taken by index after addStorey, because adding a level can move the others in memory and
    // leave an older reference dangling.
    Level& upper = project.levels[index];
    for (const Vec2 position : upperWindows) addOpening(upper, OpeningKind::window, position, 0.3);
}

} // namespace

// Size and elevation come from the catalogue entry and only place and rotation from the caller. An
// unknown id adds nothing and is not reported.
void placeCatalogItem(const std::vector<CatalogItem>& items, std::string_view itemId, Level& level, double x,
                      double y, double rotation) {
    const CatalogItem* item = Catalog::findItem(items, itemId);
    if (!item) return;
    level.furniture.push_back(Furniture::init(Uuid::random(), item->id, {x, y}, rotation, item->width, item->depth,
                                              item->height, item->elevation));
}

// Meant to run once per project: zones, relief, clips and the people of the ground floor are
// replaced, but furniture and the storey are added, so a second call would place them twice. A
// project without levels is left unchanged.
void furnishDemonstration(Project& project, const std::vector<CatalogItem>& items) {
    if (project.levels.empty()) return;
    {
        // The reference is confined to this block, since levels grows later on; the steps below
        // ask for front() afresh.
        Level& ground = project.levels.front();
        addHouseOpenings(ground);
        placeAll(items, interior, ground);
        paveFloors(ground);
    }
    project.roof = Roof::init(RoofKind::gable, 24, 0.5);
    project.zones = gardenZones();
    // Has to follow the assignment of the zones, which would otherwise drop the pool and its
    // paving.
    addPool(project.zones);
    plantGarden(items, project.levels.front());
    const Facade::Ambiance& first = Facade::ambiances().front();
    Facade::apply(first, project);
    encloseFrontGarden(project.levels.front());
    addUpperStorey(project);
    Facade::apply(first, project); // again, for the new storey's walls
    project.relief = {Mound::init(Uuid::random(), {-4, 14.5}, 4, 1.1)};
    project.clips = {orbit(storeText("Tour de la maison"), project, 8)};
}

// Stands the looks of the catalogue in rows on an otherwise empty plot, each doing the given
// activity, with no house and no furniture.
Project peopleLineup(PersonActivity activity) {
    Level level = Level::init(Uuid::random(), storeText("Rez-de-chaussée"), {}, {}, {}, {}, {},
                              Level::defaultCeilingHeight);
    const auto& looks = PersonLook::catalog();
    for (std::size_t k = 0; k < looks.size(); ++k) {
        // Five to a row, 1.6 m apart and centred on x = 0: k = 0 stands at (-3.2, -1.2), k = 4 at
        // (3.2, -1.2) and k = 7 at (0, 1.2). There are two rows, so the layout has room for ten
        // looks; an eleventh would share the place of k = 5.
        const Vec2 position{static_cast<double>(k % 5) * 1.6 - 3.2, k < 5 ? -1.2 : 1.2};
        std::vector<Vec2> path;
        // A walk needs a goal, set here 2 m ahead; from the second row it ends at y = 3.2, still
        // inside the plot.
        if (activity == PersonActivity::walk) path.push_back({position.x, position.y + 2});
        level.people.push_back(
            Person::init(Uuid::random(), looks[k].kind, position, 0, activity, std::move(path), looks[k].id));
    }
    Project project = Project::init(Uuid::random(), storeText("Personnages"), {std::move(level)});
    project.zones = {OutdoorZone::initRectangle(OutdoorKind::plot, {-7, -5}, {7, 5})};
    return project;
}

// Reads the argument that follows the one at the given position; none when that one is the last.
std::optional<PersonActivity> lineupActivity(const LaunchArgs& arguments, std::size_t position) {
    if (position + 1 >= arguments.all().size()) return std::nullopt;
    return parsePersonActivity(arguments.all()[position + 1]);
}

} // namespace tavrelo
