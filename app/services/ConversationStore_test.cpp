/*
 * Checks the project fingerprint, the storage of conversations and the choice between a stored
 * plan and a rebuilt one. The fixture opens the sample house in a store whose defaults the tests
 * can read, fill and count writes on, so they can also prove that a call stored nothing.
 */
#include "ConversationStore.hpp"

#include <gtest/gtest.h>

#include "geometry/SampleHouse.hpp"
#include "plandesc/PlanSpec.hpp"
#include "store/ChatSessionJson.hpp"
#include "store/testing/StoreFixture.hpp"

namespace tavrelo {
namespace {

using testing::StoreTest;

TEST(ProjectFingerprint, IsTheXorFormOfDjb2OverTheSortedJson) {
    EXPECT_EQ(fingerprintOfBytes(""), 5381);
    EXPECT_EQ(fingerprintOfBytes("abc"), 193409669);
    // 177573 ^ 255 is 177498; a sign-extended byte would flip the upper bits as well and give
    // -177574.
    EXPECT_EQ(fingerprintOfBytes("\xff"), (5381 * 33) ^ 0xff); // bytes count as unsigned

    Project house = sampleHouse();
    Project dated = house;
    dated.updatedAt = Date{1'700'000'000};
    EXPECT_EQ(projectFingerprint(house), projectFingerprint(dated));
    EXPECT_EQ(projectFingerprint(house), fingerprintOfBytes(sortedProjectJson(house)));
    const std::string sorted = sortedProjectJson(house);
    EXPECT_EQ(sorted.find("updatedAt"), std::string::npos);
    EXPECT_LT(sorted.find("\"id\""), sorted.find("\"levels\""));

    Project renamed = house;
    renamed.name += " bis";
    EXPECT_NE(projectFingerprint(house), projectFingerprint(renamed));
    Project broken = house;
    // NaN has no JSON form, so the encoding fails and the fingerprint falls back to 0.
    broken.levels.front().ceilingHeight = std::nan("");
    EXPECT_EQ(projectFingerprint(broken), 0);
}

class ConversationStoreTest : public StoreTest {
protected:
    ConversationStoreTest() { start(sampleHouse()); }
    Uuid projectID() { return store().project().id; }
    // The expected plan comes straight from the project, without the conversation code; value()
    // throws, and so fails the test, if the house cannot be described.
    std::string describedPlan() { return PlanSpec::describe(store().project()).value().encode(); }
};

TEST_F(ConversationStoreTest, AConversationIsStoredUnderItsProjectsKey) {
    ChatSession session;
    session.messages.push_back({.role = "user", .text = "Une maison"});
    saveChatSession(store(), session);
    EXPECT_EQ(env_.defaults.writes(), 0); // no project: nothing stored

    session.projectID = projectID();
    saveChatSession(store(), session);
    const auto stored = env_.defaults.data("chat-" + projectID().toString());
    ASSERT_TRUE(stored);
    // The five characters skipped are "chat-".
    EXPECT_EQ(chatSessionKey(projectID()).substr(5), projectID().toString());
    const auto loaded = loadChatSession(store(), projectID()).value();
    EXPECT_EQ(loaded.conversationID, session.conversationID);
    EXPECT_EQ(loaded.messages, session.messages);

    // The NaN aspect makes the encoding fail, so the write count must stay at the 1 left by the
    // save above.
    session.attachment = ChatAttachment{.imageID = "img", .aspect = std::nan("")};
    saveChatSession(store(), session);
    EXPECT_EQ(env_.defaults.writes(), 1); // cannot be encoded: the entry is left as it was
    EXPECT_FALSE(loadChatSession(store(), Uuid::random()));
}

TEST_F(ConversationStoreTest, AFreshConversationCarriesTheDescribedProject) {
    // This write goes past saveChatSession and is the single one counted at the end of the test.
    env_.defaults.setData(chatSessionKey(projectID()), "{\"conversationID\":\"ancienne\"}"); // garbage entry
    const ChatSession session = chatSessionForOpenProject(store());
    EXPECT_NE(session.conversationID, "ancienne");
    EXPECT_TRUE(Uuid::parse(session.conversationID));
    EXPECT_EQ(session.projectID, projectID());
    EXPECT_EQ(session.plan, describedPlan());
    EXPECT_FALSE(session.fingerprint);
    EXPECT_EQ(env_.defaults.writes(), 1); // reading stores nothing
}

TEST_F(ConversationStoreTest, ThePlanIsRebuiltOnlyWhenTheProjectChanged) {
    ChatSession stored;
    stored.projectID = projectID();
    // This text differs on purpose from what describing the house gives, so getting it back proves
    // that the plan was not rebuilt.
    stored.plan = "{\"du\":\"serveur\"}";
    stored.fingerprint = projectFingerprint(store().project());
    saveChatSession(store(), stored);
    for (int opening = 0; opening < 2; ++opening)
        EXPECT_EQ(chatSessionForOpenProject(store()).plan, stored.plan) << opening;

    // Removing a wall changes the JSON, so the stored fingerprint no longer matches.
    store().editProject([](Project& project) { project.levels.front().walls.pop_back(); });
    // The second opening shows that the first neither stored the rebuilt plan nor refreshed the
    // fingerprint: the mismatch is found again.
    for (int opening = 0; opening < 2; ++opening) {
        const ChatSession session = chatSessionForOpenProject(store());
        EXPECT_EQ(session.conversationID, stored.conversationID);
        EXPECT_EQ(session.plan, describedPlan());
        EXPECT_EQ(session.fingerprint, stored.fingerprint);
    }
}

TEST(ConversationStore, AProjectThatCannotBeDescribedGivesNoPlan) {
    TestEnvironment env;
    // A project with just an empty level yields no plan text, and a fresh session has no earlier
    // plan to fall back on.
    EditorStore store(env.environment(), testing::projectWith(Level{}));
    const ChatSession session = chatSessionForOpenProject(store);
    EXPECT_FALSE(session.plan);
    EXPECT_EQ(session.projectID, store.project().id);
}

} // namespace
} // namespace tavrelo
