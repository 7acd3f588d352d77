// The card that says what the 3D view leaves out: its sentences, and that it is said once a project.

#include <QLabel>
#include <gtest/gtest.h>

#include "view3d/SceneBudgetNotice.hpp"

namespace tavrelo {
namespace {

// The expected numbers go through QLocale as the card's do, so the test holds whatever digit
// grouping the machine's locale uses. The second call covers the singular noun and verb.
TEST(SceneBudgetNotice, NamesWhatIsLeftOutAndWhereEveryPieceStays) {
    const QString many = SceneBudgetNotice::text(89654, 100000);
    EXPECT_TRUE(many.startsWith(QStringLiteral("Trop de meubles pour la 3D : ") + QLocale().toString(89654) +
                                QStringLiteral(" meubles sur ") + QLocale().toString(100000) +
                                QStringLiteral(" ne sont pas montrés ici")));
    EXPECT_TRUE(many.endsWith(
        QStringLiteral(", ni sur les photos, les vidéos et les documents. Le plan les garde tous.")));
    EXPECT_TRUE(SceneBudgetNotice::text(1, 5).startsWith(
        QStringLiteral("Trop de meubles pour la 3D : 1 meuble sur 5 n'est pas montré ici,")));
}

TEST(SceneBudgetNotice, SaysInOneSentenceWhatOfTheProjectIsLeftOut) {
    using LeftOut = SceneBudgetNotice::LeftOut;
    const QString name = QStringLiteral("«\u00a0Étage 2\u00a0»");
    const QString start = QStringLiteral("Projet trop grand pour la 3D : ");
    const QString end =
        QStringLiteral(", ni sur les photos, les vidéos et les documents. Le plan garde tout.");
    // One row of the table: the flags of a LeftOut and the middle of the sentence it must give,
    // between the fixed start and end.
    struct Case {
        const char* fromStorey; // none when null
        bool storeysAbove, roof, zones;
        std::size_t pieces;
        QString said;
    };
    // The rows cover a singular storey, a storey with those above it joined to the roof, a single
    // part that is plural by itself, and four parts where singular ones together take the plural.
    const Case cases[] = {
        {"Étage 2", false, false, false, 0, QStringLiteral("le niveau ") + name + " n'est pas montré ici"},
        {"Étage 2", true, true, false, 0,
         QStringLiteral("les niveaux à partir de ") + name + " et le toit ne sont pas montrés ici"},
        {nullptr, false, false, true, 0, QStringLiteral("les aménagements extérieurs ne sont pas montrés ici")},
        {"Étage 2", false, true, true, 1,
         QStringLiteral("le niveau ") + name +
             ", le toit, les aménagements extérieurs et 1 meuble sur 3 ne sont pas montrés ici"},
    };
    for (const Case& c : cases) {
        // The total of 3 is read only in the row with one piece left out, as "1 meuble sur 3". The
        // storey name is set afterwards because a null pointer must leave the optional empty.
        LeftOut leftOut{.storeysAbove = c.storeysAbove, .roof = c.roof, .zones = c.zones, .pieces = c.pieces,
                        .ofPieces = 3};
        if (c.fromStorey) leftOut.fromStorey = QString::fromUtf8(c.fromStorey);
        EXPECT_EQ(SceneBudgetNotice::text(leftOut), start + c.said + end);
    }
    // Furniture alone keeps its own sentence.
    EXPECT_EQ(SceneBudgetNotice::text(LeftOut{.pieces = 3, .ofPieces = 10}), SceneBudgetNotice::text(3, 10));
}

// The steps build on each other, since the card remembers the last project it told; their order is
// part of the test.
TEST(SceneBudgetNotice, ShowsOnceAProjectAndGoesWhenNothingIsLeftOut) {
    QWidget view;
    auto* notice = new SceneBudgetNotice(&view);
    // isVisible() is true only when the ancestors are shown too, so the parent must be shown
    // first.
    view.show();
    const Uuid first = Uuid::random(), second = Uuid::random();
    // A complete build must not use up the project's one showing: the next call, for the same
    // project, still opens the card.
    notice->noteBuild(first, {.pieces = 0, .ofPieces = 10});
    EXPECT_FALSE(notice->isVisible());
    notice->noteBuild(first, {.pieces = 3, .ofPieces = 10});
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->findChild<QLabel*>()->text(), SceneBudgetNotice::text(3, 10));
    notice->hide(); // its close button
    notice->noteBuild(first, {.pieces = 4, .ofPieces = 11});
    EXPECT_FALSE(notice->isVisible()); // said once
    notice->noteBuild(second, {.pieces = 2, .ofPieces = 9});
    EXPECT_TRUE(notice->isVisible());
    // Being told already does not keep the card open: a complete build hides it.
    notice->noteBuild(second, {.pieces = 0, .ofPieces = 9});
    EXPECT_FALSE(notice->isVisible());
    // The label still holds the last sentence, which wraps to more lines at 200 than at 400.
    EXPECT_GT(notice->heightForWidth(200), notice->heightForWidth(400));
}

} // namespace
} // namespace tavrelo
