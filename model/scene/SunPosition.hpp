#pragma once
// Where the sun stands for a month, a solar hour and a latitude: a mean declination per month, solar time,
// no equation of time.

#include "core/Vec3.hpp"

namespace tavrelo {

struct SunPosition {
    double elevation = 0; // degrees above the horizon, negative at night
    double azimuth = 0;   // degrees from solar noon, positive in the afternoon

    struct Daylight {
        double sunrise = 0; // solar hours
        double sunset = 0;
    };

    // Months outside 1 ... 12 count as the nearest of them.
    static SunPosition init(int month, double hour, double latitudeDegrees);
    static Daylight daylight(int month, double latitudeDegrees);

    // Unit vector from the scene towards the sun; at noon it leans towards +z at northern latitudes.
    Vec3 direction() const;
};

} // namespace tavrelo
