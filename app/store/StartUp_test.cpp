/*
 * Checks what the editor store shows, writes and leaves alone when it starts on different contents
 * of the storage folder and the user defaults. Tests put files and keys in place first, then start
 * the store and compare its state with what is on disk. The later ones also switch to an account
 * space, which has its own folder and its own key for the open project.
 */
#include "store/testing/StorageFixture.hpp"

#include "catalog/PackFolder.hpp"
#include "core/ReadFile.hpp"
#include "geometry/SampleHouse.hpp"

namespace tavrelo::testing {
namespace {

namespace fs = std::filesystem;

using StartUp = StorageTest;

TEST_F(StartUp, AFirstStartWritesTheSampleAndShowsALibraryOfOne) {
    EditorStore& store = start();
    EXPECT_EQ(store.project().name, "Maison de plain-pied");
    EXPECT_EQ(store.project().levels[0].name, "Rez-de-chaussée");
    EXPECT_TRUE(store.showsLibrary());
    ASSERT_EQ(store.library().size(), 1u);
    EXPECT_EQ(store.library()[0].id, store.project().id);
    EXPECT_EQ(projectFileNames(), std::vector<std::string>{store.project().id.toString() + ".json"});
    // The sample is behind the library rather than opened by the user, so no project is remembered
    // yet.
    EXPECT_EQ(defaults_.data("projetOuvert"), std::nullopt);
    EXPECT_FALSE(store.canUndo());
    for (const char* folder : {"plans", "packs"}) EXPECT_TRUE(fs::is_directory(root_ / folder));
}

TEST_F(StartUp, TheRememberedProjectOpensInTheEditor) {
    const Project remembered = datedProject("Gardé", 10);
    storeProject(remembered);
    // The project that is not remembered is the newer one, so opening the newest would fail this
    // test.
    storeProject(datedProject("Plus récent", 20));
    defaults_.setData("projetOuvert", remembered.id.toString());
    EditorStore& store = start();
    EXPECT_EQ(store.project(), remembered);
    EXPECT_FALSE(store.showsLibrary());
    EXPECT_EQ(libraryNames(), (std::vector<std::string>{"Plus récent", "Gardé"}));
}

TEST_F(StartUp, ARememberedFileMissingCorruptOrLevelLessOpensTheNewestWithTheLibrary) {
    const Project older = datedProject("Ancien", 10);
    const Project newer = datedProject("Récent", 20);
    // It has the latest date of the three, so it would be opened and listed first if a project
    // without levels counted.
    Project levelless = datedProject("Sans niveau", 30);
    levelless.levels.clear();
    const Uuid corruptId = Uuid::random();
    // Each key fails at a different point: no file of that id, a file that does not decode, a
    // project without a level, and a text that is no id at all.
    const std::vector<std::pair<const char*, std::string>> remembered{
        {"missing", Uuid::random().toString()},
        {"corrupt", corruptId.toString()},
        {"level-less", levelless.id.toString()},
        {"not an id", "projet"},
    };
    for (const auto& [what, key] : remembered) {
        // Every round starts from the same files: the store of the round before is stopped, then
        // its folder is emptied and filled again.
        stop();
        fs::remove_all(root_);
        storeProject(older);
        storeProject(newer);
        storeProject(levelless);
        // The JSON breaks off after the colon, so decoding throws. The same bytes are expected
        // after start-up, as an unreadable file must not be overwritten or deleted.
        writeFile(projectFile(projects(), corruptId), "{\"id\":");
        defaults_.setData("projetOuvert", key);
        EditorStore& store = start();
        EXPECT_EQ(store.project(), newer) << what;
        EXPECT_TRUE(store.showsLibrary()) << what;
        EXPECT_EQ(libraryNames(), (std::vector<std::string>{"Récent", "Ancien"})) << what;
        EXPECT_EQ(defaults_.data("projetOuvert"), key) << what; // start-up never rewrites it
        EXPECT_EQ(readWholeFile(projectFile(projects(), corruptId), 64 * mebibyte), "{\"id\":") << what;
    }
}

TEST_F(StartUp, ResetOpensTheSampleInTheEditorAndLeavesBothKeysAlone) {
    storeProject(datedProject("Ailleurs", 10));
    DisplayOptions stored;
    stored.grid = false;
    defaults_.setData("optionsAffichage", stored.encode());
    defaults_.setData("projetOuvert", "X");
    // Taken after the two keys are set, so that the comparison below covers the start alone.
    const int writesBefore = defaults_.writes();
    EditorStore& store = start({"-reset"});
    EXPECT_EQ(store.project().name, "Maison de plain-pied");
    EXPECT_FALSE(store.showsLibrary());
    EXPECT_TRUE(store.options().grid);       // the stored options were not read
    EXPECT_EQ(defaults_.writes(), writesBefore); // nothing written
    EXPECT_EQ(defaults_.data("projetOuvert"), "X");
    // Creating a project gives the run an action that could be logged.
    store.newProject(ProjectStart::blank());
    EXPECT_TRUE(analytics_.events.empty()); // a trial run logs nothing
}

TEST_F(StartUp, StoredOptionsAreReadAndUndecodableOnesKeepTheDefaults) {
    DisplayOptions stored;
    stored.grid = false;
    stored.sunHour = 7.5;
    defaults_.setData("optionsAffichage", stored.encode());
    EXPECT_EQ(start().options(), stored);
    // This is well-formed JSON with a single field. The grid must stay at its default too: a
    // partial document is refused whole, not merged into the defaults.
    defaults_.setData("optionsAffichage", R"({"grid":false})");
    EXPECT_EQ(start().options(), DisplayOptions{});
}

TEST_F(StartUp, ALegacyProjectWithLevelsIsMovedRememberedAndOpened) {
    const Project legacy = datedProject("Ancienne maison", 5);
    writeFile(root_ / "projet.json", encodeProjectFile(legacy));
    // This project is dated 50 against 5 for the legacy one, so the legacy project is opened
    // because it was moved, not because it is the newest.
    storeProject(datedProject("Plus récent", 50));
    EditorStore& store = start();
    EXPECT_EQ(store.project(), legacy);
    EXPECT_FALSE(store.showsLibrary());
    EXPECT_FALSE(fs::exists(root_ / "projet.json"));
    EXPECT_EQ(defaults_.data("projetOuvert"), legacy.id.toString());
    // migrateLegacyProject() writes this copy before it removes the old file, so a failed write
    // cannot lose the project.
    EXPECT_EQ(readStoredProject(projects(), legacy.id), legacy);
}

TEST_F(StartUp, ALegacyProjectWithoutLevelsStaysWhereItIs) {
    Project legacy = datedProject("Vide", 5);
    // With no level, readProject() gives a name but no project, and migrateLegacyProject() returns
    // before it writes or removes anything.
    legacy.levels.clear();
    const std::string bytes = encodeProjectFile(legacy);
    writeFile(root_ / "projet.json", bytes);
    start();
    EXPECT_EQ(readWholeFile(root_ / "projet.json", 64 * mebibyte), bytes);
    EXPECT_EQ(store().library().size(), 1u); // the sample only
}

TEST_F(StartUp, PacksLoadByIdAndOnlyFromJsonFiles) {
    const auto pack = [](const std::string& id) {
        return R"({"id":")" + id + R"(","names":{},"version":1,"items":[{"id":")" + id +
               R"(-stool","names":{},"category":"repas","width":0.4,"depth":0.4,"height":0.7,"elevation":0,"parts":[]}]})";
    };
    // File names and ids sort in opposite orders: by file name "zeta" would come first, by id
    // "alpha" does.
    writeFile(root_ / "packs" / "a.json", pack("zeta"));
    writeFile(root_ / "packs" / "b.json", pack("alpha"));
    // The extension is matched with its case, so "c.JSON" is passed over just as "d.txt" is.
    writeFile(root_ / "packs" / "c.JSON", pack("upper"));
    writeFile(root_ / "packs" / "d.txt", pack("text"));
    EditorStore& store = start();
    ASSERT_EQ(store.packs().size(), 2u);
    EXPECT_EQ(store.packs()[0].id, "alpha");
    EXPECT_EQ(store.packs()[1].id, "zeta");
    const auto items = store.allCatalogItems();
    // Pack items stand at the end of the catalogue, in pack order. The size is checked first
    // because size() - 2 would wrap round on a shorter list.
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[items.size() - 2].id, "alpha-stool");
    EXPECT_EQ(items.back().id, "zeta-stool");
}

TEST_F(StartUp, LeftoversOfACutShortSaveGoAndNothingElseDoes) {
    // The name has the form of a temporary file: a dot, the target's name, a UUID and ".tmp". The
    // note beside it shows that the clean-up goes by this form and does not empty the folder.
    const std::string leftover = ".X.json." + Uuid::random().toString() + ".tmp";
    writeFile(projects() / leftover, "{\"id\":\"partial");
    writeFile(projects() / "notes.txt", "mine");
    start();
    EXPECT_FALSE(fs::exists(projects() / leftover));
    EXPECT_EQ(readWholeFile(projects() / "notes.txt", 64 * mebibyte), "mine");
}

TEST_F(StartUp, AnAccountSpaceLivesInItsOwnFolderUnderItsOwnKey) {
    EditorStore& store = start();
    store.setSpace("u1");
    fs::create_directories(projects("u1"));
    store.newProject(ProjectStart::blank(), "Compte");
    EXPECT_EQ(projects("u1"), root_ / "comptes" / "u1" / "projets");
    EXPECT_EQ(store.openProjectKey(), "projetOuvert-u1");
    EXPECT_EQ(defaults_.data("projetOuvert-u1"), store.project().id.toString());
    EXPECT_EQ(projectFileNames("u1"), std::vector<std::string>{store.project().id.toString() + ".json"});
    // The guest space already holds the sample written at start; it must not appear in the
    // account's library.
    EXPECT_EQ(libraryNames(), std::vector<std::string>{"Compte"});
    // Opening a project in the account space sets that space's key and leaves the guest's unset.
    EXPECT_EQ(defaults_.data("projetOuvert"), std::nullopt);
}

TEST_F(StartUp, RestoringOpensTheRememberedTheNewestOrANewSample) {
    EditorStore& store = start();
    store.setSpace("u1");
    fs::create_directories(projects("u1"));
    // The list is read again after the change of space, so that restoring chooses among the
    // account's projects and not the guest's.
    store.reloadLibrary();
    store.restoreOpenProject(); // an empty space: a new sample, written and opened
    EXPECT_EQ(store.project().name, "Maison de plain-pied");
    EXPECT_FALSE(store.showsLibrary());
    // Unlike the sample of a first start, this one is opened in the editor, so its id is
    // remembered under the account's key.
    EXPECT_EQ(defaults_.data("projetOuvert-u1"), store.project().id.toString());
    EXPECT_EQ(store.library().size(), 1u);
}

} // namespace
} // namespace tavrelo::testing
