// Plans painted with QPainterCanvas into PNGs under build/screens, to be looked at: the sample house as the
// editor shows it in both appearances, a furnished two-storey plan (plain, with selections and editing in
// progress, and as a document page).

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "catalog/Catalog.hpp"
#include "geometry/SampleHouse.hpp"
#include "geometry/WallQueries.hpp"
#include "plan/PlanRenderer.hpp"
#include "plan/QPainterCanvas.hpp"
#include "testing/PlanFixtures.hpp"
#include "testing/ScreenTest.hpp"

namespace tavrelo {
namespace {

using namespace tavrelo::testing;

// A plan point p is drawn at p * scale + offset, so scale is in pixels per plan unit and offset in
// pixels.
struct Placement {
    double scale;
    Vec2 offset;
};

// The level's points fitted into the image with a margin.
Placement fit(const Level& level, CanvasSize size, double margin) {
    // A level without points gets a box of 10 by 10, so there is still a placement to paint with.
    const auto box = pointsBox(level).value_or(Box2{{0, 0}, {10, 10}});
    // The floor of 1 keeps the division below finite when the points coincide or lie on one
    // straight line.
    const double width = std::max(box.max.x - box.min.x, 1.0);
    const double height = std::max(box.max.y - box.min.y, 1.0);
    // The tighter direction decides, so both fit. A box from (0, 0) to (10, 8) in 1000 by 760 with
    // margin 90 gives min(82, 72.5) = 72.5. Its centre (5, 4) must land on (500, 380), which makes
    // the offset (137.5, 90).
    const double scale = std::min((size.width - 2 * margin) / width, (size.height - 2 * margin) / height);
    const Vec2 centre = (box.min + box.max) * 0.5;
    return {scale, Vec2{size.width / 2, size.height / 2} - centre * scale};
}

QImage paint(const PlanRenderer& renderer, CanvasSize size, Placement placement, const PlanColor& background) {
    QImage image(int(size.width), int(size.height), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the whole image is filled before anything is
    // drawn on it.
    image.fill(QColor::fromRgbF(float(background.red), float(background.green), float(background.blue)));
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    renderer.draw(canvas, size, placement.scale, placement.offset);
    // Painting ends before the image is handed out, so no active painter is left on the returned
    // image.
    painter.end();
    return image;
}

TEST(PlanGallery, SampleHouseInTheLightAndDarkAppearances) {
    const Project house = sampleHouse();
    const CanvasSize size{1000, 760};
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        PlanRenderer renderer;
        renderer.level = house.levels.front();
        renderer.items = Catalog::allItems();
        renderer.palette = PlanPalette::resolved(appearance);
        renderer.options.wallLengths = true;
        // The canvas colour comes from the same resolved palette as the drawing, so the background
        // follows the appearance.
        const QImage image = paint(renderer, size, fit(renderer.level, size, 90), renderer.palette.canvas);
        testing::writeImage(image, appearance == Appearance::light ? QStringLiteral("plan-sample-light")
                                                                   : QStringLiteral("plan-sample-dark"));
        // A QImage is null when its memory could not be allocated. How the plan looks is not
        // checked here.
        EXPECT_FALSE(image.isNull());
    }
}

TEST(PlanGallery, FurnishedTwoStoreyPlan) {
    const FurnishedProject fixture = furnishedTwoStoreyProject();
    const CanvasSize size{1200, 860};
    // The ground floor's placement serves all the images of this test, so the storeys and the
    // editing states line up when compared.
    const Placement placement = fit(fixture.project.levels[0], size, 80);

    PlanRenderer ground = editorRenderer(fixture, 0);
    testing::writeImage(paint(ground, size, placement, ground.palette.canvas), QStringLiteral("plan-furnished-ground"));

    PlanRenderer upper = editorRenderer(fixture, 1);
    testing::writeImage(paint(upper, size, placement, upper.palette.canvas), QStringLiteral("plan-furnished-upper"));

    const std::pair<EditingState, const char*> states[] = {{EditingState::wall, "wall"},
                                                           {EditingState::opening, "opening"},
                                                           {EditingState::furniture, "furniture"},
                                                           {EditingState::zone, "zone"},
                                                           {EditingState::measure, "measure"}};
    for (const auto& [state, name] : states) {
        // Each state starts from a new renderer, so nothing of the previous state shows in the
        // next image.
        PlanRenderer editing = editorRenderer(fixture, 0);
        addEditingState(editing, state);
        testing::writeImage(paint(editing, size, placement, editing.palette.canvas),
                            QStringLiteral("plan-editing-") + QString::fromLatin1(name));
    }

    // The page is painted on plain white instead of a palette's canvas colour.
    const PlanRenderer page = exportPlanRenderer(fixture.project, 0, DisplayOptions{}, Catalog::allItems());
    testing::writeImage(paint(page, size, placement, PlanColor{1, 1, 1, 1}), QStringLiteral("plan-furnished-document"));
}

} // namespace
} // namespace tavrelo
