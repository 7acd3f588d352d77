#pragma once
// The facts about a project that the descriptive notice and the planning-rules chat start from.

#include <functional>
#include <string>

#include "document/PermitFile.hpp"
#include "document/Project.hpp"

namespace tavrelo {

// How the facts name the kinds and write decimals. The maker's server reads raw values and full stops (every
// name left empty, the default); a notice printed for a French reader names the kinds in French with decimal
// commas.
struct FactsWording {
    std::function<std::string(WorkKind)> workKind;
    std::function<std::string(RoofKind)> roofKind;
    std::function<std::string(OutdoorKind)> zoneKind;
    std::function<std::string(WallKind)> wallKind;
    char decimalSeparator = '.';
};

// French lines joined by line feeds, each present only when the project or the file has something to say.
// Numbers take the wording's decimal separator whatever the process locale. The ridge height is the one the
// permit drawings show: the top of the roof, or the eaves when the roof is lower or absent.
std::string permitFacts(const Project& project, const PermitFile& file, double ridgeHeight,
                        const FactsWording& wording = {});
// The same with the ridge height of permitHeights.
std::string permitFacts(const Project& project, const PermitFile& file, const FactsWording& wording = {});

} // namespace tavrelo
