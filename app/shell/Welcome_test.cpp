/*
 * Drives a WelcomeView inside a real window, over a real EditorStore and an account store with
 * fake clients. Slide turns and animations follow the test environment's clock, so a test advances
 * that clock instead of waiting. Most tests call open(), which builds a fresh window and sets the
 * view that drag() then works on. The first test needs no window, as it checks the motion
 * functions on their own, and the last one writes pictures of the screen.
 */
#include <QDialog>
#include <QtTest>
#include <gtest/gtest.h>

#include "AccountSheet.hpp"
#include "LoopbackGoogleSignIn.hpp"
#include "WelcomeMotion.hpp"
#include "WelcomeView.hpp"
#include "store/Analytics.hpp"
#include "store/EditorStore.hpp"
#include "store/LaunchArgs.hpp"
#include "store/TestEnvironment.hpp"
#include "testing/AccountFixture.hpp"
#include "testing/ScreenTest.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {
namespace {

// Stands in for the system browser, so that following a link in a test opens nothing on the
// machine.
class NoBrowser final : public BrowserOpener {
public:
    void open(const QUrl&) override {}
};

class WelcomeTest : public ::testing::Test {
protected:
    WelcomeTest() {
        Uuid::seedThreadGenerator(37);
        store = EditorStore::start(environment.environment(), LaunchArgs({"tavrelo3d", "-reset"}), analytics);
        // Reporting no user ends the restoring phase and waits until the store shows it, so each
        // test begins signed out and settled.
        EXPECT_TRUE(accounts.report(std::nullopt));
    }
    ~WelcomeTest() override {
        window.reset();
        // Objects released with deleteLater() go away only when this event is delivered. Sending
        // it here, in the destructor's body, deletes them while the stores they may refer to are
        // still alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Each call replaces the window, and the view goes with its parent, so a reference from an
    // earlier call must not be used after the next one.
    WelcomeView& open(std::vector<std::string> arguments = {}, QSize size = {1200, 800}) {
        // The program's name comes first, as in argv; the caller passes just the options.
        arguments.insert(arguments.begin(), "tavrelo3d");
        window = std::make_unique<QWidget>();
        window->resize(size);
        view = new WelcomeView({*accounts.store, *store, accounts.identity, browser, QUrl("https://exemple.fr/")},
                               LaunchArgs(arguments), window.get());
        view->resize(size);
        window->show();
        return *view;
    }
    // Drags over the picture by dx points to the side.
    void drag(double dx) {
        // Searches the current view, so open() has to come first. A failed ASSERT leaves this
        // helper alone, and the calling test goes on.
        QWidget* slot = testing::findControl("image-accueil", view);
        ASSERT_TRUE(slot);
        const QPoint start = slot->rect().center();
        QTest::mousePress(slot, Qt::LeftButton, {}, start);
        // Goes halfway, then all the way, and releases at the last point: a drag of -30 moves to
        // -15, then -30.
        QTest::mouseMove(slot, start + QPoint(int(dx / 2), 0));
        QTest::mouseMove(slot, start + QPoint(int(dx), 0));
        QTest::mouseRelease(slot, Qt::LeftButton, {}, start + QPoint(int(dx), 0));
    }

    TestEnvironment environment;
    NoAnalytics analytics;
    std::unique_ptr<EditorStore> store;
    testing::AccountFixture accounts;
    NoBrowser browser;
    // Declared after the stores and the browser that the view refers to, so it would also be
    // destroyed before them. It owns the view, and the raw pointer below just gives access to it.
    std::unique_ptr<QWidget> window;
    WelcomeView* view = nullptr;
};

TEST(WelcomeMotion, PictureSizeSpringAndSwipes) {
    // The first two sides are 0.36 of the height: 0.36 × 900 = 324 and 0.36 × 800 = 288. At 3000
    // that share would be 1080, but the side stops at 420, and a view 40 wide leaves no picture at
    // all.
    EXPECT_DOUBLE_EQ(welcome::pictureSide({400, 900}), 324);
    EXPECT_DOUBLE_EQ(welcome::pictureSide({1200, 800}), 288);
    EXPECT_DOUBLE_EQ(welcome::pictureSide({3000, 3000}), 420);
    EXPECT_DOUBLE_EQ(welcome::pictureSide({40, 800}), 0);

    EXPECT_EQ(welcome::springProgress(0), 0);
    // Compared exactly: at the settle time the progress must be 1 itself, not a value close to it.
    EXPECT_EQ(welcome::springProgress(welcome::springSettleSeconds()), 1);
    EXPECT_GT(welcome::springProgress(0.3), 0.9);
    EXPECT_LT(welcome::springSettleSeconds(), 1.0);

    struct Case {
        double dx;
        int page;
        std::optional<int> target;
    };
    // A swipe needs more than 40 points: 41 turns the page, 40 does not. Moving left goes to the
    // next page and right to the previous one, wrapping at both ends, so -41 on page 2 of 3 gives
    // 0 and 41 on page 0 gives 2.
    for (const Case& c : std::vector<Case>{{-41, 2, 0}, {41, 0, 2}, {-40, 1, std::nullopt}, {40, 1, std::nullopt},
                                           {-30, 1, std::nullopt}, {-100, 0, 1}})
        EXPECT_EQ(welcome::swipeTarget(c.dx, c.page, 3), c.target) << c.dx << " from " << c.page;
    // Going from the last page to the first counts as forward. From 0 to 2 is forward here too,
    // while the swipe test below expects backward for the same pages, so a swipe's direction
    // cannot be taken from this function.
    EXPECT_TRUE(welcome::movesForward(2, 0, 3));
    EXPECT_TRUE(welcome::movesForward(0, 2, 3)); // a dot: a higher index is forward
    EXPECT_FALSE(welcome::movesForward(1, 1, 3));
}

TEST_F(WelcomeTest, TheSlidesTurnEveryFourAndAHalfSecondsAlwaysForward) {
    WelcomeView& welcome = open();
    EXPECT_EQ(welcome.slideCount(), 3);
    EXPECT_EQ(welcome.pageDots()->accessibleName(), "Image 1 sur 3");
    std::vector<int> pages;
    for (int i = 0; i < 4; ++i) {
        // Nothing may turn at 4.4 s, and the next 0.1 s completes the 4.5 s period. The page
        // before each turn is i % 3, so the fourth round starts from page 0 again, and the wrap
        // from 2 to 0 still counts as forward.
        environment.clock.advance(4.4);
        EXPECT_EQ(welcome.page(), i % 3);
        environment.clock.advance(0.1);
        pages.push_back(welcome.page());
        EXPECT_TRUE(welcome.forward());
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(welcome.pageDots()->accessibleName(), "Image 2 sur 3");
    EXPECT_EQ(welcome.slide().title, "Visitez votre maison en 3D");
}

TEST_F(WelcomeTest, PermitShowsFourSlides) {
    WelcomeView& welcome = open({"-permit"});
    EXPECT_EQ(welcome.slideCount(), 4);
    welcome.goTo(3);
    EXPECT_EQ(welcome.slide().title, "Préparez votre permis");
}

TEST_F(WelcomeTest, AShortDragStopsTheAdvanceAndSwipesWrapAround) {
    WelcomeView& welcome = open();
    drag(-30);
    EXPECT_TRUE(welcome.userSwiped());
    EXPECT_EQ(welcome.page(), 0);
    // Twenty seconds would hold four turns of 4.5 s. The drag of 30 was too short to change the
    // page, yet it was enough to stop the automatic advance for good.
    environment.clock.advance(20);
    EXPECT_EQ(welcome.page(), 0);

    drag(60); // rightwards on the first: the last, entering from the left
    EXPECT_EQ(welcome.page(), 2);
    EXPECT_FALSE(welcome.forward());
    drag(-60); // leftwards on the last: the first, entering from the right
    EXPECT_EQ(welcome.page(), 0);
    EXPECT_TRUE(welcome.forward());

    welcome.tapDot(0); // the current dot: nothing moves, the direction turns backward
    EXPECT_EQ(welcome.page(), 0);
    EXPECT_FALSE(welcome.forward());
}

TEST_F(WelcomeTest, ADotTapStopsTheAdvance) {
    WelcomeView& welcome = open();
    QWidget* dots = welcome.pageDots();
    // With three dots the middle one stands at the centre, so 21 points to its right falls on the
    // last dot, page 2.
    QTest::mouseClick(dots, Qt::LeftButton, {}, QPoint(dots->width() / 2 + 21, dots->height() / 2));
    EXPECT_EQ(welcome.page(), 2);
    EXPECT_TRUE(welcome.userSwiped());
    environment.clock.advance(10);
    EXPECT_EQ(welcome.page(), 2);
}

TEST_F(WelcomeTest, ThePictureFollowsTheViewSize) {
    EXPECT_EQ(open({}, {400, 900}).pictureBox().width(), 324);
    EXPECT_EQ(open({}, {1200, 800}).pictureBox().width(), 288);
}

TEST_F(WelcomeTest, TheAccountSheetOpensOnRequestAndForAPendingLink) {
    WelcomeView& shown = open({"-showAccount"});
    EXPECT_TRUE(shown.showsSignIn());
    ASSERT_TRUE(shown.accountSheet());
    EXPECT_GE(shown.accountSheet()->window()->minimumWidth(), 460);
    EXPECT_GE(shown.accountSheet()->window()->minimumHeight(), 620);
    shown.accountSheet()->closeButton()->click();
    EXPECT_FALSE(shown.showsSignIn());

    WelcomeView& later = open();
    EXPECT_FALSE(later.showsSignIn());
    // The link arrives once the view is already open, so the sheet must react to the change in the
    // store and not just to what it found at the start.
    accounts.store->setPendingEmailLink(QUrl("https://exemple.fr/connexion?mode=signIn&oobCode=A"));
    EXPECT_TRUE(later.showsSignIn());
    ASSERT_TRUE(later.accountSheet());
    EXPECT_EQ(later.accountSheet()->page(), AccountSheet::SignInPage::email);

    testing::findControl<QAbstractButton>("accueil-autres", &later)->click();
    EXPECT_TRUE(later.showsSignIn());
}

TEST_F(WelcomeTest, FramesRunOnlyWhileShown) {
    WelcomeView& welcome = open();
    EXPECT_TRUE(welcome.isAnimating());
    welcome.hide();
    EXPECT_FALSE(welcome.isAnimating());
    // Counted after hiding. Ten seconds cover two turns, so a timer that kept renewing itself
    // would show as a changed page or a higher count.
    const std::size_t pending = environment.clock.pendingTimers();
    environment.clock.advance(10);
    EXPECT_EQ(welcome.page(), 0); // no advance while hidden
    EXPECT_LE(environment.clock.pendingTimers(), pending);
    welcome.show();
    EXPECT_TRUE(welcome.isAnimating());
}

TEST_F(WelcomeTest, LooksAsANewcomerSeesIt) {
    for (const auto appearance : {Appearance::light, Appearance::dark}) {
        Theme::overrideAppearance(appearance);
        const QString suffix = appearance == Appearance::dark ? "-sombre" : "";
        WelcomeView& three = open();
        // The spring settles in less than a second, so advancing by one second puts the picture at
        // rest before it is written.
        environment.clock.advance(1);
        testing::writeGrab(*window, "accueil-3" + suffix);
        WelcomeView& four = open({"-permit"}, {1200, 800});
        four.goTo(3);
        environment.clock.advance(1);
        testing::writeGrab(*window, "accueil-4" + suffix);
        (void)three;
    }
    // The override is static and outlives the view, so it is lifted before the narrow picture and
    // before other tests run.
    Theme::overrideAppearance(std::nullopt);
    WelcomeView& narrow = open({}, {400, 900});
    environment.clock.advance(1);
    testing::writeGrab(*window, "accueil-etroit");
    (void)narrow;
}

} // namespace
} // namespace tavrelo
