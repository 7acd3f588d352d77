/*
 * Turns a photo shot into a JPEG file. The live entities are cloned under a new root, rendered off
 * screen, finished, encoded in memory and only then written; a failure on the way ends the chain
 * with a null image or an empty result. The finish settings are worked out before the render
 * because the render's gain depends on their exposure.
 */
#include "export/Photo.hpp"

#include <QBuffer>
#include <QImageWriter>

#include <cmath>

#include "export/ExportFiles.hpp"
#include "export/PhotoFinish.hpp"
#include "view3d/OffscreenRenderer.hpp"

namespace tavrelo {
namespace {

constexpr QSize fullSize(3840, 2160);

// Drops the zone fields ("t", "tt", …) outside quoted text, and the spaces they leave at the ends.
QString withoutZone(const QString& format) {
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        // A doubled quote toggles twice and so leaves the state as it was. "HH:mm:ss t" loses its
        // t here and the space before it in the trimming.
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) continue;
        out += c;
    }
    return out.trimmed();
}

} // namespace

EntityPtr cloneEntity(const Entity& entity) {
    // Fields are copied one by one, so a field added to Entity must be added here too, or photos
    // will miss it.
    EntityPtr copy = Entity::make(entity.name);
    copy->enabled = entity.enabled;
    copy->position = entity.position;
    copy->orientation = entity.orientation;
    copy->scale = entity.scale;
    copy->model = entity.model;
    copy->directionalLight = entity.directionalLight;
    copy->imageBasedLight = entity.imageBasedLight;
    copy->receivesImageLight = entity.receivesImageLight;
    copy->camera = entity.camera;
    copy->opacity = entity.opacity;
    for (const EntityPtr& child : entity.children()) copy->addChild(cloneEntity(*child));
    return copy;
}

QImage renderTwoPasses(OffscreenRenderer& renderer, const Entity& root, const Entity& camera, QSize size,
                       const RenderSettings& settings) {
    if (renderer.render(root, camera, size, settings).isNull()) return {};
    return renderer.render(root, camera, size, settings);
}

QString photoTimeText(const QTime& time, const QLocale& locale) {
    return locale.toString(time, withoutZone(locale.timeFormat(QLocale::LongFormat))).replace(QLatin1Char(':'),
                                                                                              QLatin1Char('-'));
}

QString photoFileName(std::string_view projectName, const QTime& time, const QLocale& locale) {
    // Emptiness is tested on the raw name, before its characters are replaced.
    const QString base = projectName.empty() ? QStringLiteral("Fidrel3D")
                                             : QString::fromStdString(Export::exportBaseName(projectName));
    return base + QLatin1Char(' ') + photoTimeText(time, locale) + QStringLiteral(".jpg");
}

EntityPtr photoScene(const std::vector<EntityPtr>& stage, const EntityPtr& ambient) {
    EntityPtr root = Entity::make("photo");
    if (ambient) root->addChild(cloneEntity(*ambient));
    for (const EntityPtr& entity : stage) {
        if (!entity) continue;
        EntityPtr copy = cloneEntity(*entity);
        // Set on the clone, so the live entity keeps its own flag.
        if (!ambient) copy->receivesImageLight = false;
        root->addChild(copy);
    }
    return root;
}

RenderSettings photoRenderSettings(const FinishSettings& finish) {
    RenderSettings settings; // transparent: the sky is laid behind afterwards
    // finishPicture multiplies by 2^exposure and this gain is the inverse: at 0.85 EV about 0.555
    // here and 1.80 there, whose product is 1.
    settings.gain = float(std::exp2(-finish.exposure));
    return settings;
}

QImage photoPicture(const PhotoShot& shot) {
    if (!shot.camera || !shot.camera->camera) return {};
    OffscreenRenderer renderer;
    if (!renderer.isValid()) return {};
    const EntityPtr scene = photoScene(shot.stage, shot.ambient);
    const FinishSettings finish = photoFinish(shot.sun.elevation, shot.is4K);
    // Rendered at full size for both outputs; finishPicture does the halving when the shot isn't
    // 4K.
    const QImage frame =
        renderTwoPasses(renderer, *scene, *shot.camera, fullSize, photoRenderSettings(finish));
    if (frame.isNull()) return {};
    return finishPicture(frame, finish);
}

std::optional<PhotoShot::Result> renderPhoto(const PhotoShot& shot, const QDateTime& now, const QLocale& locale) {
    const QImage picture = photoPicture(shot);
    if (picture.isNull()) return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(93);
    // The whole JPEG is in memory before a file is touched, so an encoding failure leaves an
    // earlier photo of the same name as it was.
    if (!writer.write(picture)) return std::nullopt;
    const std::filesystem::path path =
        Export::privateSubfolder("photos") / photoFileName(shot.name, now.time(), locale).toStdString();
    if (!Export::replaceFile(path, std::string_view(bytes.constData(), std::size_t(bytes.size()))))
        return std::nullopt;
    // The size is read from the finished picture: 1920 × 1080 after halving.
    return PhotoShot::Result{Uuid::random(), QString::fromStdString(path.string()), shot.is4K, picture.width(),
                             picture.height()};
}

void ExportPhotoRenderer::render(PhotoShot shot, PhotoDone done) {
    std::optional<PhotoShot::Result> result = renderPhoto(shot);
    // Called on failure too, with an empty result, and before render returns.
    if (done) done(result);
}

} // namespace tavrelo
