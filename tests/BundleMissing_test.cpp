#include <gtest/gtest.h>

#include "core/Bundle.hpp"

namespace tavrelo {
namespace {

// This binary lives where no bundle is: neither beside it nor in ../share/tavrelo/.
TEST(BundleDeathTest, MissingBundleStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Bundle::module(), "unable to find bundle named TavreloModel_TavreloModel");
}

TEST(BundleDeathTest, AnOverrideToAMissingFolderFindsNothingElse) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Bundle::setOverride("/nonexistent/TavreloModel_TavreloModel.bundle");
            Bundle::module();
        },
        "unable to find bundle named TavreloModel_TavreloModel");
}

} // namespace
} // namespace tavrelo
