/*
 * Holds one share target at a time, a local file or a web address: setFile and setLink each store
 * theirs and clear the other, and the actions pick their branch by which one is non-empty. The
 * menu entries call the same public methods as any other caller and drop the bool those return, so
 * a failed action shows nothing here. File URLs are handed to UrlOpener::current().
 */
#include "ui/ShareButton.hpp"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>

#include "core/AtomicFile.hpp"
#include "ui/UrlOpener.hpp"

namespace tavrelo {

ShareButton::ShareButton(const QString& accessibilityLabel, QWidget* parent, std::string symbol)
    : SquareButton(std::move(symbol), Theme::ink(), Theme::background(), {}, parent), menu_(new QMenu(this)) {
    setAccessibleName(accessibilityLabel);
    menu_->addAction(QStringLiteral("Ouvrir"), this, [this] { openFile(); });
    showInFolder_ = menu_->addAction(QStringLiteral("Afficher dans le dossier"), this, [this] { showInFolder(); });
    saveCopy_ = menu_->addAction(QStringLiteral("Enregistrer une copie…"), this, [this] {
        const QString destination =
            QFileDialog::getSaveFileName(this, accessibleName(), QFileInfo(file_).fileName());
        if (!destination.isEmpty()) saveCopy(destination);
    });
    menu_->addAction(QStringLiteral("Copier le lien"), this, [this] { copyLink(); });
    connect(this, &QAbstractButton::clicked, this,
            [this] { menu_->popup(mapToGlobal(QPoint(0, height()))); });
}

void ShareButton::setFile(const QString& path) {
    file_ = path;
    link_ = QUrl();
    showFileActions(true);
}

void ShareButton::setLink(const QUrl& link) {
    link_ = link;
    file_.clear();
    showFileActions(false);
}

// Hides the two entries that need a local file instead of removing them, so the stored QAction
// pointers serve again at the next setFile.
void ShareButton::showFileActions(bool shown) {
    showInFolder_->setVisible(shown);
    saveCopy_->setVisible(shown);
}

bool ShareButton::openFile() const {
    if (!link_.isEmpty()) return openWebAddress(link_);
    return !file_.isEmpty() && UrlOpener::current().open(QUrl::fromLocalFile(file_));
}

bool ShareButton::showInFolder() const {
    return !file_.isEmpty() && UrlOpener::current().open(QUrl::fromLocalFile(QFileInfo(file_).absolutePath()));
}

bool ShareButton::saveCopy(const QString& destination) const {
    if (file_.isEmpty() || !QFileInfo(file_).isFile()) return false;
    // Answered before any write, because the copy would have the same file as source and
    // destination. Absolute paths are compared, so a relative destination naming the shared file
    // matches too.
    if (QFileInfo(destination).absoluteFilePath() == QFileInfo(file_).absoluteFilePath()) return true;
    try {
        copyFileAtomically(QFile::encodeName(file_).toStdString(), QFile::encodeName(destination).toStdString());
        return true;
    } catch (const FileWriteError&) {
        return false;
    }
}

void ShareButton::copyLink() const {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(link_.isEmpty() ? QUrl::fromLocalFile(file_).toString() : link_.toString());
}

} // namespace tavrelo
