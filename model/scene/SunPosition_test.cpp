/*
 * Compares SunPosition with expected angles and hours for given months and latitudes, and checks
 * its limits: months out of range, polar day and night, and the unit length of the direction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/SunPosition.hpp"

namespace tavrelo {
namespace {

TEST(SunPosition, ElevationAndAzimuthAtKnownPlaces) {
    struct Case {
        int month;
        double hour;
        double latitude;
        double elevation;
        double azimuth;
    };
    // Hours 15 and 9 lie three hours either side of noon, 45° of hour angle, so the elevations
    // match and the azimuths differ only in sign.
    for (const Case& c :
         {Case{3, 12, 0, 87.84, 0}, Case{6, 15, 48, 46.79, 71.49}, Case{6, 9, 48, 46.79, -71.49}}) {
        const SunPosition sun = SunPosition::init(c.month, c.hour, c.latitude);
        EXPECT_NEAR(sun.elevation, c.elevation, 0.005) << c.month << " " << c.hour << " " << c.latitude;
        EXPECT_NEAR(sun.azimuth, c.azimuth, 0.005) << c.month << " " << c.hour << " " << c.latitude;
    }
}

// 180 and -180 are the same direction, so either sign is accepted.
TEST(SunPosition, NoonSunNorthOfTheZenithHasAzimuth180) {
    // In June the declination (23.34°) lies north of the equator.
    EXPECT_NEAR(std::fabs(SunPosition::init(6, 12, 0).azimuth), 180, 1e-9);
    EXPECT_NEAR(SunPosition::init(6, 12, 0).elevation, 90 - 23.34, 0.005);
}

TEST(SunPosition, MonthsOutsideTheYearCountAsTheNearestMonth) {
    const SunPosition january = SunPosition::init(1, 10, 45);
    const SunPosition december = SunPosition::init(12, 10, 45);
    EXPECT_EQ(SunPosition::init(0, 10, 45).elevation, january.elevation);
    EXPECT_EQ(SunPosition::init(-3, 10, 45).azimuth, january.azimuth);
    EXPECT_EQ(SunPosition::init(13, 10, 45).elevation, december.elevation);
    EXPECT_EQ(SunPosition::daylight(13, 45).sunrise, SunPosition::daylight(12, 45).sunrise);
}

TEST(SunPosition, DaylightHours) {
    struct Case {
        int month;
        double latitude;
        double sunrise;
        double sunset;
    };
    // At latitude 80 the cosine of the half day is clamped: to 1 in December, a day of no length
    // at 12, and to -1 in June, a day from 0 to 24. At the equator it is 0, six hours either side
    // of noon.
    for (const Case& c : {Case{6, 48, 4.09, 19.91}, Case{12, 48, 7.91, 16.09}, Case{12, 80, 12, 12},
                          Case{6, 80, 0, 24}, Case{3, 0, 6, 18}}) {
        const auto daylight = SunPosition::daylight(c.month, c.latitude);
        EXPECT_NEAR(daylight.sunrise, c.sunrise, 0.005) << c.month << " " << c.latitude;
        EXPECT_NEAR(daylight.sunset, c.sunset, 0.005) << c.month << " " << c.latitude;
    }
}

TEST(SunPosition, DirectionIsAUnitVectorTowardsTheSun) {
    const Vec3 noon = SunPosition::init(6, 12, 48).direction();
    EXPECT_NEAR(noon.x, 0, 1e-12);
    EXPECT_GT(noon.z, 0);
    EXPECT_LT(SunPosition::init(6, 15, 48).direction().x, 0);
    for (int month = 1; month <= 12; ++month) {
        for (double hour = 0; hour <= 24; hour += 1.5) {
            // The hours include the night, when y is negative; the length must still be 1.
            EXPECT_NEAR(SunPosition::init(month, hour, 48).direction().length(), 1, 1e-12);
        }
    }
}

} // namespace
} // namespace tavrelo
