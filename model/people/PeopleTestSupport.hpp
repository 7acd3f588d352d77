/*
 * Loads figures through the same PersonModel::readRegistry as the program, so a fixture passes the
 * usual validation before a test sees it. Failures while loading are recorded but do not stop the
 * test, which goes on with empty text or a default figure. The comparisons return an assertion
 * result that carries both values for the failure message.
 */
#pragma once
// Helpers shared by the people tests: fixture files and tolerant comparisons of turns and vectors.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "people/PersonModel.hpp"

namespace tavrelo::testing {

inline std::string fixtureText(const std::string& name) {
    // Without the variable, the folder is taken relative to the working directory of the test run.
    const char* folder = std::getenv("TAVRELO_TESTDATA");
    std::ifstream file(std::string(folder ? folder : "testdata") + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << "missing fixture " << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The one figure of a fixture file.
inline PersonModel fixtureModel(const std::string& fileName, const std::string& look) {
    const auto models = PersonModel::readRegistry(fixtureText(fileName));
    const auto found = models.find(look);
    EXPECT_NE(found, models.end()) << look;
    // EXPECT_NE does not return from the function, so the end iterator must still be kept from
    // being dereferenced.
    return found == models.end() ? PersonModel{} : found->second;
}

constexpr double tolerance = 1e-9;

// Turns equal as rotations: q and -q turn alike.
inline ::testing::AssertionResult sameTurn(const Turn& a, const Turn& b, double within = tolerance) {
    const double dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // For a = (0, 0, 0, 1) and b = (0, 0, 0, -1) the dot product is -1, so b is negated and the
    // two match.
    const double s = dot < 0 ? -1 : 1;
    if (std::abs(a.x - s * b.x) <= within && std::abs(a.y - s * b.y) <= within &&
        std::abs(a.z - s * b.z) <= within && std::abs(a.w - s * b.w) <= within) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", " << b.y
           << ", " << b.z << ", " << b.w << ")";
}

inline ::testing::AssertionResult near(const Vec3& a, const Vec3& b, double within = tolerance) {
    if ((a - b).length() <= within) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

} // namespace tavrelo::testing
