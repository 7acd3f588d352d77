/*
 * Exercises a clip's key list: keys are appended, retimed together and dropped from the end, while
 * the clip's id and name must stay as they were.
 */
#include <gtest/gtest.h>

#include "document/Clip.hpp"

namespace tavrelo {
namespace {

CameraKey keyAt(double x, double seconds) { return CameraKey::init(x, 0, 1.6, x + 1, 0, 1.6, seconds); }

TEST(ClipKeys, AppendRemoveAndRetimeChangeOnlyTheKeys) {
    Clip clip = Clip::init(Uuid::random(), "Visite", {keyAt(0, 2)});
    // A copy taken before the first edit, against which the id and name are compared at the end.
    const Clip original = clip;
    clip.appendKey(keyAt(5, 4));
    ASSERT_EQ(clip.keys.size(), 2u);
    EXPECT_EQ(clip.keys.back(), keyAt(5, 4));

    clip.setKeySeconds(3);
    for (const CameraKey& key : clip.keys) EXPECT_EQ(key.seconds, 3);
    // Retiming must leave the camera where it was.
    EXPECT_EQ(clip.keys.front().x, 0);

    clip.removeLastKey();
    clip.removeLastKey();
    EXPECT_TRUE(clip.keys.empty());
    clip.removeLastKey(); // a clip without keys stays as it is
    EXPECT_TRUE(clip.keys.empty());
    EXPECT_EQ(clip.id, original.id);
    EXPECT_EQ(clip.name, original.name);
}

} // namespace
} // namespace tavrelo
