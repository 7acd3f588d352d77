#pragma once
// Photos of the house as the 3D view shows it: clones of the live scene rendered off screen at 3840 × 2160
// with 4× multisampling (two passes), finished like a photograph (PhotoFinish), halved unless 4K and written
// as a JPEG of quality 0.93 into "photos" of the private folder, named from the project and the time of day.

#include <QDateTime>
#include <QImage>
#include <QLocale>

#include <optional>
#include <string>
#include <string_view>

#include "view3d/MediaRenderers.hpp"
#include "view3d/SceneRenderer.hpp"

namespace tavrelo {

class OffscreenRenderer;
struct FinishSettings;

// A deep copy of the entity and its descendants; meshes and textures are shared (they never change).
EntityPtr cloneEntity(const Entity& entity);

// The render step: two passes into one target, the picture of the second; null when a pass gives nothing.
QImage renderTwoPasses(OffscreenRenderer& renderer, const Entity& root, const Entity& camera, QSize size,
                       const RenderSettings& settings);

// The time of day as the locale's long time format writes it without the zone, every ":" turned into "-".
QString photoTimeText(const QTime& time, const QLocale& locale);
// The project name with / \ : ? % * | " < > as spaces ("Fidrel3D" when empty), a space, the time, ".jpg".
QString photoFileName(std::string_view projectName, const QTime& time, const QLocale& locale);

// The stage cloned under one root: the ambient's clone first when there is one, then each stage entity's;
// without an ambient no clone's top entity receives the image light.
EntityPtr photoScene(const std::vector<EntityPtr>& stage, const EntityPtr& ambient);

// The photo's render: transparent, and as far under the view's brightness as the finish's exposure lifts it
// (the view's render is already at display brightness), so that a day photo comes out as bright as the view.
RenderSettings photoRenderSettings(const FinishSettings& finish);

// The finished picture (3840 × 2160, or 1920 × 1080), or null without an OpenGL context or a frame.
QImage photoPicture(const PhotoShot& shot);
// The photo written into "photos"; none on any failure.
std::optional<PhotoShot::Result> renderPhoto(const PhotoShot& shot, const QDateTime& now = QDateTime::currentDateTime(),
                                             const QLocale& locale = QLocale());

// What the 3D view's photo button calls; the result comes back at once, on the calling (main) thread.
class ExportPhotoRenderer final : public PhotoRenderer {
public:
    void render(PhotoShot shot, PhotoDone done) override;
};

} // namespace tavrelo
