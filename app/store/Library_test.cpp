/*
 * Follows the project library from files on disk to cards: listing and sorting, summaries,
 * creation, copying, renaming, deletion and the copies in the cloud. Tests place project files
 * directly in the folder and then call reloadLibrary or act on a project by its identifier,
 * checking both the store and the stored file. The clock, the analytics and the cloud are test
 * doubles, so dates are exact and cloud answers arrive only when a test completes or fails them.
 * The first start already stores a sample house, which is why it counts in the card totals.
 */
#include "store/testing/StorageFixture.hpp"

#include "core/ReadFile.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/SampleHouse.hpp"

namespace tavrelo::testing {
namespace {

namespace fs = std::filesystem;

using Library = StorageTest;

// Five files are added beside the sample and only one becomes a card. Broken JSON, a pack's JSON,
// a project without levels and an upper-case extension are left out.
TEST_F(Library, ListsOnlyDecodableProjectsWithALevelNewestFirst) {
    EditorStore& store = start();
    const Uuid sample = store.project().id;
    const Project valid = datedProject("Valide", 1e9);
    storeProject(valid);
    writeFile(projects() / (Uuid::random().toString() + ".json"), "{\"id\": [broken");
    // Its date is later than that of the valid project, as is that of the upper-case file below,
    // so either one would take first place if it were listed.
    Project levelless = datedProject("Sans niveau", 2e9);
    levelless.levels.clear();
    storeProject(levelless);
    writeFile(projects() / "autre.json", R"({"id":"pack","items":[]})");
    writeFile(projects() / (Uuid::random().toString() + ".JSON"), encodeProjectFile(datedProject("Majuscules", 3e9)));
    store.reloadLibrary();
    ASSERT_EQ(store.library().size(), 2u);
    EXPECT_EQ(store.library()[0].id, valid.id);
    EXPECT_EQ(store.library()[1].id, sample);
}

TEST_F(Library, AFileWithoutADateSortsByItsModificationTime) {
    EditorStore& store = start();
    storeProject(datedProject("Milieu", 500));
    Project undated = datedProject("Sans date", 0);
    undated.updatedAt.reset();
    storeProject(undated);
    storeProject(datedProject("Futur", Date::fromUnixSeconds(4e9).seconds));
    const auto fileTime = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // This has to follow storeProject, since writing the file sets its modification time again.
    // One hour back places it after the sample just written and before the project dated 500.
    fs::last_write_time(projectFile(projects(), undated.id), fileTime);
    store.reloadLibrary();
    // The sample has no date either: it was just written.
    EXPECT_EQ(libraryNames(), (std::vector<std::string>{"Futur", "Maison de plain-pied", "Sans date", "Milieu"}));
    const auto& card = store.library()[2];
    // File times use a clock of their own, so the time is converted to the system clock before the
    // comparison; the small tolerance absorbs rounding in the conversions.
    EXPECT_NEAR(card.updatedAt.unixSeconds(), Date::fromUnixSeconds(std::chrono::duration<double>(
                    std::chrono::file_clock::to_sys(fileTime).time_since_epoch()).count()).unixSeconds(), 1e-3);
}

// The ground floor is copied before the extra wall is added, so the area is twice that of the
// sample house while only the ground floor has the loose wall. The segments count that floor alone
// and come to one less than its walls.
TEST_F(Library, ASummaryAddsEveryStoreyAndDrawsTheGroundFloorWalls) {
    EditorStore& store = start();
    Project house = sampleHouse();
    house.levels.push_back(house.levels[0]);
    house.levels[0].walls.push_back(Wall::init(Uuid::random(), Uuid::random(), Uuid::random(), 0.2, 2.5,
                                               WallKind::bearing)); // ends on no point: not drawn
    house.updatedAt = Date{1.2e9};
    storeProject(house);
    store.reloadLibrary();
    const ProjectSummary& card = store.library()[0];
    EXPECT_EQ(card.id, house.id);
    EXPECT_EQ(card.levels, 2);
    EXPECT_NEAR(card.area, 2 * totalRoomArea(sampleHouse().levels[0]), 1e-9);
    EXPECT_EQ(card.segments.size(), house.levels[0].walls.size() - 1);
}

// A given name is trimmed, and one made only of white space counts as absent, so the default of
// that kind of start applies. The first level receives the same ground-floor name in all five
// cases, the scanned one included.
TEST_F(Library, NewProjectsOfEveryStartAreStoredOpenedAndLogged) {
    EditorStore& store = start();
    Level scanned = Project::initWithOneLevel("", "scan").levels[0];
    const std::vector<std::tuple<ProjectStart, std::optional<std::string>, std::string, std::string>> cases{
        {ProjectStart::blank(), std::nullopt, "Nouveau projet", "vierge"},
        {ProjectStart::outline(PlanShape::l, 10, 8), "  Maison en L \n", "Maison en L", "forme"},
        {ProjectStart::outline(PlanShape::rectangle, 6, 5), " \t", "Nouveau projet", "forme"},
        {ProjectStart::sample(), std::nullopt, "Maison de plain-pied", "exemple"},
        {ProjectStart::scan(scanned), std::nullopt, "Pièce scannée", "scan"},
    };
    for (const auto& [startWith, name, expected, depart] : cases) {
        // The library is shown again before each creation, so that its closing can be observed.
        store.setShowsLibrary(true);
        const std::size_t before = store.library().size();
        store.newProject(startWith, name);
        EXPECT_EQ(store.project().name, expected);
        EXPECT_EQ(store.project().levels[0].name, "Rez-de-chaussée");
        EXPECT_EQ(store.project().updatedAt, clock_.now());
        EXPECT_FALSE(store.showsLibrary());
        EXPECT_EQ(store.library().size(), before + 1);
        EXPECT_EQ(store.library().front().id, store.project().id);
        EXPECT_EQ(defaults_.data("projetOuvert"), store.project().id.toString());
        ASSERT_FALSE(analytics_.events.empty());
        EXPECT_EQ(analytics_.events.back(), (RecordingAnalytics::Event{"projet_cree", {{"depart", depart}}}));
        // Moving the clock gives the next project a later date than this one, which it needs to be
        // the first card.
        clock_.advance(1);
    }
}

TEST_F(Library, DuplicatingMakesAnUnsharedCopyAsTheFirstCardAndKeepsTheOpenProject) {
    EditorStore& store = start();
    Project maison = datedProject("Maison", 100);
    maison.shareID = "abcdefghij0123456789";
    storeProject(maison);
    store.reloadLibrary();
    // This is a copy, not a reference, so the later comparison would reveal a change to the open
    // project.
    const Project open = store.project();
    clock_.advance(10);
    store.duplicateProject(maison.id);
    ASSERT_EQ(store.library().size(), 3u);
    const ProjectSummary& copy = store.library().front();
    EXPECT_EQ(copy.name, "Maison (copie)");
    EXPECT_NE(copy.id, maison.id);
    const auto stored = readStoredProject(projects(), copy.id);
    ASSERT_TRUE(stored);
    // A copy must not keep the original's share identifier, or both projects would answer to the
    // same one.
    EXPECT_EQ(stored->shareID, std::nullopt);
    EXPECT_EQ(stored->levels, maison.levels);
    EXPECT_EQ(stored->updatedAt, clock_.now());
    EXPECT_EQ(store.project(), open);
    store.duplicateProject(Uuid::random()); // nothing to copy
    EXPECT_EQ(store.library().size(), 3u);
}

// A project that is not open is renamed directly in its file, and a blank name is ignored. The
// open project is renamed through an edit, which adds one undo step and also reaches the file and
// the card; giving it the same name again adds none.
TEST_F(Library, RenamingTrimsAndTheOpenProjectIsRenamedAsOneStep) {
    EditorStore& store = start();
    const Project other = datedProject("Autre", 100);
    storeProject(other);
    store.renameProject(other.id, "  Grange\n");
    EXPECT_EQ(readStoredProject(projects(), other.id)->name, "Grange");
    store.renameProject(other.id, " \n ");
    EXPECT_EQ(readStoredProject(projects(), other.id)->name, "Grange");

    store.renameProject(store.project().id, " Chez nous ");
    EXPECT_EQ(store.project().name, "Chez nous");
    EXPECT_EQ(store.undoDepth(), 1u);
    EXPECT_EQ(readStoredProject(projects(), store.project().id)->name, "Chez nous");
    EXPECT_EQ(store.library().front().name, "Chez nous");
    store.renameCurrentProject("Chez nous");
    EXPECT_EQ(store.undoDepth(), 1u);
}

// Deleting the open project needs a replacement at once, and the library is shown with it.
// Deleting another project leaves the open one and the hidden library as they were.
TEST_F(Library, DeletingTheOpenProjectOpensTheNewestOtherWithTheLibrary) {
    EditorStore& store = start();
    const Project older = datedProject("Ancien", 10);
    const Project newer = datedProject("Récent", 20);
    storeProject(older);
    storeProject(newer);
    store.openProjectFile(older.id);
    ASSERT_EQ(store.project(), older);
    store.deleteProject(older.id);
    EXPECT_EQ(store.project().id, store.library().front().id); // the sample, just written, is the newest
    EXPECT_TRUE(store.showsLibrary());
    EXPECT_FALSE(fs::exists(projectFile(projects(), older.id)));
    EXPECT_EQ(store.library().size(), 2u);

    const Project open = store.project();
    store.setShowsLibrary(false);
    store.deleteProject(newer.id); // another project: nothing else changes
    EXPECT_EQ(store.project(), open);
    EXPECT_FALSE(store.showsLibrary());
}

TEST_F(Library, DeletingTheOnlyProjectMakesABlankOne) {
    EditorStore& store = start();
    const Uuid only = store.project().id;
    store.mutateCurrentLevel([](Level& level) { level.ceilingHeight = 3; }); // a save on its way
    store.deleteProject(only);
    EXPECT_EQ(store.project().name, "Nouveau projet");
    EXPECT_TRUE(store.project().levels[0].walls.empty());
    EXPECT_TRUE(store.showsLibrary());
    EXPECT_EQ(analytics_.events.back(), (RecordingAnalytics::Event{"projet_cree", {{"depart", "vierge"}}}));
    // The edit above may still be waiting to be written. Finding only the blank project's file
    // shows that this late save did not bring the deleted project back.
    EXPECT_EQ(projectFileNames(), std::vector<std::string>{store.project().id.toString() + ".json"});
}

// Cloud calls wait in a queue until the test answers them, which lets it check the states in
// between. With a user signed in, a rename queues a save without opening the project.
TEST_F(Library, TheCloudCopiesFollowRenamesDeletesAndRefreshes) {
    EditorStore& store = start();
    store.setUserID("u1");
    const Project other = datedProject("Autre", 100);
    storeProject(other);
    store.renameProject(other.id, "Renommé");
    ASSERT_EQ(cloud_.pending().size(), 1u);
    EXPECT_EQ(cloud_.pending()[0].project.name, "Renommé");
    cloud_.fail(0, "hors ligne");
    EXPECT_EQ(store.cloudStatus(), CloudStatus::local()); // a rename's failure shows nothing

    cloud_.store("u1", other, Date{5});
    store.deleteProject(other.id);
    ASSERT_EQ(cloud_.pending().size(), 1u);
    EXPECT_EQ(cloud_.pending()[0].kind, MemoryCloudStore::Kind::remove);
    // The list still shows the project while the deletion is on its way, so its disappearance
    // below has to come from the refresh that follows.
    store.setCloudProjects({{other, Date{5}}});
    cloud_.complete(); // the delete, then a refresh
    ASSERT_EQ(cloud_.pending().size(), 1u);
    cloud_.complete();
    EXPECT_TRUE(store.cloudProjects().empty());

    cloud_.store("u1", other, Date{6});
    store.refreshCloudProjects();
    // The request was made for the first user, so its answer must not fill the list of the second.
    store.setUserID("u2"); // a late answer for someone else is dropped
    cloud_.complete();
    EXPECT_TRUE(store.cloudProjects().empty());
    store.setUserID("u1");
    store.refreshCloudProjects();
    // A failed refresh adds nothing to the list; the successful one afterwards finds the single
    // project stored for this user.
    cloud_.fail(0, "hors ligne");
    EXPECT_TRUE(store.cloudProjects().empty());
    store.refreshCloudProjects();
    cloud_.complete();
    EXPECT_EQ(store.cloudProjects().size(), 1u);
}

} // namespace
} // namespace tavrelo::testing
