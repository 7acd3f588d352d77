#pragma once
// Storeys of people for the people solids tests, and what their solids are checked against.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Solid.hpp"
#include "document/Level.hpp"
#include "scene/Zones.hpp"

namespace tavrelo::testing {

inline Level levelWith(std::vector<Person> people) {
    Level level;
    level.people = std::move(people);
    return level;
}

inline const SceneBuilder::GroundProbe flatGround = [](double, double) { return 0.0; };

// The solids of two people against those of one of them: the same colours, each with twice the triangles.
inline ::testing::AssertionResult twiceTheTrianglesInTheSameSolids(const std::vector<Solid>& one,
                                                                   const std::vector<Solid>& two) {
    if (two.size() != one.size()) {
        return ::testing::AssertionFailure() << two.size() << " solids for " << one.size();
    }
    for (std::size_t i = 0; i < one.size(); ++i) {
        if (!(two[i].color == one[i].color))
            return ::testing::AssertionFailure() << "solid " << i << ": colour";
        if (two[i].triangleCount() != 2 * one[i].triangleCount()) {
            return ::testing::AssertionFailure() << "solid " << i << ": " << two[i].triangleCount()
                                                 << " triangles for " << one[i].triangleCount();
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace tavrelo::testing
