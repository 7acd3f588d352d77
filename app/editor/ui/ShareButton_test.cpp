// The share control: its label and menu, and the copy it saves elsewhere.

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/testing/FileSizeLimit.hpp"
#include "ui/ShareButton.hpp"
#include "ui/UrlOpener.hpp"

namespace tavrelo {
namespace {

// A file that cannot be opened reads as empty, so comparing with non-empty bytes also proves that
// the file exists.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held. The QFile closes when the helper returns, so the bytes are on hand
// for the next reader; a failed ASSERT_TRUE leaves this helper only, not the calling test.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(ShareButton, OffersTheShareActionsUnderItsLabel) {
    ShareButton button(QStringLiteral("Partager la vidéo"));
    EXPECT_EQ(button.accessibleName(), "Partager la vidéo");
    EXPECT_EQ(button.symbol(), "square.and.arrow.up");
    QStringList titles;
    for (const QAction* action : button.menu()->actions()) titles << action->text();
    EXPECT_EQ(titles, QStringList({"Ouvrir", "Afficher dans le dossier", "Enregistrer une copie…", "Copier le lien"}));
}

TEST(ShareButton, SavesACopyAndKeepsTheDestinationWhenItCannot) {
    QTemporaryDir folder;
    const QString video = folder.filePath("clip.mp4"), copy = folder.filePath("copie.mp4");
    write(video, "vidéo");
    write(copy, "ancienne");
    ShareButton button(QStringLiteral("Partager la vidéo"));
    EXPECT_FALSE(button.saveCopy(copy)); // no file yet
    EXPECT_EQ(contentOf(copy), "ancienne");
    button.setFile(video);
    EXPECT_TRUE(button.saveCopy(copy));
    EXPECT_EQ(contentOf(copy), "vidéo");
    EXPECT_TRUE(button.saveCopy(video)); // onto itself: nothing to do, nothing lost
    EXPECT_EQ(contentOf(video), "vidéo");
    // The source is valid here and the folder "absent" does not exist, so the failure comes from
    // the copy itself. The vanished source below is refused earlier, by the isFile() check.
    EXPECT_FALSE(button.saveCopy(folder.filePath("absent/copie.mp4")));
    button.setFile(folder.filePath("disparu.mp4"));
    EXPECT_FALSE(button.saveCopy(copy));
    EXPECT_EQ(contentOf(copy), "vidéo");
    EXPECT_FALSE(QFile::exists(copy + ".partiel"));

    // The disk fills up half way through the copy: the copy already there stays whole, nothing is left beside.
    write(video, QByteArray(256 * 1024, 'v'));
    button.setFile(video);
    {
        // The limit is a quarter of the 256 KiB source, so the copy starts but cannot finish. The
        // braces lift it before the folder is examined.
        testing::FileSizeLimit fullDisk(64 * 1024);
        EXPECT_FALSE(button.saveCopy(copy));
    }
    EXPECT_EQ(contentOf(copy), "vidéo");
    // QDir::Hidden makes a leftover temporary file show even if its name starts with a dot. The
    // list comes sorted by name, so the expected order is fixed.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"clip.mp4", "copie.mp4"}));
}

// The menu still lists its hidden actions, so visibility has to be tested one by one.
QStringList shownActions(const ShareButton& button) {
    QStringList titles;
    for (const QAction* action : button.menu()->actions())
        if (action->isVisible()) titles << action->text();
    return titles;
}

TEST(ShareButton, AWebLinkIsOpenedInTheBrowserOrCopied) {
    // Created before anything is opened, so that the address ends up in its list.
    RecordingUrlOpener opener;
    ShareButton button(QStringLiteral("Partager le lien"), nullptr, "link");
    EXPECT_EQ(button.symbol(), "link");
    const QUrl link(QStringLiteral("https://exemple.fr/p/?id=abc123"));
    button.setLink(link);
    EXPECT_EQ(shownActions(button), QStringList({"Ouvrir", "Copier le lien"}));
    EXPECT_TRUE(button.openFile());
    EXPECT_EQ(opener.opened, QList<QUrl>{link});
    button.copyLink();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), link.toString());
    // setLink cleared the file, so this call and the next stop at their empty-path check.
    EXPECT_FALSE(button.showInFolder());
    EXPECT_FALSE(button.saveCopy(QDir::temp().filePath("lien.txt")));

    // A file again: every action is back, and the link it copies is the file's.
    button.setFile(QStringLiteral("/tmp/Maison.pdf"));
    EXPECT_EQ(shownActions(button).size(), 4);
    button.copyLink();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "file:///tmp/Maison.pdf");
}

} // namespace
} // namespace tavrelo
