/*
 * Checks the labels of the opening and outdoor kinds and the raw values of the editor sheets. The
 * loops walk allCases of each enum, so a kind or sheet listed there is checked without editing
 * them.
 */
#include <QString>
#include <gtest/gtest.h>
#include <set>

#include "ui/EditorSheet.hpp"
#include "ui/KindLabels.hpp"

namespace tavrelo {
namespace {

TEST(KindLabels, EveryKindHasItsOwnFrenchLabel) {
    std::set<QString> openingLabels;
    for (OpeningKind kind : allCases<OpeningKind>()) {
        EXPECT_FALSE(displayName(kind).isEmpty()) << rawValue(kind);
        openingLabels.insert(displayName(kind));
    }
    // A set keeps one copy of equal labels, so two kinds sharing a label make it smaller than the
    // list of cases.
    EXPECT_EQ(openingLabels.size(), allCases<OpeningKind>().size());
    std::set<QString> outdoorLabels;
    for (OutdoorKind kind : allCases<OutdoorKind>()) {
        EXPECT_FALSE(displayName(kind).isEmpty()) << rawValue(kind);
        outdoorLabels.insert(displayName(kind));
    }
    EXPECT_EQ(outdoorLabels.size(), allCases<OutdoorKind>().size());
    EXPECT_EQ(displayName(OpeningKind::frenchWindow), QStringLiteral("Porte-fenêtre"));
    EXPECT_EQ(displayName(OpeningKind::passage), QStringLiteral("Passage ouvert"));
    EXPECT_EQ(displayName(OutdoorKind::terrace), QStringLiteral("Terrasse bois"));
    EXPECT_EQ(displayName(OutdoorKind::driveway), QStringLiteral("Allée"));
}

TEST(EditorSheet, FifteenRawValuesParsedExactly) {
    const auto cases = allCases<EditorSheet>();
    ASSERT_EQ(cases.size(), 15u);
    for (EditorSheet sheet : cases) EXPECT_EQ(parseEditorSheet(rawValue(sheet)), sheet);
    // The enumerator's name and its raw value differ here, which is why "exportSheet" is among the
    // refused texts below.
    EXPECT_EQ(rawValue(EditorSheet::exportSheet), "export");
    EXPECT_EQ(parseEditorSheet("people"), EditorSheet::people);
    for (const char* text : {"People", "", "export ", "PEOPLE", "exportSheet"}) {
        EXPECT_EQ(parseEditorSheet(text), std::nullopt) << text;
    }
}

} // namespace
} // namespace tavrelo
