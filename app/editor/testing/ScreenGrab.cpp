/*
 * Saves images and widget grabs as PNG files in a screenshots folder, looked up again at each
 * write and created if missing.
 */
#include <QDir>
#include <QImage>
#include <QPixmap>

#include "testing/ScreenTest.hpp"

namespace tavrelo::testing {

QString screensFolder() {
    // An unset variable and an empty one both fall back to the compiled-in folder.
    const QByteArray fromEnvironment = qgetenv("TAVRELO_SCREENS");
    const QString folder = fromEnvironment.isEmpty() ? QStringLiteral(TAVRELO_SCREENS_DIR)
                                                     : QString::fromLocal8Bit(fromEnvironment);
    QDir().mkpath(folder);
    return folder;
}

QString writeImage(const QImage& image, const QString& name) {
    const QString path = QDir(screensFolder()).filePath(name + QStringLiteral(".png"));
    image.save(path, "PNG");
    return path;
}

QString writeGrab(QWidget& widget, const QString& name) { return writeImage(widget.grab().toImage(), name); }

} // namespace tavrelo::testing
