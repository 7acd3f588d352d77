// The reference plan sheet over a store on real files, with a picture converter of the test's own.

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <cmath>
#include <fstream>

#include "core/testing/TemporaryFolder.hpp"
#include "sheets/DisplaySheet.hpp"
#include "sheets/ReferenceSheet.hpp"
#include "store/testing/StorageFixture.hpp"
#include "testing/ScreenTest.hpp"
#include "ui/StepperRow.hpp"

namespace tavrelo {
namespace {

using testing::findControl;

// Pictures through QImage; a "PDF" is any file starting "%PDF" that names a page, drawn as a white A4 sheet.
class TestPictures final : public PictureConverter {
public:
    // Returns PNG bytes whatever the source format, with the aspect as height over width: a 40 by
    // 20 picture gives 0.5. Unreadable input gives no picture, which is what drives the sheet to
    // its alert.
    std::optional<RasterizedPicture> rasterizePDFPage(const QByteArray& bytes, bool isPDF) const override {
        QImage image;
        if (isPDF) {
            // Both markers are required, so a file can look like a PDF from its start and still
            // fail for want of a page.
            if (!bytes.startsWith("%PDF") || !bytes.contains("/Type /Page")) return std::nullopt;
            // The pixel size is the A4 size in millimetres, so the aspect is exactly 297 / 210.
            image = QImage(210, 297, QImage::Format_ARGB32);
            image.fill(Qt::white);
        } else if (!image.loadFromData(bytes)) {
            return std::nullopt;
        }
        QByteArray png;
        // The buffer writes straight into png, which therefore holds the encoded picture once save
        // returns.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return RasterizedPicture{png, double(image.height()) / image.width()};
    }
    // The sheet calls neither this nor the next method, so both simply answer with nothing.
    std::optional<double> pdfPageSize(const QByteArray&) const override { return std::nullopt; }
    std::optional<QByteArray> downscaledJPEG(const QString&) const override { return std::nullopt; }
};

TEST(RealLength, ReadsOneFiniteNumberAndNothingElse) {
    struct Case {
        QString text;
        std::optional<double> value;
    };
    // Read as every typed number: a sign, an exponent or a hexadecimal form is no length.
    for (const Case& test : std::vector<Case>{{"2,5", 2.5},
                                              {"2.5", 2.5},
                                              {"0", 0.0},
                                              {"-3", {}},
                                              {"+1e2", {}},
                                              {"0x1p3", {}},
                                              {"2,75", 2.75},
                                              {"", {}},
                                              {"2,5 m", {}},
                                              {" 2.5", 2.5},
                                              {"2.5 ", 2.5},
                                              {"1,2,3", {}},
                                              {"inf", {}},
                                              {"nan", {}},
                                              {"1e999", {}},
                                              {"٣", {}}}) {
        // Compares the optionals themselves, so a refused text must give no value, not 0. Exact
        // equality is fine here because 2.5, 2.75 and 0 are represented exactly in binary.
        EXPECT_EQ(readRealLength(test.text), test.value) << test.text.toStdString();
    }
}

class ReferenceScreen : public testing::StorageTest {
protected:
    // The store has to be started before it is used, and the converter set before the first pick,
    // since the sheet asks the store for it at each import. The chooser given here records the
    // request and answers immediately with next_, so no dialog opens.
    ReferenceScreen() {
        start();
        store().setPictureConverter(&pictures_);
        sheet_ = std::make_unique<ReferenceSheet>(
            store(), [this] { ++dismissals_; },
            [this](ReferenceSheet::Chooser chooser, QWidget*, std::function<void(std::optional<QString>)> done) {
                chosen_.push_back(chooser);
                done(next_);
            });
        sheet_->resize(700, 760);
        // Needed by the visibility checks: isVisible is false for every child of a window that has
        // not been shown.
        sheet_->show();
    }
    // The sheet refers to the store, and its callbacks use this fixture's members, so it is
    // destroyed while all of them still exist.
    ~ReferenceScreen() override { sheet_.reset(); }

    // The stream is a temporary, closed at the end of its statement, so the bytes are on disk
    // before the path is handed out.
    QString file(const std::string& name, const QByteArray& bytes) {
        const auto path = picked_.path() / name;
        std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
        return QString::fromStdString(path.string());
    }
    // Twice as wide as high, so a swapped width and height would show up as 2 instead of 0.5.
    QByteArray picture(const char* format) {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }
    // next_ is set before the click because the chooser answers during it. When this returns, the
    // import has already succeeded or raised its alert.
    void pick(const char* control, std::optional<QString> path) {
        next_ = std::move(path);
        findControl<QPushButton>(control, sheet_.get())->click();
    }
    void closeAlert() {
        // Rejecting the alert emits finished, which is what clears the sheet's failed flag.
        if (auto* alert = findControl<QMessageBox>("echec-lecture", sheet_.get())) alert->reject();
        QCoreApplication::processEvents();
    }

    // Declared before the sheet, so it is destroyed after it.
    TestPictures pictures_;
    testing::TemporaryFolder picked_{"reference-files"};
    std::unique_ptr<ReferenceSheet> sheet_;
    // What the chooser will answer next; no value stands for a cancelled dialog.
    std::optional<QString> next_;
    std::vector<ReferenceSheet::Chooser> chosen_;
    int dismissals_ = 0;
};

// Starts from a storey without a reference, then imports three times in a row, so the second and
// third cases also check that an import replaces the one before it.
TEST_F(ReferenceScreen, PicturesAndPDFPagesAreLaidUnderTheStorey) {
    EXPECT_EQ(sheet_->shownTitle(), "Plan de référence");
    EXPECT_FALSE(sheet_->referenceSections()->isVisible());
    EXPECT_EQ(sheet_->importHeader()->text(), "Importer un plan");
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* control;
        double aspect;
    };
    // The upper-case suffix of the last case checks that a PDF is recognised whatever its letter
    // case; treated as an image, it could not be loaded and the aspect would be missing.
    const std::vector<Case> cases{{"plan.png", picture("PNG"), "choisir-fichier", 0.5},
                                  {"photo.jpg", picture("JPEG"), "choisir-photo", 0.5},
                                  {"plan.PDF", "%PDF-1.4 /Type /Page", "choisir-fichier", 297.0 / 210}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        pick(test.control, file(test.name, test.bytes));
        // Looked up again in each round, after the pick, so that it refers to the reference just
        // laid.
        const auto& reference = store().currentLevel().reference;
        ASSERT_TRUE(reference);
        EXPECT_NEAR(reference->aspect, test.aspect, 1e-9);
        EXPECT_EQ(reference->opacity, 0.5);
        EXPECT_TRUE(store().pictureFile(reference->imageID).has_value());
        EXPECT_FALSE(sheet_->failed());
        EXPECT_TRUE(sheet_->referenceSections()->isVisible());
        EXPECT_EQ(sheet_->importHeader()->text(), "Remplacer le plan");
    }
    testing::writeGrab(*sheet_, "sheet-reference");
    // Lists the choosers in the order of the cases, which shows that each button asks for its own
    // kind of file.
    EXPECT_EQ(chosen_, (std::vector<ReferenceSheet::Chooser>{ReferenceSheet::Chooser::file,
                                                             ReferenceSheet::Chooser::photo,
                                                             ReferenceSheet::Chooser::file}));
}

TEST_F(ReferenceScreen, UnreadableFilesShowTheAlertAndLeaveTheStoreyAsItWas) {
    // A copy, not a reference, so the comparison at the end is against the state before any import
    // was tried.
    const Level before = store().currentLevel();
    const int undo = store().undoDepth();
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* control;
    };
    // The cases fail at different points: no image format, a PDF without a page, a PDF whose
    // suffix sends it to the image loader, a file with no bytes, and a PDF refused because the
    // photo button never takes the PDF route.
    for (const Case& test : std::vector<Case>{{"notes.txt", "not a picture", "choisir-fichier"},
                                              {"empty.pdf", "%PDF-1.4 no page here", "choisir-fichier"},
                                              {"plan.dat", "%PDF-1.4 /Type /Page", "choisir-fichier"},
                                              {"photo.jpg", "", "choisir-photo"},
                                              {"pdf-as-photo.pdf", "%PDF-1.4 /Type /Page", "choisir-photo"}}) {
        SCOPED_TRACE(test.name);
        pick(test.control, file(test.name, test.bytes));
        EXPECT_TRUE(sheet_->failed());
        auto* alert = findControl<QMessageBox>("echec-lecture", sheet_.get());
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->text(), "Ce fichier n'a pas pu être lu.");
        closeAlert();
        EXPECT_FALSE(sheet_->failed());
    }
    // The path is never created, so the failure comes from reading the file and not from
    // converting it.
    pick("choisir-fichier", QString::fromStdString((picked_.path() / "missing.png").string()));
    EXPECT_TRUE(sheet_->failed());
    closeAlert();
    pick("choisir-fichier", std::nullopt); // cancelled: nothing at all
    EXPECT_FALSE(sheet_->failed());
    EXPECT_EQ(store().currentLevel(), before);
    // The equal depth shows that a failed or cancelled import leaves no undo step behind.
    EXPECT_EQ(store().undoDepth(), undo);
}

TEST_F(ReferenceScreen, ScalingFollowsTheMeasureAndTheTypedLength) {
    pick("choisir-fichier", file("plan.png", picture("PNG")));
    // Round values are set on the imported reference so that the effect of scaling can be worked
    // out by hand below.
    store().adjustReference([](ReferencePlan& plan) {
        plan.origin = {1, 1};
        plan.width = 10;
    });
    EXPECT_TRUE(sheet_->measureHint()->isVisible());
    EXPECT_FALSE(sheet_->measureRows()->isVisible());
    store().setMeasure(Measure{{2, 2}, {2, 2}}); // coincident points: still the hint
    EXPECT_TRUE(sheet_->measureHint()->isVisible());
    // The points lie 2 m apart on a horizontal line, the length that the typed value is compared
    // with.
    store().setMeasure(Measure{{2, 2}, {4, 2}});
    ASSERT_TRUE(sheet_->measureRows()->isVisible());
    EXPECT_EQ(sheet_->measuredDistance()->text(), "2,00 m");
    // The order matters: "0" comes last and stays in the field, and the click after the loop
    // relies on it.
    for (const auto& [text, enabled] : std::vector<std::pair<QString, bool>>{{"", false},
                                                                             {"3 m", false},
                                                                             {"1e1", false},
                                                                             {"-3", false},
                                                                             {"1,2,3", false},
                                                                             {" 3", true},
                                                                             {"3", true},
                                                                             {"0", true}}) {
        sheet_->realLengthField()->setText(text);
        EXPECT_EQ(sheet_->scaleButton()->isEnabled(), enabled) << text.toStdString();
        // The note appears only for text that does not read; an empty field leaves the button
        // disabled without complaint.
        EXPECT_EQ(sheet_->unreadLength()->isVisible(), !enabled && !text.isEmpty()) << text.toStdString();
    }
    // 0 closes the sheet and changes nothing.
    sheet_->scaleButton()->click();
    // The callback only counts, so the sheet survives its own dismissal and can be used again for
    // the next click.
    EXPECT_EQ(dismissals_, 1);
    EXPECT_EQ(store().currentLevel().reference->width, 10);
    // 3 m for a measured 2 m: everything scales by 1.5 about the measure's start, and the measure's end moves.
    sheet_->realLengthField()->setText("3");
    sheet_->scaleButton()->click();
    EXPECT_EQ(dismissals_, 2);
    const auto& reference = *store().currentLevel().reference;
    // The factor is 3 / 2 = 1.5 about the point (2, 2). The width goes from 10 to 15, each origin
    // coordinate from 1 to 2 + (1 - 2) * 1.5 = 0.5, and the measure's end from 4 to 2 + (4 - 2) *
    // 1.5 = 5.
    EXPECT_NEAR(reference.width, 15, 1e-9);
    EXPECT_NEAR(reference.origin.x, 0.5, 1e-9);
    EXPECT_NEAR(reference.origin.y, 0.5, 1e-9);
    EXPECT_NEAR(store().measure()->to.x, 5, 1e-9);
    EXPECT_EQ(sheet_->realLengthField()->text(), "3"); // kept
}

TEST_F(ReferenceScreen, OpacityWidthSwitchAndRemoval) {
    pick("choisir-fichier", file("plan.png", picture("PNG")));
    // Taken after the import, so that only the slider's own step is counted.
    const int undo = store().undoDepth();
    // The last step maps to 0.1 + 0.9 = 1.0. A single undo step also shows that the refresh
    // following the change does not write to the store again.
    sheet_->opacitySlider()->setValue(1000);
    EXPECT_NEAR(store().currentLevel().reference->opacity, 1.0, 1e-9);
    EXPECT_EQ(store().undoDepth(), undo + 1);
    // Half a metre under the upper bound: the first press reaches 200 and the second must leave it
    // there.
    store().adjustReference([](ReferencePlan& plan) { plan.width = 199.5; });
    sheet_->widthRow()->increaseButton()->click();
    sheet_->widthRow()->increaseButton()->click();
    EXPECT_EQ(store().currentLevel().reference->width, 200);
    // The same at the lower bound: the first of three presses goes from 1.5 to 1 and the others
    // change nothing.
    store().adjustReference([](ReferencePlan& plan) { plan.width = 1.5; });
    for (int press = 0; press < 3; ++press) sheet_->widthRow()->decreaseButton()->click();
    EXPECT_EQ(store().currentLevel().reference->width, 1);

    // The switch is the display option the display sheet shows.
    sheet_->showSwitch()->click();
    EXPECT_FALSE(store().options().reference);
    // A second sheet built on the same store reads the option just switched off, which shows that
    // the state lives in the store and not in either sheet.
    DisplaySheet display(store(), [] {});
    EXPECT_FALSE(display.toggle("Plan de référence")->isChecked());

    // The path has to be fetched before the removal, because the image's identifier disappears
    // with the reference.
    const auto file = store().pictureFile(store().currentLevel().reference->imageID);
    findControl<QPushButton>("retirer-reference", sheet_.get())->click();
    EXPECT_FALSE(store().currentLevel().reference);
    EXPECT_EQ(sheet_->importHeader()->text(), "Importer un plan");
    EXPECT_EQ(dismissals_, 0);
    ASSERT_TRUE(file);
    // Removing takes the reference off the storey but leaves the picture's file on disk.
    EXPECT_TRUE(std::filesystem::exists(*file));
}

TEST_F(ReferenceScreen, APhotoChosenAfterTheSheetClosedIsStillLaid) {
    std::function<void(std::optional<QString>)> later;
    // This chooser keeps the callback instead of answering, which imitates a dialog still open
    // when the sheet goes away.
    auto sheet = std::make_unique<ReferenceSheet>(
        store(), [] {},
        [&later](ReferenceSheet::Chooser, QWidget*, std::function<void(std::optional<QString>)> done) { later = done; });
    findControl<QPushButton>("choisir-photo", sheet.get())->click();
    // From here the callback's guarded pointer to the sheet is null, so the answer below must take
    // the route through the store and its converter.
    sheet.reset();
    later(file("late.png", picture("PNG")));
    EXPECT_TRUE(store().currentLevel().reference);
}

} // namespace
} // namespace tavrelo
