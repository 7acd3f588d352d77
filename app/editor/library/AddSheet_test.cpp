// The add sheet and the assistant's progress card over a store on test fakes.

#include <QProgressBar>

#include "library/AIActivityView.hpp"
#include "library/AddSheet.hpp"
#include "library/PaintedButton.hpp"
#include "store/testing/StoreFixture.hpp"
#include "testing/ScreenTest.hpp"
#include "ui/Symbols.hpp"

namespace tavrelo {
namespace {

using testing::findControl;
using testing::SignalCount;

// Puts a shown sheet over the fixture's store and records in opened_ what the sheet hands to its
// callback, in order. An entry with a value names the sheet to open; std::nullopt is the entry a
// drawing tile leaves when it closes the sheet.
class AddSheetTest : public testing::StoreTest {
protected:
    AddSheetTest() {
        start(testing::projectWith(testing::emptyStorey("x")));
        sheet_ = std::make_unique<AddSheet>(store(), [this](std::optional<EditorSheet> sheet) { opened_.push_back(sheet); });
        sheet_->resize(560, 440);
        sheet_->show();
    }
    // The ASSERT returns from this helper alone: when the control is missing the failure is
    // recorded, nothing is clicked and the calling test goes on.
    void press(const char* identifier) {
        auto* control = findControl(identifier, sheet_.get());
        ASSERT_TRUE(control) << identifier;
        QTest::mouseClick(control, Qt::LeftButton);
    }

    // Goes before the base part of the fixture, so the sheet's reference to the store does not
    // outlive the fixture's store.
    std::unique_ptr<AddSheet> sheet_;
    std::vector<std::optional<EditorSheet>> opened_;
};

TEST_F(AddSheetTest, EachControlHasOneIdentifierAndAMappedSymbol) {
    testing::writeGrab(*sheet_, "add-sheet");
    // Counts the matches instead of taking the first one, since press() would not notice a second
    // control with the same identifier.
    for (const char* identifier :
         {"outil-wall", "outil-room", "outil-opening", "outil-furniture", "outil-outdoor", "outil-people", "ajout-assistant"})
        EXPECT_EQ(sheet_->findChildren<QWidget*>(identifier).size(), 1u) << identifier;
    // Read after the grab, so that symbols asked for while the sheet is drawn are counted too.
    EXPECT_TRUE(unmappedSymbolRequests().empty());
}

TEST_F(AddSheetTest, TheSheetTilesOpenTheirSheetAndLeaveTheTools) {
    struct Case {
        const char* identifier;
        EditorSheet sheet;
    };
    // Fence differs from the partition that the wall tile sets, so a tile that reset the kind by
    // mistake would show below.
    store().setNewWallKind(WallKind::fence);
    for (const Case& test : std::vector<Case>{{"outil-opening", EditorSheet::openings},
                                              {"outil-furniture", EditorSheet::catalog},
                                              {"outil-outdoor", EditorSheet::outdoor},
                                              {"outil-people", EditorSheet::people},
                                              {"ajout-assistant", EditorSheet::assistant}}) {
        // Emptied for each case, so the comparison with a one-element list also proves that the
        // press called back exactly once.
        opened_.clear();
        press(test.identifier);
        EXPECT_EQ(opened_, (std::vector<std::optional<EditorSheet>>{test.sheet})) << test.identifier;
        EXPECT_EQ(store().tool(), EditorTool::select());
        EXPECT_EQ(store().newWallKind(), WallKind::fence);
    }
}

TEST_F(AddSheetTest, TheWallTileResetsTheKindOnlyWhenItDiffers) {
    store().setNewWallKind(WallKind::fence);
    press("outil-wall");
    EXPECT_EQ(store().tool(), EditorTool::wall());
    EXPECT_EQ(store().newWallKind(), WallKind::partition);
    // The wall tile names no sheet: its single callback carries std::nullopt.
    EXPECT_EQ(opened_, (std::vector<std::optional<EditorSheet>>{std::nullopt}));

    // Already a partition and already the wall tool: the sheet still closes and observers see nothing change.
    SignalCount kinds(store(), &EditorStore::newWallKindChanged);
    // Both counters start after the first press, so they see the signals of the second press
    // alone.
    SignalCount tools(store(), &EditorStore::toolChanged);
    press("outil-wall");
    EXPECT_EQ(kinds(), 0);
    EXPECT_EQ(tools(), 0);
    // The list was not cleared between the presses: one entry from the first and one from the
    // second.
    EXPECT_EQ(opened_.size(), 2u);
}

// Unlike the wall tile, the room tile arms its tool and leaves the kind alone, so hedge must
// survive the press.
TEST_F(AddSheetTest, TheRoomTileKeepsTheWallKind) {
    store().setNewWallKind(WallKind::hedge);
    press("outil-room");
    EXPECT_EQ(store().tool(), EditorTool::room());
    EXPECT_EQ(store().newWallKind(), WallKind::hedge);
    EXPECT_EQ(opened_, (std::vector<std::optional<EditorSheet>>{std::nullopt}));
}

// The expected values fit 0.95 × (1 − e^(−t/22)): at 22 s that is 0.95 × 0.632 = 0.600, and at 60
// s 0.95 × 0.935 = 0.888. A negative time gives 0, not a negative share.
TEST(AssistantProgress, CreepsTowardsNinetyFivePercent) {
    struct Case {
        double seconds;
        double expected;
    };
    for (const Case& test : std::vector<Case>{{0, 0}, {10, 0.347}, {22, 0.600}, {30, 0.707}, {60, 0.888}, {120, 0.946},
                                              {-30, 0}}) {
        EXPECT_NEAR(assistantProgress(test.seconds), test.expected, 1e-3) << test.seconds;
    }
    // After 500 s the distance to 0.95 is about 1e-10, still enough for a strict comparison in
    // double precision.
    EXPECT_LT(assistantProgress(500), 0.95);
}

// Places the card in a host window over a store whose clock moves when a test advances it. The
// host owns the card as its parent, and opens_ counts how often the card asked for the
// conversation.
class ProgressCard : public testing::StoreTest {
protected:
    ProgressCard() {
        start(testing::projectWith(testing::emptyStorey("x")));
        // The card lies in the window's content, which shows it only while it has something to show.
        host_.resize(600, 200);
        card_ = new AIActivityView(store(), [this] { ++opens_; }, &host_);
        card_->resize(548, 78);
        host_.show();
    }
    // The start time is set before the busy flag, so whatever reacts to the flag already finds the
    // time of this request and not that of an earlier one.
    void startRequest() {
        store().setAiStarted(env_.clock.now());
        store().setAiBusy(true);
    }

    QWidget host_;
    AIActivityView* card_;
    int opens_ = 0;
};

TEST_F(ProgressCard, TakesNoRoomWithNothingToShow) {
    // The host is visible here, so a hidden card means that the card hid itself.
    EXPECT_EQ(card_->shown(), AIActivityView::Shown::nothing);
    EXPECT_FALSE(card_->isVisible());
}

// The listed times count from the start of the request while advance() takes a step, so the clock
// moves by 10, 12, 38 and then 60 seconds.
TEST_F(ProgressCard, TheBarFollowsTheTimeSinceTheRequestWasSent) {
    startRequest();
    ASSERT_EQ(card_->shown(), AIActivityView::Shown::working);
    EXPECT_TRUE(card_->turning());
    EXPECT_TRUE(findControl("ia-en-cours", card_)->isVisible());
    double elapsed = 0;
    for (const auto& [at, expected] : std::vector<std::pair<double, double>>{{10, 0.347}, {22, 0.6}, {60, 0.888}, {120, 0.946}}) {
        env_.clock.advance(at - elapsed);
        elapsed = at;
        EXPECT_NEAR(card_->progress(), expected, 2e-3) << at;
        // The bar counts in thousandths: at 10 s the progress is about 0.347 and the bar stands at
        // 347.
        EXPECT_EQ(card_->progressBar()->value(), int(std::round(card_->progress() * 1000)));
    }
    // This wait is real time for the slide; the test clock stands still, so the progress does not
    // move with it.
    QTest::qWait(600); // the card has slid in
    testing::writeGrab(*card_, "assistant-working");
    store().setAiBusy(false);
    EXPECT_EQ(card_->shown(), AIActivityView::Shown::nothing);
    EXPECT_FALSE(card_->turning());
    // Once the request ends, the card must leave no timer on the clock.
    EXPECT_TRUE(env_.clock.pendingTimers() == 0u);
}

// A start 100 s in the future makes the elapsed time −100 s, which must be drawn as 0.
TEST_F(ProgressCard, AClockSetBackDrawsAnEmptyBar) {
    store().setAiStarted(Date{env_.clock.now().seconds + 100});
    store().setAiBusy(true);
    EXPECT_EQ(card_->progress(), 0);
    EXPECT_EQ(card_->progressBar()->value(), 0);
}

// The second notice arrives at 6 s. At 15.9 s it is 9.9 s old and must still be there, though the
// first one's ten seconds ended at 10 s; at 16.1 s it is 10.1 s old and gone. Replacing a notice
// therefore has to restart the count.
TEST_F(ProgressCard, ANoticeGoesAfterTenSecondsAndAReplacedOneStaysTenMore) {
    store().setAiNotice("J'ai ajouté deux chambres. %1 {clé}");
    ASSERT_EQ(card_->shown(), AIActivityView::Shown::answer);
    QTest::qWait(600);
    testing::writeGrab(*card_, "assistant-answer");
    env_.clock.advance(6);
    store().setAiNotice("Une autre réponse");
    env_.clock.advance(9.9);
    EXPECT_EQ(store().aiNotice(), "Une autre réponse");
    env_.clock.advance(0.2);
    EXPECT_FALSE(store().aiNotice());
    EXPECT_EQ(card_->shown(), AIActivityView::Shown::nothing);

    store().setAiNotice("Encore");
    // Exactly ten seconds is enough: the limit itself counts as expired.
    env_.clock.advance(10);
    EXPECT_FALSE(store().aiNotice());
}

// The notice is cleared when the request starts, not merely covered, so a request that ends
// without an answer does not bring the old text back.
TEST_F(ProgressCard, ANewRequestClearsAnUnchangedNotice) {
    store().setAiNotice("Réponse");
    startRequest();
    EXPECT_EQ(card_->shown(), AIActivityView::Shown::working);
    EXPECT_FALSE(store().aiNotice());
    store().setAiBusy(false);
    EXPECT_EQ(card_->shown(), AIActivityView::Shown::nothing);
}

TEST_F(ProgressCard, PressingOpensTheConversation) {
    store().setAiNotice("Réponse");
    // Half the card's height of 78 is 39, so the click lands on its middle line.
    QTest::mouseClick(card_->answerCard(), Qt::LeftButton, {}, QPoint(100, 39));
    EXPECT_EQ(opens_, 1);
    EXPECT_FALSE(store().aiNotice());

    // Pressing the working card opens the conversation too, but the request goes on and the card
    // stays, whereas a pressed answer is cleared.
    startRequest();
    QTest::mouseClick(card_->workingCard(), Qt::LeftButton, {}, QPoint(100, 39));
    EXPECT_EQ(opens_, 2);
    EXPECT_TRUE(store().aiBusy());
    EXPECT_EQ(card_->shown(), AIActivityView::Shown::working);
}

} // namespace
} // namespace tavrelo
