/*
 * Checks that an anchored picture equals one built directly with the expected origin.
 */
#include "document/ReferencePlan.hpp"

#include <gtest/gtest.h>

namespace tavrelo {
namespace {

TEST(ReferencePlan, InitAnchoredPutsTheAnchorOnThePlanOrigin) {
    struct Case {
        double anchorX, anchorY;
        Vec2 origin;
    };
    // Width 10 and aspect 0.5 make the picture 5 high, so anchor (0.25, 1) gives (-2.5, -5).
    const Case cases[] = {{0.5, 0.5, {-5, -2.5}}, {0, 0, {0, 0}}, {1, 1, {-10, -5}}, {0.25, 1, {-2.5, -5}}};
    for (const Case& c : cases) {
        const ReferencePlan plan = ReferencePlan::initAnchored("plan", 0.5, 10, c.anchorX, c.anchorY, 0.4);
        EXPECT_EQ(plan.origin, c.origin) << c.anchorX << ", " << c.anchorY;
        EXPECT_EQ(plan, ReferencePlan::init("plan", c.origin, 10, 0.5, 0.4));
    }
}

} // namespace
} // namespace tavrelo
