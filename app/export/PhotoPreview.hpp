#pragma once
// The sheet over the 3D view that shows a photo just written: its title ("Photo HD" or "Photo 4K"), its size,
// the picture read from the file (nothing when it cannot be read), "Partager" through the program's share
// control, and "Afficher dans le dossier", which has the file manager show the file.

#include <QDialog>

#include "view3d/MediaRenderers.hpp"

class QLabel;
class QPushButton;

namespace tavrelo {

class ShareButton;

// The file shown selected in the file manager (its ShowItems call over D-Bus), else its folder opened.
bool revealInFileManager(const QString& path);

class PhotoPreview : public QDialog {
    Q_OBJECT

public:
    explicit PhotoPreview(PhotoShot::Result result, QWidget* parent = nullptr);

    const PhotoShot::Result& result() const { return result_; }
    QLabel* picture() const { return picture_; }
    QPushButton* shareButton() const { return share_; }
    QPushButton* revealButton() const { return reveal_; }
    ShareButton* shareControl() const { return shareControl_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitPicture();

    PhotoShot::Result result_;
    QImage image_;
    QLabel* picture_ = nullptr;
    QPushButton* share_ = nullptr;
    QPushButton* reveal_ = nullptr;
    ShareButton* shareControl_ = nullptr;
};

// What the shell hands to the 3D view for its photo sheet.
class ExportPhotoPreviewFactory final : public PhotoPreviewFactory {
public:
    QWidget* makePreview(const PhotoShot::Result& photo, QWidget* parent) override;
};

} // namespace tavrelo
