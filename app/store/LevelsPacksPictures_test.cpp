/*
 * Exercises storeys, furniture packs, reference pictures and chat attachments against a store that
 * writes into a temporary folder. Many tests compare the list of files on disk with what the store
 * reports, so that refused input is shown to leave nothing behind. Pictures go through a fake
 * converter with fixed answers, which makes sizes and aspects predictable. Undo depth is used to
 * tell an edit from a call that changed nothing.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalog/Catalog.hpp"
#include "catalog/PackFolder.hpp"
#include "core/ReadFile.hpp"
#include "store/StorageLayout.hpp"
#include "store/testing/StoreFixture.hpp"

namespace tavrelo {
namespace {

namespace fs = std::filesystem;
using testing::PlanSketch;

// Builds a pack with one item. The identifiers are inserted without escaping, which lets a test
// pass one such as "../x" but means they must not contain quotes.
std::string packJson(const std::string& id, const std::string& item = "tabouret") {
    return R"({"id":")" + id + R"(","names":{"fr":"Pack"},"version":1,)"
           R"("items":[{"id":")" + item + R"(","names":{},"category":"repas","width":0.4,"depth":0.4,)"
           R"("height":0.7,"elevation":0,"parts":[]}]})";
}

// Converts by recipe: "pdf" bytes give a 100 × 141 picture of an A4-wide page, "photo" a 400 × 300 one,
// anything else nothing.
class FakePictures : public PictureConverter {
public:
    // The flag has to agree with the bytes: "pdf" passed as a photo gives nothing, and neither
    // does "photo" passed as a PDF.
    std::optional<RasterizedPicture> rasterizePDFPage(const QByteArray& bytes, bool isPDF) const override {
        if (isPDF && bytes == "pdf") return RasterizedPicture{"png of a page", 1.41};
        if (!isPDF && bytes == "photo") return RasterizedPicture{"png of a photo", 0.75};
        return std::nullopt;
    }
    std::optional<double> pdfPageSize(const QByteArray& bytes) const override {
        if (bytes == "pdf") return 0.2099;
        return std::nullopt;
    }
    std::optional<QByteArray> downscaledJPEG(const QString&) const override { return std::nullopt; }
};

// A store whose storage root is a fresh temporary folder, removed afterwards; its ground floor holds points
// spanning x 2 to 5 and y 1 to 3.
class LevelsPacksPicturesTest : public testing::StoreTest {
protected:
    LevelsPacksPicturesTest() {
        // Named from the process and the test, not from the seeded identifiers: test processes run side by side.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        env_.folder = fs::temp_directory_path() /
                      ("tavrelo-pictures-" + std::to_string(::getpid()) + "-" + info->name());
        // A folder of the same name may remain from an interrupted run; leftover files would upset
        // the exact file lists compared below.
        fs::remove_all(env_.folder);
        fs::create_directories(env_.folder);
        PlanSketch s;
        const Uuid a = s.point(2, 1);
        const Uuid b = s.point(5, 3);
        s.wall(a, b);
        start(testing::projectWith(s.level));
        // The store receives a pointer, so the converter is a fixture member and stays available
        // for the whole test.
        store().setPictureConverter(&pictures);
    }
    ~LevelsPacksPicturesTest() override { fs::remove_all(env_.folder); }

    fs::path packs() const { return env_.folder / "packs"; }
    fs::path plans() const { return env_.folder / "plans"; }
    // Every file under the root, relative to it.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(env_.folder))
            if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), env_.folder).string());
        // Directory iteration has no defined order, so the names are sorted before they are
        // compared with fixed lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    FakePictures pictures;
};

// Adding a storey drops the selection, which referred to a wall of the level left behind. Two
// additions make two undo steps, and undoing the second also returns the current index from 2 to
// 1.
TEST_F(LevelsPacksPicturesTest, AddedStoreysAreNamedByCountMadeCurrentAndUndoneInOneStep) {
    EditorStore& s = store();
    s.setSelection(Selection::wall(s.currentLevel().walls[0].id));
    s.addLevel();
    EXPECT_EQ(s.project().levels[1].name, "Étage");
    EXPECT_EQ(s.levelIndex(), 1);
    EXPECT_FALSE(s.selection());
    s.addLevel();
    ASSERT_EQ(s.project().levels.size(), 3u);
    EXPECT_EQ(s.project().levels[2].name, "Étage 2");
    EXPECT_EQ(s.levelIndex(), 2);
    EXPECT_EQ(s.undoDepth(), 2u);
    s.undo();
    EXPECT_EQ(s.project().levels.size(), 2u);
    EXPECT_EQ(s.levelIndex(), 1);
}

// A project keeps at least one storey, so deleting the only one does nothing. With three storeys,
// indices -1 and 3 lie just outside and must not create an undo step either.
TEST_F(LevelsPacksPicturesTest, DeletingAndCeilingHeightsStayInRange) {
    EditorStore& s = store();
    s.deleteLevel(0); // the only storey
    EXPECT_EQ(s.project().levels.size(), 1u);
    s.addLevel();
    s.addLevel();
    const std::size_t steps = s.undoDepth();
    for (const int outside : {-1, 3}) {
        s.deleteLevel(outside);
        s.setCeilingHeight(outside, 3);
    }
    EXPECT_EQ(s.undoDepth(), steps);
    // The current storey is the last one, so its index would point past the end after deletion; it
    // moves down to 1.
    s.deleteLevel(2); // the current one
    EXPECT_EQ(s.project().levels.size(), 2u);
    EXPECT_EQ(s.levelIndex(), 1);

    struct Case {
        double asked;
        double stored;
    };
    // Heights are limited to 2 to 5: 1.5 is stored as 2, 7 as 5, and 2.8 is kept.
    for (const Case& c : std::vector<Case>{{1.5, 2}, {7, 5}, {2.8, 2.8}}) {
        s.setCeilingHeight(0, c.asked);
        EXPECT_EQ(s.project().levels[0].ceilingHeight, c.stored) << c.asked;
    }
    // Setting the height already stored, or a value that is not a number, must not leave an undo
    // step that would appear to do nothing.
    const std::size_t before = s.undoDepth();
    s.setCeilingHeight(0, 2.8);
    s.setCeilingHeight(0, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(s.undoDepth(), before);
}

TEST_F(LevelsPacksPicturesTest, APackImportedTwiceIsOneFileWithItsBytesUnchanged) {
    EditorStore& s = store();
    EXPECT_EQ(s.allCatalogItems(), Catalog::allItems());
    // The trailing line break and space carry no meaning in JSON. They show that the received
    // bytes are written as they are, not encoded again from the decoded pack.
    const std::string bytes = packJson("bistro") + "\n ";
    s.importPack(bytes);
    s.importPack(bytes);
    EXPECT_EQ(files(), std::vector<std::string>{"packs/bistro.json"});
    EXPECT_EQ(readWholeFile(packs() / "bistro.json", 64 * mebibyte), bytes);
    ASSERT_EQ(s.packs().size(), 1u);
    EXPECT_EQ(s.allCatalogItems().back().id, "tabouret");
    s.deletePack("bistro");
    EXPECT_TRUE(s.packs().empty());
    EXPECT_TRUE(files().empty());
    s.deletePack("bistro"); // already gone: no error
}

// The file name differs from the pack's identifier, so deletion has to use the file the pack was
// loaded from. An identifier that spells a path to that same file matches no pack and removes
// nothing.
TEST_F(LevelsPacksPicturesTest, APackIsDeletedFromTheFileItCameFrom) {
    EditorStore& s = store();
    fs::create_directories(packs());
    std::ofstream(packs() / "téléchargé.json", std::ios::binary) << packJson("bistro");
    s.loadPacks();
    ASSERT_EQ(s.packs().size(), 1u);
    s.deletePack("../packs/téléchargé");
    EXPECT_EQ(s.packs().size(), 1u);
    s.deletePack("bistro");
    EXPECT_TRUE(s.packs().empty());
    EXPECT_TRUE(files().empty());
}

TEST_F(LevelsPacksPicturesTest, FailedImportsWriteNothingAndSayWhyInFrench) {
    EditorStore& s = store();
    struct Case {
        const char* what;
        std::string bytes;
        std::string message;
    };
    const std::vector<Case> cases{
        {"not JSON", "pas un pack", "ce fichier n'est pas un pack de meubles."},
        {"a faulty key", R"({"id":"x","names":{},"version":1,"items":[{"id":3}]})",
         "ce fichier n'est pas un pack de meubles (la clé « items[0].id » est invalide)."},
        {"an id outside the folder", packJson("../x"), "Ce pack ne peut pas être installé"},
    };
    for (const Case& c : cases) {
        try {
            s.importPack(c.bytes);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const PackImportError& error) {
            // Searching backwards from position 0 can match only at the start, so the message is
            // compared by its beginning and may continue with more detail.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << c.what << ": " << error.what();
        }
        EXPECT_TRUE(files().empty()) << c.what;
        // "../x" inside the packs folder would land here, one level up, so this place is checked
        // by name as well.
        EXPECT_FALSE(fs::exists(env_.folder / "x.json")) << c.what;
    }
    EXPECT_TRUE(s.packs().empty());
}

TEST_F(LevelsPacksPicturesTest, AReferencePictureCoversThePointsOrTenMetresOfAnEmptyStorey) {
    EditorStore& s = store();
    // The reference display is switched off first, so that the later check proves the import turns
    // it on.
    s.editOptions([](DisplayOptions& options) { options.reference = false; });
    s.importReferenceImage("png bytes", 0.7);
    const auto& reference = s.currentLevel().reference;
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->origin, (Vec2{2, 1}));
    // The points span only 3 across, from 2 to 5, yet the picture gets a width of 6. Further down
    // a span of 14 is used as it is, and a storey without points gets 10 from the origin.
    EXPECT_EQ(reference->width, 6);
    EXPECT_EQ(reference->aspect, 0.7);
    EXPECT_EQ(reference->opacity, 0.5);
    EXPECT_EQ(readWholeFile(plans() / (reference->imageID + ".png"), 64 * mebibyte), "png bytes");
    EXPECT_TRUE(Uuid::parse(reference->imageID));
    EXPECT_TRUE(s.options().reference);
    EXPECT_EQ(s.undoDepth(), 1u);

    s.mutateCurrentLevel([](Level& level) {
        level.points[0].position = {0, 1};
        level.points[1].position = {14, 3};
    });
    s.importReferenceImage("wider", 0.7);
    EXPECT_EQ(s.currentLevel().reference->width, 14);

    s.addLevel();
    s.importReferenceImage("empty storey", 1);
    EXPECT_EQ(s.currentLevel().reference->origin, (Vec2{0, 0}));
    EXPECT_EQ(s.currentLevel().reference->width, 10);
    // Two pictures were imported on the ground floor and one upstairs.
    EXPECT_EQ(files().size(), 3u); // a replaced picture keeps its file
}

TEST_F(LevelsPacksPicturesTest, APictureThatCannotBeWrittenChangesNothing) {
    EditorStore& s = store();
    // A regular file occupies the folder's path, so the pictures folder cannot be created and the
    // write fails. The level then gets no reference and no undo step, and an attachment is refused
    // in the same way.
    std::ofstream(plans()) << "a file where the folder should be";
    s.importReferenceImage("png bytes", 0.7);
    EXPECT_FALSE(s.currentLevel().reference);
    EXPECT_EQ(s.undoDepth(), 0u);
    EXPECT_FALSE(s.storeChatAttachment("photo", false));
}

// The measured segment is 2 long and is declared to be 3, a factor of 1.5. The width goes from 10
// to 15. The origin moves away from the segment's start: 2 + (0 - 2) × 1.5 = -1 on both axes. The
// segment's end moves from x 4 to 5, so the measure still covers the same part of the picture.
TEST_F(LevelsPacksPicturesTest, CalibrationScalesThePictureAboutTheSegmentStart) {
    EditorStore& s = store();
    s.setReference("plan", 0, 0, 10, 0.5);
    // This segment is 0.005 long; scaling it to 3 would enlarge the picture 600 times.
    s.setMeasure(Measure{{2, 2}, {2, 2.005}});
    s.calibrateReference(3); // too short a segment
    EXPECT_EQ(s.currentLevel().reference->width, 10);
    s.setMeasure(Measure{{2, 2}, {4, 2}});
    for (const double refused : {0.0, -1.0, std::numeric_limits<double>::infinity()}) s.calibrateReference(refused);
    EXPECT_EQ(s.currentLevel().reference->width, 10);
    s.calibrateReference(3);
    EXPECT_EQ(s.currentLevel().reference->width, 15);
    EXPECT_EQ(s.currentLevel().reference->origin, (Vec2{-1, -1}));
    EXPECT_EQ(s.measure()->from, (Vec2{2, 2}));
    EXPECT_EQ(s.measure()->to, (Vec2{5, 2}));
    s.setMeasure(std::nullopt);
    // Without a measure there is no length to compare with, so the picture keeps its size.
    s.calibrateReference(3);
    EXPECT_EQ(s.currentLevel().reference->width, 15);
}

TEST_F(LevelsPacksPicturesTest, AttachmentsAreStoredAndRemovedOnlyWhenNoStoreyShowsThem) {
    EditorStore& s = store();
    const auto page = s.storeChatAttachment("pdf", true);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->aspect, 1.41);
    EXPECT_EQ(page->paperWidth, 0.2099);
    EXPECT_EQ(readWholeFile(plans() / (page->imageID + ".png"), 64 * mebibyte), "png of a page");
    const auto photo = s.storeChatAttachment("photo", false);
    ASSERT_TRUE(photo);
    // Only a PDF page has a known paper width; a photo has none to offer for scaling.
    EXPECT_FALSE(photo->paperWidth);
    EXPECT_FALSE(s.storeChatAttachment("unreadable", false));

    s.setReference(page->imageID, 0, 0, 8, 1.41);
    EXPECT_EQ(s.referenceWidthForImage(page->imageID), 8);
    EXPECT_FALSE(s.referenceWidthForImage(photo->imageID));
    // The page is now the reference of a storey and keeps its file, while the photo is shown
    // nowhere and is deleted.
    s.removeUnusedAttachmentImage(page->imageID);
    s.removeUnusedAttachmentImage(photo->imageID);
    EXPECT_EQ(files(), std::vector<std::string>{"plans/" + page->imageID + ".png"});
}

// The identifiers would climb out of the folder, name an absolute path, be empty, name a hidden
// file or enter a subfolder. The file beside the pictures folder must survive them. A plain
// identifier yields a path even though no such file exists.
TEST_F(LevelsPacksPicturesTest, PictureIdsThatCouldNameAnotherFileTouchNothing) {
    EditorStore& s = store();
    std::ofstream(env_.folder / "precious.png") << "keep";
    fs::create_directories(plans());
    for (const std::string id : {"../precious", "/tmp/x", "", ".hidden", "a/b"}) {
        s.removeUnusedAttachmentImage(id);
        EXPECT_FALSE(s.pictureFile(id)) << id;
    }
    EXPECT_EQ(files(), std::vector<std::string>{"precious.png"});
    EXPECT_EQ(s.pictureFile("ABC"), plans() / "ABC.png");
}

TEST_F(LevelsPacksPicturesTest, WithoutAConverterNoAttachmentIsMade) {
    EditorStore& s = store();
    s.setPictureConverter(nullptr);
    EXPECT_FALSE(s.storeChatAttachment("photo", false));
    EXPECT_TRUE(files().empty());
}

} // namespace
} // namespace tavrelo
