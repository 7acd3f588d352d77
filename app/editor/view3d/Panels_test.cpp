// The 3D view's panels and media without a display: the cinema panel's rows by state and its clip edits, the
// photo and clip video handed to stand-in renderers, playback, the sun clock and the sun's placement.

#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/SampleHouse.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "ui/ShareButton.hpp"
#include "view3d/CinemaPanel.hpp"
#include "view3d/Model3DView.hpp"
#include "view3d/OverlayParts.hpp"
#include "view3d/SunClock.hpp"
#include "view3d/SunModel.hpp"

namespace tavrelo {
namespace {

// Keeps each request and its callback without answering, so a test decides when a photo ends and
// with what result. The same index in both lists belongs to the same request.
struct HeldPhotos : PhotoRenderer {
    std::vector<PhotoShot> shots;
    std::vector<PhotoDone> pending;
    void render(PhotoShot shot, PhotoDone done) override {
        shots.push_back(std::move(shot));
        pending.push_back(std::move(done));
    }
};

// Plays both video roles, the off-screen renderer and the exporter used when that one fails, with
// separate lists so a test can tell which was asked. In each pair the first callback reports
// progress and the second ends the job.
struct HeldVideos : VideoRenderer, ConstructionVideoExporter {
    std::vector<VideoShot> shots;
    std::vector<std::pair<RenderProgress, VideoDone>> pending;
    std::vector<int> fallbackHeights;
    std::vector<std::pair<RenderProgress, VideoDone>> fallbacks;
    void render(VideoShot shot, RenderProgress progress, VideoDone done) override {
        shots.push_back(std::move(shot));
        pending.emplace_back(std::move(progress), std::move(done));
    }
    void constructionVideo(EditorStore&, Clip, int frameHeight, double, bool clipMode, RenderProgress progress,
                           VideoDone done) override {
        EXPECT_TRUE(clipMode);
        fallbackHeights.push_back(frameHeight);
        fallbacks.emplace_back(std::move(progress), std::move(done));
    }
};

// The members depend on one another in this order: the store is built from the environment, the
// view from the store, and the panel is a reference into the view. Reordering them would use one
// before it is constructed.
struct Panels : ::testing::Test {
    TestEnvironment env;
    EditorStore store{env.environment(), sampleHouse()};
    Model3DView view{store, 1.0};
    CinemaPanel& panel = *view.cinemaPanel();
    HeldPhotos photos;
    HeldVideos videos;

    Panels() {
        // No test shows the view, so no layout gives it a size.
        view.viewSize = {800, 600};
        // The same object is passed twice, first as the video renderer and then as the fallback
        // exporter.
        view.setMediaRenderers({&photos, &videos, &videos, nullptr});
    }
    // Turns the camera 30 degrees before each key so that the views differ, and ends with
    // stateChanged so that the panel's rows match the new clip. Zero keys leave an empty clip
    // selected.
    void clipWithKeys(std::size_t keys) {
        panel.newClip();
        for (std::size_t i = 0; i < keys; ++i) {
            view.orbit.yaw += 30;
            panel.addCurrentView();
        }
        view.stateChanged();
    }
    bool enabled(QWidget* control) const { return control->isEnabled(); }
    // isVisible() would be false for any widget in a window that was never shown, whereas
    // isHidden() still tells which rows the panel itself has hidden.
    bool shown(QWidget* control) const { return !control->isHidden(); }
};

// Takes one panel through no clip, an empty clip, one key, two keys, playback, export and a
// finished video. Each step starts from the state the last one left, so the order matters.
TEST_F(Panels, CinemaRowsByState) {
    view.stateChanged();
    EXPECT_EQ(panel.clipMenu()->title(), "Choisir un clip");
    EXPECT_FALSE(shown(panel.summary()));
    EXPECT_TRUE(shown(panel.hint()));
    EXPECT_FALSE(shown(panel.controls()));

    clipWithKeys(0);
    EXPECT_EQ(panel.clipMenu()->title(), "Clip 1");
    EXPECT_EQ(panel.summary()->text(), "0 vues · 0 s");
    EXPECT_FALSE(shown(panel.hint()));
    EXPECT_TRUE(enabled(panel.addView()));
    EXPECT_FALSE(enabled(panel.removeView()) || enabled(panel.exportButton()) || enabled(panel.playButton()));

    panel.addCurrentView();
    view.stateChanged();
    EXPECT_EQ(panel.summary()->text(), "1 vues · 0 s");
    EXPECT_TRUE(enabled(panel.removeView()));
    EXPECT_FALSE(enabled(panel.exportButton()) || enabled(panel.playButton()));

    panel.addCurrentView();
    view.stateChanged();
    // Time runs between keys: one key alone lasts 0 s, and two keys have a single gap of 3 s.
    EXPECT_EQ(panel.summary()->text(), "2 vues · 3 s");
    EXPECT_TRUE(enabled(panel.exportButton()) && enabled(panel.playButton()));
    EXPECT_FALSE(shown(panel.progress()) || shown(panel.share()));

    // From here on the test no longer calls stateChanged: playing, exporting and the end of the
    // export must refresh the panel themselves.
    view.playClip();
    EXPECT_FALSE(enabled(panel.addView()) || enabled(panel.removeView()));
    EXPECT_EQ(panel.playButton()->symbol(), "stop.fill");
    EXPECT_EQ(panel.playButton()->accessibleName(), "Arrêter");
    EXPECT_TRUE(enabled(panel.durationMenu()));

    view.exportClipVideo();
    EXPECT_FALSE(view.isPlaying); // the export stops the playback
    EXPECT_TRUE(shown(panel.progress()));
    EXPECT_EQ(panel.progress()->value(), 0);
    EXPECT_EQ(panel.progress()->width(), 70);
    EXPECT_FALSE(enabled(panel.exportButton()));

    // Ends the export as the renderer would. The path is only passed along to the share button;
    // the test creates no file there.
    videos.pending.front().second(QStringLiteral("/tmp/clip.mp4"));
    EXPECT_FALSE(shown(panel.progress()));
    EXPECT_TRUE(shown(panel.share()));
    EXPECT_EQ(panel.share()->file(), "/tmp/clip.mp4");
    EXPECT_EQ(panel.share()->accessibleName(), "Partager la vidéo");
}

TEST_F(Panels, ClipNamesPresetsDurationsAndDeletion) {
    panel.addPreset(CinemaPanel::Preset::tour);
    panel.addPreset(CinemaPanel::Preset::flyover);
    panel.newClip();
    ASSERT_EQ(store.project().clips.size(), 3u);
    // Both presets added a clip of their own, so the new one is the third and is numbered
    // accordingly.
    EXPECT_EQ(store.selectedClip()->name, "Clip 3");
    panel.chooseClip(store.project().clips[0].id);
    EXPECT_EQ(clipSummary(*store.selectedClip()), "9 vues · 20 s");
    EXPECT_EQ(store.selectedClip()->name, "Tour de la maison");

    panel.addPreset(CinemaPanel::Preset::walkthrough);
    EXPECT_EQ(store.selectedClip()->name, "Visite des pièces");
    // A copy, so it outlives the deletion of the clip it came from and can be added back with only
    // four keys.
    Clip four = *store.selectedClip();
    four.keys.resize(4);
    store.deleteClip();
    store.addClip(four);
    panel.setKeySeconds(8);
    // Four keys have three gaps, and setKeySeconds applies to all of them: 3 × 8 = 24.
    EXPECT_EQ(clipSummary(*store.selectedClip()), "4 vues · 24 s");

    // Copied before the deletion, which moves the selection to the first remaining clip.
    const Uuid current = store.selectedClip()->id;
    panel.deleteClip();
    EXPECT_NE(store.selectedClip()->id, current);
    EXPECT_EQ(store.selectedClip()->id, store.project().clips.front().id);

    Clip huge = Clip::init(Uuid::random(), "Long", {CameraKey{}, CameraKey{}});
    // Far beyond any integer type, where a plain conversion would be undefined. The summary must
    // still read as a large number of seconds; the checks leave the digits after the first ten
    // open.
    huge.keys[0].seconds = 1e300;
    EXPECT_TRUE(clipSummary(huge).startsWith("2 vues · 1000000000"));
    EXPECT_TRUE(clipSummary(huge).endsWith(" s"));
}

TEST_F(Panels, ANewKeyTakesTheLastKeysTime) {
    clipWithKeys(1);
    // Different from the 3 seconds a first key starts with, so the check can tell a copied time
    // from the default.
    panel.setKeySeconds(5);
    panel.addCurrentView();
    EXPECT_EQ(store.selectedClip()->keys.back().seconds, 5);
}

TEST_F(Panels, TwoQuickPhotoClicksMakeOnePhoto) {
    view.takePhoto();
    // The first photo's callback is still held, so this click must be dropped rather than queued.
    view.takePhoto();
    ASSERT_EQ(photos.shots.size(), 1u);
    EXPECT_TRUE(view.isShooting);
    EXPECT_FALSE(view.photoBadge()->isHidden());
    // Refers into the vector, which may move its elements when a later photo is added, so it is
    // used only before the next takePhoto.
    const PhotoShot& shot = photos.shots.front();
    EXPECT_EQ(shot.camera->camera->verticalFieldOfView, 40);
    EXPECT_TRUE(shot.is4K);
    EXPECT_EQ(shot.stage, view.director.stage);
    EXPECT_EQ(shot.ambient, view.director.ambient);
    EXPECT_EQ(shot.name, store.project().name);
    // Answering the held callback is what ends the shooting state and stores the photo.
    photos.pending.front()(PhotoShot::Result{Uuid::random(), "/tmp/photo.jpg", true, 3840, 2160});
    EXPECT_FALSE(view.isShooting);
    ASSERT_TRUE(view.photo);
    EXPECT_EQ(view.photo->width, 3840);

    view.toggleVisit();
    store.editOptions([](DisplayOptions& o) { o.realisticRender = false; });
    view.takePhoto();
    ASSERT_EQ(photos.shots.size(), 2u);
    // The photo follows the camera in use: 40 degrees when orbiting, 70 when visiting.
    EXPECT_EQ(photos.shots.back().camera->camera->verticalFieldOfView, 70);
    // Without the realistic render the shot carries no ambient, where the first shot had the
    // director's.
    EXPECT_EQ(photos.shots.back().ambient, nullptr);
    // An empty result means failure: shooting still ends, and the earlier photo is not left
    // standing as if it were the new one.
    photos.pending.back()(std::nullopt);
    EXPECT_FALSE(view.photo);
    EXPECT_FALSE(view.isShooting);
}

TEST_F(Panels, ExportsNeedTwoKeysAndOneAtATime) {
    // Nothing is exported without a clip, nor below with a single key, which has no gap to film.
    view.exportClipVideo();
    clipWithKeys(1);
    view.exportClipVideo();
    EXPECT_TRUE(videos.shots.empty());
    EXPECT_FALSE(view.exportProgress);

    panel.addCurrentView();
    view.toggleVisit();
    view.exportClipVideo();
    // Ignored while the first export is pending, so only one shot reaches the renderer.
    view.exportClipVideo();
    ASSERT_EQ(videos.shots.size(), 1u);
    EXPECT_EQ(videos.shots.front().fieldOfView, 40); // even while visiting
    EXPECT_EQ(videos.shots.front().clip.keys.size(), 2u);
    EXPECT_EQ(videos.shots.front().center, view.framing().center);
    EXPECT_EQ(*view.exportProgress, 0);

    videos.pending.front().first(0.4);
    EXPECT_EQ(*view.exportProgress, 0.4);
    videos.pending.front().second(std::nullopt); // nothing from the off-screen render: the exporter's turn
    ASSERT_EQ(videos.fallbackHeights, std::vector<int>{720});
    // The export still counts as running while the fallback works, and its progress goes on
    // through the same value.
    EXPECT_TRUE(view.exportProgress);
    videos.fallbacks.front().first(0.9);
    EXPECT_EQ(*view.exportProgress, 0.9);
    // When the fallback fails too, the export ends with neither progress nor video.
    videos.fallbacks.front().second(std::nullopt);
    EXPECT_FALSE(view.exportProgress);
    EXPECT_FALSE(view.exportedVideo);
}

TEST_F(Panels, PlaybackEndsTheVisitAndStopsFromTheToolbar) {
    clipWithKeys(2);
    view.toggleVisit();
    view.toggleCinema();
    // Playback and visiting both steer the camera, so starting the clip leaves the visit.
    view.playClip();
    EXPECT_FALSE(view.isVisiting);
    EXPECT_TRUE(view.isPlaying);
    ASSERT_TRUE(view.director.clip);
    panel.addPreset(CinemaPanel::Preset::flyover); // a preset does not stop the playback
    EXPECT_TRUE(view.isPlaying);
    // Closing the cinema does stop it, and the director drops both the clip and its end callback,
    // so nothing fires later for a playback already stopped.
    view.toggleCinema();
    EXPECT_FALSE(view.isPlaying);
    EXPECT_FALSE(view.director.clip);
    EXPECT_FALSE(view.director.onEnd);
}

TEST(SunClock, RoundsToQuarterHoursAndNamesMonths) {
    // Rounds to the nearest quarter, halves upwards: 7.13 × 4 = 28.52 gives 29 quarters, or 7.25,
    // while 21.875 × 4 = 87.5 gives 88, or 22.
    const std::pair<double, double> hours[] = {{7.13, 7.25}, {7.12, 7.0}, {21.875, 22.0}, {4, 4}, {22, 22}};
    for (const auto& [slider, stored] : hours) EXPECT_EQ(quarterHour(slider), stored) << slider;
    EXPECT_EQ(monthName(6), "Juin");
    EXPECT_EQ(monthName(8), "Août");
    // Outside 1 to 12 there is no name, so the number itself is shown.
    EXPECT_EQ(monthName(13), "13");
    EXPECT_EQ(monthName(0), "0");
}

TEST_F(Panels, TheSunClockWritesTheOptions) {
    SunClockRow& clock = *view.sunClock();
    EXPECT_EQ(clock.hourText()->text(), "10:30");
    EXPECT_EQ(clock.monthMenu()->title(), "Juin");
    EXPECT_STREQ(clock.symbolName(), "sun.max.fill");
    // The slider's own ends are used, so the test holds whatever units it counts in; the stored
    // hours must be 4 and 22.
    clock.slider()->setValue(clock.slider()->minimum());
    EXPECT_EQ(store.options().sunHour, 4.0);
    EXPECT_EQ(clock.hourText()->text(), "4:00");
    clock.slider()->setValue(clock.slider()->maximum());
    EXPECT_EQ(store.options().sunHour, 22.0);
    store.editOptions([](DisplayOptions& o) {
        o.sunHour = 4;
        o.sunMonth = 12;
    });
    // The options were changed behind the row's back, so it has to be told to read them again.
    view.stateChanged();
    EXPECT_STREQ(clock.symbolName(), "moon.stars.fill");
    EXPECT_EQ(store.options().sunHour, 4.0); // a month does not move the hour
}

// With the clock closed the sun stands far off and large; open, it comes close and small so it can
// be dragged. For a size of 10 the distance goes from 34 to 7.5 and the disc from 2.6 to 0.78.
TEST_F(Panels, TheSunFollowsThePanelAndIsDraggedInTenths) {
    const double size = view.framing().size;
    EXPECT_NEAR(view.sunDistance(), 3.4 * size, 1e-9);
    view.updateScene();
    EXPECT_NEAR(view.director.sunSize, 0.26 * size, 1e-5);
    view.toggleSunClock();
    view.updateScene();
    EXPECT_NEAR(view.sunDistance(), 0.6 * size + 1.5, 1e-9);
    EXPECT_NEAR(view.director.sunSize, (0.035 * size + 0.3) * 1.2, 1e-5);
    const Entity& path = *view.stage()->path();
    ASSERT_TRUE(path.enabled);
    ASSERT_EQ(path.children().size(), 1u);
    // The path's name holds the month and the distance in tenths, cut rather than rounded: 7.58 in
    // June gives "6-75".
    EXPECT_EQ(path.children().front()->name,
              "6-" + std::to_string(static_cast<long long>(view.sunDistance() * 10)));

    // A drag from the disc moves the sun to the nearest sample, in tenths.
    const std::vector<double> samples = daySamples(6);
    const double sample = samples[samples.size() / 3];
    // 10.5 is the hour the options start with, so this is where the disc is drawn.
    const std::optional<QPointF> disc = view.screenPoint(sunPoint(6, 10.5, view.sunDistance()));
    const std::optional<QPointF> target = view.screenPoint(sunPoint(6, sample, view.sunDistance()));
    ASSERT_TRUE(disc && target);
    EXPECT_TRUE(view.hitsSun(*disc));
    // The arguments are the start, the movement since then and the current point. Ending exactly
    // on a sample's projection leaves no doubt which sample is nearest.
    view.orbitDragChanged(*disc, *target - *disc, *target);
    EXPECT_TRUE(view.sunDragging);
    // A drag keeps tenths of an hour, so a sample at 9.37 would be stored as 9.4, unlike the
    // quarter hours of quarterHour.
    EXPECT_EQ(store.options().sunHour, std::round(sample * 10) / 10);
    // Still the starting yaw: a drag that began on the disc must not turn the camera as well.
    EXPECT_EQ(view.orbit.yaw, 36);
    view.orbitDragEnded();
    EXPECT_FALSE(view.sunDragging);

    // A tap on the disc closes the clock; visiting hides the disc from taps.
    const std::optional<QPointF> moved = view.screenPoint(sunPoint(6, *store.options().sunHour, view.sunDistance()));
    // The tap uses a point computed anew, since the drag moved the disc away from where it was
    // first found.
    view.handleTap(*moved);
    EXPECT_FALSE(view.showsSun);
    view.isVisiting = true;
    // No point projects to the screen while visiting, not even the origin.
    EXPECT_FALSE(view.screenPoint({0, 0, 0}));
}

TEST_F(Panels, ADragOffTheDiscOrbitsEvenWithTheClockOpen) {
    view.toggleSunClock();
    view.orbitDragChanged({1, 1}, {100, 0}, {101, 1});
    EXPECT_FALSE(view.sunDragging);
    // From 36, a drag of 100 to the right takes off 0.4 degrees per unit: 36 - 40 = -4.
    EXPECT_DOUBLE_EQ(view.orbit.yaw, -4);
}

} // namespace
} // namespace tavrelo
