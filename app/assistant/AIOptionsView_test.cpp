#include "AIOptionsView.hpp"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "AssistantScreens.hpp"
#include "ChatControls.hpp"
#include "geometry/SampleHouse.hpp"
#include "plandesc/PlanSpec.hpp"
#include "testing/ScreenTest.hpp"

namespace tavrelo {
namespace {

using testing::runUntil;

class AIOptionsViewTest : public testing::AssistantScreenTest {
protected:
    // Each call replaces the earlier page, so widget pointers found before it are no longer valid
    // and the page's state starts afresh. `done` is not reset and keeps counting across pages of
    // one test.
    AIOptionsView& page(std::optional<QUrl> server) {
        options = std::make_unique<AIOptionsView>(store(), Backend{network, BackendConfig{server, base}, {}},
                                                  [this] { ++done; });
        options->resize(640, 900);
        options->show();
        return *options;
    }
    // Returns null when no child has both this name and type `T`. The `QWidget` default is enough
    // for visibility checks.
    template <class T = QWidget> T* find(const QString& identifier) const {
        return options->findChild<T*>(identifier);
    }
    QString clipboard() const { return QGuiApplication::clipboard()->text(); }

    std::unique_ptr<AIOptionsView> options;
    int done = 0;
};

TEST_F(AIOptionsViewTest, ACodeEnablesOpeningOnlyWhenSixteenHexadecimalDigitsFollowEachOther) {
    page(base);
    // A run longer than sixteen is accepted, as the seventeen digits of the third case show. In
    // the fifth case the "g" ends the run after fifteen digits, so the button stays off although
    // the text has sixteen characters.
    const std::vector<std::pair<QString, bool>> cases = {
        {"0123456789ABCDEF", true},
        {"https://exemple.fr/plan?code=0123456789abcdef&x=1", true},
        {"tavrelo3d://plan/fedcba98765432100", true},
        {"0123456789abcde", false},
        {"0123456789abcdeg", false},
        {"", false},
    };
    for (const auto& [code, enabled] : cases) {
        find<QLineEdit>("code-plan")->setText(code);
        EXPECT_EQ(find<QPushButton>("ouvrir-plan")->isEnabled(), enabled) << code.toStdString();
    }
}

TEST_F(AIOptionsViewTest, TheConnectorAddressKeepsTheBasesPathAndWithoutOneNothingClaimsACopy) {
    page(base);
    EXPECT_EQ(options->connectorAddress(), base.toString() + "/mcp");
    EXPECT_EQ(find<QLabel>("adresse-connecteur")->text(), base.toString() + "/mcp");
    find<QPushButton>("copier-connecteur")->click();
    EXPECT_EQ(clipboard(), base.toString() + "/mcp");
    EXPECT_EQ(find<QPushButton>("copier-connecteur")->text(), "Adresse copiée");
    EXPECT_FALSE(find("erreur-notice")->isVisibleTo(options.get()));

    // No server: both copies are off and the page says why, in place of the address and under the notice.
    page(std::nullopt);
    // A marker text: finding it unchanged at the end proves that neither button wrote to the
    // clipboard.
    QGuiApplication::clipboard()->setText("avant");
    EXPECT_EQ(options->connectorAddress(), "");
    const QString unconfigured = "Le serveur de l'assistant n'est pas configuré sur cet ordinateur.";
    EXPECT_EQ(find<QLabel>("adresse-connecteur")->text(), unconfigured);
    EXPECT_EQ(find<SymbolLabel>("erreur-notice")->text(), unconfigured);
    EXPECT_TRUE(find("erreur-notice")->isVisibleTo(options.get()));
    for (const char* button : {"copier-connecteur", "copier-notice"}) {
        EXPECT_FALSE(find<QPushButton>(button)->isEnabled()) << button;
        // `click()` does nothing on a disabled button, so this checks that the enabled flag really
        // blocks the action.
        find<QPushButton>(button)->click();
    }
    // Lets the event loop run for a moment, so that a fetch started by mistake would have time to
    // show its effect.
    testing::runFor(std::chrono::milliseconds(50));
    EXPECT_EQ(clipboard(), "avant");
    EXPECT_FALSE(options->copied());
    EXPECT_EQ(find<QPushButton>("copier-connecteur")->text(), "Copier l'adresse");
    EXPECT_EQ(find<QPushButton>("copier-connecteur")->property("symbol").toString(), "doc.on.doc");
}

TEST_F(AIOptionsViewTest, TheNoticeIsTheSentenceABlankLineAndTheFormat) {
    page(base);
    // Copying the address first makes the last check of this part meaningful: its label must go
    // back once the notice is the latest copy.
    find<QPushButton>("copier-connecteur")->click();
    find<QPushButton>("copier-notice")->click();
    ASSERT_TRUE(runUntil([&] { return options->copied() == QStringLiteral("notice"); }));
    EXPECT_EQ(clipboard(),
              "Écris la description d'un logement au format JSON ci-dessous, sans autre texte, pour que je "
              "la colle dans l'app Fidrel3D.\n\nLe format du plan.");
    EXPECT_EQ(find<QPushButton>("copier-notice")->text(), "Notice copiée");
    EXPECT_EQ(find<QPushButton>("copier-connecteur")->text(), "Copier l'adresse");

    // The format cannot be had: nothing is copied, the label stays, and the page says so under the button
    // until the next try.
    page(base);
    standIn.failWith(500);
    QGuiApplication::clipboard()->setText("avant");
    find<QPushButton>("copier-notice")->click();
    ASSERT_TRUE(runUntil([&] { return options->noticeFailure().has_value(); }));
    EXPECT_EQ(find<SymbolLabel>("erreur-notice")->text(),
              "La notice n'a pas pu être chargée. Vérifiez votre connexion.");
    EXPECT_TRUE(find("erreur-notice")->isVisibleTo(options.get()));
    EXPECT_EQ(clipboard(), "avant");
    EXPECT_FALSE(options->copied());
    EXPECT_EQ(find<QPushButton>("copier-notice")->text(), "Copier la notice pour une IA");
    standIn.failWith(0);
    find<QPushButton>("copier-notice")->click();
    // Checked directly after the click, before any answer can be processed: the old message goes
    // when the try starts.
    EXPECT_FALSE(find("erreur-notice")->isVisibleTo(options.get()));
    ASSERT_TRUE(runUntil([&] { return options->copied() == QStringLiteral("notice"); }));
}

TEST_F(AIOptionsViewTest, APastedDescriptionCreatesTheProjectOrShowsItsErrors) {
    page(base);
    auto* description = find<QPlainTextEdit>("description-ia");
    // Spaces and line breaks alone trim to nothing, so they count as an empty description.
    description->setPlainText(" \n \n");
    EXPECT_FALSE(find<QPushButton>("creer-depuis-description")->isEnabled());

    description->setPlainText("{pas du json");
    find<QPushButton>("creer-depuis-description")->click();
    // No waiting is needed, since the store has made its report by the time the click returns.
    ASSERT_TRUE(options->failure());
    EXPECT_TRUE(options->failure()->startsWith("JSON illisible : "));
    EXPECT_TRUE(find("erreur-ia")->isVisibleTo(options.get()));
    EXPECT_FALSE(store().aiReport());
    EXPECT_EQ(done, 0);

    // Readable JSON that describes nothing is refused too. The empty store report shows this,
    // because a successful creation would have left its report there.
    description->setPlainText("{}");
    find<QPushButton>("creer-depuis-description")->click();
    EXPECT_FALSE(store().aiReport());

    // The sample house is described and encoded by the program's own code, which gives a complete
    // description that the store accepts.
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(PlanSpec::describe(sampleHouse())->encode()));
    find<QPushButton>("coller-description")->click();
    const Uuid before = store().project().id;
    find<QPushButton>("creer-depuis-description")->click();
    EXPECT_EQ(done, 1);
    EXPECT_NE(store().project().id, before);
    ASSERT_TRUE(store().aiReport());
    EXPECT_FALSE(store().aiReport()->isError);
}

// A plan source that never answers by itself.
class HeldPlans final : public SharedPlanSource {
public:
    // Keeps the callback without calling it, so a non-empty `pending` proves that the page's
    // request reached the source.
    void fetchSharedPlan(const std::string&, Fetched done) override { pending = std::move(done); }
    Fetched pending;
};

TEST_F(AIOptionsViewTest, AnErrorReportShowsEveryLineAndIsTakenOver) {
    HeldPlans held;
    store().connectSharedPlans(held);
    page(base);
    find<QPlainTextEdit>("description-ia")->setPlainText("{pas du json");
    find<QPushButton>("creer-depuis-description")->click(); // a failed creation first
    find<QLineEdit>("code-plan")->setText("0123456789abcdef");
    find<QPushButton>("ouvrir-plan")->click();
    ASSERT_TRUE(held.pending);
    // The opening is still pending, so the page takes this report as its answer although the plan
    // source never replied.
    store().setAiReport(AIReport::make(true, {"Première ligne", "Seconde ligne"}));
    EXPECT_EQ(options->failure(), "Première ligne\nSeconde ligne"); // only the latest failure
    EXPECT_FALSE(store().aiReport());
    EXPECT_FALSE(options->isLoading());
    EXPECT_EQ(done, 0);
}

TEST_F(AIOptionsViewTest, APlanOpensByItsCodeOrSaysItCouldNotBeLoaded) {
    {
        std::lock_guard lock(mutex);
        sharedPlan = PlanSpec::describe(sampleHouse())->encode();
    }
    page(base);
    // This code is well formed, so the button is enabled and the failure comes from the fetch, not
    // from the check of the field.
    find<QLineEdit>("code-plan")->setText("FEDCBA9876543210");
    find<QPushButton>("ouvrir-plan")->click();
    EXPECT_TRUE(options->isLoading());
    EXPECT_FALSE(find<QPushButton>("ouvrir-plan")->isEnabled());
    ASSERT_TRUE(runUntil([&] { return !options->isLoading(); }));
    EXPECT_EQ(options->failure(), "Le plan n'a pas pu être chargé. Vérifiez le code et votre connexion.");
    EXPECT_FALSE(store().aiReport());
    // A failed opening leaves the field as it was, so the code can be corrected instead of typed
    // again.
    EXPECT_EQ(find<QLineEdit>("code-plan")->text(), "FEDCBA9876543210");
    testing::writeGrab(*options, "assistant-options-erreur");

    const Uuid before = store().project().id;
    find<QLineEdit>("code-plan")->setText("https://exemple.fr/p/?code=0123456789ABCDEF");
    find<QPushButton>("ouvrir-plan")->click();
    ASSERT_TRUE(runUntil([&] { return done == 1; }));
    EXPECT_NE(store().project().id, before);
}

} // namespace
} // namespace tavrelo
