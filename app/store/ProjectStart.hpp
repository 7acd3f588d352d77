#pragma once
// How a new project starts: an outline of a given size, a scanned room, an empty plan or the sample house.

#include "document/Level.hpp"
#include "geometry/PlanShape.hpp"

namespace tavrelo {

struct ProjectStart {
    enum class Kind { shape, scan, blank, sample };

    Kind kind = Kind::blank;
    PlanShape shape = PlanShape::rectangle; // shape only
    double width = 0;                       // shape only, metres
    double depth = 0;                       // shape only, metres
    Level scanned;                          // scan only

    static ProjectStart outline(PlanShape shape, double width, double depth) {
        return {Kind::shape, shape, width, depth, {}};
    }
    static ProjectStart scan(Level level) {
        return {Kind::scan, PlanShape::rectangle, 0, 0, std::move(level)};
    }
    static ProjectStart blank() { return {Kind::blank}; }
    static ProjectStart sample() { return {Kind::sample}; }
};

} // namespace tavrelo
