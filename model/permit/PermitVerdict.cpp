#include "permit/PermitVerdict.hpp"

#include <algorithm>

namespace tavrelo {

namespace {

// Measured areas are sums of polygon areas and carry rounding errors of about 1e-14 m²: a pool drawn as
// exactly 10 m² may measure 10.000000000000002. Within this margin an area has not crossed its threshold.
constexpr double areaTolerance = 1e-6; // m²

// The pool cover above which a pool stops being a mere declaration.
constexpr double tallCoverHeight = 1.8; // m

bool above(double area, double threshold) { return area > threshold + areaTolerance; }

struct Ruling {
    Procedure procedure;
    double threshold;
};

// The law measures a work by its floor area or its footprint, whichever is larger.
struct Measured {
    double area;          // what the kind's rules compare
    double wholeArea;     // of the building after the works, for an extension's 150 m² rule
    double architectArea; // above 150 m² an architect signs
};

Ruling smallWorks(double area, const PermitFile& file) {
    if (above(area, 5)) return {Procedure::declaration, 5};
    if (file.protectedSector) return {Procedure::declaration, 0};
    return {Procedure::none, 0};
}

Ruling extensionRuling(const Measured& measured, const PermitFile& file) {
    const double area = measured.area;
    if (file.urbanZone && above(area, 40)) return {Procedure::permit, 40};
    if (!file.urbanZone && above(area, 20)) return {Procedure::permit, 20};
    // In an urban zone an extension that brings the house above 150 m² needs a permit from 20 m².
    const bool endsAbove150 = above(measured.wholeArea, 150);
    if (file.urbanZone && above(area, 20) && endsAbove150) return {Procedure::permit, 150};
    return smallWorks(area, file);
}

Ruling buildingRuling(double area, const PermitFile& file) {
    if (above(area, 20)) return {Procedure::permit, 20};
    return smallWorks(area, file);
}

// A pool of 10 m² or less needs nothing outside a protected sector, whatever its cover.
Ruling poolRuling(double area, const PermitFile& file) {
    if (above(area, 100)) return {Procedure::permit, 100};
    if (above(area, 10) && file.poolCoverHeight >= tallCoverHeight) return {Procedure::permit, 10};
    if (above(area, 10)) return {Procedure::declaration, 10};
    if (file.protectedSector) return {Procedure::declaration, 0};
    return {Procedure::none, 0};
}

Ruling fenceRuling(const PermitFile& file) {
    return file.protectedSector ? Ruling{Procedure::declaration, 0} : Ruling{Procedure::none, 0};
}

// What an extension creates: its floor area with the new garages and low rooms, or the ground its new rooms
// cover when that is larger. Without a wall marked existing the plan does not say which rooms are new, and the
// created floor area alone decides.
double createdArea(const SurfaceMeasure& measure, double existing) {
    const double createdFloorArea =
        std::max(measure.surfaces.floorArea - existing, 0.0) + measure.newFootprintOnlyArea;
    if (!measure.marksExisting) return createdFloorArea;
    return std::max(createdFloorArea, measure.newFootprint);
}

Measured measureWorks(const SurfaceMeasure& measure, const PermitFile& file) {
    const RegulatorySurfaces& s = measure.surfaces;
    const double architectArea = std::max(s.floorArea, measure.floorAreaFootprint);
    switch (file.kind) {
    case WorkKind::houseExtension: {
        const double existing = existingFloorArea(s, file);
        const double total = std::max(s.floorArea, existing);
        return {createdArea(measure, existing), std::max(total, s.footprint),
                std::max(total, measure.floorAreaFootprint)};
    }
    case WorkKind::house:
    case WorkKind::annex: return {std::max(s.floorArea, s.footprint), 0, architectArea};
    case WorkKind::pool: return {s.poolArea, 0, architectArea};
    case WorkKind::fence:
    case WorkKind::facade: return {0, 0, architectArea};
    }
    return {0, 0, architectArea};
}

Ruling rule(const Measured& measured, const PermitFile& file) {
    switch (file.kind) {
    case WorkKind::houseExtension: return extensionRuling(measured, file);
    case WorkKind::house:
    case WorkKind::annex: return buildingRuling(measured.area, file);
    case WorkKind::pool: return poolRuling(measured.area, file);
    case WorkKind::fence: return fenceRuling(file);
    case WorkKind::facade: return {Procedure::declaration, 0};
    }
    return {Procedure::declaration, 0};
}

int instructionMonths(Procedure procedure, bool protectedSector) {
    switch (procedure) {
    case Procedure::none: return 0;
    case Procedure::declaration: return protectedSector ? 2 : 1;
    case Procedure::permit: return protectedSector ? 3 : 2;
    }
    return 0;
}

} // namespace

PermitVerdict permitVerdict(const SurfaceMeasure& measure, const PermitFile& file) {
    const Measured measured = measureWorks(measure, file);
    const Ruling ruling = rule(measured, file);
    PermitVerdict verdict;
    verdict.procedure = ruling.procedure;
    verdict.needsArchitect = ruling.procedure == Procedure::permit && file.kind != WorkKind::pool &&
                             above(measured.architectArea, 150);
    verdict.months = instructionMonths(ruling.procedure, file.protectedSector);
    verdict.area = measured.area;
    verdict.threshold = ruling.threshold;
    verdict.dependsOnTown = file.kind == WorkKind::fence && !file.protectedSector;
    verdict.pieces = PermitPiece::list(ruling.procedure, file.kind);
    return verdict;
}

double existingFloorArea(const RegulatorySurfaces& surfaces, const PermitFile& file) {
    return surfaces.existingFloorArea > 0 ? surfaces.existingFloorArea : file.existingFloorArea;
}

PermitVerdict permitVerdict(const Project& project, const PermitFile& file) {
    return permitVerdict(measureSurfaces(project), file);
}

} // namespace tavrelo
