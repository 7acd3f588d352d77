// item_thumbnails: renders the picture of every built-in catalogue item (or of the ids given) with the
// program's off-screen 3D renderer into <folder>/<id>.png, the file the catalogue sheet looks up. Needs an
// OpenGL 3.3 display (run it under xvfb-run on a machine without one). Regenerate the shipped pictures with:
//   xvfb-run -a build/bin/item_thumbnails resources/Catalogue/thumbs

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>
#include <set>
#include <string>

#include "ItemThumbnail.hpp"
#include "catalog/Catalog.hpp"
#include "core/SafeFileId.hpp"
#include "view3d/OffscreenRenderer.hpp"

using namespace tavrelo;

namespace {

bool writePicture(const QImage& picture, const QString& path) {
    QImageWriter writer(path, "png");
    writer.setCompression(100); // committed files: the smallest PNG zlib makes
    return writer.write(picture);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: item_thumbnails <folder> [item id ...]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    std::set<std::string> wanted;
    for (int i = 2; i < argc; ++i) wanted.insert(argv[i]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
        return 1;
    }
    OffscreenRenderer renderer;
    if (!renderer.isValid()) {
        std::fprintf(stderr, "no OpenGL 3.3 context: %s\n", qPrintable(renderer.error()));
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    int written = 0, failed = 0;
    std::set<std::string> done; // the first item of an id wins, as everywhere in the program
    for (const CatalogItem& item : Catalog::allItems()) {
        if (!wanted.empty() && !wanted.count(item.id)) continue;
        if (!done.insert(item.id).second) continue;
        if (!isSafeFileId(item.id)) {
            std::fprintf(stderr, "skipped %s: not a file name\n", item.id.c_str());
            ++failed;
            continue;
        }
        const QImage picture = ItemThumbnails::render(renderer, item);
        const QString path = QDir(folder).filePath(QString::fromStdString(item.id) + ".png");
        if (picture.isNull() || !writePicture(picture, path)) {
            std::fprintf(stderr, "failed %s\n", item.id.c_str());
            ++failed;
            continue;
        }
        ++written;
    }
    for (const std::string& id : wanted) {
        if (!done.count(id)) {
            std::fprintf(stderr, "no item %s\n", id.c_str());
            ++failed;
        }
    }
    std::printf("%d pictures in %lld ms, %d failed\n", written, static_cast<long long>(timer.elapsed()), failed);
    return failed == 0 ? 0 : 1;
}
