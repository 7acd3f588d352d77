// The share control: its label and menu, and the copy it saves elsewhere.

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ui/ShareButton.hpp"

namespace tavrelo {
namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    EXPECT_FALSE(button.saveCopy(folder.filePath("absent/copie.mp4")));
    button.setFile(folder.filePath("disparu.mp4"));
    EXPECT_FALSE(button.saveCopy(copy));
    EXPECT_EQ(contentOf(copy), "vidéo");
    EXPECT_FALSE(QFile::exists(copy + ".partiel"));
}

} // namespace
} // namespace tavrelo
