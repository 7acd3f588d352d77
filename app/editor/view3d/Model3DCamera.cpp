// Where the 3D view's camera stands: the orbit round the framing centre and the visit at eye height.

#include <cmath>

#include "geometry/Storeys.hpp"
#include "store/EditorStore.hpp"
#include "view3d/Model3DView.hpp"

namespace tavrelo {

namespace {

constexpr double eyeHeight = 1.6;

double radians(double degrees) { return degrees * M_PI / 180; }

} // namespace

// A view without height counts as square, which avoids a division by zero.
double Model3DView::aspect() const {
    return viewSize.height() > 0 ? viewSize.width() / viewSize.height() : 1;
}

ProjectShots::Framing Model3DView::framing() const {
    return ProjectShots::framing(store.project(), store.currentLevel());
}

std::pair<QVector3D, QVector3D> Model3DView::orbitEyeAndTarget(double aspectRatio) const {
    // Works on a copy, since the interior flag that counts is the one in the store's options, not
    // the one in `orbit`.
    OrbitCamera camera = orbit;
    camera.interior = store.options().interior;
    return tavrelo::orbitEyeAndTarget(store.project(), static_cast<int>(store.currentLevelIndex()), camera,
                                      aspectRatio);
}

void Model3DView::placeCamera(Entity& camera, double aspectRatio) const {
    if (isVisiting) {
        const Vec2 centre = framing().center;
        const auto elevation = static_cast<float>(levelElevation(store.project(), store.currentLevelIndex()));
        // The scene's origin stands for the framing centre, so that is subtracted from the plan
        // position; plan y becomes scene z.
        camera.position = {static_cast<float>(eye.x - centre.x), elevation + static_cast<float>(eyeHeight),
                           static_cast<float>(eye.y - centre.y)};
        // Pitch applies first, about the camera's own x axis, then heading about the vertical; the
        // other order would tilt the horizon. The minus sign matches walkEye: heading 90 looks
        // towards +x.
        camera.orientation = QQuaternion::fromAxisAndAngle(0, 1, 0, static_cast<float>(-heading)) *
                             QQuaternion::fromAxisAndAngle(1, 0, 0, static_cast<float>(pitch));
        return;
    }
    const auto [from, target] = orbitEyeAndTarget(aspectRatio);
    camera.look(target, from, {0, 1, 0});
}

double Model3DView::orbitDistance() const { return framing().size * 1.9 / orbit.zoom; }

// Turns the screen-wise step by the yaw, so that it follows the picture: at yaw 0, dx goes to plan
// +x and dy to plan -y. Past 1.5 times the framing size the pan is shortened to the limit but
// keeps its direction.
void Model3DView::panBy(double dx, double dy) {
    const double y = radians(orbit.yaw);
    Vec2 pan{orbit.pan.x + dx * std::cos(y) - dy * std::sin(y), orbit.pan.y - dx * std::sin(y) - dy * std::cos(y)};
    const double limit = 1.5 * framing().size;
    const double length = std::hypot(pan.x, pan.y);
    if (length > limit) pan = {pan.x * limit / length, pan.y * limit / length};
    orbit.pan = pan;
    stateChanged();
}

void Model3DView::walkEye(double step) {
    const double h = radians(heading);
    // Heading 0 walks towards plan -y, heading 90 towards +x. Walls don't stop the step.
    eye = {eye.x + step * std::sin(h), eye.y - step * std::cos(h)};
    stateChanged();
}

} // namespace tavrelo
