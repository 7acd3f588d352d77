// The outdoor works of a description on the first storey: the plot around the house, outdoor surfaces, fence
// lines with their gates, and the mounds and hollows of the terrain.

#include <algorithm>
#include <span>

#include "geometry/OpeningPlacement.hpp"
#include "geometry/WallGraph.hpp"
#include "geometry/WallQueries.hpp"
#include "plandesc/BuildSupport.hpp"

namespace tavrelo::plandesc {

namespace {

using OutdoorSpec = PlanSpec::OutdoorSpec;

constexpr double widestPlotMargin = 100; // metres
constexpr double fencePointTolerance =
    0.02;                             // metres within which a fence point reuses a point or cuts a wall
constexpr double gateTolerance = 0.6; // metres between a gate's point and the fence that takes it

std::string element(std::string_view what, std::size_t index) {
    return std::string(what) + " " + std::to_string(index + 1);
}

void addPlot(const OutdoorSpec& outdoor, Project& project) {
    checkMagnitude({outdoor.plotMargin}, "Terrain (« plotMargin »)");
    if (!outdoor.plotMargin || !(*outdoor.plotMargin > 0)) return;
    const auto box = buildingBox(project.levels.front());
    if (!box) return;
    const double m = std::min(*outdoor.plotMargin, widestPlotMargin);
    project.zones.push_back(
        OutdoorZone::initRectangle(OutdoorKind::plot, box->min - Vec2{m, m}, box->max + Vec2{m, m}));
}

void addSurfaces(const OutdoorSpec& outdoor, Project& project, std::vector<std::string>& warnings) {
    const auto zones =
        firstElements(outdoor.zones, warnings,
                      "Plus de 1 000 zones extérieures : seules les 1 000 premières sont gardées.");
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const PlanSpec::ZoneSpec& zone = zones[i];
        checkMagnitude({zone.x, zone.y, zone.width, zone.depth}, element("Zone extérieure", i));
        const auto kind = parseOutdoorKind(zone.kind);
        if (!kind || *kind == OutdoorKind::plot || !(zone.width > 0) || !(zone.depth > 0)) {
            warnings.push_back("Zone extérieure " + guillemets(zone.kind) + " ignorée.");
            continue;
        }
        project.zones.push_back(
            OutdoorZone::initRectangle(*kind, {zone.x, zone.y}, {zone.x + zone.width, zone.y + zone.depth}));
    }
}

// Fence lines may cross one another, and each crossing cuts two walls: a few hundred points can make a
// million walls. The fences together so keep at most listLimit points and gates, and stop drawing once the
// storey holds mostWalls walls.
constexpr std::size_t mostWalls = 2000;

struct FenceBudget {
    Allowance points;
    Allowance gates;
    bool stopped = false; // the storey reached mostWalls: no more fence points or walls

    // Whether the storey may take one more fence wall; false from the first refusal on.
    bool allowsWall(const Level& level, std::vector<std::string>& warnings) {
        if (!stopped && level.walls.size() >= mostWalls) {
            stopped = true;
            warnings.push_back("Clôtures arrêtées : le premier niveau compte déjà 2 000 murs.");
        }
        return !stopped;
    }
};

void addGates(const PlanSpec::FenceSpec& fence, const std::string& fenceElement, Level& level,
              FenceBudget& budget, std::vector<std::string>& warnings) {
    if (!fence.gates) return;
    const auto gates = budget.gates.take(std::span<const PlanSpec::GateSpec>(*fence.gates), warnings,
                                         "Plus de 1 000 portails : seuls les 1 000 premiers sont gardés.");
    for (std::size_t i = 0; i < gates.size(); ++i) {
        const PlanSpec::GateSpec& gate = gates[i];
        checkMagnitude({gate.x, gate.y}, fenceElement + ", portail " + std::to_string(i + 1));
        const OpeningKind kind = parseOpeningKind(gate.kind.value_or("gate")).value_or(OpeningKind::gate);
        if (!isGate(kind)) continue;
        if (!addOpening(level, kind, {gate.x, gate.y}, gateTolerance)) {
            warnings.push_back("Portail ignoré : pas de clôture assez longue à cet endroit.");
        }
    }
}

// Joins each point to the next, and the last to the first of a closed line of three points or more.
void drawFenceLine(const std::vector<Uuid>& ids, bool closed, WallKind kind, Level& level,
                   FenceBudget& budget, std::vector<std::string>& warnings) {
    const WallSize size = defaultSize(kind);
    const auto join = [&](const Uuid& a, const Uuid& b) {
        if (!budget.allowsWall(level, warnings)) return false;
        addWall(level, a, b, kind, size.thickness, size.height);
        return true;
    };
    for (std::size_t i = 0; i + 1 < ids.size(); ++i) {
        if (!join(ids[i], ids[i + 1])) return;
    }
    if (closed && ids.size() >= 3) join(ids.back(), ids.front());
}

void addFence(const PlanSpec::FenceSpec& fence, const std::string& fenceElement, Level& level,
              FenceBudget& budget, std::vector<std::string>& warnings) {
    const auto kind = parseWallKind(fence.kind);
    if (!kind || !isGardenType(*kind) || fence.points.size() < 2) {
        warnings.push_back(
            "Clôture " + guillemets(fence.kind) +
            " ignorée : garden, stoneLow, fence, wireFence ou hedge, avec au moins deux points.");
        return;
    }
    if (!budget.stopped) {
        const auto entries =
            budget.points.take(std::span<const std::vector<double>>(fence.points), warnings,
                               "Plus de 1 000 points de clôture : seuls les 1 000 premiers sont gardés.");
        std::vector<Uuid> ids;
        for (const Vec2 point : planPoints(entries, entries.size())) {
            checkMagnitude({point.x, point.y}, fenceElement);
            ids.push_back(*pointForPosition(level, point, fencePointTolerance));
        }
        drawFenceLine(ids, fence.closed.value_or(false), *kind, level, budget, warnings);
    }
    // Gates still go on the fences drawn so far.
    addGates(fence, fenceElement, level, budget, warnings);
}

void addFences(const OutdoorSpec& outdoor, Level& level, std::vector<std::string>& warnings) {
    const auto fences = firstElements(outdoor.fences, warnings,
                                      "Plus de 1 000 clôtures : seules les 1 000 premières sont gardées.");
    FenceBudget budget;
    for (std::size_t i = 0; i < fences.size(); ++i) {
        addFence(fences[i], element("Clôture", i), level, budget, warnings);
    }
}

void addRelief(const OutdoorSpec& outdoor, Project& project, std::vector<std::string>& warnings) {
    const auto mounds = firstElements(outdoor.relief, warnings,
                                      "Plus de 1 000 reliefs : seuls les 1 000 premiers sont gardés.");
    for (std::size_t i = 0; i < mounds.size(); ++i) {
        const PlanSpec::MoundSpec& mound = mounds[i];
        checkMagnitude({mound.x, mound.y, mound.radius, mound.height}, element("Relief", i));
        project.relief.push_back(Mound::init(Uuid::random(), {mound.x, mound.y},
                                             std::clamp(mound.radius.value_or(4), 1.0, 30.0),
                                             std::clamp(mound.height, -4.0, 8.0)));
    }
    if (!project.relief.empty() && !project.plotZone()) {
        warnings.push_back("Relief ignoré dans la vue 3D : il faut un terrain (« plotMargin »).");
    }
}

} // namespace

void buildOutdoor(const OutdoorSpec& outdoor, Project& project, std::vector<std::string>& warnings) {
    addPlot(outdoor, project);
    addSurfaces(outdoor, project, warnings);
    addFences(outdoor, project.levels.front(), warnings);
    addRelief(outdoor, project, warnings);
}

} // namespace tavrelo::plandesc
