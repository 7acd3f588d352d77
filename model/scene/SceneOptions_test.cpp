/*
 * Pins the defaults of SceneOptions, which callers that set a few fields rely on for the rest, and
 * the one field that init fills.
 */
#include <gtest/gtest.h>

#include "scene/SceneOptions.hpp"

namespace tavrelo {
namespace {

TEST(SceneOptions, DefaultsDrawEverythingButCeilingsAndPoseThePeopleAtTimeZero) {
    const SceneOptions options = SceneOptions::init(std::nullopt);
    EXPECT_FALSE(options.cutHeight);
    EXPECT_TRUE(options.showsFurniture);
    EXPECT_TRUE(options.showsRoof);
    EXPECT_FALSE(options.showsCeilings);
    EXPECT_EQ(options.peopleTime, 0.0);
    EXPECT_FALSE(options.openDoors);
    EXPECT_EQ(options.accent, RGB::fromBytes(59, 91, 219));
    EXPECT_EQ(options.shutterColor, RGB::fromBytes(143, 175, 208));
    EXPECT_FALSE(options.selectedWall);
    EXPECT_FALSE(options.selectedFurniture);
    EXPECT_TRUE(options.extraItems.empty());
    // The optional is compared with a plain number, so an unset cut fails too.
    EXPECT_EQ(SceneOptions::init(1.2).cutHeight, 1.2);
}

} // namespace
} // namespace tavrelo
