// Every part of the model that places a storey (the plan's elevations, the scene's floors and ceilings, the
// permit's heights) finds the very same number, to the last bit, over three-storey stacks of common ceilings.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "geometry/Storeys.hpp"
#include "permit/PermitHeights.hpp"
#include "scene/SceneBuild.hpp"
#include "scene/SceneOptions.hpp"
#include "scene/TestProjects.hpp"

namespace tavrelo {
namespace {

using namespace testing;

constexpr std::array<double, 9> commonCeilings{2.2, 2.3, 2.4, 2.5, 2.6, 2.7, 2.8, 2.9, 3.0};

Project stackOf(const std::array<double, 3>& ceilings) {
    std::vector<Level> levels;
    for (const double ceiling : ceilings) {
        Level level = emptyLevel(ceiling);
        addLoop(level, rectangle(0, 0, 4, 3), WallKind::bearing, 0.2);
        levels.push_back(level);
    }
    return projectWith(levels);
}

// Floors and ceilings lie flat at the height of their top face.
bool someSolidLiesAt(const std::vector<Solid>& solids, Solid::Role role, double height) {
    return std::any_of(solids.begin(), solids.end(), [&](const Solid& solid) {
        if (solid.role != role || solid.positions.empty()) return false;
        const auto top = std::max_element(solid.positions.begin(), solid.positions.end(),
                                          [](const Vec3& p, const Vec3& q) { return p.y < q.y; });
        return top->y == height;
    });
}

TEST(StoreyStack, EveryCallerPlacesAStoreyAtTheSameHeight) {
    std::size_t sumsRoundingTellsApart = 0;
    for (const double first : commonCeilings) {
        for (const double second : commonCeilings) {
            for (const double third : commonCeilings) {
                const std::array<double, 3> ceilings{first, second, third};
                const Project project = stackOf(ceilings);
                const std::string name =
                    std::to_string(first) + ", " + std::to_string(second) + ", " + std::to_string(third);

                // The two orders a storey-by-storey sum can take part ways in the last bit (2.3, 2.3, 2.4
                // gives 7.6 one way and 7.6000000000000005 the other): the stacks must hold such sums.
                constexpr double slab = 0.2;
                double storeyAtOnce = 0, eachInTurn = 0;
                for (std::size_t i = 0; i < 3; ++i) {
                    eachInTurn = eachInTurn + ceilings[i] + slab;
                    storeyAtOnce = storeyAtOnce + (ceilings[i] + slab);
                    if (eachInTurn != storeyAtOnce) ++sumsRoundingTellsApart;
                    EXPECT_EQ(levelElevation(project, i + 1), storeyAtOnce) << name;
                }

                SceneOptions options = SceneOptions::init(std::nullopt);
                options.showsCeilings = true;
                const std::vector<Solid> scene = SceneBuilder::build(project, 2, options);
                for (std::size_t i = 0; i < 3; ++i) {
                    const double floor = levelElevation(project, i);
                    EXPECT_TRUE(someSolidLiesAt(scene, Solid::Role::floor, floor))
                        << name << ", storey " << i;
                }
                const double top = levelElevation(project, 2) + third;
                EXPECT_TRUE(someSolidLiesAt(scene, Solid::Role::ceiling, top)) << name;
                EXPECT_EQ(eavesHeight(project), top) << name;
                EXPECT_EQ(permitHeights(project), top) << name; // no roof: the eaves are the top
            }
        }
    }
    EXPECT_GT(sumsRoundingTellsApart, 0u);
}

} // namespace
} // namespace tavrelo
