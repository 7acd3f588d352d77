// The photo sheet as the 3D view presents it, on a real display: a sheet over the window like the others.

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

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

TEST(PhotoSheet, TheThreeDViewShowsThePhotoAsASheetThatAPressInItsWindowCloses) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Maison.jpg"));
    QImage image(384, 216, QImage::Format_RGB32);
    image.fill(QColor(120, 170, 230));
    ASSERT_TRUE(image.save(path, "jpg"));
    ReadyPhoto photos(path);
    ExportPhotoPreviewFactory previews;
    TestEnvironment environment;
    EditorStore store(environment.environment(), sampleHouse());
    QWidget window;
    window.resize(1200, 800);
    window.move(300, 150);
    auto* view = new Model3DView(store, &window);
    view->setGeometry(0, 0, 1200, 700);
    auto* beside = new QWidget(&window); // the plan or the top bar beside the 3D view
    beside->setGeometry(0, 700, 1200, 100);
    view->setMediaRenderers({&photos, nullptr, nullptr, &previews});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    view->takePhoto();
    QPointer<PhotoPreview> sheet = window.findChild<PhotoPreview*>();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::NonModal)
        << "the window behind still sees the press that closes it";
    const QPoint offCentre = sheet->frameGeometry().center() - window.frameGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 4);
    ASSERT_TRUE(view->photo.has_value());
    settle(); // the sheet's window becomes known

    QTest::mouseClick(beside, Qt::LeftButton, {}, QPoint(20, 20));
    settle();
    EXPECT_TRUE(sheet.isNull()) << "a press in the window closes the photo as it closes every other sheet";
    EXPECT_FALSE(view->photo.has_value());
    EXPECT_EQ(OutsideClickDismiss::installedMonitorCount(), 0);
}

} // namespace
} // namespace tavrelo
