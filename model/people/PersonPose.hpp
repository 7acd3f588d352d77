#pragma once
// Where a person is and how their body moves at a moment: standing, walking back and forth along the route,
// or playing. Every consumer of people in motion (the people solids, the rigged figures, the videos) draws
// from it.

#include <optional>

#include "core/Vec2.hpp"
#include "document/Person.hpp"

namespace tavrelo {

struct PersonPose {
    Vec2 position;       // plan position of the feet, metres
    double heading = 0;  // degrees: the person faces the plan direction (-sin h, cos h)
    double lift = 0;     // height of the body above the ground, metres
    double legSwing = 0; // degrees, signed
    double armSwing = 0; // degrees, signed
    double armsUp = 0;   // 1 while both arms are raised
    // The fraction of the walk cycle in [0, 1) of a walker whose figure has a measured speed; none when the
    // figure moves procedurally.
    std::optional<double> phase;

    friend bool operator==(const PersonPose&, const PersonPose&) = default;
};

// The pose at time t (seconds). A walker without a given speed (metres per second) walks at the measured
// speed of its look's figure, else at the default pace of its kind. The same person and time always give the
// same pose.
PersonPose pose(const Person& person, double t, std::optional<double> speed = std::nullopt);

// The standing height of the look the person is drawn with, metres.
double height(const Person& person);

} // namespace tavrelo
