#include "people/PersonPose.hpp"

#include <cmath>
#include <vector>

#include "core/Angles.hpp"
#include "people/PersonLook.hpp"
#include "people/PersonModel.hpp"

namespace tavrelo {

namespace {


constexpr double standingSway = 3;         // degrees of arm sway while standing
constexpr double standingSwayRate = 1.4;   // rad/s
constexpr double playRadius = 1.2;         // metres
constexpr double playAngularSpeed = 1.5;   // rad/s
constexpr double playJump = 0.22;          // metres
constexpr double playJumpRate = 5.5;       // rad/s
constexpr double playLegSwing = 38;        // degrees
constexpr double playLegRate = 11;         // rad/s
constexpr double shortestWalk = 0.05;      // metres: a shorter route is stood on, not walked
constexpr double adultPace = 1.25;         // m/s without a measured speed
constexpr double childPace = 1.0;          // m/s without a measured speed
constexpr double strideRate = 4.6;         // rad per metre walked
constexpr double walkLegSwing = 28;        // degrees
constexpr double walkArmSwing = 22;        // degrees
constexpr double walkBob = 0.03;           // metres, when no clip moves the body
constexpr double shortestDirection = 1e-9; // metres: a shorter direction of travel gives no heading

double headingAlong(const Vec2& d) {
    if (d.length() <= shortestDirection) return 0;
    return toDegrees(std::atan2(-d.x, d.y));
}

PersonPose standing(const Person& person, double t) {
    return {person.position, person.rotation, 0, 0, standingSway * std::sin(standingSwayRate * t), 0,
            std::nullopt};
}

PersonPose playing(const Person& person, double t) {
    const double a = playAngularSpeed * t;
    const Vec2 radial{std::cos(a), std::sin(a)};
    PersonPose pose;
    pose.position = person.position + radial * playRadius;
    // Facing (-sin a, cos a): along the circle, the way the angle grows.
    pose.heading =
        radial.length() > shortestDirection ? toDegrees(std::atan2(radial.y, radial.x)) : 0;
    pose.lift = playJump * std::abs(std::sin(playJumpRate * t));
    pose.legSwing = playLegSwing * std::sin(playLegRate * t);
    pose.armsUp = 1;
    return pose;
}

PersonPose walking(const Person& person, double t, std::optional<double> givenSpeed) {
    std::vector<Vec2> points{person.position};
    points.insert(points.end(), person.path.begin(), person.path.end());
    std::vector<double> lengths;
    double total = 0;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        lengths.push_back(Vec2::distance(points[k], points[k + 1]));
        total += lengths.back();
    }
    if (lengths.empty() || total <= shortestWalk)
        return {person.position, person.rotation, 0, 0, 0, 0, std::nullopt};

    const PersonModel* figure = figureOf(person);
    const std::optional<double> measured = figure ? figure->walkSpeed() : std::nullopt;
    const double defaultPace = person.kind == PersonKind::child ? childPace : adultPace;
    const double speed = givenSpeed.value_or(measured.value_or(defaultPace));

    // Out along the route and back: F runs over twice the route, H is the distance from the start.
    double f = std::fmod(speed * t, 2 * total);
    if (f < 0) f += 2 * total; // before time 0, or walking backwards at a negative given speed
    const bool goingOut = f <= total;
    double h = goingOut ? f : 2 * total - f;
    std::size_t j = 0;
    while (j + 1 < lengths.size() && h > lengths[j]) {
        h -= lengths[j];
        ++j;
    }
    const Vec2& a = points[j];
    const Vec2& b = points[j + 1];
    const double u = lengths[j] > 0 ? h / lengths[j] : 0;

    PersonPose pose;
    pose.position = a + (b - a) * u;
    pose.heading = headingAlong(goingOut ? b - a : a - b);
    if (measured) {
        const double cycles = t / figure->walkPeriod();
        const double fraction = cycles - std::floor(cycles);
        pose.phase = fraction < 1 ? fraction : 0; // a hair below a whole cycle rounds up to 1
    }
    const double s = std::sin(strideRate * speed * t);
    pose.legSwing = walkLegSwing * s;
    pose.armSwing = walkArmSwing * s;
    // The walk clip moves the body itself; without it the body bobs with each step.
    pose.lift = pose.phase ? 0 : walkBob * std::abs(s);
    return pose;
}

} // namespace

PersonPose pose(const Person& person, double t, std::optional<double> speed) {
    switch (person.activity) {
    case PersonActivity::stand:
        return standing(person, t);
    case PersonActivity::walk:
        return walking(person, t, speed);
    case PersonActivity::play:
        return playing(person, t);
    }
    return standing(person, t);
}

const PersonModel* figureOf(const Person& person) {
    const auto& models = PersonModel::registry();
    const auto found = models.find(resolvedLook(person).id);
    return found == models.end() ? nullptr : &found->second;
}

double height(const Person& person) {
    return resolvedLook(person).height;
}

} // namespace tavrelo
