#pragma once
// The two versions of one project that the crash test's writer saves in turn: large enough that a kill often
// lands in the middle of a write, of different sizes, and the same in the writer and in the test.

#include <string>

#include "core/Uuid.hpp"
#include "document/Project.hpp"
#include "geometry/SampleHouse.hpp"

namespace tavrelo::crashtest {

inline Project version(int which) {
    Uuid::seedThreadGenerator(which == 0 ? 17 : 29);
    Project project = sampleHouse();
    project.id = *Uuid::parse("6C1A1B1E-0000-4000-8000-000000000017"); // one file for both
    project.name = which == 0 ? "Version A" : "Version B";
    const Level storey = project.levels.front();
    const int copies = which == 0 ? 150 : 110;
    for (int i = 1; i <= copies; ++i) {
        Level copy = storey;
        copy.name = "Niveau " + std::to_string(i);
        project.levels.push_back(std::move(copy));
    }
    return project;
}

} // namespace tavrelo::crashtest
