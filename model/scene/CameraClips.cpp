#include "scene/CameraClips.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "geometry/RoomDetection.hpp"
#include "geometry/WallQueries.hpp"
#include "geometry/Storeys.hpp"

namespace tavrelo {

namespace {

double legSeconds(const CameraKey& key) {
    return std::max(shortestClipLeg, key.seconds);
}

// The six numbers of a key, eye then target, in the key's own order (plan x, plan y, height).
std::array<double, 6> components(const CameraKey& key) {
    return {key.x, key.y, key.z, key.targetX, key.targetY, key.targetZ};
}

double catmullRom(double p0, double p1, double p2, double p3, double u) {
    return 0.5 * (2 * p1 + (p2 - p0) * u + (2 * p0 - 5 * p1 + 4 * p2 - p3) * u * u +
                  (3 * p1 - p0 - 3 * p2 + p3) * u * u * u);
}

// Plan position and height become scene order: the height is the scene's y.
ClipCamera cameraOf(const std::array<double, 6>& v) {
    return {{v[0], v[2], v[1]}, {v[3], v[5], v[4]}};
}

// What the orbit and the flyover measure of the house: its middle, its size and the top of its walls.
struct HouseMeasures {
    Vec2 centre;
    double size;   // the larger side of the ground floor's box, at least 4 m
    double height; // the top of the top storey's walls
};

HouseMeasures measure(const Project& project) {
    constexpr Box2 defaultBox{{0, 0}, {10, 8}};
    constexpr double smallestSize = 4;
    std::optional<Box2> box;
    if (!project.levels.empty()) box = buildingBox(project.levels.front());
    const Box2 b = box.value_or(defaultBox);
    const Vec2 centre = (b.min + b.max) * 0.5;
    const double size = std::max({smallestSize, b.max.x - b.min.x, b.max.y - b.min.y});
    return {centre, size, eavesHeight(project)};
}

// The rooms' centres in walking order: the largest room first, then always the nearest room left.
std::vector<Vec2> walkingOrder(std::vector<Room> rooms) {
    std::stable_sort(rooms.begin(), rooms.end(),
                     [](const Room& a, const Room& b) { return a.area > b.area; });
    std::vector<Vec2> remaining;
    for (const Room& room : rooms) remaining.push_back(room.centroid);
    std::vector<Vec2> order;
    if (remaining.empty()) return order;
    order.push_back(remaining.front());
    remaining.erase(remaining.begin());
    while (!remaining.empty()) {
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < remaining.size(); ++i) {
            if (Vec2::distance(remaining[i], order.back()) <
                Vec2::distance(remaining[nearest], order.back())) {
                nearest = i;
            }
        }
        order.push_back(remaining[nearest]);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(nearest));
    }
    return order;
}

} // namespace

double duration(const Clip& clip) {
    if (clip.keys.size() < 2) return 0;
    double total = 0;
    for (std::size_t i = 0; i + 1 < clip.keys.size(); ++i) total += legSeconds(clip.keys[i]);
    return total;
}

std::optional<ClipCamera> sample(const Clip& clip, double t) {
    const auto& keys = clip.keys;
    const std::size_t n = keys.size();
    if (n == 0) return std::nullopt;
    if (n == 1) return cameraOf(components(keys.front()));

    double d = std::min(duration(clip), std::max(t, 0.0));
    std::size_t j = 0;
    while (j < n - 2 && d > legSeconds(keys[j])) {
        d -= legSeconds(keys[j]);
        ++j;
    }
    const double u = std::min(1.0, d / legSeconds(keys[j]));

    const auto p0 = components(keys[j == 0 ? 0 : j - 1]);
    const auto p1 = components(keys[j]);
    const auto p2 = components(keys[std::min(j + 1, n - 1)]);
    const auto p3 = components(keys[std::min(j + 2, n - 1)]);
    std::array<double, 6> v{};
    for (std::size_t c = 0; c < v.size(); ++c) v[c] = catmullRom(p0[c], p1[c], p2[c], p3[c], u);
    return cameraOf(v);
}

Clip orbit(std::string name, const Project& project, double seconds) {
    const HouseMeasures house = measure(project);
    const double radius = 1.25 * house.size;
    std::vector<CameraKey> keys;
    for (int k = 0; k <= 8; ++k) {
        const double angle = std::numbers::pi / 4 + k * std::numbers::pi / 4;
        keys.push_back(CameraKey::init(house.centre.x + radius * std::cos(angle),
                                       house.centre.y + radius * std::sin(angle),
                                       house.height + 0.35 * house.size, house.centre.x, house.centre.y,
                                       0.45 * house.height, seconds * 0.125));
    }
    return Clip::init(Uuid::random(), std::move(name), std::move(keys));
}

Clip flyover(std::string name, const Project& project, double seconds) {
    const HouseMeasures house = measure(project);
    struct Stop {
        double dx, dy, rise; // in units of the house's size
    };
    constexpr std::array<Stop, 4> stops{
        {{-1.8, 1.6, 0.5}, {-0.6, 0.9, 0.8}, {0.7, 0.5, 0.9}, {1.9, -1.2, 0.45}}};
    std::vector<CameraKey> keys;
    for (const Stop& stop : stops) {
        keys.push_back(CameraKey::init(house.centre.x + stop.dx * house.size,
                                       house.centre.y + stop.dy * house.size,
                                       house.height + stop.rise * house.size, house.centre.x, house.centre.y,
                                       0.4 * house.height, seconds / 3));
    }
    return Clip::init(Uuid::random(), std::move(name), std::move(keys));
}

Clip walkthrough(std::string name, const Level& level, double floor, double seconds) {
    constexpr double eyeHeight = 1.6;
    constexpr double targetHeight = 1.4;
    const std::vector<Vec2> centres = walkingOrder(rooms(level));
    std::vector<CameraKey> keys;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const Vec2 c = centres[i];
        // The last key looks on in the direction of the last step; a single room is looked at from above.
        Vec2 target = c;
        if (i + 1 < centres.size()) {
            target = centres[i + 1];
        } else if (i > 0) {
            target = c + (c - centres[i - 1]);
        }
        keys.push_back(
            CameraKey::init(c.x, c.y, floor + eyeHeight, target.x, target.y, floor + targetHeight, seconds));
    }
    return Clip::init(Uuid::random(), std::move(name), std::move(keys));
}

} // namespace tavrelo
