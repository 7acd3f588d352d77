/*
 * Feeds real PDF and picture files to the chat view by import, by photo choice and by launch
 * argument, and follows each into the session's attachment, the chip's thumbnail and the picture
 * file in storage. Tests open the view with show, giving it either the open project's conversation
 * or none, which decides whether changes are saved. The files are made on the spot in a temporary
 * folder. The last test calls the thumbnail decoder without a view.
 */
#include "ChatAttachmentChip.hpp"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include "AIChatView.hpp"
#include "AssistantScreens.hpp"
#include "ConversationStore.hpp"
#include "testing/ScreenTest.hpp"

namespace tavrelo {
namespace {

// An A4 page with a rectangle drawn on it.
QByteArray a4PDF() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the painter and then the writer, which completes the PDF; reading
        // the bytes any earlier would give an unfinished file.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        painter.drawRect(QRect(500, 500, 4000, 3000));
    }
    return bytes;
}

// Produces JPEG data whatever file name a test later gives it.
QByteArray photo(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

class ChatAttachmentTest : public testing::AssistantScreenTest {
protected:
    ChatAttachmentTest() { signIn(); }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = files.filePath(name);
        // The file is closed when this function returns, so its bytes are on disk before the view
        // opens it.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    // A removed picture still has a path, so the file itself is looked up.
    bool pictureExists(const std::string& id) { return std::filesystem::exists(*store().pictureFile(id)); }
    QImage storedPicture(const std::string& id) {
        return QImage(QString::fromStdString(store().pictureFile(id)->string()));
    }

    QTemporaryDir files;
};

TEST_F(ChatAttachmentTest, APDFAndAPhotoAttachWithTheirThumbnail) {
    show(chatSessionForOpenProject(store()));
    view->importFile(write("plan.PDF", a4PDF())); // "pdf" in any case is a PDF
    ASSERT_TRUE(view->session().attachment);
    const ChatAttachment pdf = *view->session().attachment;
    ASSERT_TRUE(pdf.paperWidth);
    // Qt's A4 page is 595 points wide: 595 / 72 × 0.0254 = 0.20990 m. The tolerance is tight
    // enough to tell this from a plain 0.21.
    EXPECT_NEAR(*pdf.paperWidth, 0.20990, 1e-5);
    const QImage page = storedPicture(pdf.imageID);
    // The aspect is height over width, so an upright page lies above 1 and the photo below it at
    // 0.75.
    EXPECT_NEAR(pdf.aspect, double(page.height()) / page.width(), 1e-9);
    EXPECT_TRUE(control("chat-plan-joint")->isVisibleTo(view.get()));
    ASSERT_TRUE(view->chip()->thumbnail());
    EXPECT_LE(std::max(view->chip()->thumbnail()->width(), view->chip()->thumbnail()->height()), 160);
    testing::writeGrab(*view, "assistant-plan-joint");

    view->importFile(write("photo.jpg", photo(4000, 3000)));
    const ChatAttachment picture = *view->session().attachment;
    // A photo has no paper size, and the PDF's must not carry over to it.
    EXPECT_FALSE(picture.paperWidth);
    const QImage stored = storedPicture(picture.imageID);
    // The stored copy is reduced to 2400 pixels on the longer side: 4000 × 3000 becomes 2400 ×
    // 1800.
    EXPECT_EQ(stored.width(), 2400);
    EXPECT_NEAR(picture.aspect, 0.75, 1e-9);
    EXPECT_EQ(view->chip()->thumbnail()->size(), QSize(160, 120));
    EXPECT_FALSE(pictureExists(pdf.imageID)); // the first picture's file went with it
    // The conversation belongs to the open project: removing stored it, without the old picture.
    const auto saved = loadChatSession(store(), store().project().id);
    ASSERT_TRUE(saved);
    // The new picture is so far only in the view's session, not in the saved conversation.
    EXPECT_FALSE(saved->attachment);
}

TEST_F(ChatAttachmentTest, ReplacingKeepsAPictureALevelShowsAndALibraryConversationIsNotStored) {
    show(std::nullopt);
    view->loadPickedPhoto(write("a.jpg", photo(300, 200)));
    const std::string first = view->session().attachment->imageID;
    // Puts the first picture under a level, so its file is in use beyond the chat when it is
    // replaced.
    store().editProject([&](Project& p) {
        p.levels[0].reference = ReferencePlan::init(first, {0, 0}, 8, 0.66, 0.5);
    });
    view->loadPickedPhoto(write("b.jpg", photo(200, 300)));
    EXPECT_NE(view->session().attachment->imageID, first);
    EXPECT_TRUE(pictureExists(first));                            // a storey shows it
    EXPECT_FALSE(loadChatSession(store(), store().project().id)); // no project: never stored

    // No level uses the second picture, so removing it from the chat deletes its file as well.
    const std::string second = view->session().attachment->imageID;
    QTest::mouseClick(control<QAbstractButton>("chat-retirer-plan"), Qt::LeftButton);
    EXPECT_FALSE(view->session().attachment);
    EXPECT_FALSE(pictureExists(second));
    EXPECT_FALSE(control("chat-plan-joint")->isVisibleTo(view.get()));
}

TEST_F(ChatAttachmentTest, AnUnreadableFileRaisesTheAlertAndKeepsTheAttachment) {
    show(std::nullopt);
    // JPEG data under a .png name must still attach, so the content counts and not the ending.
    view->importFile(write("plan.png", photo(500, 400)));
    const ChatAttachment kept = *view->session().attachment;
    // Three ways to fail: no file, text that only claims to be a PDF, and an empty picture. The
    // attachment from before must survive each.
    for (const QString& path :
         {files.filePath("absent.pdf"), write("faux.pdf", "pas un pdf"), write("vide.jpg", "")}) {
        view->importFile(path);
        EXPECT_TRUE(view->fileFailed()) << path.toStdString();
        ASSERT_TRUE(view->readFailureAlert());
        EXPECT_EQ(view->readFailureAlert()->text(), "Ce fichier n'a pas pu être lu.");
        EXPECT_EQ(view->session().attachment, kept);
        // Dismissing the alert is what clears the failure flag, so each round starts clean.
        view->readFailureAlert()->reject();
        QCoreApplication::processEvents();
        EXPECT_FALSE(view->fileFailed());
    }
    // The photo path raises the same flag as the file import.
    view->loadPickedPhoto(write("vide.png", ""));
    EXPECT_TRUE(view->fileFailed());
}

TEST_F(ChatAttachmentTest, TheLaunchArgumentAttachesAFileOnceTheSheetShows) {
    const QString pdf = write("plan.pdf", a4PDF());
    show(std::nullopt, {"-chatFile"}); // as the last argument it does nothing
    EXPECT_FALSE(view->session().attachment);
    // The same missing file raises the alert when imported by hand.
    show(std::nullopt, {"-chatFile", files.filePath("absent.pdf").toStdString()});
    EXPECT_FALSE(view->session().attachment);
    EXPECT_FALSE(view->fileFailed()); // silently
    show(std::nullopt, {"-chatFile", pdf.toStdString()});
    ASSERT_TRUE(view->session().attachment);
    EXPECT_TRUE(view->session().attachment->paperWidth);

    // Borrows the attachment from the view just shown to build a conversation that already has
    // one.
    ChatSession resumed = chatSessionForOpenProject(store());
    resumed.attachment = view->session().attachment;
    show(resumed, {"-chatFile", write("autre.jpg", photo(100, 100)).toStdString()});
    EXPECT_EQ(view->session().attachment, resumed.attachment); // a resumed attachment stays
}

TEST_F(ChatAttachmentTest, WhileATurnRunsTheMenuAndTheRemoveButtonAreDisabled) {
    show(std::nullopt);
    view->importFile(write("plan.png", photo(500, 400)));
    // Sets the flag directly with no turn behind it, so the buttons must follow the store's field
    // alone.
    store().setAiBusy(true);
    EXPECT_FALSE(control<QAbstractButton>("chat-joindre")->isEnabled());
    EXPECT_FALSE(control<QAbstractButton>("chat-retirer-plan")->isEnabled());
    store().setAiBusy(false);
    EXPECT_TRUE(control<QAbstractButton>("chat-retirer-plan")->isEnabled());
}

TEST(PictureThumbnail, IsDecodedAtMost160PixelsLongAndNoneForAMissingFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath("grand.png");
    QImage(1600, 400, QImage::Format_RGB32).save(path);
    // The longer side shrinks from 1600 to 160, a tenth, and the shorter follows from 400 to 40.
    EXPECT_EQ(pictureThumbnail(path)->size(), QSize(160, 40));
    const QString small = folder.filePath("petit.png");
    QImage(100, 50, QImage::Format_RGB32).save(small);
    // A picture within the limit keeps its size and is not enlarged.
    EXPECT_EQ(pictureThumbnail(small)->size(), QSize(100, 50));
    EXPECT_FALSE(pictureThumbnail(folder.filePath("absent.png")));
}

} // namespace
} // namespace tavrelo
