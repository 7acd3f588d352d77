/*
 * Feeds JSON house descriptions to the store and checks the three outcomes: a plain build, a build
 * with warnings, and a refusal. In the first two the described project becomes the open one and a
 * report without the error flag appears. A refusal must leave the project, the library, the files
 * and the cloud queue as they were. Time moves only through the fixture's clock, so delayed cloud
 * saves show up when a test advances it.
 */
#include "store/testing/StorageFixture.hpp"

namespace tavrelo::testing {
namespace {

using PlanDescriptions = StorageTest;

// The extra text lands inside each level object, right after its rooms array, so it has to start
// with a comma.
std::string levelsJson(int count, const std::string& extra = "") {
    std::string levels;
    for (int i = 0; i < count; ++i) {
        if (i) levels += ",";
        levels += R"({"rooms":[{"id":"r)" + std::to_string(i) +
                  R"(","type":"living","x":0,"y":0,"width":5,"depth":4}])" + extra + "}";
    }
    return R"({"name":"Maison décrite","levels":[)" + levels + "]}";
}

TEST_F(PlanDescriptions, ABuildWithoutWarningsOpensTheProjectAndStillReports) {
    EditorStore& store = start();
    store.setUserID("u1");
    store.setShowsLibrary(true);
    store.createProjectFromPlanSpec(levelsJson(1));
    EXPECT_EQ(store.project().name, "Maison décrite");
    EXPECT_EQ(store.project().levels[0].name, "Rez-de-chaussée");
    EXPECT_FALSE(store.showsLibrary());
    EXPECT_EQ(store.library().front().id, store.project().id);
    EXPECT_EQ(defaults_.data("projetOuvert"), store.project().id.toString());
    ASSERT_TRUE(store.aiReport());
    EXPECT_FALSE(store.aiReport()->isError);
    EXPECT_TRUE(store.aiReport()->lines.empty());
    // The cloud save is delayed, and 0.8 s is enough for it to reach the queue.
    clock_.advance(0.8);
    ASSERT_EQ(cloud_.pending().size(), 1u);
    EXPECT_EQ(cloud_.pending()[0].project.id, store.project().id);
}

TEST_F(PlanDescriptions, WarningsAreReportedInOrderAndTheProjectIsStillStored) {
    EditorStore& store = start();
    // The door leads to a room id that no room has, which gives one warning and not a failure.
    store.createProjectFromPlanSpec(levelsJson(1, R"(,"doors":[{"between":["r0","nowhere"]}])"));
    EXPECT_EQ(store.project().name, "Maison décrite");
    ASSERT_TRUE(store.aiReport());
    EXPECT_FALSE(store.aiReport()->isError);
    EXPECT_EQ(store.aiReport()->lines.size(), 1u);
    EXPECT_EQ(store.library().size(), 2u);
}

TEST_F(PlanDescriptions, FailuresReportOneLineAndStoreNothing) {
    EditorStore& store = start();
    store.setUserID("u1");
    const Project before = store.project();
    const std::vector<std::pair<std::string, std::string>> cases{
        {"ceci n'est pas du JSON", "JSON illisible : "},
        {levelsJson(7), "Le plan doit avoir de 1 à 6 niveaux."},
    };
    for (const auto& [bytes, message] : cases) {
        store.createProjectFromPlanSpec(bytes);
        ASSERT_TRUE(store.aiReport());
        EXPECT_TRUE(store.aiReport()->isError);
        ASSERT_EQ(store.aiReport()->lines.size(), 1u);
        // Only the start is compared, because the parser's own detail follows the JSON message.
        EXPECT_TRUE(store.aiReport()->lines[0].starts_with(message)) << store.aiReport()->lines[0];
        EXPECT_EQ(store.project(), before);
        EXPECT_EQ(store.library().size(), 1u);
        EXPECT_EQ(projectFileNames().size(), 1u);
    }
    // A whole second exceeds the 0.8 s after which a successful build has queued its save, so an
    // empty queue means none was scheduled.
    clock_.advance(1);
    EXPECT_TRUE(cloud_.pending().empty());
}

} // namespace
} // namespace tavrelo::testing
