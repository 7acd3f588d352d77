// The outdoor works of a description on the first storey: the plot around the house, outdoor surfaces, fence
// lines with their gates, and the mounds and hollows of the terrain.

#include <algorithm>

#include "geometry/OpeningPlacement.hpp"
#include "geometry/WallGraph.hpp"
#include "geometry/WallQueries.hpp"
#include "plandesc/BuildSupport.hpp"

namespace tavrelo::plandesc {

namespace {

using OutdoorSpec = PlanSpec::OutdoorSpec;

constexpr double widestPlotMargin = 100; // metres
constexpr double fencePointTolerance = 0.02; // metres within which a fence point reuses a point or cuts a wall
constexpr double gateTolerance = 0.6;   // metres between a gate's point and the fence that takes it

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
    const auto zones = firstElements(outdoor.zones, warnings,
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

void addGates(const PlanSpec::FenceSpec& fence, const std::string& fenceElement, Level& level,
              std::vector<std::string>& warnings) {
    const auto gates = firstElements(fence.gates, warnings,
                                     fenceElement + " : plus de 1 000 portails, seuls les 1 000 premiers sont gardés.");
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

void addFence(const PlanSpec::FenceSpec& fence, const std::string& fenceElement, Level& level,
              std::vector<std::string>& warnings) {
    const auto kind = parseWallKind(fence.kind);
    if (!kind || !isGardenType(*kind) || fence.points.size() < 2) {
        warnings.push_back("Clôture " + guillemets(fence.kind) +
                           " ignorée : garden, stoneLow, fence, wireFence ou hedge, avec au moins deux points.");
        return;
    }
    const auto entries = firstElements(fence.points, warnings,
                                       fenceElement + " : plus de 1 000 points, seuls les 1 000 premiers sont gardés.");
    const std::vector<Vec2> points = planPoints(entries, entries.size());
    std::vector<Uuid> ids;
    for (const Vec2 point : points) {
        checkMagnitude({point.x, point.y}, fenceElement);
        ids.push_back(*pointForPosition(level, point, fencePointTolerance));
    }
    const WallSize size = defaultSize(*kind);
    for (std::size_t i = 0; i + 1 < ids.size(); ++i) addWall(level, ids[i], ids[i + 1], *kind, size.thickness, size.height);
    if (fence.closed.value_or(false) && ids.size() >= 3) {
        addWall(level, ids.back(), ids.front(), *kind, size.thickness, size.height);
    }
    addGates(fence, fenceElement, level, warnings);
}

void addFences(const OutdoorSpec& outdoor, Level& level, std::vector<std::string>& warnings) {
    const auto fences = firstElements(outdoor.fences, warnings,
                                      "Plus de 1 000 clôtures : seules les 1 000 premières sont gardées.");
    for (std::size_t i = 0; i < fences.size(); ++i) addFence(fences[i], element("Clôture", i), level, warnings);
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
