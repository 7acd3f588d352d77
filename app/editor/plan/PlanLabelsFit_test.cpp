#include <gtest/gtest.h>

#include "plan/PlanLabelsFit.hpp"
#include "plan/RecordingCanvas.hpp"

namespace tavrelo {
namespace {

TEST(ElidedToWidth, CutsBetweenCharactersAndDropsTheSpaceBeforeTheEllipsis) {
    // Every UTF-16 unit measures 7 pt at 14 pt, the ellipsis included.
    struct Case {
        QString text;
        double width;
        int kept;
        std::optional<QString> shown;
    };
    const Case cases[] = {
        {QStringLiteral("Chambre"), 49, 3, QStringLiteral("Chambre")},
        {QStringLiteral("Chambre"), 48.9, 3, QStringLiteral("Chamb…")},
        {QStringLiteral("Chambre d'amis"), 63, 3, QStringLiteral("Chambre…")},
        {QStringLiteral("Salon"), 27.9, 3, std::nullopt},
        {QStringLiteral("Salon"), 27.9, 2, QStringLiteral("Sa…")},
        // A pair of surrogates (two units, one character) or a letter and its accent stay whole.
        {QString::fromUtf8("ab😀cd"), 28, 1, QStringLiteral("ab…")},
        {QString::fromUtf8("abe\u0301cd"), 28, 1, QStringLiteral("ab…")},
    };
    for (const Case& entry : cases) {
        RecordingCanvas canvas;
        const ResolvedText text{entry.text, {14, TextWeight::semibold}, {}};
        EXPECT_EQ(elidedToWidth(canvas, text, entry.width, entry.kept), entry.shown)
            << entry.text.toStdString() << " in " << entry.width;
    }
}

TEST(LabelSpace, ABlockFitsBetweenTheWallFacesAndMovesPastAPlate) {
    // A room 100 × 60 pt between centre lines, walls drawn 4 pt wide, a plate in the middle of its west half.
    LabelSpace space;
    space.outline = {{0, 0}, {100, 0}, {100, 60}, {0, 60}};
    for (std::size_t i = 0; i < 4; ++i)
        space.walls.push_back({space.outline[i], space.outline[(i + 1) % 4], 2});
    EXPECT_DOUBLE_EQ(space.widthBetweenWalls({50, 30}, 40), 96);
    EXPECT_DOUBLE_EQ(space.widthBetweenWalls({30, 30}, 40), 56);
    EXPECT_LT(space.widthBetweenWalls({50, 30}, 57), 0); // the top and bottom faces cross the block
    EXPECT_EQ(space.placeFor({50, 30}, {96, 56}), (Vec2{50, 30}));
    EXPECT_FALSE(space.placeFor({50, 30}, {96.1, 56}));

    space.plates = {{10, 20, 30, 20}};
    const auto moved = space.placeFor({50, 30}, {40, 20});
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->x, 60.01, 1e-9); // just past the plate's east side
    EXPECT_NEAR(moved->y, 30, 1e-9);
    EXPECT_FALSE(space.placeFor({50, 30}, {90, 50}));  // nowhere clear of the plate
    EXPECT_FALSE(space.placeFor({150, 30}, {10, 10})); // outside the room
}

} // namespace
} // namespace tavrelo
