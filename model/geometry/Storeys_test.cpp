#include "geometry/Storeys.hpp"

#include <gtest/gtest.h>

namespace tavrelo {
namespace {

Level storey(double ceilingHeight) {
    return Level::init(Uuid::random(), "Étage", {}, {}, {}, {}, {}, ceilingHeight);
}

TEST(Storeys, EachFloorLiesOnTheCeilingsAndSlabsBelow) {
    const Project project = Project::init(Uuid::random(), "Maison", {storey(2.5), storey(2.5), storey(3.0)});
    EXPECT_DOUBLE_EQ(levelElevation(project, 0), 0);
    EXPECT_DOUBLE_EQ(levelElevation(project, 1), 2.7);
    EXPECT_DOUBLE_EQ(levelElevation(project, 2), 5.4);
    EXPECT_DOUBLE_EQ(levelElevation(project, 3), 8.6);
    EXPECT_DOUBLE_EQ(levelElevation(project, 99), 8.6);
    EXPECT_DOUBLE_EQ(levelElevation(Project::init(Uuid::random(), "Vide", {}), 2), 0);
}

} // namespace
} // namespace tavrelo
