#include "export/ClipVideo.hpp"

#include <QTemporaryDir>

#include <set>

#include <gtest/gtest.h>

#include "export/testing/RuntimeFolder.hpp"
#include "export/testing/StandInFrames.hpp"

#include "export/testing/VideoProbe.hpp"
#include "store/EditorStore.hpp"

namespace tavrelo {
namespace {

using videotest::probedStream;

using StandIn = videotest::StandInFrames;

// Makes one key per entry of legs, the entry being the seconds from that key to the next. The
// two-key lists end in 0 because nothing follows the last key.
VideoShot clipShot(std::string projectName, std::string clipName, std::vector<double> legs) {
    VideoShot shot;
    shot.name = std::move(projectName);
    shot.clip.id = Uuid::random();
    shot.clip.name = std::move(clipName);
    for (std::size_t i = 0; i < legs.size(); ++i) {
        CameraKey key;
        key.x = double(i);
        key.y = 2;
        key.z = 8;
        key.targetX = 0;
        key.seconds = legs[i];
        shot.clip.keys.push_back(key);
    }
    shot.project = EditorStore::makeSampleProject();
    shot.sun.elevation = 30;
    return shot;
}

class ClipVideoTest : public ::testing::Test {
protected:
    ClipVideoTest() {
        Uuid::seedThreadGenerator(39);
    }
    static int frames(const std::filesystem::path& path) {
        // The probe gives this count as a JSON string, and toInt on a string value would return 0,
        // hence the detour through toString.
        return probedStream(QString::fromStdString(path.string()))["nb_read_frames"].toString().toInt();
    }
    exporttest::RuntimeFolder runtime_;
};

TEST_F(ClipVideoTest, FileNamesTakeTheProjectAndTheClip) {
    EXPECT_EQ(clipVideoFileName("Maison", "Tour/1"), "Maison - Tour 1.mp4");
    // An empty project name is left empty here, so the file name starts with the separator.
    EXPECT_EQ(clipVideoFileName("", "Tour/1"), " - Tour 1.mp4");
    EXPECT_EQ(clipVideoFileName("a:b", "c"), "a b - c.mp4");
    EXPECT_EQ(clipVideoFileName("Maison\nneuve", "Tour\n"), "Maison neuve - Tour .mp4");
    // Both names are cut, so the file name stays within what a file system takes.
    const std::string cut = clipVideoFileName(std::string(300, 'm'), std::string(300, 'c'));
    EXPECT_EQ(cut.size(), 120u + 3 + 120 + 4);
    // Characters 117 to 119 are the last of the first name, 120 to 122 the separator, and 123
    // onwards the second name.
    EXPECT_EQ(cut.substr(117, 9), "mmm - ccc");
}

TEST_F(ClipVideoTest, ATenSecondClipIs300FramesWithProgressUpToExactlyOne) {
    StandIn standIn;
    std::vector<double> reported;
    const auto path = renderClipVideo(clipShot("Maison", "Tour/1", {10, 0}), [&](double v) { reported.push_back(v); },
                                      standIn.renderer());
    ASSERT_TRUE(path);
    EXPECT_EQ(path->filename(), "Maison - Tour 1.mp4");
    const QJsonObject stream = probedStream(QString::fromStdString(path->string()));
    EXPECT_EQ(stream["codec_name"].toString(), "h264");
    EXPECT_EQ(stream["pix_fmt"].toString(), "yuv420p");
    EXPECT_EQ(stream["r_frame_rate"].toString(), "30/1");
    EXPECT_EQ(stream["width"].toInt(), 1280);
    EXPECT_EQ(stream["height"].toInt(), 720);
    EXPECT_EQ(stream["nb_read_frames"].toString().toInt(), 300);
    EXPECT_NEAR(stream["duration"].toString().toDouble(), 10.0, 1e-6);
    ASSERT_EQ(reported.size(), 300u);
    // Progress counts finished frames, so the first report is 1/300 and not 0.
    EXPECT_DOUBLE_EQ(reported.front(), 1.0 / 300);
    EXPECT_EQ(reported.back(), 1.0);
    EXPECT_EQ(standIn.calls, 301); // frame 0 rendered twice
    EXPECT_EQ(standIn.samples, std::set<int>{4});
}

TEST_F(ClipVideoTest, ShortAndLongClips) {
    StandIn quarter;
    // 0.25 s at 30 a second is 7.5 frames, and the half frame is dropped.
    const auto seven = renderClipVideo(clipShot("M", "q", {0.25, 0}), {}, quarter.renderer());
    ASSERT_TRUE(seven);
    EXPECT_EQ(frames(*seven), 7);
    StandIn none;
    EXPECT_FALSE(renderClipVideo(clipShot("M", "one", {5}), {}, none.renderer()));
    // The limit itself is refused: 0.2 s gives no video, and the zero calls below show that
    // nothing was drawn for it.
    EXPECT_FALSE(renderClipVideo(clipShot("M", "short", {0.2, 0}), {}, none.renderer()));
    EXPECT_EQ(none.calls, 0);
    // 120 s is cut at 90 s: 2700 frames (the count the frame loop runs to).
    EXPECT_EQ(clipVideoFrameCount(clipShot("M", "long", {120, 0}).clip), 2700);
    EXPECT_EQ(clipVideoFrameCount(clipShot("M", "ten", {10, 0}).clip), 300);
    EXPECT_EQ(clipVideoFrameCount(clipShot("M", "one", {5}).clip), 0);
}

TEST_F(ClipVideoTest, EarlyEndsKeepWhatWasAppended) {
    StandIn atOnce;
    atOnce.failFrom = 0;
    EXPECT_FALSE(renderClipVideo(clipShot("M", "a", {1, 0}), {}, atOnce.renderer()));
    StandIn later;
    later.failFrom = 11; // frame 0 takes two calls
    // Calls 0 to 10 succeed; two of them draw frame 0, which leaves frames 0 to 9 in the file.
    const auto ten = renderClipVideo(clipShot("M", "b", {1, 0}), {}, later.renderer());
    ASSERT_TRUE(ten);
    EXPECT_EQ(frames(*ten), 10);
    const auto exports = runtime_.exports().string();
    // One entry: the render that failed at once left nothing behind, not even a partial file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(exports), std::filesystem::directory_iterator()), 1);
}

} // namespace
} // namespace tavrelo
