/*
 * The tests follow an edit to its two destinations: the project file, handed to the writer thread
 * at once, and the cloud, which gets its write 0.8 s after the last edit. The test moves the clock
 * by hand, and cloud calls stay pending until it completes or fails them, so the states in between
 * can be checked. Files are compared only after waitUntilWritten() or once the store is gone,
 * because they are written on another thread.
 */
#include "store/testing/StorageFixture.hpp"

#include <atomic>
#include <chrono>
#include <thread>

#include "core/ReadFile.hpp"

namespace tavrelo::testing {
namespace {

namespace fs = std::filesystem;

class Saving : public StorageTest {
protected:
    // Without a user id, edits stay local and no cloud call is made, so the tests of cloud saving
    // start here.
    EditorStore& signedIn() {
        EditorStore& store = start();
        store.setUserID("u1");
        return store;
    }
    // Different heights make the versions of a project distinguishable, so a test can tell which
    // one was sent.
    void edit(double ceiling) {
        store().mutateCurrentLevel([ceiling](Level& level) { level.ceilingHeight = ceiling; });
    }
};

TEST_F(Saving, TheFileIsCompactJsonNamedByTheIdAndReadsBackEqual) {
    EditorStore& store = start();
    // Set before the edit, since the save takes its date from this clock; the fraction must come
    // through in the file.
    clock_.setNow(Date{812345678.5});
    edit(3);
    files_->waitUntilWritten();
    const fs::path file = projects() / (store.project().id.toString() + ".json");
    const auto bytes = readWholeFile(file, 64 * mebibyte);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->find('\n'), std::string::npos);
    EXPECT_NE(bytes->find("\"updatedAt\":812345678.5"), std::string::npos);
    EXPECT_EQ(readStoredProject(projects(), store.project().id), store.project());
    EXPECT_EQ(defaults_.data("projetOuvert"), store.project().id.toString());
    EXPECT_EQ(store.cloudStatus(), CloudStatus::local()); // nobody signed in
    EXPECT_TRUE(cloud_.pending().empty());
}

TEST_F(Saving, ABurstOfEditsMakesOneCloudWriteOfTheLastAfterTheWait) {
    EditorStore& store = signedIn();
    edit(2.6);
    EXPECT_EQ(store.cloudStatus(), CloudStatus::saving());
    clock_.advance(0.3);
    edit(2.7);
    clock_.advance(0.3);
    edit(2.8);
    const Project third = store.project();
    // The edits at 0, 0.3 and 0.6 s each restart the wait, so the write is due at 0.6 + 0.8 = 1.4
    // s. At 1.39 s nothing may have been sent.
    clock_.advance(0.79);
    EXPECT_TRUE(cloud_.pending().empty());
    clock_.advance(0.01); // 1.4 s after the first edit
    ASSERT_EQ(cloud_.pending().size(), 1u);
    EXPECT_EQ(cloud_.pending()[0].project, third);
    EXPECT_EQ(cloud_.pending()[0].userId, "u1");
    cloud_.complete();
    EXPECT_EQ(store.cloudStatus(), CloudStatus::saved());
    EXPECT_EQ(cloud_.stored("u1").size(), 1u);
}

TEST_F(Saving, AnEditWhileAWriteIsInFlightKeepsSaving) {
    EditorStore& store = signedIn();
    edit(2.6);
    clock_.advance(0.8);
    ASSERT_EQ(cloud_.pending().size(), 1u);
    // Starts a wait of its own while the first write is unanswered. That answer covers only the
    // older version, so the status must not turn to saved until the second write completes.
    edit(2.7);
    cloud_.complete();
    EXPECT_EQ(store.cloudStatus(), CloudStatus::saving());
    clock_.advance(0.8);
    cloud_.complete();
    EXPECT_EQ(store.cloudStatus(), CloudStatus::saved());
}

TEST_F(Saving, AFailureShowsOnlyWhileTheSameUserIsSignedIn) {
    EditorStore& store = signedIn();
    edit(2.6);
    clock_.advance(0.8);
    cloud_.fail(0, "Le service en ligne ne répond pas.");
    EXPECT_EQ(store.cloudStatus(), CloudStatus::failed("Le service en ligne ne répond pas."));

    edit(2.7);
    clock_.advance(0.8);
    // The write under way was made for u1. Its failure arrives after the switch and must leave the
    // status as the edit set it.
    store.setUserID("u2");
    cloud_.fail(0, "refusé");
    EXPECT_EQ(store.cloudStatus(), CloudStatus::saving());
    edit(2.8);
    clock_.advance(0.8);
    // The same holds for a success that arrives after signing out.
    store.setUserID(std::nullopt);
    cloud_.complete();
    EXPECT_EQ(store.cloudStatus(), CloudStatus::saving());
}

TEST_F(Saving, OpeningAnotherProjectWithinTheWaitSendsTheWriteAtOnce) {
    EditorStore& store = signedIn();
    const Project other = datedProject("Autre", 100);
    storeProject(other);
    edit(2.6);
    const Project edited = store.project();
    clock_.advance(0.5);
    // Only 0.5 s of the wait has passed. The edited version must go out before the other project
    // takes its place, and the timer must go too, or the write would be sent a second time.
    store.openProjectFile(other.id);
    ASSERT_EQ(cloud_.pending().size(), 1u);
    EXPECT_EQ(cloud_.pending()[0].project, edited);
    EXPECT_EQ(clock_.pendingTimers(), 0u);
    cloud_.complete();
    EXPECT_EQ(store.cloudStatus(), CloudStatus::saved());
    clock_.advance(5);
    EXPECT_TRUE(cloud_.pending().empty()); // sent once
}

TEST_F(Saving, DeletingTheOpenProjectWithinTheWaitNeverSendsItAgain) {
    EditorStore& store = signedIn();
    const Uuid deleted = store.project().id;
    edit(2.6);
    store.deleteProject(deleted);
    // Goes past the 0.8 s wait, so a save still scheduled for the deleted project would show up
    // among the pending calls.
    clock_.advance(1);
    int deletes = 0;
    for (const auto& call : cloud_.pending()) {
        EXPECT_FALSE(call.kind == MemoryCloudStore::Kind::save && call.projectId == deleted);
        // Adds 1 for a removal of this project and 0 for any other call.
        deletes += call.kind == MemoryCloudStore::Kind::remove && call.projectId == deleted;
    }
    EXPECT_EQ(deletes, 1);
}

TEST_F(Saving, ASaveIntoAVanishedFolderIsIgnoredAndTheCloudSaveStillRuns) {
    EditorStore& store = signedIn();
    fs::remove_all(projects());
    edit(2.6);
    files_->waitUntilWritten();
    // The failed write must not create the folder again; the edit lives on in memory and still
    // reaches the cloud.
    EXPECT_FALSE(fs::exists(projects()));
    EXPECT_EQ(files_->writer().counts().failed, 1);
    clock_.advance(0.8);
    EXPECT_EQ(cloud_.pending().size(), 1u);
    EXPECT_EQ(store.project().levels[0].ceilingHeight, 2.6);
}

// Preparing the folders (the account switch does it, also back into the same space) removes the leftovers of
// cut-short saves; a save on its way at that moment is no leftover and must still land.
TEST_F(Saving, PreparingTheFoldersNeverRemovesASaveOnItsWay) {
    std::atomic<bool> writing{false};
    const auto slowWrite = [&writing](const fs::path& target, std::string_view bytes) {
        // Works like an atomic write: a hidden temporary file beside the target, then a rename.
        // The pause between the two leaves time to prepare the folders; if that removed the
        // temporary file, the rename would fail and the edit would be missing from the disk.
        const fs::path temporary =
            target.parent_path() / ("." + target.filename().string() + "." + Uuid::random().toString() + ".tmp");
        // The unnamed stream closes at the end of this statement, so the temporary file is
        // complete before the flag tells the test to go on.
        std::ofstream(temporary, std::ios::binary) << bytes;
        writing = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        fs::rename(temporary, target);
    };
    files_ = std::make_unique<ProjectFiles>(root_, defaults_, slowWrite);
    store_ = EditorStore::start({clock_, defaults_, locale_, *files_, root_}, LaunchArgs({"tavrelo3d"}), analytics_,
                                &cloud_);
    writing = false;
    edit(3.1);
    const Project edited = store().project();
    while (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    store().prepareSpaceFolders();
    files_->waitUntilWritten();
    EXPECT_EQ(readStoredProject(projects(), edited.id), edited);
}

TEST_F(Saving, AStoreThatGoesWritesWhatItWasHandedAndCancelsItsWait) {
    signedIn();
    edit(2.6);
    const Project edited = store().project();
    store_.reset(); // waits for the writes it handed over
    // The cloud wait had only just begun; its timer must not stay on the clock once the store it
    // serves is gone.
    EXPECT_EQ(clock_.pendingTimers(), 0u);
    EXPECT_EQ(readStoredProject(projects(), edited.id), edited);
}

} // namespace
} // namespace tavrelo::testing
