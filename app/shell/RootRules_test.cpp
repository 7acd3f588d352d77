/*
 * Checks the rules behind the root view that need no window: the layout for a given size and mode,
 * the sheet chosen by the launch arguments, and the alert texts. The first two run tables of cases
 * through one function, while the alert tests compare whole messages, so a change of wording,
 * spacing or line breaks fails them.
 */
#include <gtest/gtest.h>

#include "LaunchSheet.hpp"
#include "RootAlerts.hpp"
#include "RootLayout.hpp"
#include "store/AIReport.hpp"
#include "store/LaunchArgs.hpp"
#include "store/UnreadableProject.hpp"

namespace tavrelo {
namespace {

TEST(RootLayout, WidthHeightAndModeDecideTheViews) {
    struct Case {
        double width, height;
        ViewMode mode;
        bool wide;
        ViewMode shown;
        bool plan, model, strip;
        double inset;
    };
    // The pairs sit on either side of a threshold: widths 599 and 600 decide whether split
    // survives, heights 559 and 560 whether the inset is 0 or 150. The model rows show that the
    // tool strip goes with the plan whatever the width.
    const Case cases[] = {
        {599, 800, ViewMode::split, false, ViewMode::plan, true, false, true, 150},
        {600, 800, ViewMode::split, true, ViewMode::split, true, true, true, 150},
        {1200, 559, ViewMode::split, true, ViewMode::split, true, true, true, 0},
        {1200, 560, ViewMode::plan, true, ViewMode::plan, true, false, true, 150},
        {400, 400, ViewMode::model, false, ViewMode::model, false, true, false, 0},
        {1200, 800, ViewMode::model, true, ViewMode::model, false, true, false, 150},
    };
    for (const auto& c : cases) {
        const RootLayout layout = RootLayout::compute(c.width, c.height, c.mode);
        // Names the size and mode in a failure message, since the loop's expectations share the
        // same source lines.
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " " << rawValue(c.mode));
        EXPECT_EQ(layout.isWide, c.wide);
        EXPECT_EQ(layout.shownMode, c.shown);
        EXPECT_EQ(layout.showsPlan, c.plan);
        EXPECT_EQ(layout.shows3D, c.model);
        EXPECT_EQ(layout.showsToolStrip, c.strip);
        EXPECT_EQ(layout.bottomInset, c.inset);
    }
}

TEST(LaunchSheet, LaterArgumentsOverrideEarlierOnes) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<EditorSheet> expected;
    };
    // An unknown or wrongly capitalised name gives no sheet and even cancels the account one,
    // whereas a bare "-sheet" at the end changes nothing. Of two "-sheet" pairs the first counts:
    // add, not levels.
    const Case cases[] = {
        {{}, std::nullopt},
        {{"-sheet", "display"}, EditorSheet::display},
        {{"-sheet", "export"}, EditorSheet::exportSheet},
        {{"-sheet", "Display"}, std::nullopt},
        {{"-showAccount"}, EditorSheet::account},
        {{"-showAccount", "-sheet", "nothing"}, std::nullopt},
        {{"-showAccount", "-sheet"}, EditorSheet::account},
        {{"-sheet", "add", "-sheet", "levels"}, EditorSheet::add},
        {{"-showAccount", "-demoChat"}, EditorSheet::assistant},
    };
    for (const auto& c : cases) {
        // The program's name goes first, as in a real command line, so the case's arguments start
        // at the second place.
        std::vector<std::string> all{"tavrelo3d"};
        all.insert(all.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(launchSheet(LaunchArgs(all), std::nullopt), c.expected)
            << testing::PrintToString(c.arguments);
    }
    // With no usable argument the second parameter comes back unchanged; the table above always
    // passes an empty one.
    EXPECT_EQ(launchSheet(LaunchArgs({"tavrelo3d", "-sheet"}), EditorSheet::levels), EditorSheet::levels);
}

TEST(RootAlerts, ReportTexts) {
    const std::vector<std::string> eight{"1", "2", "3", "4", "5", "6", "7", "8"};
    EXPECT_EQ(reportAlertText(AIReport::make(false, eight)),
              (AlertText{"Plan créé",
                         "Le plan est ouvert. Quelques éléments ont été ignorés :\n1\n2\n3\n4\n5\n6"}));
    EXPECT_EQ(reportAlertText(AIReport::make(false, {})),
              (AlertText{"Plan créé", "Le plan est ouvert : murs, ouvertures et meubles sont en place."}));
    EXPECT_EQ(reportAlertText(AIReport::make(true, {})), (AlertText{"Plan refusé", ""}));
    EXPECT_EQ(reportAlertText(AIReport::make(true, eight)),
              (AlertText{"Plan refusé", "1\n2\n3\n4\n5\n6\n7\n8"}));
    EXPECT_EQ(noRoomForCopyTitle(), "Pas assez de place sur ce mur pour une copie.");
}

TEST(RootAlerts, UnreadableProjectTextsNameEachFileAndWhereItIsKept) {
    // No-break spaces inside the guillemets and before the colons, as French sets them.
    EXPECT_EQ(
        unreadableProjectsAlertText({{"Maison", "/d/projets/A.json"}}),
        (AlertText{
            "Un projet n'a pas pu être lu",
            "Le projet «\u00a0Maison\u00a0» n'a pas pu être lu. Son fichier est conservé tel quel\u00a0:\n"
            "/d/projets/A.json"}));
    // A stored name of any length shows its first 80 characters.
    std::string long_;
    // Each "é" takes two bytes in UTF-8, so the name is 10000 bytes long. The code converts the
    // first 324 bytes, which is 162 characters, then cuts them to 80 and adds the ellipsis, so no
    // character is split within the part shown.
    for (int i = 0; i < 5000; ++i) long_ += "é";
    const QString cut = unreadableProjectsAlertText({{long_, "/d/B.json"}}).message;
    EXPECT_TRUE(cut.startsWith(QString::fromUtf8("Le projet «\u00a0") + QString(80, QChar(0xE9)) +
                               QString::fromUtf8("…\u00a0» n'a pas pu être lu.")));

    // Several in one folder: the folder once, each by its name, and its file's name when that is not its
    // name.
    std::vector<UnreadableProject> eight;
    for (int i = 1; i <= 8; ++i)
        eight.push_back({std::to_string(i) + ".json", "/d/" + std::to_string(i) + ".json"});
    // Only the second project's name now differs from its file's name, so it alone should carry
    // the file name in brackets.
    eight[1].name = "Maison";
    const AlertText many = unreadableProjectsAlertText(eight);
    EXPECT_EQ(many.title, "Des projets n'ont pas pu être lus");
    // Six of the eight are listed, leaving 8 - 6 = 2 for the closing line. The empty line after
    // "/d" parts the folder from the names.
    EXPECT_EQ(many.message,
              QString::fromUtf8("Ces projets n'ont pas pu être lus. Leurs fichiers sont conservés tels "
                                "quels dans le dossier\u00a0:\n/d\n\n«\u00a01.json\u00a0»\n"
                                "«\u00a0Maison\u00a0» (2.json)\n«\u00a03.json\u00a0»\n«\u00a04.json\u00a0»\n"
                                "«\u00a05.json\u00a0»\n«\u00a06.json\u00a0»\n… et 2 autres"));
    // Seven projects leave exactly one unlisted, which takes the singular wording.
    eight.pop_back();
    EXPECT_TRUE(unreadableProjectsAlertText(eight).message.endsWith(
        QString::fromUtf8("6.json\u00a0»\n… et 1 autre")));
    // In several folders, each with its whole path.
    EXPECT_EQ(unreadableProjectsAlertText({{"a.json", "/d/a.json"}, {"Reçu", "/e/b.json"}}).message,
              QString::fromUtf8(
                  "Ces projets n'ont pas pu être lus. Leurs fichiers sont conservés tels quels\u00a0:\n"
                  "«\u00a0a.json\u00a0»\u00a0: /d/a.json\n«\u00a0Reçu\u00a0»\u00a0: /e/b.json"));
}

} // namespace
} // namespace tavrelo
