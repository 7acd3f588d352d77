/*
 * Checks how an assistant's plan and picture reach a real store, by comparing the project, undo
 * depth, session and analytics before and after each call. Descriptions are encoded from PlanSpec
 * values, so the tests go through the same parsing as a received answer. Whether the fixture's
 * session carries the open project's id decides which branch runs: openRichProject sets it, and
 * tests that skip that call exercise the new project path or lay pictures without a session.
 */
#include "AssistantPlan.hpp"

#include <gtest/gtest.h>

#include "ConversationStore.hpp"
#include "plandesc/PlanSpec.hpp"
#include "store/testing/StorageFixture.hpp"
#include "store/testing/StoreFixture.hpp"

namespace tavrelo {
namespace {

using testing::StorageTest;

// Each flag adds a part that the open project also has, so a test can choose whether the
// description or the old project should supply it.
struct PlanOptions {
    int levels = 1;
    bool mounds = false;
    bool clips = false;
    bool people = false;
};

// A description of one 4 × 5 m room per storey.
std::string planOf(PlanOptions options) {
    // The optional parts stay unset unless asked for, which is how a description says nothing
    // about people, mounds or clips.
    PlanSpec spec;
    spec.name = "Maison de l'assistant";
    for (int i = 0; i < options.levels; ++i) {
        PlanSpec::LevelSpec level;
        level.rooms.push_back({.id = "piece", .name = "Séjour", .x = 0, .y = 0, .width = 4, .depth = 5});
        // A woman, where the open project has men, so the kind tells which side a person came
        // from.
        if (options.people)
            level.people = std::vector<PlanSpec::PersonSpec>{{.kind = "woman", .x = 1, .y = 1}};
        spec.levels.push_back(level);
    }
    if (options.mounds)
        spec.outdoor =
            PlanSpec::OutdoorSpec{.relief = std::vector<PlanSpec::MoundSpec>{{.x = 2, .y = 9, .height = 1}}};
    if (options.clips) {
        spec.clips = std::vector<PlanSpec::ClipSpec>{
            {.name = "Décrite",
             .views = std::vector<PlanSpec::ViewSpec>{{.eye = {0, 0, 1.6}, .target = {2, 2, 1}}}}};
    }
    return spec.encode();
}

// The defaults differ from what a fresh placement gets (opacity 0.5, origin computed from the
// fractions), so a kept picture can be told from a new one.
ReferencePlan picture(std::string id, double width = 8, double opacity = 0.3) {
    return ReferencePlan::init(std::move(id), {1, 2}, width, 0.75, opacity);
}

// Holds one session across a test. It starts without a project id, which makes it a library
// conversation until openRichProject ties it to the open project.
class AssistantPlanTest : public StorageTest {
protected:
    AssistantPlanTest() { start(); }

    // An open project of `levels` storeys, each with a picture of its own and one person, two mounds, a clip,
    // a permit file and a share id.
    void openRichProject(int levels) {
        Project project = Project::initWithOneLevel("Chez nous", "Rez-de-chaussée");
        // The storey that comes with the new project is dropped, so the count is exactly the one
        // asked for.
        project.levels.clear();
        for (int i = 0; i < levels; ++i) {
            Level level;
            level.id = Uuid::random();
            level.name = "Niveau " + std::to_string(i);
            level.ceilingHeight = 2.5;
            // The id carries the storey's number, so a picture kept at the wrong position would
            // fail the comparison.
            level.reference = picture("ancien-" + std::to_string(i));
            level.people.push_back(Person::init(Uuid::random(), PersonKind::man, {i + 0.5, 1}, 0,
                                                PersonActivity::stand, {}, std::nullopt));
            project.levels.push_back(level);
        }
        project.relief = {Mound::init(Uuid::random(), {3, 3}, 4, 1),
                          Mound::init(Uuid::random(), {6, 3}, 2, -0.5)};
        project.clips = {Clip::init(Uuid::random(), "Visite", {})};
        project.shareID = "partage123";
        // An empty permit file is enough: what matters is that it is present, where a freshly
        // built plan has none.
        project.permit = PermitFile{};
        store().openProject(project);
        // This link sends applyAssistantPlan down the replacing branch.
        session.projectID = project.id;
    }

    // Writes a picture file into the space's "plans" folder.
    void writePicture(const std::string& id) { writeFile(*store().pictureFile(id), "png"); }

    ChatSession session;
};

TEST_F(AssistantPlanTest, ThePlanReplacesTheOpenProjectKeepingWhatTheDescriptionCannotCarry) {
    openRichProject(2);
    // A copy, because the store's own project is about to be replaced.
    const Project old = store().project();
    store().setLevelIndex(1);
    // Three storeys over two, so both the matched positions and one without a counterpart are
    // covered.
    applyAssistantPlan(store(), planOf({.levels = 3, .clips = true}), session);

    const Project& now = store().project();
    ASSERT_EQ(now.levels.size(), 3u);
    EXPECT_EQ(now.name, "Maison de l'assistant");
    EXPECT_EQ(now.id, old.id);
    EXPECT_EQ(now.permit, old.permit);
    EXPECT_EQ(now.shareID, old.shareID);
    EXPECT_EQ(now.clips, old.clips);   // the described clip is dropped
    EXPECT_EQ(now.relief, old.relief); // the description has no mound
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(now.levels[i].reference, old.levels[i].reference) << i;
        EXPECT_EQ(now.levels[i].people, old.levels[i].people) << i;
    }
    // No old storey at position 2, so nothing is carried there.
    EXPECT_FALSE(now.levels[2].reference);
    EXPECT_TRUE(now.levels[2].people.empty());
    // Storey 1 still exists among three, so the view stays on it.
    EXPECT_EQ(store().levelIndex(), 1);
    EXPECT_EQ(store().undoDepth(), 1u);
    EXPECT_EQ(session.plan, planOf({.levels = 3, .clips = true}));
    EXPECT_EQ(session.fingerprint, projectFingerprint(now));
    EXPECT_EQ(session.projectID, old.id);
    // A replacement creates no project, so no creation event is logged.
    EXPECT_TRUE(analytics_.events.empty());

    store().undo(); // one step brings the old project back
    // The comparison leaves the date aside, which need not match after an edit and its undo.
    EXPECT_TRUE(testing::sameButDate(store().project(), old));
}

// The reverse of the test above: the description has its own mound and person, and those must not
// be overwritten by the old ones.
TEST_F(AssistantPlanTest, WhatTheDescriptionGivesWins) {
    openRichProject(3);
    store().setLevelIndex(2);
    store().select({0.5, 1}, 0.3);
    applyAssistantPlan(store(), planOf({.levels = 1, .mounds = true, .people = true}), session);
    const Project& now = store().project();
    ASSERT_EQ(now.levels.size(), 1u);
    // Storey 2 was shown and one storey is left, so the index falls to the last, 0.
    EXPECT_EQ(store().levelIndex(), 0);
    EXPECT_FALSE(store().selection());
    // One mound, not three: the described relief stands in place of the two old mounds and is not
    // merged with them.
    ASSERT_EQ(now.relief.size(), 1u);
    EXPECT_EQ(now.relief[0].center, (Vec2{2, 9}));
    ASSERT_EQ(now.levels[0].people.size(), 1u);
    EXPECT_EQ(now.levels[0].people[0].kind, PersonKind::woman);
    EXPECT_EQ(now.levels[0].reference, picture("ancien-0")); // none described: the old one stays
}

TEST_F(AssistantPlanTest, ALibraryConversationOpensANewProject) {
    const Project old = store().project();
    // Shows the library first, so the later check proves that opening the project leaves it.
    store().setShowsLibrary(true);
    applyAssistantPlan(store(), planOf({}), session);
    const Project& now = store().project();
    // The session has no project id here, so even with a project open the plan must not touch it.
    EXPECT_NE(now.id, old.id);
    EXPECT_EQ(session.projectID, now.id);
    // Opening starts with an empty history: there is no undo back into the previous project.
    EXPECT_EQ(store().undoDepth(), 0u);
    EXPECT_FALSE(store().showsLibrary());
    EXPECT_EQ(analytics_.events.back(),
              (RecordingAnalytics::Event{"projet_cree", {{"depart", "assistant"}}}));
    const auto names = projectFileNames();
    // The file must already exist on disk, since the new project is written before it is opened.
    EXPECT_NE(std::find(names.begin(), names.end(), now.id.toString() + ".json"), names.end());
    EXPECT_EQ(libraryNames().front(), "Maison de l'assistant");
    EXPECT_EQ(session.fingerprint, projectFingerprint(now));

    // Another project's conversation opens a new one too.
    const Uuid first = now.id;
    ChatSession other;
    // A random id stands for a conversation whose project is not the open one.
    other.projectID = Uuid::random();
    applyAssistantPlan(store(), planOf({}), other);
    // The same description built twice gives two ids, so the second project does not overwrite the
    // first one's file.
    EXPECT_NE(store().project().id, first);
    EXPECT_EQ(other.projectID, store().project().id);
}

TEST_F(AssistantPlanTest, AnUnbuildableDescriptionThrowsAndChangesNothing) {
    openRichProject(1);
    const Project before = store().project();
    // The session is compared too: its plan and fingerprint are set after the build, so a throw
    // must leave them alone.
    const ChatSession copy = session;
    // Three ways to fail: text that is not JSON, a plan without storeys, and storeys of the wrong
    // type.
    for (const char* plan : {"pas du json", R"({"levels":[]})", R"({"levels":"non"})"}) {
        EXPECT_THROW(applyAssistantPlan(store(), plan, session), std::exception) << plan;
        EXPECT_EQ(store().project(), before);
        EXPECT_EQ(session.plan, copy.plan);
        EXPECT_EQ(session.fingerprint, copy.fingerprint);
    }
    EXPECT_EQ(store().undoDepth(), 0u);
}

// Runs each rule on a fresh two-storey project: storey 0 has a 4 m room, storey 1 is empty. Aspect
// and origin fractions are the same in all cases, so the expected origin follows from the width
// alone.
TEST_F(AssistantPlanTest, APictureIsLaidByTheWidthOpacityAndOriginRules) {
    using namespace AssistantPlacement;
    struct Case {
        std::string name;
        std::int64_t level;
        std::optional<double> width;
        bool placedBefore; // the same picture already lies under level 1 at 8 m and 0.3
        int expectedLevel;
        double expectedWidth;
        double expectedOpacity;
    };
    // A given width wins over an earlier one, yet the earlier opacity stays. Without either, 4 m
    // is raised to 6 and the empty storey gets 10. Widths of 0.2 and 800 are pulled to the limits
    // 0.5 and 500, and levels -3 and 9 to storeys 0 and 1.
    const std::vector<Case> cases = {
        {"moved from an earlier placement", 0, std::nullopt, true, 0, 8, 0.3},
        {"fresh on a 4 m storey", 0, std::nullopt, false, 0, 6, 0.5},
        {"fresh on an empty storey", 1, std::nullopt, false, 1, 10, 0.5},
        {"given width, earlier opacity", 0, 12, true, 0, 12, 0.3},
        {"too narrow", 0, 0.2, false, 0, 0.5, 0.5},
        {"too wide", 0, 800, false, 0, 500, 0.5},
        {"level below the ground floor", -3, 5, false, 0, 5, 0.5},
        {"level above the top", 9, 5, false, 1, 5, 0.5},
    };
    for (const Case& c : cases) {
        Project project = Project::initWithOneLevel("Calque", "Rez-de-chaussée");
        project.levels.push_back(project.levels[0]);
        // The second storey is a copy of the first, so it needs an id of its own.
        project.levels[1].id = Uuid::random();
        store().openProject(project);
        store().addRectangleRoom({0, 0}, {4, 3}, 0.1); // level 0 is 4 m wide
        // The picture display is switched off first, so finding it on at the end shows that laying
        // the picture did it.
        store().setOptions([&] {
            auto o = store().options();
            o.reference = false;
            return o;
        }());
        // A new id per case, so no picture file from an earlier case can be found by mistake.
        const ChatAttachment attachment{.imageID = Uuid::random().toString(), .aspect = 0.5};
        writePicture(attachment.imageID);
        if (c.placedBefore) {
            store().editProject([&](Project& p) { p.levels[1].reference = picture(attachment.imageID); });
        }
        // Counted after the setup edits, so the difference is the laying alone.
        const std::size_t undo = store().undoDepth();
        const ChatReference reference{.level = c.level, .width = c.width, .originX = 0.25, .originY = 0.5};
        const auto laid = layAttachedPicture(store(), reference, attachment);
        ASSERT_EQ(laid, c.expectedLevel) << c.name;
        const Project& now = store().project();
        const auto& placed = now.levels[static_cast<std::size_t>(c.expectedLevel)].reference;
        ASSERT_TRUE(placed) << c.name;
        EXPECT_EQ(placed->imageID, attachment.imageID);
        EXPECT_DOUBLE_EQ(placed->width, c.expectedWidth) << c.name;
        EXPECT_DOUBLE_EQ(placed->opacity, c.expectedOpacity) << c.name;
        EXPECT_EQ(placed->aspect, 0.5);
        // At width 8 this gives x = -2, and y = -2 because the height is 8 × 0.5 = 4 and half of
        // it lies before the zero point.
        EXPECT_DOUBLE_EQ(placed->origin.x, -0.25 * c.expectedWidth) << c.name;
        EXPECT_DOUBLE_EQ(placed->origin.y, -0.5 * c.expectedWidth * 0.5) << c.name;
        // With two storeys, 1 - expectedLevel is the other one.
        const auto& other = now.levels[static_cast<std::size_t>(1 - c.expectedLevel)].reference;
        EXPECT_FALSE(other) << c.name; // the picture lies under one storey only
        EXPECT_EQ(store().undoDepth(), undo + 1) << c.name;
        EXPECT_TRUE(store().options().reference);
    }
}

TEST_F(AssistantPlanTest, NothingIsLaidWithoutItsPictureFile) {
    const Project before = store().project();
    // The first id is well formed but has no file; the second tries to climb out of the picture
    // folder. Neither may lay anything or leave an undo step.
    for (const std::string& id : {Uuid::random().toString(), std::string("../projets/x"), std::string()}) {
        EXPECT_FALSE(layAttachedPicture(store(), {}, {.imageID = id, .aspect = 1})) << id;
    }
    EXPECT_EQ(store().project(), before);
    EXPECT_EQ(store().undoDepth(), 0u);
}

} // namespace
} // namespace tavrelo
