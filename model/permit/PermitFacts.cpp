/*
 * Collects short French statements about a project and its permit file in one list, then joins
 * them with line feeds. The add helpers append to that shared list, so the order of the calls in
 * permitFacts is the order of the lines, and a helper with nothing to say appends nothing.
 * Measures go through Writer and fixed, which keep the process locale out of the text, and kinds
 * go through kindName. Rooms are detected once and serve both the surfaces and the room lines.
 * Helpers that take the ground level need a project with at least one level, which permitFacts
 * checks before calling them.
 */
#include "permit/PermitFacts.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "catalog/Materials.hpp"
#include "geometry/LevelIndex.hpp"
#include "geometry/PlanVectors.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/WallQueries.hpp"
#include "permit/PermitHeights.hpp"
#include "permit/PermitVerdict.hpp"
#include "permit/RegulatorySurfaces.hpp"

namespace tavrelo {

namespace {

// printf's "%.Nf" with the given decimal separator, whatever the C or C++ locale says: the facts go to a
// server that reads them as written.
std::string fixed(double value, int decimals, char separator = '.') {
    // The largest double has 309 digits before the point; with a sign, the point and the two
    // decimals used at most here, that makes 313 characters.
    std::array<char, 512> buffer; // the longest double written in fixed notation fits
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    std::string text(buffer.data(), result.ptr);
    // Fixed notation has no thousands separators, so the one full stop that can occur is the
    // decimal point.
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

std::string count(std::size_t value) { return std::to_string(value); }
std::string yesNo(bool value) { return value ? "oui" : "non"; }

// A kind by the wording's name for it, else by its raw value.
template <typename Kind> std::string kindName(const std::function<std::string(Kind)>& name, Kind kind) {
    // Calling an empty std::function would throw, so it is tested first; an empty one is how the
    // wording asks for raw values.
    return name ? name(kind) : std::string(rawValue(kind));
}

// The numbers and kinds of the lines, as the wording writes them.
struct Writer {
    // Held by reference, so the wording must outlive the writer. permitFacts creates its writer on
    // the stack and drops it before returning.
    const FactsWording& wording;

    std::string squareMetres(double value) const { return fixed(value, 1, wording.decimalSeparator) + " m²"; }
    std::string metres(double value) const { return fixed(value, 2, wording.decimalSeparator) + " m"; }
};

// The separator goes in front of a part once there is text, so there is none at the end and an
// empty list gives an empty string.
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

// White space as Unicode has it (separators, tabs and line breaks), since notes are often pasted.
bool isBlank(std::string_view text) {
    // Written as UTF-8 byte sequences, because a test of single bytes would not recognise the
    // spaces that take two or three bytes.
    static constexpr std::array<std::string_view, 25> spaces{
        " ",            "\t",           "\n",           "\r",           "\v",           "\f",
        "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
        "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
        "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
        "\xE3\x80\x80"};
    // Removes one whole space at a time from the front and stops at the first thing that is not a
    // space. Empty text never enters the loop and counts as blank.
    while (!text.empty()) {
        const auto space = std::find_if(spaces.begin(), spaces.end(),
                                        [&](std::string_view s) { return text.starts_with(s); });
        if (space == spaces.end()) return false;
        text.remove_prefix(space->size());
    }
    return true;
}

std::optional<std::string> frenchName(const std::map<std::string, std::string>& names) {
    const auto found = names.find("fr");
    if (found == names.end()) return std::nullopt;
    return found->second;
}

using Facts = std::vector<std::string>;

// A named document wins over the national rules flag, and the wording for no document is used when
// neither is there. The zone and its label are appended to the same line, so they appear even when
// no document is named.
void addSite(Facts& facts, const PermitSite& site) {
    std::string document = site.document ? *site.document
                           : site.rnu    ? "règlement national d'urbanisme"
                                         : "aucun document publié";
    std::vector<std::string> zone;
    for (const auto& part : {site.zone, site.zoneLabel}) {
        // Absent and empty parts are dropped alike, so no stray comma appears: an empty zone with
        // the label "Zone naturelle" gives ", zone Zone naturelle".
        if (part && !part->empty()) zone.push_back(*part);
    }
    if (!zone.empty()) document += ", zone " + joined(zone, ", ");
    facts.push_back("Document d'urbanisme : " + document);
    if (!site.servitudes.empty()) facts.push_back("Servitudes : " + joined(site.servitudes, " ; "));
}

// Takes the first level as the ground floor; the empty check must come first, since front() on an
// empty list is undefined.
std::optional<Box2> groundFloorBox(const Project& project) {
    if (project.levels.empty()) return std::nullopt;
    return buildingBox(project.levels.front());
}

// The plot and where the house stands on it. The plan's y axis points south.
void addPlot(Facts& facts, const Project& project, const Writer& w) {
    const std::optional<OutdoorZone> plot = project.plotZone();
    const std::optional<Box2> house = groundFloorBox(project);
    if (const std::optional<Box2> bounds = plot ? boundingBox(plot->polygon) : std::nullopt) {
        const Box2& b = *bounds;
        // The area is that of the zone itself while the two lengths are those of its bounding box,
        // so for an L-shaped plot the area is less than their product.
        facts.push_back("Terrain : " + w.squareMetres(plot->area()) + ", environ " +
                        w.metres(b.max.x - b.min.x) + " sur " + w.metres(b.max.y - b.min.y));
        if (house) {
            // Since y grows southwards, the smallest y is the north side. A plot from 0 to 30 with
            // a house from 4 to 12 gives 4 m to the north and 18 m to the south. A house that
            // crosses a limit gets a negative distance.
            facts.push_back("Distances de la construction aux limites : nord " +
                            w.metres(house->min.y - b.min.y) + ", est " + w.metres(b.max.x - house->max.x) +
                            ", sud " + w.metres(b.max.y - house->max.y) + ", ouest " +
                            w.metres(house->min.x - b.min.x));
        }
    }
    // Kept outside the plot's block so that the size of the house is stated for a project without
    // a plot too.
    if (house) {
        facts.push_back("Emprise de la construction : " + w.metres(house->max.x - house->min.x) + " sur " +
                        w.metres(house->max.y - house->min.y));
    }
}

void addRooms(Facts& facts, const Project& project, const std::vector<std::vector<Room>>& levelRooms,
              const Writer& w) {
    // Levels and room lists are paired by index, and the loop stops at the end of the shorter one.
    for (std::size_t i = 0; i < project.levels.size() && i < levelRooms.size(); ++i) {
        const Level& level = project.levels[i];
        std::vector<std::string> items;
        for (const Room& room : levelRooms[i]) {
            // Rooms without a label are left out, and a storey with no labelled room gets no line
            // at all.
            if (const auto label = labelInRoom(level, room)) {
                items.push_back(label->name + " (" + w.squareMetres(room.area) + ")");
            }
        }
        if (!items.empty()) facts.push_back(level.name + " : " + joined(items, ", "));
    }
}

// Falls back to the first cover of the list when the roof names none, names an unknown one, or
// names one without a French name.
std::string coverName(const Roof& roof) {
    const std::vector<Paint>& covers = Roof::covers();
    for (const Paint& cover : covers) {
        if (roof.cover && cover.id == *roof.cover) {
            if (auto name = frenchName(cover.names)) return *name;
            break;
        }
    }
    // front() needs a non-empty list, so with no covers the name is empty.
    if (covers.empty()) return {};
    return frenchName(covers.front().names).value_or("");
}

void addRoof(Facts& facts, const Roof& roof, const Writer& w) {
    // Cuts towards zero instead of rounding: 35.9 is written as 35. A pitch of -0.5 becomes a
    // negative zero, which compares equal to zero and is then replaced by a plain one.
    double wholePitch = std::trunc(roof.pitch);
    if (wholePitch == 0) wholePitch = 0; // no "-0" for a pitch just below zero
    facts.push_back("Toiture : " + kindName(w.wording.roofKind, roof.kind) + ", pente " +
                    fixed(wholePitch, 0) + "°, couverture « " + coverName(roof) + " »");
}

// The paint of the first bearing wall stands for the facades; later walls are not tried.
void addFacadePaint(Facts& facts, const Level& ground) {
    const auto wall = std::find_if(ground.walls.begin(), ground.walls.end(),
                                   [](const Wall& w) { return w.kind == WallKind::bearing; });
    // No line when there is no bearing wall or the first one has no paint; a paint that is not
    // found, or has no French name, also ends without a line.
    if (wall == ground.walls.end() || !wall->paint) return;
    const std::optional<Paint> paint = Materials::findPaint(wall->paint);
    if (!paint) return;
    if (const auto name = frenchName(paint->names)) {
        facts.push_back("Teinte des façades dans la maquette : " + *name);
    }
}

// Narrower than isDoorLike: a passage is door-like without being a door here, and that is how it
// drops out of both counts.
bool isDoor(OpeningKind kind) {
    return kind == OpeningKind::door || kind == OpeningKind::slidingDoor || kind == OpeningKind::garageDoor;
}

// Passages, gates and wickets count in neither figure but still make the line.
void addOpenings(Facts& facts, const Project& project) {
    std::size_t openings = 0, doors = 0, windows = 0;
    for (const Level& level : project.levels) {
        for (const Opening& opening : level.openings) {
            ++openings;
            if (isDoor(opening.kind)) ++doors;
            if (!isDoorLike(opening.kind)) ++windows;
        }
    }
    // Tests the total and not the two counts, so a project whose sole opening is a passage still
    // gets the line, with 0 and 0.
    if (openings > 0) {
        facts.push_back("Ouvertures : " + count(doors) + " portes, " + count(windows) + " fenêtres et baies");
    }
}

void addZones(Facts& facts, const Project& project, const Writer& w) {
    for (const OutdoorZone& zone : project.zones) {
        // The plot has its own lines from addPlot.
        if (zone.kind == OutdoorKind::plot) continue;
        facts.push_back("Aménagement extérieur : " + kindName(w.wording.zoneKind, zone.kind) + ", " +
                        w.squareMetres(zone.area()));
    }
}

// One line per garden kind present, in the order of the kinds.
void addGardenWalls(Facts& facts, const Level& ground, const Writer& w) {
    const LevelIndex index(ground);
    // Going through the kinds on the outside adds up the walls of each kind: hedges of 4 m and 6 m
    // become one line of 10.00 m. It also makes the order independent of the order in which the
    // walls were drawn.
    for (const WallKind kind : allCases<WallKind>()) {
        if (!isGardenType(kind)) continue;
        // Kept apart from the length, because a kind whose walls all measure 0 must still be
        // named, with 0.00 m.
        bool present = false;
        double length = 0;
        for (const Wall& wall : ground.walls) {
            if (wall.kind != kind) continue;
            present = true;
            length += index.length(wall); // 0 for a wall whose point is missing
        }
        if (present) {
            facts.push_back("Clôture ou mur extérieur : " + kindName(w.wording.wallKind, kind) + ", " +
                            w.metres(length) + " de long");
        }
    }
}

bool isTree(const std::string& item) {
    std::string lower = item;
    // Lowers ASCII letters by hand, so the result does not depend on the locale: "Palm-TREE" is
    // found as a tree. The search for "olivier" uses the name as it was given.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return lower.find("tree") != std::string::npos || item.find("olivier") != std::string::npos;
}

void addGarden(Facts& facts, const Level& ground) {
    const auto trees = std::count_if(ground.furniture.begin(), ground.furniture.end(),
                                     [](const Furniture& f) { return isTree(f.item); });
    if (trees > 0) facts.push_back("Arbres sur le plan : " + count(static_cast<std::size_t>(trees)));
    // One match is enough: two vehicles give the same single line as one.
    const bool vehicle = std::any_of(ground.furniture.begin(), ground.furniture.end(),
                                     [](const Furniture& f) { return f.item.starts_with("car"); });
    if (vehicle) facts.push_back("Stationnement : un véhicule représenté sur le terrain");
}

} // namespace

std::string permitFacts(const Project& project, const PermitFile& file, double ridgeHeight,
                        const FactsWording& wording) {
    const Writer w{wording};
    // Passed to both the surface measurement and the room lines, so the two rest on the same
    // detected rooms.
    const std::vector<std::vector<Room>> levelRooms = roomsByLevel(project);
    const RegulatorySurfaces s = measureSurfaces(project, levelRooms).surfaces;
    Facts facts;
    facts.push_back("Projet : " + project.name);
    facts.push_back("Nature des travaux : " + kindName(w.wording.workKind, file.kind));
    if (!file.address.empty()) facts.push_back("Adresse du terrain : " + file.address);
    if (file.site) addSite(facts, *file.site);
    if (!file.parcel.empty()) facts.push_back("Références cadastrales : " + file.parcel);
    facts.push_back("Zone urbaine d'un PLU : " + yesNo(file.urbanZone) +
                    " ; secteur protégé : " + yesNo(file.protectedSector));
    addPlot(facts, project, w);
    facts.push_back("Surface de plancher : " + w.squareMetres(s.floorArea) +
                    " ; emprise au sol : " + w.squareMetres(s.footprint));
    const double existing = existingFloorArea(s, file);
    if (existing > 0) {
        facts.push_back("Surface de plancher existante avant travaux : " + w.squareMetres(existing));
    }
    // The eaves are worked out here while the ridge comes from the caller, so a caller must pass a
    // ridge that belongs to this project.
    facts.push_back("Niveaux : " + count(project.levels.size()) + " ; hauteur à l'égout " +
                    w.metres(eavesHeight(project)) + ", au faîtage " + w.metres(ridgeHeight));
    addRooms(facts, project, levelRooms, w);
    if (project.roof) addRoof(facts, *project.roof, w);
    // The helpers inside take or read the levels, and front() must not be reached without one. The
    // same guard returns after the zones so that the lines keep their order.
    if (!project.levels.empty()) {
        addFacadePaint(facts, project.levels.front());
        addOpenings(facts, project);
    }
    addZones(facts, project, w);
    if (!project.levels.empty()) {
        addGardenWalls(facts, project.levels.front(), w);
        addGarden(facts, project.levels.front());
    }
    if (file.details && !isBlank(*file.details)) {
        // Written exactly as entered, with its leading spaces and line breaks, so one entry of the
        // list can span several lines of the result.
        facts.push_back("Précisions du demandeur : " + *file.details);
    }
    return joined(facts, "\n");
}

std::string permitFacts(const Project& project, const PermitFile& file, const FactsWording& wording) {
    return permitFacts(project, file, permitHeights(project), wording);
}

} // namespace tavrelo
