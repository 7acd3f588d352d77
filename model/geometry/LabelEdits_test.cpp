/*
 * Checks both paths of updateRoomLabel, creating a label and editing one, and that a change
 * leaving a non-finite number has no effect on either.
 */
#include "geometry/LabelEdits.hpp"
#include "geometry/testing/OpeningSketch.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace tavrelo {
namespace {

TEST(LabelEdits, ARoomWithoutLabelGetsOneAtItsCentreThenKeepsIt) {
    testing::OpeningSketch plan;
    plan.ring({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    plan.ring({{10, 0}, {12, 0}, {12, 2}, {10, 2}});
    // Lies in the other room but comes first in the list, so picking a label without testing the
    // outline would rename it.
    plan.label("Garage", {11, 1});
    const Room room = rooms(plan.level).at(0);

    updateRoomLabel(plan.level, room, [](RoomLabel& label) { label.name = "Bureau"; });
    ASSERT_EQ(plan.level.labels.size(), 2u);
    const RoomLabel made = plan.level.labels[1];
    EXPECT_EQ(made.name, "Bureau");
    // The centre of the 4 by 3 room.
    EXPECT_EQ(made.position, (Vec2{2, 1.5}));
    EXPECT_FALSE(made.floor || made.kind || made.height);

    updateRoomLabel(plan.level, room, [](RoomLabel& label) { label.floor = "oak"; });
    ASSERT_EQ(plan.level.labels.size(), 2u);
    // The same id shows that the second call edited the label instead of replacing it.
    EXPECT_EQ(plan.level.labels[1].id, made.id);
    EXPECT_EQ(plan.level.labels[1].name, "Bureau");
    EXPECT_EQ(plan.level.labels[1].floor, "oak");
    EXPECT_EQ(plan.level.labels[0].name, "Garage");
}

TEST(LabelEdits, TheFirstLabelInsideTakesTheChangeUnlessItBreaksANumber) {
    testing::OpeningSketch plan;
    plan.ring({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    // At x 5 this label is outside the room, which ends at 4, so the label at index 1 is the first
    // inside.
    plan.label("Dehors", {5, 1});
    plan.label("Salon", {1, 1});
    plan.label("Séjour", {3, 2});
    const Room room = rooms(plan.level).at(0);

    updateRoomLabel(plan.level, room, [](RoomLabel& label) { label.height = 2.2; });
    EXPECT_EQ(plan.level.labels[1].height, 2.2);
    EXPECT_FALSE(plan.level.labels[2].height);

    const Level before = plan.level;
    updateRoomLabel(plan.level, room, [](RoomLabel& label) { label.height = std::nan(""); });
    EXPECT_EQ(plan.level, before);

    // Without labels the change goes to a new one, which must not be added with an infinite
    // position.
    testing::OpeningSketch bare;
    bare.ring({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    updateRoomLabel(bare.level, rooms(bare.level).at(0),
                    [](RoomLabel& label) { label.position.x = INFINITY; });
    EXPECT_TRUE(bare.level.labels.empty());
}

} // namespace
} // namespace tavrelo
