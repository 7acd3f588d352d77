// The prompt dialog: what "Valider" and "Annuler" hand over, a refused number, its look and where it opens.

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "testing/ScreenTest.hpp"
#include "ui/PromptDialog.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {
namespace {

using testing::findControl;

// Without a running event loop, processEvents leaves deferred deletions pending, so they are sent
// explicitly. Several rounds let work queued by one round run in the next.
void nextTurns() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// click() runs the whole confirmation before it returns, so a test can check what was applied
// without turning the event loop.
void valider(PromptDialog* dialog) {
    findControl<QPushButton>(QStringLiteral("valider-invite"), dialog)->click();
}

// A top-level window with a content widget, as the editor's window holds its root view.
struct Window {
    QWidget window;
    // Declared after `window` because its initializer takes that member's address; as a child
    // widget it is deleted by its parent.
    QWidget* content = new QWidget(&window);
    Window(const QRect& geometry) {
        window.setGeometry(geometry);
        // Off-centre and half the size, so a dialog centred over this widget instead of over its
        // window would miss the expected place.
        content->setGeometry(20, 60, geometry.width() / 2, geometry.height() / 2);
        window.show();
        nextTurns();
    }
};

TEST(PromptDialog, ValiderHandsTheTypedTextToApplyAndAnnulerDoesNot) {
    QWidget window;
    window.show();
    QStringList applied;
    // The initializer stops at `apply`, leaving `accepts` empty: this prompt takes any text
    // despite its number flag, which lets the last part type a name into it.
    Prompt prompt{QStringLiteral("Longueur du mur"), QStringLiteral("Le mur s'allonge."), true,
                  [&applied](const QString& text) { applied.append(text); }};
    PromptDialog* dialog = PromptDialog::present(prompt, QStringLiteral("2,50"), &window);
    EXPECT_FALSE(dialog->isModal() && dialog->windowModality() == Qt::ApplicationModal);
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("2,50"));
    dialog->field()->setText(QStringLiteral("3,10"));
    valider(dialog);
    // The text comes from the field at the time of the click, so the start text "2,50" must not
    // appear.
    EXPECT_EQ(applied, QStringList{QStringLiteral("3,10")});

    PromptDialog* second = PromptDialog::present(prompt, QStringLiteral("1"), &window);
    findControl<QPushButton>(QStringLiteral("annuler-invite"), second)->click();
    // Still one entry: cancelling the second dialog added nothing.
    EXPECT_EQ(applied.size(), 1);

    // A name pasted over two lines is handed over on one.
    PromptDialog* named = PromptDialog::present(prompt, QString(), &window);
    // insert() edits at the cursor as a paste does, so the validator of the field sees the line
    // break.
    named->field()->insert(QStringLiteral("Salle\nà manger"));
    valider(named);
    EXPECT_EQ(applied.back(), QStringLiteral("Salle à manger"));
    nextTurns();
}

TEST(PromptDialog, ANumberThatDoesNotReadKeepsThePromptOpenAndSaysSo) {
    QWidget window;
    window.show();
    std::vector<double> applied;
    const Prompt prompt = numberPrompt(
        QStringLiteral("Longueur du mur"), [&](double v) { applied.push_back(v); },
        QStringLiteral("Le mur s'allonge ou se raccourcit du côté de son point d'arrivée."));
    // A QPointer, because the accepted number at the end deletes the dialog and the last check
    // must be able to see that.
    QPointer<PromptDialog> dialog = PromptDialog::present(prompt, QStringLiteral("90"), &window);
    nextTurns();
    EXPECT_FALSE(dialog->refusal()->isVisible());
    // Each text fails for a reason of its own: a sign in an unsigned number, an exponent, no digit
    // at all, a unit.
    for (const char* typed : {"-5", "1e30", "abc", "12 cm"}) {
        SCOPED_TRACE(typed);
        // setText does not emit textEdited, so from the second text on the refusal is still
        // showing from the round before. Only the simulated key press after the loop hides it.
        dialog->field()->setText(QString::fromUtf8(typed));
        valider(dialog);
        nextTurns();
        ASSERT_TRUE(dialog && dialog->isVisible()) << "the prompt stays open";
        EXPECT_TRUE(dialog->refusal()->isVisible());
        EXPECT_EQ(dialog->refusal()->text(), QStringLiteral("Ce nombre n'a pas pu être lu."));
        EXPECT_EQ(dialog->field()->text(), QString::fromUtf8(typed))
            << "the typed text is kept to be corrected";
        auto* message = findControl<QLabel>(QStringLiteral("message-invite"), dialog);
        ASSERT_TRUE(message);
        // The refusal line needs room of its own; if the dialog did not grow for it, the wrapped
        // message above would get less height than its width calls for.
        EXPECT_GE(message->height(), message->heightForWidth(message->width()))
            << "the message is not squeezed";
    }
    EXPECT_TRUE(applied.empty());
    QTest::keyClicks(dialog->field(), QStringLiteral("x"));
    EXPECT_FALSE(dialog->refusal()->isVisible()) << "a new text is not refused yet";
    // The space closes a first group of one digit, three digits follow, and the comma starts the
    // fraction: 1234.5.
    dialog->field()->setText(QStringLiteral("1 234,5"));
    valider(dialog);
    nextTurns();
    EXPECT_EQ(applied, std::vector<double>{1234.5});
    EXPECT_TRUE(!dialog || !dialog->isVisible());
}

TEST(PromptDialog, LooksLikeASheetAndShowsItsTextsAsTheyAre) {
    // The appearance is fixed so that the colour compared below does not depend on the system's.
    // The override is static and outlives the dialog, so it is lifted at the end for the tests
    // that follow.
    Theme::overrideAppearance(Appearance::light);
    QWidget window;
    window.resize(900, 700);
    window.show();
    Prompt prompt = textPrompt(QStringLiteral("<b>Nom</b> du projet"), [](const QString&) {});
    // textPrompt takes no message, so one is set by hand to check that its tags are not read as
    // markup either.
    prompt.message = QStringLiteral("<i>note</i>");
    PromptDialog* dialog = PromptDialog::present(prompt, QStringLiteral("Maison"), &window);
    nextTurns();
    EXPECT_GE(dialog->width(), PromptDialog::minimumWidth);
    EXPECT_EQ(dialog->findChild<QDialogButtonBox*>(), nullptr) << "no stock button row";
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString() << " carries a stock icon";
    }
    const QImage grab = dialog->grab().toImage();
    // The point (2, 2) lies inside the layout's margins, where no child widget is drawn, so it
    // shows the dialog's own background.
    EXPECT_EQ(grab.pixelColor(2, 2).rgb(), Theme::background().resolved().rgb()) << "the sheets' background";
    EXPECT_EQ(testing::labelsShowing(QStringLiteral("<b>Nom</b>"), dialog).labels, 1);
    EXPECT_EQ(testing::labelsShowing(QStringLiteral("<b>Nom</b>"), dialog).asMarkup, 0);
    EXPECT_EQ(testing::labelsShowing(QStringLiteral("<i>note</i>"), dialog).asMarkup, 0);
    testing::writeGrab(*dialog, QStringLiteral("prompt-dialog"));
    dialog->reject();
    nextTurns();
    Theme::overrideAppearance(std::nullopt);
}

TEST(PromptDialog, OpensCentredOverItsMovedWindowAndOnTheScreen) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Half the screen each way, so that a window placed at any of the three centred positions fits
    // on the screen.
    const QSize size(available.width() / 2, available.height() / 2);
    // The last case leaves a strip 40 wide on the screen. In an area 1600 wide starting at 0, the
    // window is 800 wide with its left edge at -760 and its middle near -360, so a centred prompt
    // would be off the screen; only staying on it is checked.
    const struct {
        const char* where;
        QPoint topLeft;
        bool centred;
    } cases[] = {
        {"top left", available.topLeft(), true},
        {"middle", available.center() - QPoint(size.width() / 2, size.height() / 2), true},
        {"bottom right", available.topLeft() + QPoint(available.width() / 2, available.height() / 2), true},
        {"past the left edge", available.topLeft() - QPoint(size.width() - 40, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Window holder(QRect(c.topLeft, size));
        PromptDialog* dialog =
            PromptDialog::present(numberPrompt(QStringLiteral("Largeur (cm)"), [](double) {}),
                                  QStringLiteral("90"), holder.content);
        nextTurns();
        const QRect placed = dialog->frameGeometry();
        if (c.centred) {
            const QPoint offset = placed.center() - holder.window.frameGeometry().center();
            // The two offsets are added together; the allowance of 2 covers the rounding of
            // centres to whole pixels.
            EXPECT_LE(offset.manhattanLength(), 2) << "off by " << offset.x() << ", " << offset.y();
        }
        EXPECT_TRUE(available.contains(placed)) << "the prompt stays on the screen";
        // Closed and deleted before `holder` goes out of scope, so each case starts without the
        // previous prompt.
        dialog->reject();
        nextTurns();
    }
}

} // namespace
} // namespace tavrelo
