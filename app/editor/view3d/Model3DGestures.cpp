// How the user moves the 3D view's camera (orbit drag, pinch, visit drag, arrow keys), taps and drags the sun,
// and the toolbar's actions.

#include <algorithm>
#include <cmath>

#include "geometry/RoomDetection.hpp"
#include "store/EditorStore.hpp"
#include "view3d/Model3DView.hpp"

namespace tavrelo {

namespace {

constexpr double minimumZoom = 0.25;
constexpr double maximumZoom = 20;
constexpr double pathTapRadius = 26;

double clampZoom(double zoom) { return std::clamp(zoom, minimumZoom, maximumZoom); }

} // namespace

// Returns whether the key was used; false leaves the camera untouched.
bool Model3DView::handleArrowKey(int key, Qt::KeyboardModifiers modifiers) {
    if (isPlaying) return false;
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down) return false;
    // Alt stands for Option and Ctrl for Command.
    if (modifiers.testFlag(Qt::AltModifier) && !isVisiting) {
        const bool closer = key == Qt::Key_Up || key == Qt::Key_Right;
        // The second factor is 1 / 1.08, so a step closer and a step back cancel out, except at
        // the zoom limits.
        orbit.zoom = clampZoom(orbit.zoom * (closer ? 1.08 : 0.9259259259259258));
    } else if (modifiers.testFlag(Qt::ControlModifier) && !isVisiting) {
        // The step is 4% of the camera's distance, so panning gets finer as the user zooms in.
        const double s = 0.04 * orbitDistance();
        if (key == Qt::Key_Left) panBy(-s, 0);
        if (key == Qt::Key_Right) panBy(s, 0);
        if (key == Qt::Key_Up) panBy(0, s);
        if (key == Qt::Key_Down) panBy(0, -s);
    } else if (isVisiting) {
        if (key == Qt::Key_Left) heading -= 6;
        if (key == Qt::Key_Right) heading += 6;
        if (key == Qt::Key_Up) walkEye(0.3);
        if (key == Qt::Key_Down) walkEye(-0.3);
    } else {
        if (key == Qt::Key_Left) orbit.yaw += 5;
        if (key == Qt::Key_Right) orbit.yaw -= 5;
        if (key == Qt::Key_Up) orbit.pitch = std::min(88.0, orbit.pitch + 4);
        if (key == Qt::Key_Down) orbit.pitch = std::max(4.0, orbit.pitch - 4);
    }
    stateChanged();
    return true;
}

void Model3DView::orbitDragChanged(QPointF startLocation, QPointF translation, QPointF location) {
    if (isPlaying) return;
    // The first event settles what the drag is for. Once orbitStart is set, passing over the sun
    // no longer catches it; once sunDragging is set, the drag stays with the sun even if the
    // pointer leaves the disc.
    if (sunDragging || (!orbitStart && showsSun && hitsSun(startLocation))) {
        sunDragging = true;
        moveSun(location);
        return;
    }
    // The translation counts from the start of the drag, so the angles are computed from the saved
    // start; adding to the current ones would count the earlier movement again.
    if (!orbitStart) orbitStart = {{orbit.yaw, orbit.pitch}};
    orbit.yaw = orbitStart->first - 0.4 * translation.x();
    orbit.pitch = std::clamp(orbitStart->second + 0.3 * translation.y(), 4.0, 88.0);
    stateChanged();
}

void Model3DView::orbitDragEnded() {
    orbitStart.reset();
    sunDragging = false;
    takeFocus();
}

void Model3DView::zoomChanged(double magnification) {
    if (isPlaying) return;
    // The magnification is also relative to the start of the gesture, hence the saved zoom. The
    // power speeds it up: a pinch of 1.5 zooms by about 2.44.
    const double start = zoomStart.value_or(orbit.zoom);
    zoomStart = start;
    orbitStart.reset();
    orbit.zoom = clampZoom(start * std::pow(magnification, 2.2));
    stateChanged();
}

// Without this the next pinch would start from the zoom of the previous one.
void Model3DView::zoomEnded() { zoomStart.reset(); }

void Model3DView::lookDragChanged(QPointF translation) {
    const std::pair<double, double> start = lookStart.value_or(std::pair{heading, pitch});
    lookStart = start;
    // 100 pixels to the right turn the heading 25 degrees to the left, as if the picture were
    // pulled along.
    heading = start.first - 0.25 * translation.x();
    pitch = std::clamp(start.second + 0.2 * translation.y(), -50.0, 50.0);
    stateChanged();
}

void Model3DView::lookDragEnded() {
    lookStart.reset();
    takeFocus();
}

// The disc comes first and responds even while the sun clock is closed, which is how a tap opens
// it. The hours along the sun's path respond only while it is open, and only within 26 of the tap.
void Model3DView::handleTap(QPointF location) {
    if (isPlaying) return;
    if (hitsSun(location)) {
        toggleSunClock();
        return;
    }
    if (!showsSun) return;
    const std::optional<std::pair<double, double>> nearest = nearestSunHour(location);
    if (nearest && nearest->second < pathTapRadius) setSunHourFromTap(nearest->first);
}

void Model3DView::setSunHourFromTap(double hour) {
    // Rounds to a tenth of an hour, six minutes: 17.46 becomes 17.5.
    store.editOptions([hour](DisplayOptions& options) { options.sunHour = std::round(hour * 10) / 10; });
}

void Model3DView::toggleInterior() {
    store.editOptions([](DisplayOptions& options) { options.interior = !options.interior; });
}

void Model3DView::recentre() {
    orbit.pan = {0, 0};
    stateChanged();
}

void Model3DView::toggleVisit() {
    // The eye is placed on entry only. Leaving doesn't touch `orbit`, so the user returns to the
    // earlier viewpoint.
    if (!isVisiting) enterVisit();
    isVisiting = !isVisiting;
    takeFocus();
    stateChanged();
}

// Starts in the largest room, the first one found if areas are equal, or at the framing centre
// when the level has no room.
void Model3DView::enterVisit() {
    const std::vector<Room> found = rooms(store.currentLevel());
    const Room* largest = nullptr;
    for (const Room& room : found)
        if (!largest || room.area > largest->area) largest = &room;
    eye = largest ? largest->centroid : framing().center;
    heading = 0;
    pitch = 0;
}

void Model3DView::toggleSunClock() {
    showsSun = !showsSun;
    stateChanged();
}

void Model3DView::toggleCinema() {
    // Closing the panel also stops its clip; opening it starts nothing.
    if (showsCinema) stopClip();
    showsCinema = !showsCinema;
    stateChanged();
}

} // namespace tavrelo
