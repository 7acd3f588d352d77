// The card that says which furniture the 3D view leaves out: its sentence, and that it is said once a
// project.

#include <QLabel>
#include <gtest/gtest.h>

#include "view3d/SceneBudgetNotice.hpp"

namespace tavrelo {
namespace {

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

TEST(SceneBudgetNotice, ShowsOnceAProjectAndGoesWhenNothingIsLeftOut) {
    QWidget view;
    auto* notice = new SceneBudgetNotice(&view);
    view.show();
    const Uuid first = Uuid::random(), second = Uuid::random();
    notice->noteBuild(first, 0, 10);
    EXPECT_FALSE(notice->isVisible());
    notice->noteBuild(first, 3, 10);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->findChild<QLabel*>()->text(), SceneBudgetNotice::text(3, 10));
    notice->hide(); // its close button
    notice->noteBuild(first, 4, 11);
    EXPECT_FALSE(notice->isVisible()); // said once
    notice->noteBuild(second, 2, 9);
    EXPECT_TRUE(notice->isVisible());
    notice->noteBuild(second, 0, 9);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_GT(notice->heightForWidth(200), notice->heightForWidth(400));
}

} // namespace
} // namespace tavrelo
