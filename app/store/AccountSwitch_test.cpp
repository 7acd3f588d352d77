/*
 * Checks how EditorStore moves between the guest space and an account's space, merging the project
 * files on the device with those online. Tests write the account's files before calling
 * switchAccount(), and the in-memory cloud holds each request in pending() until the test
 * completes or fails it, which lets the states in between be examined. A full switch sends a
 * listing, then the uploads one at a time, then a second listing as a refresh.
 */
#include "store/testing/StorageFixture.hpp"

namespace tavrelo::testing {
namespace {

class AccountSwitch : public StorageTest {
protected:
    // Writes the file without going through the store, which discovers it when it opens that
    // space.
    void storeProjectIn(const std::string& space, const Project& project) const {
        writeFile(projectFile(projects(space), project.id), encodeProjectFile(project));
    }
};

// One project and its two possible copies. An empty date means two things, told apart by the
// flags: with onDevice or inCloud set the copy exists but is undated, otherwise there is no copy.
struct MergeCase {
    const char* what;
    std::optional<double> device; // the device copy's own date; NaN: a file without levels
    bool onDevice;
    std::optional<double> cloud;
    bool inCloud;
    bool cloudWins;  // the device file holds the cloud copy afterwards
    bool uploaded;   // the device copy goes up
};

// Has to be an ordinary number, since the loop finds this case with ==, and NaN does not equal
// itself.
constexpr double levelless = -1;

TEST_F(AccountSwitch, EachProjectIsMergedByItsOwnDates) {
    // The cloud copy replaces the device's when that one is absent, has no levels, is older, or is
    // undated while the cloud's is dated. On equal dates, or with no date on either side, the
    // device copy stays and nothing is sent. A newer device copy, or one missing online, stays and
    // goes up.
    const MergeCase cases[] = {
        {"cloud only", {}, false, 100.0, true, true, false},
        {"cloud newer", 100.0, true, 200.0, true, true, false},
        {"equal dates", 100.0, true, 100.0, true, false, false},
        {"device undated", {}, true, 100.0, true, true, false},
        {"both undated", {}, true, {}, true, false, false},
        {"device without levels", levelless, true, 100.0, true, true, false},
        {"device newer", 300.0, true, 100.0, true, false, true},
        {"device only", 50.0, true, {}, false, false, true},
    };
    EditorStore& store = start();
    std::vector<Uuid> ids;
    for (const MergeCase& c : cases) {
        Project device = datedProject(std::string("appareil ") + c.what, 0);
        device.updatedAt = c.device ? std::optional<Date>(Date{*c.device}) : std::nullopt;
        // Both copies share the id, so the merge treats them as one project; the names "appareil"
        // and "nuage" show later which of them was kept.
        Project cloud = device;
        cloud.name = std::string("nuage ") + c.what;
        cloud.updatedAt = c.cloud ? std::optional<Date>(Date{*c.cloud}) : std::nullopt;
        // Done after the cloud copy was made, so that one keeps its levels.
        if (c.device == levelless) device.levels.clear();
        if (c.onDevice) storeProjectIn("u1", device);
        // The date given to the cloud store, 1000 and up, is later than every project date in the
        // table. In "device newer" it is 1006 against 300, and the device copy must still win,
        // because the project's own 100 is what counts.
        if (c.inCloud) cloud_.store("u1", cloud, Date{1000.0 + static_cast<double>(ids.size())});
        ids.push_back(device.id);
    }

    store.switchAccount(std::string("u1"));
    EXPECT_EQ(store.space(), "u1");
    EXPECT_EQ(store.cloudStatus(), CloudStatus::saving());
    // The space changes at once, but the account does not count as loaded until the listing has
    // been merged and the uploads have ended.
    EXPECT_EQ(store.loadedAccountID(), std::nullopt);
    ASSERT_EQ(cloud_.pending().size(), 1u);
    cloud_.complete(); // the listing
    std::vector<std::string> uploads;
    // Stops at the first request that is not a save, which is the refresh checked further down.
    while (!cloud_.pending().empty() && cloud_.pending()[0].kind == MemoryCloudStore::Kind::save) {
        ASSERT_EQ(cloud_.pending().size(), 1u); // one at a time
        uploads.push_back(cloud_.pending()[0].project.name);
        cloud_.complete();
    }
    std::vector<std::string> expectedUploads;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const auto stored = readStoredProject(projects("u1"), ids[i]);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->name, std::string(cases[i].cloudWins ? "nuage " : "appareil ") + cases[i].what);
        if (cases[i].uploaded) expectedUploads.push_back(stored->name);
        EXPECT_TRUE(std::any_of(store.library().begin(), store.library().end(),
                                [&](const ProjectSummary& entry) { return entry.id == ids[i]; }));
    }
    // The newest goes up first: 300, then 50.
    EXPECT_EQ(uploads, (std::vector<std::string>{"appareil device newer", "appareil device only"}));
    EXPECT_EQ(store.cloudStatus(), CloudStatus::saved());
    EXPECT_EQ(store.loadedAccountID(), "u1");
    EXPECT_EQ(store.project().id, store.library().front().id); // the newest of the space opens
    ASSERT_EQ(cloud_.pending().size(), 1u);
    EXPECT_EQ(cloud_.pending()[0].kind, MemoryCloudStore::Kind::list); // the final refresh
    cloud_.complete();
    // Seven of the eight rows began with a copy online, and "device only" was added by its upload.
    EXPECT_EQ(store.cloudProjects().size(), 8u);
}

// A device file that cannot be read keeps its bytes through the merge and is named; its cloud copy stays
// listed online and nothing goes up in its place.
TEST_F(AccountSwitch, ADeviceFileThatCannotBeReadIsNeverWrittenOver) {
    EditorStore& store = start();
    const Project cloud = datedProject("nuage", 100.0);
    // Named after the cloud project's id, so the merge finds a file and an online copy for the
    // same project.
    const std::filesystem::path file = projectFile(projects("u1"), cloud.id);
    writeFile(file, "{\"id\": coupé");
    cloud_.store("u1", cloud, Date{1000.0});
    store.switchAccount(std::string("u1"));
    cloud_.complete(); // the listing
    EXPECT_EQ(readWholeFile(file, mebibyte), "{\"id\": coupé");
    ASSERT_EQ(store.unreadableProjects().size(), 1u);
    EXPECT_EQ(store.unreadableProjects()[0].file.filename(), file.filename());
    // May run for other projects or not at all; whatever goes up, it must not carry this id.
    while (!cloud_.pending().empty() && cloud_.pending()[0].kind == MemoryCloudStore::Kind::save) {
        EXPECT_NE(cloud_.pending()[0].project.id, cloud.id) << "nothing goes up in its place";
        cloud_.complete();
    }
    cloud_.completeAll();
    EXPECT_EQ(readWholeFile(file, mebibyte), "{\"id\": coupé");
}

TEST_F(AccountSwitch, DeviceProjectsGoUpOneAfterAnotherAndOneFailureShows) {
    EditorStore& store = start();
    // Written in the order 100, 300, 200, so the expected 300, 200, 100 can come neither from the
    // order of writing nor from its reverse.
    for (double date : {100.0, 300.0, 200.0}) storeProjectIn("u1", datedProject("projet " + std::to_string(int(date)), date));
    store.switchAccount(std::string("u1"));
    cloud_.complete();
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(cloud_.pending().size(), 1u);
        order.push_back(cloud_.pending()[0].project.name);
        // The second upload, "projet 200", fails. The third must still be sent, and its success
        // must not hide the failure: the status keeps the error, and two of the three projects end
        // up online.
        if (i == 1) cloud_.fail(0, "Le service en ligne a répondu par une erreur (code 500).");
        else cloud_.complete();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"projet 300", "projet 200", "projet 100"}));
    EXPECT_EQ(store.cloudStatus(), CloudStatus::failed("Le service en ligne a répondu par une erreur (code 500)."));
    EXPECT_EQ(store.loadedAccountID(), "u1");
    EXPECT_EQ(cloud_.stored("u1").size(), 2u);
}

TEST_F(AccountSwitch, AFailedListingStillOpensTheDeviceProjects) {
    EditorStore& store = start();
    storeProjectIn("u1", datedProject("Sur l'appareil", 10));
    bool done = false;
    store.switchAccount(std::string("u1"), [&] { done = true; });
    // The listing is the one request waiting. Its own message is not shown: the status has a fixed
    // sentence for this case, whereas a failed upload's message passes through unchanged. The
    // callback still runs and the account still counts as loaded.
    cloud_.fail(0, "hors ligne");
    EXPECT_TRUE(done);
    EXPECT_EQ(store.cloudStatus(), CloudStatus::failed("Projets en ligne inaccessibles pour le moment."));
    EXPECT_EQ(libraryNames(), std::vector<std::string>{"Sur l'appareil"});
    EXPECT_EQ(store.project().name, "Sur l'appareil");
    EXPECT_EQ(store.loadedAccountID(), "u1");
}

TEST_F(AccountSwitch, WithoutACloudClientNothingIsShownAsOnline) {
    EditorStore& store = startWithoutCloud();
    storeProjectIn("u1", datedProject("Sur l'appareil", 10));
    bool done = false;
    store.switchAccount(std::string("u1"), [&] { done = true; });
    // With no request to wait for, the switch finishes within the call itself.
    EXPECT_TRUE(done);
    EXPECT_EQ(store.loadedAccountID(), "u1");
    EXPECT_EQ(store.project().name, "Sur l'appareil");
    EXPECT_EQ(store.cloudStatus(), CloudStatus::local());
    store.renameCurrentProject("Renommé"); // an edit: saved on the device, and nowhere else
    EXPECT_EQ(store.cloudStatus(), CloudStatus::local());
    EXPECT_EQ(store.cloudSave(), std::nullopt);
    // No delayed save to the cloud may be waiting after the edit.
    EXPECT_EQ(clock_.pendingTimers(), 0u);
    // Must come before the read below, which could otherwise find the file as it was before the
    // new name.
    files_->waitUntilWritten();
    EXPECT_EQ(readStoredProject(projects("u1"), store.project().id).value_or(Project{}).name, "Renommé");
}

TEST_F(AccountSwitch, ASignOutDuringTheListingOrTheUploadsLeavesTheGuestSpaceAlone) {
    for (const bool duringUploads : {false, true}) {
        SCOPED_TRACE(duringUploads ? "uploads" : "listing");
        EditorStore& store = start();
        const Project guest = store.project();
        storeProjectIn("u1", datedProject("A", 10));
        storeProjectIn("u1", datedProject("B", 20));
        store.switchAccount(std::string("u1"));
        if (duringUploads) cloud_.complete();
        store.switchAccount(std::nullopt);
        EXPECT_EQ(store.space(), "invite");
        // Copies, taken after the sign-out, so that whatever the late answers change will show in
        // the comparison.
        const auto library = store.library();
        const auto files = projectFileNames();
        // These answers belong to an account that has been left. They may not touch the status,
        // the library, the open project or the guest's files. In the listing round no upload has
        // begun, so none follows; in the other, A and B both arrive.
        cloud_.completeAll(); // the listing, or the uploads, end now
        EXPECT_EQ(store.cloudStatus(), CloudStatus::local());
        EXPECT_EQ(store.library(), library);
        EXPECT_EQ(store.project().id, guest.id);
        EXPECT_EQ(projectFileNames(), files);
        EXPECT_EQ(store.loadedAccountID(), std::nullopt);
        // An abandoned merge still finishes its uploads to the account it was for.
        EXPECT_EQ(cloud_.stored("u1").size(), duringUploads ? 2u : 0u);
        // The second round needs an empty account: the files and the online copies of the first
        // would change its uploads and its count.
        stop();
        cloud_ = MemoryCloudStore();
        std::filesystem::remove_all(projects("u1"));
    }
}

TEST_F(AccountSwitch, TheSameAccountAgainOnlyMarksItLoaded) {
    EditorStore& store = start();
    store.switchAccount(std::string("u1"));
    store.switchAccount(std::string("u1")); // while the first still lists: nothing changes
    EXPECT_EQ(store.loadedAccountID(), std::nullopt);
    cloud_.completeAll();
    EXPECT_EQ(store.loadedAccountID(), "u1");
    const Project open = store.project();
    // Removes just the mark, while the space of u1 stays open. Switching to u1 again then restores
    // it at once, with no new listing and the same project open.
    store.setLoadedAccountID(std::nullopt);
    store.switchAccount(std::string("u1"));
    EXPECT_EQ(store.loadedAccountID(), "u1");
    EXPECT_TRUE(cloud_.pending().empty());
    EXPECT_EQ(store.project().id, open.id);

    store.switchAccount(std::string("../u2")); // an id that cannot name a folder is nobody
    EXPECT_EQ(store.userID(), std::nullopt);
    EXPECT_EQ(store.space(), "invite");
    EXPECT_EQ(store.cloudStatus(), CloudStatus::local());
    EXPECT_TRUE(cloud_.pending().empty());
    EXPECT_FALSE(std::filesystem::exists(root_.parent_path() / "u2"));
    EXPECT_FALSE(std::filesystem::exists(root_ / "comptes" / "u2"));
}

} // namespace
} // namespace tavrelo::testing
