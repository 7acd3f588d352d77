// The 3D view's media: a photo of the current view, the video of the current clip (with the document
// exporter's video when the off-screen render gives nothing), clip playback, and the current view as a key.

#include <cmath>

#include "geometry/Storeys.hpp"
#include "store/EditorStore.hpp"
#include "view3d/Model3DView.hpp"

namespace tavrelo {

namespace {

// The photo's camera is placed for this ratio instead of the pane's, so the shape of the window
// does not change the picture's proportions.
constexpr double photoAspect = 16.0 / 9.0;
constexpr int fallbackVideoHeight = 720;

} // namespace

// Clears the end callback together with the clip, so a stopped clip cannot report an end later.
// Also runs when nothing is playing, as exportClipVideo() relies on.
void Model3DView::stopClip() {
    director.clip.reset();
    director.onEnd = nullptr;
    isPlaying = false;
    stateChanged();
}

void Model3DView::playClip() {
    const std::optional<Clip> clip = store.selectedClip();
    // One key gives no movement between two views, so a clip needs at least two.
    if (!clip || clip->keys.size() < 2) return;
    isVisiting = false;
    isPlaying = true;
    director.clip = *clip;
    QPointer<Model3DView> self(this);
    director.onEnd = [self] {
        if (!self) return;
        self->isPlaying = false;
        self->stateChanged();
    };
    // Taken from the store's clock, the one advanceFrame() passes to the director and planFrames()
    // counts the clip's end from; another clock would shift the playback against both.
    director.clipStart = store.clock().now();
    stateChanged();
}

CameraKey Model3DView::currentViewKey(double aspectRatio) const {
    CameraKey key;
    const std::optional<Clip> clip = store.selectedClip();
    // The new key takes the seconds of the clip's last key, or 3 when no clip is selected or it
    // has no keys.
    key.seconds = clip && !clip->keys.empty() ? clip->keys.back().seconds : 3;
    if (isVisiting) {
        const double height = levelElevation(store.project(), store.currentLevelIndex()) + 1.6;
        const double h = heading * M_PI / 180, p = pitch * M_PI / 180;
        key.x = eye.x;
        key.y = eye.y;
        key.z = height;
        // The target lies 3 units ahead on the plan, where heading 0 looks towards negative y and
        // heading 90 towards positive x. The tangent raises it so that the line of sight has the
        // pitch's slope: at a pitch of 45° the target is 3 above the eye.
        key.targetX = eye.x + 3 * std::sin(h);
        key.targetY = eye.y - 3 * std::cos(h);
        key.targetZ = height + 3 * std::tan(p);
        return key;
    }
    const auto [from, target] = orbitEyeAndTarget(aspectRatio);
    const Vec2 centre = framing().center;
    // Goes back from the scene's axes to the plan's: scene z is plan y, scene y is height, and the
    // scene's origin is the framing's centre. With a centre of (4, 3), an eye at scene (1, 6, 2)
    // gives the key x 5, y 5, z 6.
    key.x = centre.x + double(from.x());
    key.y = centre.y + double(from.z());
    key.z = double(from.y());
    key.targetX = centre.x + double(target.x());
    key.targetY = centre.y + double(target.z());
    key.targetZ = double(target.y());
    return key;
}

void Model3DView::takePhoto() {
    // One photo at a time: the flag stays up until the done callback lowers it, so each way out
    // below must reach that callback.
    if (isShooting) return;
    isShooting = true;
    PhotoShot shot;
    shot.camera = Entity::make("camera");
    shot.camera->camera = PerspectiveCamera{};
    shot.camera->camera->verticalFieldOfView = fieldOfView();
    placeCamera(*shot.camera, photoAspect);
    shot.stage = director.stage;
    shot.ambient = realistic() ? director.ambient : nullptr;
    shot.sun = sunPosition();
    shot.is4K = true;
    shot.name = store.project().name;
    stateChanged();
    QPointer<Model3DView> self(this);
    PhotoDone done = [self](const std::optional<PhotoShot::Result>& result) {
        if (!self) return;
        self->photo.reset();
        // Without a result the photo stays empty, and showPhotoPreview() then returns without
        // opening anything.
        if (result) self->photo.emplace(*result);
        self->isShooting = false;
        self->stateChanged();
        self->showPhotoPreview();
    };
    if (!media_.photo) {
        done(std::nullopt);
        return;
    }
    media_.photo->render(std::move(shot), done);
}

void Model3DView::exportClipVideo() {
    const std::optional<Clip> clip = store.selectedClip();
    // A set exportProgress also means that an export is running, so a second one cannot start
    // until finish resets it.
    if (!clip || clip->keys.size() < 2 || exportProgress) return;
    stopClip();
    exportedVideo.reset();
    exportProgress = 0;
    stateChanged();

    VideoShot shot;
    shot.stage = director.stage;
    shot.ambient = realistic() ? director.ambient : nullptr;
    shot.clip = *clip;
    shot.center = framing().center;
    shot.sun = sunPosition();
    shot.fieldOfView = 40;
    shot.name = store.project().name;
    shot.project = store.project();
    shot.lastLevel = topLevel();

    QPointer<Model3DView> self(this);
    RenderProgress progress = [self](double value) {
        // Drops progress that arrives after finish has reset the value; storing it would make the
        // export look as if it were running again.
        if (!self || !self->exportProgress) return;
        self->exportProgress = value;
        self->stateChanged();
    };
    VideoDone finish = [self](std::optional<QString> url) {
        if (!self) return;
        self->exportedVideo = std::move(url);
        self->exportProgress.reset();
        self->stateChanged();
    };
    ConstructionVideoExporter* fallback = media_.construction;
    EditorStore* storeOf = &store;
    VideoDone afterRender = [self, fallback, storeOf, clipCopy = *clip, progress,
                             finish](std::optional<QString> url) {
        // The view is tested before the fallback runs, because the store is reached through a
        // plain pointer taken from the view. A URL, or no fallback exporter, ends the export here.
        if (url || !fallback || !self) {
            finish(std::move(url));
            return;
        }
        fallback->constructionVideo(*storeOf, clipCopy, fallbackVideoHeight, 0, true, progress, finish);
    };
    if (media_.video)
        media_.video->render(std::move(shot), progress, afterRender);
    else
        afterRender(std::nullopt);
}

} // namespace tavrelo
