// The sample house and the demonstration project rendered off screen at 1280 × 720 from the default orbit,
// written to build/screens for a look; and three frames of a build animation.

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "catalog/Catalog.hpp"
#include "geometry/SampleHouse.hpp"
#include "geometry/Storeys.hpp"
#include "people/PersonLook.hpp"
#include "people/PersonPose.hpp"
#include "scene/ProjectShots.hpp"
#include "scene/Zones.hpp"
#include "store/Demonstration.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "testing/ScreenTest.hpp"
#include "view3d/Model3DView.hpp"
#include "view3d/OffscreenRenderer.hpp"

namespace tavrelo {
namespace {

// `Picture::render` writes the same proportions out for the camera, so a change of size here needs
// one there too.
constexpr QSize pictureSize(1280, 720);

// The people of every storey as posed rigs at the time, under the people holder.
void posePeople(Entity& holder, const Project& project, double time, std::vector<std::unique_ptr<PersonRig>>& rigs) {
    const ProjectShots::Framing framing = ProjectShots::framing(project, project.levels.front());
    // Shifts the holder by minus the centre of the first storey's framing, so people can keep
    // their plan positions; plan y becomes z in the scene.
    holder.position = {static_cast<float>(-framing.center.x), 0, static_cast<float>(-framing.center.y)};
    const SceneBuilder::GroundProbe ground = SceneBuilder::groundSampler(project);
    for (std::size_t i = 0; i < project.levels.size(); ++i) {
        for (const Person& person : project.levels[i].people) {
            const auto& registry = PersonModel::registry();
            const auto model = registry.find(resolvedLook(person).id);
            // A person whose look has no model is left out of the picture.
            if (model == registry.end()) continue;
            auto rig = std::make_unique<PersonRig>(model->second, model->first);
            const PersonPose posed = pose(person, time);
            const PersonModel::Attitude attitude =
                model->second.attitude(posed.armsUp, posed.legSwing, posed.phase, person.activity, time);
            // The ground's height at the person's feet is added on the first storey only; higher
            // storeys use their elevation alone.
            const double floor = levelElevation(project, i) + (i == 0 ? ground(posed.position.x, posed.position.y) : 0);
            rig->apply(posed, attitude, floor);
            holder.addChild(rig->root());
            // The caller holds the rigs, here until its picture is drawn.
            rigs.push_back(std::move(rig));
        }
    }
}

// Everything one picture needs, with a store of its own, so settings do not leak between pictures.
// The order of the members matters: the store is built from `env` and the view from the store, and
// they are destroyed in reverse.
struct Picture {
    TestEnvironment env;
    EditorStore store;
    Model3DView view{store};
    RenderStage stage;

    explicit Picture(Project project, bool realistic) : store(env.environment(), std::move(project)) {
        store.editOptions([realistic](DisplayOptions& o) { o.realisticRender = realistic; });
    }

    // Can be called again after a change: the house is rebuilt from the store and the view each
    // time, then the sun and the camera are set for the current storey. People added to the stage
    // beforehand are not touched by the steps here.
    QImage render(OffscreenRenderer& offscreen) {
        const Project& project = store.project();
        view.rebuildHouse(*stage.house());
        const ProjectShots::Framing framing = ProjectShots::framing(project, store.currentLevel());
        // The size of the current storey's framing goes to the sun, so it is worked out before
        // this call.
        stage.applySun({}, view.realistic(), framing.size);
        stage.placeCamera(project, store.levelIndex(), view.orbit, 1280.0 / 720.0);
        return offscreen.render(*stage.root(), *stage.camera(), pictureSize, stage.settings());
    }
};

Project furnishedSample() {
    Project project = sampleHouse();
    furnishDemonstration(project, Catalog::allItems());
    return project;
}

TEST(HousePictures, SampleHouseStandardAndRealistic) {
    OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.isValid()) << offscreen.error().toStdString();
    // Each mode gets a fresh store, view and stage, while the one renderer serves both.
    for (const bool realistic : {false, true}) {
        Picture picture(sampleHouse(), realistic);
        const QImage image = picture.render(offscreen);
        ASSERT_EQ(image.size(), pictureSize);
        testing::writeImage(image, realistic ? "3d-sample-realistic" : "3d-sample-standard");
        // The house stands in the middle of the picture, in front of the background.
        EXPECT_NE(image.pixel(640, 360), image.pixel(640, 5));
    }
}

TEST(HousePictures, DemonstrationRealisticWithPeople) {
    OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.isValid()) << offscreen.error().toStdString();
    Picture picture(furnishedSample(), true);
    std::vector<std::unique_ptr<PersonRig>> rigs;
    posePeople(*picture.stage.people(), picture.store.project(), 0, rigs);
    // Without this check the test would still pass with a picture of empty rooms, since a person
    // without a model is skipped silently.
    EXPECT_FALSE(rigs.empty());
    testing::writeImage(picture.render(offscreen), "3d-demonstration-realistic");
}

TEST(HousePictures, BuildAnimationFrames) {
    OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.isValid()) << offscreen.error().toStdString();
    Picture picture(sampleHouse(), false);
    picture.store.setBuildAnimation(Uuid::random());
    // Dated by the test's own clock, which this test does not advance; the animation moves only
    // through the times given to the director below.
    picture.store.setBuildAnimationDate(picture.env.clock.now());
    // This picture is not kept: drawing it rebuilds the house, after which the director must hold
    // the pieces to animate.
    picture.render(offscreen);
    ASSERT_FALSE(picture.view.director.pieces.empty());
    // Frame times count from the director's own start, so 0.3 means 0.3 s into the animation.
    const double start = picture.view.director.buildStart.seconds;
    // Two moments on the way and one by which the animation must be over: after 2.2 s no pieces
    // may remain.
    for (const double t : {0.3, 1.0, 2.2}) {
        picture.view.director.advanceBuild(Date{start + t});
        const QImage frame = picture.render(offscreen);
        testing::writeImage(frame, QStringLiteral("3d-build-%1s").arg(t, 0, 'f', 1));
    }
    EXPECT_TRUE(picture.view.director.pieces.empty());
    // Lets queued events run before the store is asked whether the animation has been cleared.
    QCoreApplication::processEvents();
    EXPECT_FALSE(picture.store.buildAnimation());
}

} // namespace
} // namespace tavrelo
