#pragma once
// Which planning procedure the works need, with its delay, architect and documents.

#include <vector>

#include "document/PermitFile.hpp"
#include "permit/PermitPiece.hpp"
#include "permit/RegulatorySurfaces.hpp"

namespace tavrelo {

struct PermitVerdict {
    Procedure procedure = Procedure::none;
    bool needsArchitect = false;
    int months = 0;             // instruction delay of a complete file; 0 without a procedure
    double area = 0;            // m², what the rule of the kind of works measured
    double threshold = 0;       // m², the threshold whose crossing decided; 0 when no area decided
    bool dependsOnTown = false; // the commune decides whether a fence needs a declaration
    std::vector<PermitPiece> pieces;

    friend bool operator==(const PermitVerdict&, const PermitVerdict&) = default;
};

PermitVerdict permitVerdict(const Project& project, const PermitFile& file);
// The floor area standing before the works: what walls marked existing enclose, else what the file states.
double existingFloorArea(const RegulatorySurfaces& surfaces, const PermitFile& file);
// The verdict for measured surfaces.
PermitVerdict permitVerdict(const SurfaceMeasure& measure, const PermitFile& file);

} // namespace tavrelo
