/*
 * Checks the sheet alone, without the 3D view: each test writes a small JPEG to a temporary
 * folder, builds a PhotoPreview from a hand-made result, and looks at its widgets through
 * accessors or object names. They cover the texts, a file gone before opening, both ways of
 * closing, and the drawn size.
 */
#include "export/PhotoPreview.hpp"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/ShareButton.hpp"

namespace tavrelo {
namespace {

// A label that is not found gives an empty string, so a renamed object fails the comparison
// instead of dereferencing null.
QString labelText(const QWidget& sheet, const char* name) {
    const auto* label = sheet.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

class PhotoPreviewTest : public ::testing::Test {
protected:
    // The file name is fixed, so a second call in one test overwrites the first photo; the folder
    // is deleted with the fixture.
    QString writePhoto(QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(120, 170, 230));
        const QString path = folder_.filePath(QStringLiteral("Maison 14-05-09.jpg"));
        image.save(path, "jpg", 93);
        return path;
    }
    QTemporaryDir folder_;
};

TEST_F(PhotoPreviewTest, TitleAndSizeFollowTheResult) {
    struct Case {
        bool is4K;
        int width, height;
        const char* title;
        const char* size;
    };
    for (const Case& c : {Case{false, 1920, 1080, "Photo HD", "1920 × 1080"}, Case{true, 3840, 2160, "Photo 4K", "3840 × 2160"}}) {
        // The file is a tenth of the stated size, 192 × 108 for 1920 × 1080, so the size label
        // passes only if it reads the result and not the picture.
        const QString path = writePhoto(QSize(c.width / 10, c.height / 10));
        PhotoPreview sheet({Uuid::random(), path, c.is4K, c.width, c.height});
        EXPECT_EQ(labelText(sheet, "photo-titre"), QString::fromUtf8(c.title));
        EXPECT_EQ(labelText(sheet, "photo-taille"), QString::fromUtf8(c.size));
        // This sheet is never shown, so isVisible would be false for every child; isHidden tells
        // whether the label itself was hidden.
        EXPECT_FALSE(sheet.picture()->isHidden());
        EXPECT_EQ(sheet.shareButton()->text(), "Partager");
        EXPECT_EQ(sheet.revealButton()->text(), "Afficher dans le dossier");
        EXPECT_EQ(sheet.shareControl()->file(), path);
        EXPECT_NE(sheet.findChild<QPushButton*>("fermer-feuille"), nullptr);
    }
}

TEST_F(PhotoPreviewTest, ADeletedFileLeavesTheTitleTheSizeAndBothButtons) {
    const QString path = writePhoto(QSize(192, 108));
    QFile::remove(path);
    PhotoPreview sheet({Uuid::random(), path, false, 1920, 1080});
    // Needed for the isVisible checks on the buttons, which hold only once the ancestors are
    // shown.
    sheet.show();
    EXPECT_TRUE(sheet.picture()->isHidden());
    EXPECT_EQ(labelText(sheet, "photo-titre"), "Photo HD");
    EXPECT_EQ(labelText(sheet, "photo-taille"), QString::fromUtf8("1920 × 1080"));
    EXPECT_TRUE(sheet.shareButton()->isVisible());
    EXPECT_TRUE(sheet.revealButton()->isVisible());
}

TEST_F(PhotoPreviewTest, EscapeAndTheCloseButtonCloseTheSheet) {
    const QString path = writePhoto(QSize(192, 108));
    for (const bool escape : {true, false}) {
        PhotoPreview sheet({Uuid::random(), path, false, 1920, 1080});
        sheet.show();
        // Counting rejected separates a real reject from a sheet that was merely hidden or
        // accepted.
        QSignalSpy rejected(&sheet, &QDialog::rejected);
        if (escape) {
            QTest::keyClick(&sheet, Qt::Key_Escape);
        } else {
            QTest::mouseClick(sheet.findChild<QPushButton*>("fermer-feuille"), Qt::LeftButton);
        }
        EXPECT_EQ(rejected.count(), 1);
        EXPECT_FALSE(sheet.isVisible());
    }
}

TEST_F(PhotoPreviewTest, TheSheetAsAPersonSeesIt) {
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (int y = 0; y < 1080; ++y) {
        // Red and green rise down the picture while blue stays put: halfway, at y = 540, the
        // colour is 0.62, 0.74, 0.93.
        const QColor sky = QColor::fromRgbF(0.42f + 0.4f * float(y) / 1080, 0.64f + 0.2f * float(y) / 1080, 0.93f);
        for (int x = 0; x < 1920; ++x) image.setPixelColor(x, y, sky);
    }
    const QString path = folder_.filePath(QStringLiteral("Maison 14-05-09.jpg"));
    image.save(path, "jpg", 93);
    PhotoPreview sheet({Uuid::random(), path, false, 1920, 1080});
    sheet.resize(860, 640);
    sheet.show();
    // Runs the event loop briefly so that pending layout and paint work is done before the grab.
    QTest::qWait(20);
    QDir().mkpath(QStringLiteral(TAVRELO_SCREENS_DIR));
    sheet.grab().save(QStringLiteral(TAVRELO_SCREENS_DIR "/export-photo-preview.png"));
    // At 860 wide the picture should be 808; one still fitted to the minimum width of 680 would be
    // 628 and fail.
    EXPECT_GT(sheet.picture()->pixmap().width(), 700);
}

} // namespace
} // namespace tavrelo
