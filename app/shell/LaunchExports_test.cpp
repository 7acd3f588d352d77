/*
 * Runs the permit and video exports from launch arguments against a fake exporter that writes
 * short texts in place of real documents. The fake puts its files in one temporary folder and the
 * runs copy them to another, where the tests read them back. The map and the video are answered
 * only when a test calls `answer()`, so a test can edit the project or limit file sizes between
 * the start of a run and its end. The marker file tells the outcome: "ok", or "échec" when a file
 * was not made or not copied.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "AutomationExports.hpp"
#include "LaunchExports.hpp"
#include "NoticeWording.hpp"
#include "core/testing/FileSizeLimit.hpp"
#include "core/testing/TemporaryFolder.hpp"
#include "permit/PermitFacts.hpp"
#include "store/Analytics.hpp"
#include "store/EditorStore.hpp"
#include "store/LaunchArgs.hpp"
#include "store/TestEnvironment.hpp"

namespace tavrelo {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that comparisons see the exact bytes. A file that cannot be opened gives an
// empty string, so comparing it with an expected text fails as well.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Writes a small file named after the piece into its own exports folder for each piece not listed as failing;
// the map and the video answer when `answer` is called, as the real ones answer later.
class FakeExports final : public AutomationExports {
public:
    // The folder is made here because opening an output stream does not create missing folders.
    explicit FakeExports(fs::path folder) : folder_(std::move(folder)) { fs::create_directories(folder_); }

    MadeFile planPDF(const Project&, const PermitPiece& piece) override { return make(piece, "plan"); }
    MadeFile permitDrawingsPDF(const Project&, const PermitPiece& piece,
                               const std::vector<DrawingView>& views) override {
        // The number of views becomes the file's text, which lets a test see how many views each
        // drawing piece was given.
        return make(piece, std::to_string(views.size()) + " vues");
    }
    void situationMapPDF(const PermitPiece& piece, const std::string& address, Done done) override {
        // The piece and the address are copied because the caller's references may be gone when
        // `answer()` runs. `make` is called only then, so `failing` and `contents` are read at
        // answer time, unlike for the video below.
        pending = [this, piece, address, done] { done(make(piece, address)); };
    }
    MadeFile textPDF(const PermitPiece& piece, const std::string& heading, const std::string& body) override {
        // Keeps the last body received, since the file itself holds only the heading.
        notice = body;
        return make(piece, heading);
    }
    void constructionVideo(EditorStore&, const Clip& clip, int height, std::optional<double> seconds,
                           Done done) override {
        // Recorded before the check for failure, so a request that fails is still listed.
        videos.push_back({clip.name, height, seconds});
        // The video is made at once and handed over later, as the real one is made and then answered.
        const MadeFile made =
            failing.contains("video") ? std::nullopt : MadeFile(writeFile("video.mp4", textOf("video", "mp4")));
        pending = [made, done] { done(made); };
    }

    // The callback is taken out before it is called, so `pending` is already empty while it runs
    // and a new request made from inside it would be kept. Calling this with nothing pending
    // throws std::bad_function_call.
    void answer() { std::exchange(pending, nullptr)(); }

    struct Video {
        std::string clip;
        int height;
        std::optional<double> seconds;
        friend bool operator==(const Video&, const Video&) = default;
    };
    std::set<std::string> failing;
    std::map<std::string, std::string> contents; // by piece code or "video", in place of the usual text
    // Holds one answer at a time: a second request before `answer()` replaces the first.
    std::function<void()> pending;
    std::vector<Video> videos;
    std::string notice;

private:
    MadeFile make(const PermitPiece& piece, const std::string& text) {
        // No file is written for a failing piece, so there is nothing that could be copied.
        if (failing.contains(piece.code)) return std::nullopt;
        return writeFile(piece.fileName(), textOf(piece.code, text));
    }
    std::string textOf(const std::string& key, const std::string& usual) const {
        const auto given = contents.find(key);
        return given == contents.end() ? usual : given->second;
    }
    fs::path writeFile(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return folder_ / name;
    }
    fs::path folder_;
};

class LaunchExportsTest : public ::testing::Test {
protected:
    LaunchExportsTest() : exports(temporary.path() / "exports") {
        Uuid::seedThreadGenerator(26);
        store = EditorStore::start(environment.environment(), LaunchArgs({"tavrelo3d"}), analytics);
        // The destination has to exist before a run, because a run given an absent folder writes
        // nothing.
        fs::create_directories(destination());
    }
    fs::path destination() const { return temporary.path() / "dossier"; }
    LaunchArgs arguments(std::vector<std::string> list) const {
        // The program's name goes first, as on a real command line.
        list.insert(list.begin(), "tavrelo3d");
        return LaunchArgs(std::move(list));
    }
    // An absent folder gives an empty set instead of an exception. Subfolders are listed by name
    // just like files.
    std::set<std::string> names(const fs::path& folder) const {
        std::set<std::string> found;
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                found.insert(entry.path().filename().string());
        return found;
    }
    // Takes one permit export to its end, whether it finishes at once or waits for the map, and
    // checks that the finishing callback ran exactly once. Tests that must act between the start
    // and the answer call runPermitExport themselves.
    void permit(std::vector<std::string> list) {
        int finished = 0;
        runPermitExport(arguments(std::move(list)), *store, exports, [&] { ++finished; });
        if (exports.pending) {
            EXPECT_FALSE(fs::exists(destination() / "fin")); // the marker comes after the last copy
            exports.answer();
        }
        EXPECT_EQ(finished, 1);
    }

    // Declaration order matters: `exports` builds its path from `temporary`, and members are
    // destroyed in reverse, so the store goes before the analytics and the environment it was
    // started with.
    testing::TemporaryFolder temporary{"automation"};
    TestEnvironment environment;
    NoAnalytics analytics;
    std::unique_ptr<EditorStore> store;
    FakeExports exports;
};

// The pieces made when no address is given; the map and the notice come on top of these.
const std::set<std::string> firstThree{"PCMI2 - Plan de masse.pdf", "PCMI5 - Façades et toitures.pdf",
                                       "PCMI3 - Plan en coupe.pdf"};

TEST_F(LaunchExportsTest, PermitCopiesTheThreePiecesThenTheMarker) {
    permit({"-exportPermit", destination().string()});
    auto expected = firstThree;
    expected.insert("fin");
    EXPECT_EQ(names(destination()), expected);
    EXPECT_EQ(contents(destination() / "fin"), "ok");
    // The façades piece is drawn from five views and the section from a single one.
    EXPECT_EQ(contents(destination() / "PCMI5 - Façades et toitures.pdf"), "5 vues");
    EXPECT_EQ(contents(destination() / "PCMI3 - Plan en coupe.pdf"), "1 vues");
}

TEST_F(LaunchExportsTest, AnAddressAddsTheMapAndTheNoticeOfTheProjectAsItIsThen) {
    // The notice as it would read before the edit, kept to prove below that the edit changes the
    // text.
    const std::string before =
        permitFacts(store->project(), PermitFile::init(WorkKind::house), printedNoticeWording());
    runPermitExport(
        arguments({"-exportPermit", destination().string(), "-permitAddress", "1 rue de la Paix, Paris"}),
        *store, exports);
    // Doubling the first level while the map is pending changes the facts, so the notice can match
    // the edited project only if it is composed after the map's answer.
    store->editProject([](Project& project) { project.levels.push_back(project.levels.front()); });
    exports.answer();
    EXPECT_NE(exports.notice, before);
    // Three drawings, the map, the notice and the marker make six.
    EXPECT_EQ(names(destination()).size(), 6u);
    EXPECT_EQ(contents(destination() / "PCMI1 - Plan de situation.pdf"), "1 rue de la Paix, Paris");
    // The fake writes the heading into the file, so this checks the heading; the body is checked
    // through `exports.notice`.
    EXPECT_EQ(contents(destination() / "PCMI4 - Notice descriptive.pdf"), "Faits du projet");
    EXPECT_EQ(exports.notice,
              permitFacts(store->project(), PermitFile::init(WorkKind::house), printedNoticeWording()));
    // A French document: the kind of works in words, decimal commas.
    EXPECT_NE(exports.notice.find("Nature des travaux : Maison neuve\n"), std::string::npos);
    EXPECT_NE(exports.notice.find("Emprise de la construction : 12,00 m sur 9,00 m"), std::string::npos);
    EXPECT_EQ(contents(destination() / "fin"), "ok");
}

TEST_F(LaunchExportsTest, APieceNotMadeMarksTheRunFailed) {
    // PCMI1 is the map, the piece that is answered late.
    exports.failing = {"PCMI1"};
    permit({"-exportPermit", destination().string(), "-permitAddress", "introuvable"});
    // The two plans, the façades, the notice and the marker are still there: a missing map does
    // not stop the other pieces.
    EXPECT_EQ(names(destination()).size(), 5u);
    EXPECT_EQ(contents(destination() / "fin"), "échec");
}

TEST_F(LaunchExportsTest, NothingIsWrittenWithoutAFolder) {
    // First the flag without a value, then a folder that does not exist. `permit` still expects
    // the finishing callback once for each run.
    permit({"-exportPermit"});
    permit({"-exportPermit", (temporary.path() / "absent").string()});
    EXPECT_TRUE(names(destination()).empty());
    EXPECT_FALSE(fs::exists(temporary.path() / "absent"));
}

TEST_F(LaunchExportsTest, ASecondRunReplacesTheFilesAndNeverRemovesAFolder) {
    // Leftovers of an earlier run. No address is given, so nothing is pending and `permit` skips
    // its check that the marker is absent, which this old marker would fail.
    std::ofstream(destination() / "fin") << "ancien";
    std::ofstream(destination() / "PCMI2 - Plan de masse.pdf") << "ancien plan";
    // A folder that is not empty stands where the section's file should go, so that copy cannot
    // succeed.
    fs::create_directories(destination() / "PCMI3 - Plan en coupe.pdf" / "garde");
    permit({"-exportPermit", destination().string()});
    EXPECT_EQ(contents(destination() / "PCMI2 - Plan de masse.pdf"), "plan");
    EXPECT_TRUE(fs::is_directory(destination() / "PCMI3 - Plan en coupe.pdf" / "garde"));
    // One blocked copy fails the whole run, even though the plan was replaced.
    EXPECT_EQ(contents(destination() / "fin"), "échec");
}

TEST_F(LaunchExportsTest, TheBuildVideoWinsOverTheClipAndMarksItsFile) {
    const fs::path build = destination() / "maison.mp4";
    const fs::path clip = destination() / "clip.mp4";
    runVideoExport(arguments({"-exportClip", clip.string(), "-exportBuild", build.string()}), *store,
                   exports);
    // An assertion that stops the test, because `answer()` throws when nothing is pending.
    ASSERT_TRUE(exports.pending);
    exports.answer();
    // A single request was made, for the construction at height 1080 over 24 seconds; the clip was
    // never asked for.
    EXPECT_EQ(exports.videos, (std::vector<FakeExports::Video>{{"Construction", 1080, 24.0}}));
    EXPECT_EQ(names(destination()), (std::set<std::string>{"maison.mp4", "maison.mp4.fin"}));
    EXPECT_EQ(contents(build), "mp4");
    EXPECT_EQ(contents(destination() / "maison.mp4.fin"), "ok");
}

TEST_F(LaunchExportsTest, AClipVideoWithoutAClipIsAFailedVideo) {
    const fs::path clip = destination() / "clip.mp4";
    // An old video under the requested name must not pass for the result of this run.
    std::ofstream(clip) << "ancienne vidéo";
    int finished = 0;
    runVideoExport(arguments({"-exportClip", clip.string()}), *store, exports, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    // The store has no clip yet, so the run ends without asking the exporter for anything.
    EXPECT_FALSE(exports.pending);
    EXPECT_EQ(names(destination()), (std::set<std::string>{"clip.mp4.fin"}));
    EXPECT_EQ(contents(destination() / "clip.mp4.fin"), "échec");

    // With a clip in the store the request does reach the exporter, which then fails. Both kinds
    // of failure must leave the same folder behind.
    Clip oneKey = Clip::init(Uuid::random(), "Visite", {CameraKey{}});
    store->addClip(oneKey);
    std::ofstream(clip) << "ancienne vidéo";
    exports.failing = {"video"};
    runVideoExport(arguments({"-exportClip", clip.string()}), *store, exports);
    exports.answer();
    // A clip is requested without a length in seconds, whereas the construction video asks for 24.
    EXPECT_EQ(exports.videos.back(), (FakeExports::Video{"Visite", 1080, std::nullopt}));
    EXPECT_EQ(names(destination()), (std::set<std::string>{"clip.mp4.fin"}));
    EXPECT_EQ(contents(destination() / "clip.mp4.fin"), "échec");
}

// The disk fills up while a document is copied: the earlier document stays whole under its name, nothing
// half-written is left beside it, and the marker says the run failed.
TEST_F(LaunchExportsTest, ACopyCutShortByAFullDiskKeepsThePreviousDocument) {
    std::ofstream(destination() / "PCMI5 - Façades et toitures.pdf") << "ancien PCMI5";
    // 256 KiB against the limit of 64 KiB below: this copy cannot complete, while the other pieces
    // are a few bytes and fit.
    exports.contents["PCMI5"] = std::string(256 * 1024, '%');
    runPermitExport(arguments({"-exportPermit", destination().string(), "-permitAddress", "Paris"}), *store, exports);
    {
        // The limit holds only inside this block, while the answer is handled, so it does not
        // touch the checks that follow.
        testing::FileSizeLimit fullDisk(64 * 1024);
        exports.answer();
    }
    auto expected = firstThree;
    expected.insert({"PCMI1 - Plan de situation.pdf", "PCMI4 - Notice descriptive.pdf", "fin"});
    EXPECT_EQ(names(destination()), expected);
    const std::string kept = contents(destination() / "PCMI5 - Façades et toitures.pdf");
    // Compared inside EXPECT_TRUE so that a failure prints the size and not 256 KiB of text.
    EXPECT_TRUE(kept == "ancien PCMI5") << "holds " << kept.size() << " bytes";
    EXPECT_EQ(contents(destination() / "PCMI2 - Plan de masse.pdf"), "plan");
    EXPECT_EQ(contents(destination() / "fin"), "échec");
}

TEST_F(LaunchExportsTest, AVideoCopyCutShortLeavesNoPartOfItAndMarksTheFailure) {
    const fs::path build = destination() / "maison.mp4";
    std::ofstream(build) << "ancienne vidéo";
    // The fake writes this video in full when the run starts, before the limit applies, so only
    // the copy is cut short.
    exports.contents["video"] = std::string(256 * 1024, 'v');
    runVideoExport(arguments({"-exportBuild", build.string()}), *store, exports);
    {
        testing::FileSizeLimit fullDisk(64 * 1024);
        exports.answer();
    }
    // As for any video not made: no file under its name, and the marker says so.
    EXPECT_EQ(names(destination()), (std::set<std::string>{"maison.mp4.fin"}));
    EXPECT_EQ(contents(destination() / "maison.mp4.fin"), "échec");
}

// Nothing is answered by hand here: both markers must be in place as soon as the two runs return,
// with no document beside them.
TEST_F(LaunchExportsTest, TheStandInMakesNoFile) {
    NoAutomationExports none;
    runPermitExport(arguments({"-exportPermit", destination().string()}), *store, none);
    runVideoExport(arguments({"-exportBuild", (destination() / "v.mp4").string()}), *store, none);
    EXPECT_EQ(names(destination()), (std::set<std::string>{"fin", "v.mp4.fin"}));
    EXPECT_EQ(contents(destination() / "fin"), "échec");
}

} // namespace
} // namespace tavrelo
