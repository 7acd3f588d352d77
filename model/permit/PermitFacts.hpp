#pragma once
// The facts about a project that the descriptive notice and the planning-rules chat start from.

#include <string>

#include "document/PermitFile.hpp"
#include "document/Project.hpp"

namespace tavrelo {

// French lines joined by line feeds, each present only when the project or the file has something to say.
// Numbers take a full stop as decimal separator whatever the process locale. The ridge height is the one the
// permit drawings show: the top of the roof, or the eaves when the roof is lower or absent.
std::string permitFacts(const Project& project, const PermitFile& file, double ridgeHeight);
// The same with the ridge height of permitHeights.
std::string permitFacts(const Project& project, const PermitFile& file);

} // namespace tavrelo
