/*
 * Steps the smoothing functions in slices of 1/60 s and checks convergence, a zero time step,
 * angle wrapping and the speed cap. The caller owns the velocity and passes the same variable back
 * on the next call, so it carries the motion between steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/math/SmoothDamp.h"

TEST(SmoothDamp, ApproachesWithoutOvershootAndStandsStillWithoutTime) {
    float velocity = 0.f;
    float x = 0.f;
    std::vector<float> seen;
    for (int i = 0; i < 120; ++i) {
        x = foundation::SmoothDamp(x, 10.f, velocity, 0.2f, std::numeric_limits<float>::infinity(), 1.f / 60.f);
        seen.push_back(x);
    }
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LE(seen.back(), 10.f);
    EXPECT_NEAR(seen.back(), 10.f, 0.01f);
    const float v = velocity;
    EXPECT_EQ(foundation::SmoothDamp(3.f, 10.f, velocity, 0.2f, 100.f, 0.f), 3.f);
    EXPECT_EQ(velocity, v) << "no time: no change, and no division by it";
}

TEST(SmoothDamp, AnglesTakeTheShorterWay) {
    struct Case {
        float from, to, delta;
    };
    // Half a turn comes out as +180 whichever way it is written: -540 is one full turn beyond
    // -180.
    for (const Case& c : std::vector<Case>{{0, 90, 90}, {0, 270, -90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -540, 180}}) {
        EXPECT_FLOAT_EQ(foundation::DeltaAngle(c.from, c.to), c.delta) << c.from << " -> " << c.to;
    }
    float velocity = 0.f;
    const float next = foundation::SmoothDampAngle(350.f, 10.f, velocity, 0.1f, std::numeric_limits<float>::infinity(), 1.f / 60.f);
    EXPECT_GT(next, 350.f) << "through 360, not back through 180";
}

TEST(SmoothDamp, TheSpeedLimitHoldsTheStep) {
    float velocity = 0.f;
    float x = 0.f;
    for (int i = 0; i < 10; ++i) x = foundation::SmoothDamp(x, 100.f, velocity, 0.01f, 6.f, 1.f / 60.f);
    // Ten steps of 1/60 s at 6 units per second allow 1 unit; 1e-4 absorbs rounding.
    EXPECT_LE(x, 6.f * 10.f / 60.f + 1e-4f);
}
