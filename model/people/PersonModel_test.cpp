/*
 * Checks how figure and clip tables cope with damaged input, and what a figure answers when its
 * data or clips are incomplete. Two levels of failure are kept apart: a text off the format
 * empties the whole table, while a well-formed entry with unusable values is dropped alone. The
 * remaining tests use a small stick figure whose numbers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "people/PeopleTestSupport.hpp"

namespace tavrelo {
namespace {

using testing::fixtureText;

// Tables are ordered maps, so the keys come out sorted and expected lists must be written in that
// order.
template <class Table> std::vector<std::string> keysOf(const Table& table) {
    std::vector<std::string> keys;
    for (const auto& entry : table)
        keys.push_back(entry.first);
    return keys;
}

TEST(PersonModelLoading, KeepsSoundFiguresAndDropsThoseThatBreakTheirInvariants) {
    const auto models = PersonModel::readRegistry(fixtureText("personnages_broken.json"));
    EXPECT_EQ(keysOf(models), (std::vector<std::string>{"emptySkin", "good"}));

    const PersonModel& good = models.at("good");
    // The look and the bone index are not part of the JSON, so these two checks show that loading
    // filled them in.
    EXPECT_EQ(good.look, "good");
    EXPECT_EQ(good.bones, (std::map<std::string, int, std::less<>>{{"Hips", 0}, {"RightUpLeg", 1}}));
    EXPECT_EQ(good.armPose("R"), (std::array<double, 5>{4, 5, 0, 8, 2}));
    EXPECT_EQ(good.armPose("L"), (std::array<double, 5>{4, 5, 0, 8, 0}));
    // A figure without skin parts counts as sound: there is nothing in the empty list to break a
    // rule.
    EXPECT_TRUE(models.at("emptySkin").skin.empty());
}

TEST(PersonModelLoading, AFileOffTheFormatYieldsAnEmptyTable) {
    // This figure is complete except for its "skin" key.
    const std::string missingKey = R"({"a": {"height": 1.6, "pose": {}, "gait": "g", "tempo": 1, "holds": [],
        "soles": [], "skeleton": {"names": ["Hips"], "parents": [-1], "rest": [[0, 0, 0]]}}})";
    // Here all keys are present, but the parent -1.5 is not a whole number and must not be cut
    // down to -1.
    const std::string fractionalIndex =
        R"({"a": {"height": 1.6, "pose": {}, "gait": "g", "tempo": 1, "holds": [],
        "soles": [], "skeleton": {"names": ["Hips"], "parents": [-1.5], "rest": [[0, 0, 0]]}, "skin": []}})";
    // The rest are an empty object, an array instead of an object, a text that breaks off, and a
    // number beyond the range of a double.
    for (const std::string& text : {std::string("{}"), std::string("[]"), std::string("{\"a\": "), missingKey,
                                    fractionalIndex, std::string(R"({"a": {"height": 1e999}})")}) {
        EXPECT_TRUE(PersonModel::readRegistry(text).empty()) << text;
        // The same texts are no valid clip tables either, so both readers are held to one rule.
        EXPECT_TRUE(MotionClip::readRegistry(text).empty()) << text;
    }
}

TEST(PersonModelLoading, SkinPartsReadOnlyWholeVerticesAndTheirThreeInfluences) {
    const PersonModel stick = testing::fixtureModel("stick.json", "stick");
    ASSERT_EQ(stick.skin.size(), 1u);
    const auto& part = stick.skin[0];
    EXPECT_EQ(part.vertexCount(), 2); // seven numbers: the seventh is never read
    // Vertex 1 starts at the fourth number of the list, and its millimetres come back as metres.
    EXPECT_TRUE(testing::near(part.position(1), {0.1, -0.02, 0.14}));
    using Influence = PersonModel::Skin::Influence;
    EXPECT_EQ(part.influences(0), (std::array<Influence, 3>{{{1, 1.0}, {0, 0.0}, {0, 0.0}}}));
    // The two weights add up to 255 / 255, so the vertex is fully shared between bones 1 and 2.
    EXPECT_EQ(part.influences(1), (std::array<Influence, 3>{{{1, 128 / 255.0}, {2, 127 / 255.0}, {0, 0.0}}}));
    EXPECT_TRUE(testing::near(stick.restPosition(2), {0.1, 0, 0.1})); // a fourth rest number is ignored
    // The figure has no such bone, so the lookup answers the fallback index 0.
    EXPECT_EQ(stick.boneIndex("LeftFoot"), 0);
}

TEST(MotionClipLoading, DropsClipsThatCannotPlayAndKeepsShortListsUnused) {
    const auto clips = MotionClip::readRegistry(fixtureText("animations_broken.json"));
    EXPECT_EQ(keysOf(clips), (std::vector<std::string>{"shortLists", "walk-adult"}));

    // A bone list or root too short for every frame leaves the bone unturned and the root at rest.
    const MotionClip& shortLists = clips.at("shortLists");
    const PersonModel stick = testing::fixtureModel("stick.json", "stick");
    const auto attitude = stick.sampleClip(shortLists, 0.05);
    // One turn per bone is still returned, four here, so code that indexes by bone keeps working
    // with an incomplete clip.
    EXPECT_EQ(attitude.turns, std::vector<Turn>(4, Turn::identity()));
    EXPECT_EQ(shortLists.rootOffset(0.05), Vec3{});
}

TEST(PersonModel, WithoutItsClipsAFigureHasNoWalkClipAndAStandardPeriod) {
    PersonModel stick = testing::fixtureModel("stick.json", "stick");
    // The clip is looked up in the program's own clip table, not in a fixture, and this figure's
    // gait has no entry there.
    EXPECT_FALSE(stick.walkClip());
    EXPECT_FALSE(stick.walkSpeed());
    // Setting the tempo here keeps the expected 2.5 seconds independent of the value stored in the
    // fixture.
    stick.tempo = 0.5;
    EXPECT_DOUBLE_EQ(stick.walkPeriod(), 2.5);
}

} // namespace
} // namespace tavrelo
