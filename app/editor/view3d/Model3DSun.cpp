// The daylight of the 3D view: the lights, the sky and the sun disc in step with the sun settings, the sun's
// path while the sun clock is open, and the projection that lets the user tap and drag the sun.

#include <cmath>

#include "store/EditorStore.hpp"
#include "view3d/Model3DView.hpp"
#include "view3d/SunModel.hpp"

namespace tavrelo {

namespace {

constexpr double tanHalfOrbitField = 0.36397019; // tan 20°: half the orbit camera's 40° field
constexpr double sunHitRadius = 46;

// Unset options fall back to month 6 and hour 10.5, that is half past ten; both helpers are shared
// so that the lights, the disc and the hit test agree.
int sunMonth(const EditorStore& store) { return store.options().sunMonth.value_or(6); }
double sunHour(const EditorStore& store) { return store.options().sunHour.value_or(10.5); }

// The distance counts to a tenth, cut rather than rounded: month 6 at 7.58 gives "6-75". A smaller
// change of distance can therefore keep the path already drawn.
std::string pathKey(int month, double distance) {
    return std::to_string(month) + "-" + std::to_string(static_cast<long long>(distance * 10));
}

} // namespace

SunPosition Model3DView::sunPosition() const {
    return SunPosition::init(sunMonth(store), sunHour(store), sunLatitude);
}

// For a framing size of 10 the sun stands at 7.5 while the sun clock is open and at 34 otherwise.
// The disc, the path and the hit test must all use this one distance.
double Model3DView::sunDistance() const {
    const double size = framing().size;
    return showsSun ? 0.6 * size + 1.5 : 3.4 * size;
}

void Model3DView::updateSun() {
    if (!stage_) return;
    const double size = framing().size;
    const int month = sunMonth(store);
    const double hour = sunHour(store);
    // The lights, the sky's strength, its receivers and the background.
    stage_->applySun({hour, month}, realistic(), size, isVisiting);
    const double distance = sunDistance();
    // For a size of 10, the disc's scale is 0.78 with the sun clock open and 2.6 without it, where
    // the disc stands much farther away.
    director.sunSize = showsSun ? static_cast<float>(0.035 * size + 0.3) * 1.2f : static_cast<float>(0.26 * size);
    Entity& disc = *stage_->disc();
    const Float3 point = sunPoint(month, hour, distance);
    disc.position = {point.x, point.y, point.z};
    disc.scale = {director.sunSize, director.sunSize, director.sunSize};
    // The limit of -1 matches hitsSun(), so a sun too low to be shown cannot be tapped.
    // ambientMotion() reads this flag too.
    disc.enabled = !isVisiting && sunPosition().elevation > -1 && !isPlaying;
    Entity& path = *stage_->path();
    path.enabled = showsSun && !isVisiting && !isPlaying;
    if (!path.enabled) return; // a hidden path keeps its old child
    const std::string key = pathKey(month, distance);
    // The drawn path carries its key as its name, so moving the hour alone does not draw it again;
    // another month or distance does.
    if (!path.children().empty() && path.children().front()->name == key) return;
    path.removeAllChildren();
    if (EntityPtr drawn = makeSunPath(month, distance)) {
        drawn->name = key;
        path.addChild(drawn);
    }
}

// Projects a scene point as the orbit camera sees it, so it gives nothing during a visit or in a
// pane without height.
std::optional<QPointF> Model3DView::screenPoint(Float3 point) const {
    const double height = viewSize.height(), width = viewSize.width();
    if (height <= 0 || isVisiting) return std::nullopt;
    const auto [from, target] = orbitEyeAndTarget(width / height);
    const QVector3D f = (target - from).normalized();
    const QVector3D r = QVector3D(point.x, point.y, point.z) - from;
    const float depth = QVector3D::dotProduct(r, f);
    // Points behind the camera or almost at it have no usable projection, and the division by
    // depth below would blow up or flip them.
    if (depth <= 0.05f) return std::nullopt;
    const QVector3D right = QVector3D::crossProduct(f, {0, 1, 0}).normalized();
    const QVector3D up = QVector3D::crossProduct(right, f);
    // Pixels per scene unit at this depth: a pane 800 high and a depth of 10 give about 110, so a
    // point 1 unit to the right lands 110 right of the middle. Screen y grows downwards, hence the
    // minus for the height.
    const float k = static_cast<float>(height * 0.5) / static_cast<float>(tanHalfOrbitField) / depth;
    return QPointF(width / 2 + double(k * QVector3D::dotProduct(r, right)),
                   height / 2 - double(k * QVector3D::dotProduct(r, up)));
}

bool Model3DView::hitsSun(QPointF point) const {
    if (sunPosition().elevation <= -1) return false;
    const std::optional<QPointF> centre = screenPoint(sunPoint(sunMonth(store), sunHour(store), sunDistance()));
    return centre && std::hypot(centre->x() - point.x(), centre->y() - point.y()) < sunHitRadius;
}

// Returns the sampled hour whose sun is nearest to the pointer on screen, with that distance. On a
// tie the earlier sample stays; when no sample can be projected the result is empty.
std::optional<std::pair<double, double>> Model3DView::nearestSunHour(QPointF point) const {
    const int month = sunMonth(store);
    const double distance = sunDistance();
    std::optional<std::pair<double, double>> best;
    for (const double hour : daySamples(month)) {
        const std::optional<QPointF> projected = screenPoint(sunPoint(month, hour, distance));
        if (!projected) continue;
        const double gap = std::hypot(projected->x() - point.x(), projected->y() - point.y());
        if (!best || gap < best->second) best = {{hour, gap}};
    }
    return best;
}

void Model3DView::moveSun(QPointF point) {
    const std::optional<std::pair<double, double>> nearest = nearestSunHour(point);
    if (!nearest) return;
    // Rounded to a tenth of an hour, six minutes: 13.26 is stored as 13.3.
    store.editOptions([&](DisplayOptions& options) { options.sunHour = std::round(nearest->first * 10) / 10; });
}

} // namespace tavrelo
