/*
 * Pins the daylight functions to fixed results on both sides of the elevations where their
 * behaviour changes, then checks the sun's place in the sky and the two entities built from it.
 * Tables of cases feed most tests, and the value that selects a case is printed with a failure.
 * Colours that must come back untouched are compared for equality, computed ones within a
 * tolerance. The path test takes its segment count from daySamples, so the two are held to the
 * same sampling.
 */
#include <gtest/gtest.h>

#include "view3d/SunModel.hpp"

namespace tavrelo {
namespace {

// The tolerance applies to each channel separately, and the label tells which table row failed.
void expectColor(const RGB& actual, const RGB& expected, double within, const std::string& label) {
    EXPECT_NEAR(actual.r, expected.r, within) << label;
    EXPECT_NEAR(actual.g, expected.g, within) << label;
    EXPECT_NEAR(actual.b, expected.b, within) << label;
}

TEST(SunModel, LightingByElevation) {
    struct Case {
        double elevation;
        RGB sun;
        float sunIntensity;
        RGB fill;
        float fillIntensity;
        float exponent;
    };
    const RGB night{0.62, 0.72, 1.0}, nightFill{0.55, 0.65, 1.0};
    const RGB high{1, 0.96, 0.88}, highFill{0.86, 0.92, 1.0};
    // Elevation 0 still counts as night, while 0.001 already gives the low sun, so the sun's
    // intensity jumps from 420 to 1500 there. From then on the values run linearly up to 35
    // degrees: at 32 the sun is 1500 + 1700 × 32/35, about 3054, and the fill 1700 - 1000 × 32/35,
    // about 786. Above 35 nothing changes.
    const Case cases[] = {
        {0, night, 420, nightFill, 160, -1.9f},
        {-5, night, 420, nightFill, 160, -1.9f},
        {0.001, {1, 0.46, 0.18}, 1500, {1, 0.66, 0.42}, 1700, -0.9f},
        {32, high, static_cast<float>(1500 + 1700 * 32.0 / 35), highFill, static_cast<float>(1700 - 1000 * 32.0 / 35),
         static_cast<float>(1.1 * 32 / 35 - 0.9)},
        {35, high, 3200, highFill, 700, 0.2f},
        {65, high, 3200, highFill, 700, 0.2f},
    };
    for (const Case& c : cases) {
        const SunLighting set = sunLighting(c.elevation);
        const std::string label = std::to_string(c.elevation);
        expectColor(set.sunColor, c.sun, 1e-3, label);
        expectColor(set.fillColor, c.fill, 1e-3, label);
        EXPECT_NEAR(set.sunIntensity, c.sunIntensity, 0.1) << label;
        EXPECT_NEAR(set.fillIntensity, c.fillIntensity, 0.1) << label;
        EXPECT_NEAR(set.skyExponent, c.exponent, 1e-4) << label;
    }
    // At 32 degrees the colours are exactly at their high-sun values.
    EXPECT_DOUBLE_EQ(sunLighting(32).sunColor.g, 0.96);
}

TEST(SunModel, SkyColourKeepsBothEndsExact) {
    const RGB base{0.4, 0.66, 0.93};
    // Exact equality holds at -6, at 2 and from 18 upwards, because a colour that went through
    // Oklab and back would differ in its last digits.
    EXPECT_EQ(skyColor(base, -6), (RGB{0.07, 0.09, 0.17}));
    EXPECT_EQ(skyColor(base, -20), (RGB{0.07, 0.09, 0.17}));
    EXPECT_EQ(skyColor(base, 2), (RGB{0.98, 0.8, 0.62}));
    EXPECT_EQ(skyColor(base, 18), base);
    EXPECT_EQ(skyColor(base, 50), base);
    // Halfway from dawn to the base lies between them, perceptually mixed.
    const RGB mid = skyColor(base, 10);
    EXPECT_GT(mid.b, 0.62);
    EXPECT_LT(mid.b, 0.93);
    expectColor(mixOklab(base, base, 0.5), base, 1e-6, "same colour");
}

TEST(SunModel, HourLabels) {
    // Rounding may carry into the hour: 7.999 h is 479.94 minutes, rounded to 480 and shown as
    // 8:00. 4.2304 h has 13.8 minutes past the hour, shown as 14.
    const std::pair<double, const char*> cases[] = {
        {10.5, "10:30"}, {7.999, "8:00"}, {4.2304, "4:14"}, {0, "0:00"}, {23.999, "24:00"}};
    for (const auto& [hour, text] : cases) EXPECT_EQ(hourLabel(hour).toStdString(), text) << hour;
}

TEST(SunModel, DaySamplesRunFromSunriseToSunset) {
    struct Case {
        int month;
        std::size_t count;
        double rise, set;
    };
    // June's 15.54 hours of day make 155 steps of about 0.1 h, hence 156 samples with both ends;
    // December's 8.46 hours make 85 steps and 86 samples.
    for (const Case& c : {Case{6, 156, 4.23, 19.77}, Case{12, 86, 7.77, 16.23}}) {
        const std::vector<double> hours = daySamples(c.month);
        EXPECT_EQ(hours.size(), c.count) << c.month;
        EXPECT_NEAR(hours.front(), c.rise, 0.01) << c.month;
        EXPECT_NEAR(hours.back(), c.set, 0.01) << c.month;
        EXPECT_NEAR(hours[1] - hours[0], 0.1, 0.001);
    }
}

TEST(SunModel, SunPointStandsTowardsTheSun) {
    const Float3 noon = sunPoint(6, 12, 100);
    EXPECT_NEAR(noon.x, 0, 1e-3);
    EXPECT_GT(noon.z, 0);
    EXPECT_NEAR(std::sqrt(noon.x * noon.x + noon.y * noon.y + noon.z * noon.z), 100, 1e-3);
    const Float3 afternoon = sunPoint(6, 15, 100);
    EXPECT_LT(afternoon.x, 0);
    const Float3 morning = sunPoint(6, 10.5, 1);
    EXPECT_GT(morning.x, 0);
    // At distance 1 the height is the sine of the elevation, so the arcsine gives the angle back
    // in degrees.
    EXPECT_NEAR(std::asin(morning.y) * 180 / M_PI, 61, 1.5);
}

TEST(SunModel, DiscCountsAndSpikes) {
    const EntityPtr disc = makeSunDisc();
    EXPECT_EQ(disc->name, "astre");
    ASSERT_EQ(disc->children().size(), 1u);
    const MeshPtr& mesh = disc->children()[0]->model->mesh;
    EXPECT_EQ(mesh->name(), "astre");
    // 168 corners are 56 triangles with three corners each, and the 336 indices are twice that,
    // since both sides are drawn.
    EXPECT_EQ(mesh->lists().positions.size(), 168u);
    EXPECT_EQ(mesh->lists().indices.size(), 336u);
    float farthest = 0;
    for (const Float3& p : mesh->lists().positions) farthest = std::max(farthest, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
    EXPECT_NEAR(farthest, 0.94f, 1e-5);
    for (const Float2& uv : mesh->lists().uvs) {
        EXPECT_GE(uv.u, 0.02f);
        EXPECT_LE(uv.u, 0.98f);
    }
}

TEST(SunModel, PathBeadsOnTheWholeHours) {
    struct Case {
        int month;
        std::size_t beads;
    };
    // Beads stand on the whole hours between sunrise and sunset: 5 to 19 in June makes 15, 8 to 16
    // in December makes 9. With the boxes between samples that is 155 + 15 and 85 + 9 children.
    for (const Case& c : {Case{6, 15}, Case{12, 9}}) {
        const EntityPtr path = makeSunPath(c.month, 60);
        const std::size_t segments = daySamples(c.month).size() - 1;
        EXPECT_EQ(path->children().size(), segments + c.beads) << c.month;
    }
}

} // namespace
} // namespace tavrelo
