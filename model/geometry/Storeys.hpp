#pragma once
// The stack of storeys: where each floor lies, and adding a storey on top of the building.

#include "document/Project.hpp"

#include <cstddef>
#include <string>

namespace tavrelo {

// Metres from the ground floor's floor to the floor of the storey at this index: every storey below counts
// its ceiling height and one slab. An index past the last storey counts them all. The only place this sum is
// made, so that every builder, view and document finds the very same number.
double levelElevation(const Project& project, std::size_t storey);

// Metres from the ground floor's floor to the top of the last storey's walls; 2.5 m without any storey.
double eavesHeight(const Project& project);

// Adds an empty storey named so on top of the building and returns its index. It starts from the outline of
// the storey below: that storey's bearing walls when they close a room, else the outer walls of its rooms,
// copied as bearing walls at least 0.2 m thick, with the ceiling height below.
std::size_t addStorey(Project& project, const std::string& name);

} // namespace tavrelo
