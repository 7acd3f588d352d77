#include "export/ConstructionVideo.hpp"

#include <fstream>

#include <QPainter>
#include <QTemporaryDir>

#include <set>

#include <gtest/gtest.h>

#include "export/testing/RuntimeFolder.hpp"
#include "export/testing/StandInFrames.hpp"

#include "export/testing/VideoProbe.hpp"
#include "store/Analytics.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"

namespace tavrelo {
namespace {

using videotest::decodedFrames;
using videotest::probedStream;

// Plain white frames.
struct StandIn : videotest::StandInFrames {
    // On white, the fade's black can be read straight from a pixel's grey value.
    StandIn() { fill = Qt::white; }
};

// Zero keys suit construction mode, where only the clip's name is used. In clip mode the last
// key's seconds do not count: three keys of 0.25 s last 0.5 s.
Clip namedClip(std::string name, int keys, double seconds = 1) {
    Clip clip;
    clip.id = Uuid::random();
    clip.name = std::move(name);
    for (int i = 0; i < keys; ++i) {
        CameraKey key;
        key.x = 10 + i;
        key.y = 4;
        key.z = 10;
        key.seconds = seconds;
        clip.keys.push_back(key);
    }
    return clip;
}

class ConstructionVideoTest : public ::testing::Test {
protected:
    ConstructionVideoTest() {
        Uuid::seedThreadGenerator(38);
        Project project = EditorStore::makeSampleProject();
        project.name = "Maison";
        // The name is set before the store is built, since the expected file names start with it.
        store_ = std::make_unique<EditorStore>(environment_.environment(), project);
        store_->connectAnalytics(analytics_);
    }
    std::filesystem::path exports() const { return runtime_.exports(); }
    int frameCount(const std::filesystem::path& path) {
        return probedStream(QString::fromStdString(path.string()))["nb_read_frames"].toString().toInt();
    }

    exporttest::RuntimeFolder runtime_;
    TestEnvironment environment_;
    RecordingAnalytics analytics_;
    // Declared last and so destroyed first, while the environment and the analytics it was given
    // still exist.
    std::unique_ptr<EditorStore> store_;
};

// Copying the first storey gives two storeys of the same shape, so the slot is half of what a
// single storey would get. The copy needs its own id.
TEST_F(ConstructionVideoTest, TheScheduleOfATwoStoreyHouse) {
    Project project = store_->project();
    Level upper = project.levels.front();
    upper.id = Uuid::random();
    project.levels.push_back(upper);
    store_->setProject(project);
    const ExportScene scene = Export::sceneKitScene(*store_, std::nullopt, true, std::nullopt, true);
    const BuildSchedule plan = ConstructionVideo::schedule(scene, project, 24);
    EXPECT_NEAR(plan.build, 15.36, 1e-9);
    EXPECT_NEAR(plan.slot, 4.7616, 1e-9);
    EXPECT_NEAR(plan.roof, 9.5232, 1e-9);
    // People appear from B − 0.3 = 15.06 s: frame 452.
    EXPECT_LT(451 / 30.0, plan.build - 0.3);
    // 452 / 30 is 15.067, the first frame time past 15.06; 451 / 30 is 15.033.
    EXPECT_GE(452 / 30.0, plan.build - 0.3);
    std::size_t grounds = 0;
    for (const ExportNode& node : scene.nodes) grounds += node.name == "ground";
    EXPECT_GT(grounds, 0u);
    // Every node except the grounds has exactly one piece.
    EXPECT_EQ(plan.pieces.size(), scene.nodes.size() - grounds);
    for (const BuildPiece& piece : plan.pieces) {
        const std::string& name = scene.nodes[piece.node].name;
        EXPECT_NE(name, "ground");
        if (name == "roof") {
            EXPECT_EQ(piece.start, plan.roof);
        }
        if (name == "floor") {
            EXPECT_EQ(piece.motion, BuildPiece::Motion::shortDrop);
            // A floor starts with its storey, so with two storeys the only possible starts are 0
            // and one slot.
            EXPECT_TRUE(piece.start == 0 || std::abs(piece.start - plan.slot) < 1e-9) << piece.start;
        }
        if (name == "wall") {
            EXPECT_EQ(piece.motion, BuildPiece::Motion::longDrop);
            // The earliest wall is on the first storey at angle fraction 0, which gives 0.12 of a
            // slot.
            EXPECT_GE(piece.start, 0.12 * plan.slot - 1e-9);
        }
    }
}

TEST_F(ConstructionVideoTest, LevelsEasingDropsAndTheGround) {
    // The second storey takes over at 2.7 − 0.35 = 2.35, between these two heights; a point under
    // the ground still falls to storey 0.
    EXPECT_EQ(ConstructionVideo::levelOf(2.4, {0, 2.7}), 1);
    EXPECT_EQ(ConstructionVideo::levelOf(2.3, {0, 2.7}), 0);
    EXPECT_EQ(ConstructionVideo::levelOf(-3, {0, 2.7}), 0);
    EXPECT_DOUBLE_EQ(ConstructionVideo::easing(0), 0);
    EXPECT_DOUBLE_EQ(ConstructionVideo::easing(1), 1);
    EXPECT_NEAR(ConstructionVideo::easing(0.61), 1.0706, 5e-4);

    // Three hand-made nodes, one for each treatment: the ground gets no piece, the floor a short
    // drop, and the sofa, whose name matches no rule, grows.
    ExportScene scene;
    for (const char* name : {"ground", "floor", "sofa"}) {
        ExportNode node;
        node.name = name;
        node.boundsMin = {1, 0, 1};
        node.boundsMax = {3, 1, 3};
        scene.nodes.push_back(node);
    }
    Project project = store_->project();
    const BuildSchedule plan = ConstructionVideo::schedule(scene, project, 10);
    // The ground is left out, so pieces[0] is the floor and pieces[1] the sofa, while the nodes
    // keep indices 1 and 2.
    ASSERT_EQ(plan.pieces.size(), 2u);
    const double floorStart = plan.pieces[0].start;
    ConstructionVideo::applySchedule(scene, plan, floorStart + 0.61 * ConstructionVideo::arrival);
    // The drop is 1.2 × (1 − 1.0706) = −0.085 at the peak of the overshoot.
    EXPECT_NEAR(scene.nodes[1].position.y(), -0.085, 1e-3); // below its place before it settles
    EXPECT_FALSE(scene.nodes[1].hidden);
    // At its exact start a piece is still hidden, and its scale is held at the minimum instead of
    // 0.
    ConstructionVideo::applySchedule(scene, plan, plan.pieces[1].start);
    EXPECT_TRUE(scene.nodes[2].hidden);
    EXPECT_FLOAT_EQ(scene.nodes[2].scale.x(), 0.01f);
    ConstructionVideo::applySchedule(scene, plan, 100);
    // Long after the arrival the easing is exactly 1, so scale and position return to rest without
    // a remainder.
    EXPECT_EQ(scene.nodes[2].scale, QVector3D(1, 1, 1));
    EXPECT_EQ(scene.nodes[2].position, QVector3D(0, 0, 0));
    EXPECT_FLOAT_EQ(scene.nodes[1].opacity, 1);
    for (const double t : {-1.0, 0.0, 5.0, 100.0}) {
        ConstructionVideo::applySchedule(scene, plan, t);
        EXPECT_FALSE(scene.nodes[0].hidden);
        EXPECT_EQ(scene.nodes[0].position, QVector3D());
        EXPECT_EQ(scene.nodes[0].opacity, 1.0f);
    }
}

TEST_F(ConstructionVideoTest, TheFirstCameraWithoutABuildingBox) {
    // A storey without walls has no building box, which brings in the default half-size of 5 by 4.
    Level empty;
    empty.id = Uuid::random();
    empty.name = "Rez-de-chaussée";
    empty.ceilingHeight = 2.5;
    const Project project = Project::init(Uuid::random(), "", {empty});
    const ConstructionVideo::HouseBox box = ConstructionVideo::houseBox(project);
    EXPECT_EQ(box.center, (Vec2{0, 0}));
    EXPECT_EQ(box.half, (Vec2{5, 4}));
    BuildSchedule plan;
    plan.build = 15.36;
    const auto place = ConstructionVideo::orbitCamera(project, plan, 0, 24);
    // R is twice the larger half-size, 10, and at time 0 the approach has not begun, so the radius
    // is 2.25 × 10.
    EXPECT_NEAR(place.eye.x(), 22.5 * std::cos(0.9), 1e-4);
    EXPECT_NEAR(place.eye.z(), 22.5 * std::sin(0.9), 1e-4);
    EXPECT_NEAR(place.eye.y(), 1.1 * 2.5 + 7.5, 1e-4);
    // The camera looks at 0.4 of the house's height: 0.4 × 2.5 = 1.
    EXPECT_NEAR(place.target.y(), 1.0, 1e-6);
}

TEST_F(ConstructionVideoTest, FadesAtBothEnds) {
    EXPECT_DOUBLE_EQ(ConstructionVideo::fadeAlpha(0, 24), 1);
    EXPECT_DOUBLE_EQ(ConstructionVideo::fadeAlpha(0.5, 24), 0.5);
    EXPECT_DOUBLE_EQ(ConstructionVideo::fadeAlpha(1, 24), 0);
    EXPECT_DOUBLE_EQ(ConstructionVideo::fadeAlpha(12, 24), 0);
    // The last of 720 frames lies 1/30 s before the end, so it is nearly but not wholly black: 1 −
    // 1/30.
    EXPECT_NEAR(ConstructionVideo::fadeAlpha(719 / 30.0, 24), 0.9667, 1e-4);
}

TEST_F(ConstructionVideoTest, LengthsGiveTheirFramesAndShortOnesNothing) {
    StandIn standIn;
    const Clip construction = namedClip("Construction", 0);
    const auto one = Export::constructionVideo(*store_, construction, 180, 1.0, {}, standIn.renderer());
    ASSERT_TRUE(one);
    EXPECT_EQ(one->filename(), "Maison - Construction.mp4");
    const QJsonObject stream = probedStream(QString::fromStdString(one->string()));
    EXPECT_EQ(stream["codec_name"].toString(), "h264");
    EXPECT_EQ(stream["pix_fmt"].toString(), "yuv420p");
    EXPECT_EQ(stream["r_frame_rate"].toString(), "30/1");
    EXPECT_EQ(stream["width"].toInt(), 320);
    EXPECT_EQ(stream["height"].toInt(), 180);
    EXPECT_EQ(stream["nb_read_frames"].toString().toInt(), 30);
    EXPECT_NEAR(stream["duration"].toString().toDouble(), 1.0, 1e-6);
    EXPECT_EQ(standIn.samples, std::set<int>{2});
    // A single event for the whole recording, however many frames it has.
    ASSERT_EQ(analytics_.events.size(), 1u);
    EXPECT_EQ(analytics_.events[0], (RecordingAnalytics::Event{"export", {{"format", "video_construction"}}}));

    // 0.21 s is just over the limit and holds 6.3 frames, of which 6 are written. It has the same
    // name as the first video and replaces it.
    const auto short21 = Export::constructionVideo(*store_, construction, 180, 0.21, {}, standIn.renderer());
    ASSERT_TRUE(short21);
    EXPECT_EQ(frameCount(*short21), 6);

    // 0.2 s: nothing, no file touched, no event.
    analytics_.events.clear();
    // The refusal has to come before the old file is removed and before the event is logged; both
    // checks depend on that order.
    const auto kept = exports() / "Maison - Construction.mp4";
    EXPECT_FALSE(Export::constructionVideo(*store_, construction, 180, 0.2, {}, standIn.renderer()));
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_TRUE(analytics_.events.empty());
    // Clip mode with one key: the same.
    EXPECT_FALSE(Export::constructionVideo(*store_, namedClip("Construction", 1), 180, std::nullopt, {}, standIn.renderer()));
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_TRUE(analytics_.events.empty());
}

TEST_F(ConstructionVideoTest, ClipModeFollowsTheClipForItsDurationAtMost90Seconds) {
    StandIn standIn;
    const auto clipped = Export::constructionVideo(*store_, namedClip("Tour/1", 3, 0.25), 180, std::nullopt, {},
                                                   standIn.renderer());
    ASSERT_TRUE(clipped);
    EXPECT_EQ(clipped->filename(), "Maison - Tour 1.mp4");
    // Two legs of 0.25 s make 0.5 s, or 15 frames.
    EXPECT_EQ(frameCount(*clipped), 15);
    EXPECT_EQ(standIn.samples, std::set<int>{2});
    EXPECT_EQ(analytics_.events.back(), (RecordingAnalytics::Event{"export", {{"format", "video"}}}));
    // A 200 s clip is recorded for 90 s: 2700 frames drawn.
    StandIn counting;
    // Set past the 2700 frames expected, so it plays no part while the limit holds. Without the
    // limit, 200 s would mean 6000 frames, and this would stop the run early with a call count
    // that fails the check below.
    counting.failFrom = 2700 + 1;
    const auto longClip = Export::constructionVideo(*store_, namedClip("Long", 2, 200), 18, std::nullopt, {},
                                                    counting.renderer());
    EXPECT_TRUE(longClip);
    EXPECT_EQ(counting.calls, 2700);
}

TEST_F(ConstructionVideoTest, FramesFadeInAndOut) {
    StandIn standIn;
    const auto path = Export::constructionVideo(*store_, namedClip("Fondu", 0), 180, 3.0, {}, standIn.renderer());
    ASSERT_TRUE(path);
    const auto frames = decodedFrames(QString::fromStdString(path->string()), QSize(320, 180));
    ASSERT_EQ(frames.size(), 90u);
    // The bounds leave room for lossy encoding: frame 0 is fully black, and frame 15, at 0.5 s, is
    // half of white.
    EXPECT_LE(qGray(frames[0].pixel(160, 90)), 3);
    EXPECT_NEAR(qGray(frames[15].pixel(160, 90)), 128, 6);
    // Frame 30 is at 1 s and frame 60 at 2 s, one second from either end, where the alpha is
    // already 0; both are included.
    for (int k = 30; k <= 60; ++k) EXPECT_GE(qGray(frames[std::size_t(k)].pixel(160, 90)), 250) << k;
}

TEST_F(ConstructionVideoTest, ProgressEveryFifthFrameAndOnceAtTheEnd) {
    StandIn standIn;
    std::vector<double> reported;
    ASSERT_TRUE(Export::constructionVideo(*store_, namedClip("P", 0), 180, 0.4, [&](double v) { reported.push_back(v); },
                                          standIn.renderer()));
    // 0.4 s is 12 frames. Reports come at k = 0, 5 and 10 as k / 12, then the closing 1.
    EXPECT_EQ(reported, (std::vector<double>{0, 5.0 / 12, 10.0 / 12, 1}));
}

TEST_F(ConstructionVideoTest, NamesAndReplacement) {
    StandIn standIn;
    Project unnamed = store_->project();
    unnamed.name = "";
    store_->setProject(unnamed);
    const auto first = Export::constructionVideo(*store_, namedClip("Tour/1", 0), 180, 0.3, {}, standIn.renderer());
    ASSERT_TRUE(first);
    // An empty project name becomes "Plan" here, and the slash in the clip's name becomes a space.
    EXPECT_EQ(first->filename(), "Plan - Tour 1.mp4");
    const auto second = Export::constructionVideo(*store_, namedClip("Tour/1", 0), 180, 0.5, {}, standIn.renderer());
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, *first);
    // 15 frames belong to the 0.5 s recording, as the first one had 9, so this is the new content
    // and not the old file kept.
    EXPECT_EQ(frameCount(*second), 15);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(exports()), std::filesystem::directory_iterator()), 1);
}

TEST_F(ConstructionVideoTest, FailuresLeaveNoPartialFile) {
    const Clip clip = namedClip("Echec", 0);
    const auto target = exports() / "Maison - Echec.mp4";
    // Counts afresh at each call, so it shows the folder as it is at that point of the test.
    const auto entries = [&] {
        return std::distance(std::filesystem::directory_iterator(exports()), std::filesystem::directory_iterator());
    };
    // The first frame fails: nothing.
    StandIn atOnce;
    atOnce.failFrom = 0;
    EXPECT_FALSE(Export::constructionVideo(*store_, clip, 180, 1.0, {}, atOnce.renderer()));
    EXPECT_EQ(entries(), 0);
    // An encoder that cannot open (an odd height): nothing.
    StandIn odd;
    EXPECT_FALSE(Export::constructionVideo(*store_, clip, 181, 1.0, {}, odd.renderer()));
    EXPECT_EQ(entries(), 0);
    // Failing at frame 10: a 10-frame video.
    StandIn later;
    // Each frame takes one call here, so calls 0 to 9 give exactly ten frames, and the file is
    // still completed.
    later.failFrom = 10;
    const auto ten = Export::constructionVideo(*store_, clip, 180, 1.0, {}, later.renderer());
    ASSERT_TRUE(ten);
    EXPECT_EQ(frameCount(*ten), 10);
    // The exports folder unwritable (a file stands in its place): nothing, and nothing left behind.
    std::filesystem::remove_all(exports());
    { std::ofstream(exports()) << "x"; }
    StandIn blocked;
    EXPECT_FALSE(Export::constructionVideo(*store_, clip, 180, 1.0, {}, blocked.renderer()));
    // The file standing in for the folder must survive: the export neither removes it nor puts a
    // folder in its place.
    EXPECT_TRUE(std::filesystem::is_regular_file(exports()));
}

} // namespace
} // namespace tavrelo
