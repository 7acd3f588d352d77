#include "ui/ShareButton.hpp"

#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QUrl>

#include <filesystem>

namespace tavrelo {

ShareButton::ShareButton(const QString& accessibilityLabel, QWidget* parent)
    : SquareButton("square.and.arrow.up", Theme::ink(), Theme::background(), {}, parent), menu_(new QMenu(this)) {
    setAccessibleName(accessibilityLabel);
    menu_->addAction(QStringLiteral("Ouvrir"), this, [this] { openFile(); });
    menu_->addAction(QStringLiteral("Afficher dans le dossier"), this, [this] { showInFolder(); });
    menu_->addAction(QStringLiteral("Enregistrer une copie…"), this, [this] {
        const QString destination =
            QFileDialog::getSaveFileName(this, accessibleName(), QFileInfo(file_).fileName());
        if (!destination.isEmpty()) saveCopy(destination);
    });
    menu_->addAction(QStringLiteral("Copier le lien"), this, [this] { copyLink(); });
    connect(this, &QAbstractButton::clicked, this,
            [this] { menu_->popup(mapToGlobal(QPoint(0, height()))); });
}

bool ShareButton::openFile() const {
    return !file_.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(file_));
}

bool ShareButton::showInFolder() const {
    return !file_.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file_).absolutePath()));
}

bool ShareButton::saveCopy(const QString& destination) const {
    if (file_.isEmpty() || !QFileInfo(file_).isFile()) return false;
    if (QFileInfo(destination).absoluteFilePath() == QFileInfo(file_).absoluteFilePath()) return true;
    // Copy beside the destination first, so a failed copy never costs the file already there.
    const QString partial = destination + QStringLiteral(".partiel");
    QFile::remove(partial);
    if (!QFile::copy(file_, partial)) return false;
    // Replaces the destination in one step, so a failure leaves it as it was.
    std::error_code failure;
    std::filesystem::rename(partial.toStdString(), destination.toStdString(), failure);
    if (!failure) return true;
    QFile::remove(partial);
    return false;
}

void ShareButton::copyLink() const {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QUrl::fromLocalFile(file_).toString());
}

} // namespace tavrelo
