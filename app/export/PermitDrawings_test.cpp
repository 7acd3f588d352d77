/*
 * Checks the permit drawings' measures, captions and cameras against figures worked out by hand.
 * The measure test passes a project together with the scene exported from it; the caption and
 * camera tests need no project, since they feed plain numbers to the functions. The axes can be
 * read from the camera cases: north lies towards −z, east towards +x, and y points up.
 */
#include <gtest/gtest.h>

#include "export/ExportScene.hpp"
#include "export/PermitDrawings.hpp"
#include "geometry/SampleHouse.hpp"

namespace tavrelo {
namespace {

using Export::DrawingView;

ExportScene sceneOf(const Project& project) {
    // Levels count from 0, so the last of two levels is 1.
    return Export::exportScene(project, int(project.levels.size()) - 1, {}, std::nullopt, true, std::nullopt, false);
}

TEST(PermitDrawings, measuresTheHouseAndChoosesTheScale) {
    const Project house = sampleHouse();
    const Export::DrawingMeasures measures = Export::drawingMeasures(house, sceneOf(house));
    EXPECT_NEAR(measures.halfWidth, 6.6, 1e-5);
    EXPECT_NEAR(measures.halfDepth, 5.1, 1e-5);
    EXPECT_DOUBLE_EQ(measures.eaves, 2.5);
    EXPECT_GE(measures.ridge, measures.eaves);
    EXPECT_GE(measures.top, measures.eaves);
    EXPECT_EQ(measures.denominator, 100); // 16.2 m across needs more than 1:50's 13.58 m

    // Without walls the house is measured as a 10 × 8 m one; a flat project's ridge is its eaves.
    Project empty = Project::initWithOneLevel("P", "RDC");
    const Export::DrawingMeasures none = Export::drawingMeasures(empty, sceneOf(empty));
    // Half of 10 m and of 8 m is 5 and 4; both halves come out 0.6 m larger.
    EXPECT_DOUBLE_EQ(none.halfWidth, 5.6);
    EXPECT_DOUBLE_EQ(none.halfDepth, 4.6);
    EXPECT_DOUBLE_EQ(none.ridge, none.eaves);
    EXPECT_EQ(none.denominator, 100); // 11.2 m and 3 m of margin pass 1:50's 13.58 m
}

TEST(PermitDrawings, captionsStateTheScaleAndButOnTheRoofPlanTheHeights) {
    Export::DrawingMeasures measures;
    measures.denominator = 100;
    measures.eaves = 2.5;
    measures.ridge = 5.25;
    EXPECT_EQ(Export::drawingCaption("PCMI5", DrawingView::south, measures),
              QStringLiteral("PCMI5 · Façade sud · Échelle 1:100 · Égout 2,50 m · Faîtage 5,25 m"));
    EXPECT_EQ(Export::drawingCaption("PCMI5", DrawingView::roofPlan, measures),
              QStringLiteral("PCMI5 · Plan des toitures · Échelle 1:100"));
    EXPECT_EQ(Export::drawingTitle(DrawingView::section), QStringLiteral("Coupe est-ouest, vue vers le nord"));
}

TEST(PermitDrawings, camerasLookAtTheHouseFromEachSideAndTheSectionCutsAtTheCentre) {
    struct Case {
        DrawingView view;
        QVector3D direction; // from the eye towards the house
    };
    for (const Case& c : {Case{DrawingView::north, {0, 0, 1}}, Case{DrawingView::east, {-1, 0, 0}},
                          Case{DrawingView::south, {0, 0, -1}}, Case{DrawingView::west, {1, 0, 0}},
                          Case{DrawingView::roofPlan, {0, -1, 0}}}) {
        const Export::DrawingCamera camera = Export::drawingCamera(c.view, 7.76);
        // Both vectors have length 1, so their difference is near 0 only when they point the same
        // way; the view's number names the failing case.
        EXPECT_LT(((camera.target - camera.eye).normalized() - c.direction).length(), 1e-4) << int(c.view);
        EXPECT_LT(camera.near, camera.eye.length());
    }
    const Export::DrawingCamera section = Export::drawingCamera(DrawingView::section, 7.76);
    // The near plane cuts away what lies before it. At the eye's horizontal distance from the
    // vertical axis through the origin, it passes through the centre.
    EXPECT_NEAR(section.near, (section.eye - QVector3D(0, section.eye.y(), 0)).length(), 1e-3);
    const Export::DrawingCamera south = Export::drawingCamera(DrawingView::south, 7.76);
    EXPECT_NEAR(south.eye.y(), 6.76, 1e-5); // the ground 1 m above the lower edge
    // Looking straight down, a vertical up vector would be parallel to the view; −z puts north at
    // the top.
    EXPECT_EQ(Export::drawingCamera(DrawingView::roofPlan, 7.76).up, QVector3D(0, 0, -1));
}

} // namespace
} // namespace tavrelo
