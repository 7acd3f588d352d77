// The photo sheet as the 3D view presents it, on a real display: a sheet over the window like the others.

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "export/PhotoPreview.hpp"
#include "geometry/SampleHouse.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "ui/OutsideClickDismiss.hpp"
#include "view3d/Model3DView.hpp"

namespace tavrelo {
namespace {

// A photo render that answers at once with a file already written.
class ReadyPhoto final : public PhotoRenderer {
public:
    explicit ReadyPhoto(QString path) : path_(std::move(path)) {}
    void render(PhotoShot, PhotoDone done) override {
        done(PhotoShot::Result{Uuid::random(), path_, true, 3840, 2160});
    }

private:
    QString path_;
};

// Turns of the event loop, closed sheets deleted included.
void settle() {
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A window with the 3D view over most of it and another pane beside, and a photo of the view taken and shown.
struct PhotoSheet : ::testing::Test {
    QTemporaryDir folder;
    std::unique_ptr<ReadyPhoto> photos; // made in SetUp, and outlives the view that renders through it
    ExportPhotoPreviewFactory previews;
    TestEnvironment environment;
    EditorStore store{environment.environment(), sampleHouse()};
    QWidget window;
    Model3DView* view = new Model3DView(store, &window);
    QWidget* beside = new QWidget(&window); // the plan or the top bar beside the 3D view

    void SetUp() override {
        const QString path = folder.filePath(QStringLiteral("Maison.jpg"));
        QImage image(384, 216, QImage::Format_RGB32);
        image.fill(QColor(120, 170, 230));
        ASSERT_TRUE(image.save(path, "jpg"));
        photos = std::make_unique<ReadyPhoto>(path);
        window.resize(1200, 800);
        window.move(300, 150);
        view->setGeometry(0, 0, 1200, 700);
        beside->setGeometry(0, 700, 1200, 100);
        view->setMediaRenderers({photos.get(), nullptr, nullptr, &previews});
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The photo taken and its sheet shown, once the sheet's window is known.
    QPointer<PhotoPreview> takePhoto() {
        view->takePhoto();
        QPointer<PhotoPreview> sheet = window.findChild<PhotoPreview*>();
        settle();
        return sheet;
    }
};

TEST_F(PhotoSheet, TheThreeDViewShowsThePhotoAsASheetThatAPressInItsWindowCloses) {
    QPointer<PhotoPreview> sheet = takePhoto();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::NonModal)
        << "the window behind still sees the press that closes it";
    const QPoint offCentre = sheet->frameGeometry().center() - window.frameGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 4);
    ASSERT_TRUE(view->photo.has_value());

    QTest::mouseClick(beside, Qt::LeftButton, {}, QPoint(20, 20));
    settle();
    EXPECT_TRUE(sheet.isNull()) << "a press in the window closes the photo as it closes every other sheet";
    EXPECT_FALSE(view->photo.has_value());
    EXPECT_EQ(OutsideClickDismiss::installedMonitorCount(), 0);
}

// The editor gives way to another screen (the library, say) or the 3D pane to the plan alone: the photo's
// sheet goes with its pane, as every screen's sheets go with their screen, and leaves the window usable.
TEST_F(PhotoSheet, ThePhotoSheetLeavesWithItsPane) {
    QPointer<PhotoPreview> sheet = takePhoto();
    ASSERT_TRUE(sheet && sheet->isVisible());
    view->hide();
    settle();
    EXPECT_TRUE(sheet.isNull());
    EXPECT_FALSE(view->photo.has_value());
    EXPECT_EQ(OutsideClickDismiss::installedMonitorCount(), 0);
}

} // namespace
} // namespace tavrelo
