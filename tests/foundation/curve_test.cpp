#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/math/Curve.h"

using foundation::Color;
using foundation::Curve;
using foundation::Gradient;

TEST(Curve, PassesThroughItsKeysAndHoldsItsEnds) {
    const Curve c = Curve::FromPoints({{0.5f, 0.f}, {0.f, 1.f}, {1.f, 1.f}});  // sorted on construction
    const struct {
        float t, v;
    } cases[] = {{-3.f, 1.f}, {0.f, 1.f}, {0.5f, 0.f}, {1.f, 1.f}, {7.f, 1.f}, {0.25f, 0.5f}};
    for (const auto& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.v, 1e-5f) << k.t;
    EXPECT_FLOAT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.f);
    EXPECT_FLOAT_EQ(Curve().Evaluate(0.3f), 0.f);
}

TEST(Curve, LinearAndTangentsShapeThePieces) {
    const Curve line = Curve::Linear(0.f, 0.f, 2.f, 4.f);
    EXPECT_NEAR(line.Evaluate(0.5f), 1.f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(1.5f), 3.f, 1e-5f);
    EXPECT_FLOAT_EQ(line.Evaluate(5.f), 4.f);
    // Keys that are not numbers are dropped rather than poisoning the curve.
    const Curve c({{0.f, 0.f, 0.f, 0.f}, {std::nanf(""), 5.f, 0.f, 0.f}, {1.f, 2.f, 0.f, 0.f}});
    EXPECT_EQ(c.Length(), 2u);
    EXPECT_TRUE(std::isfinite(c.Evaluate(0.5f)));
}

TEST(Gradient, BlendsColourAndAlphaKeysSeparatelyAndHoldsTheEnds) {
    const Color yellow{0.93f, 1.f, 0.f, 1.f};
    const Gradient g({{yellow, 0.4f}, {Color{1, 1, 1, 1}, 0.55f}, {yellow, 0.7f}}, {{1.f, 0.f}, {0.f, 1.f}});
    EXPECT_EQ(g.Evaluate(0.f).b, 0.f);
    EXPECT_FLOAT_EQ(g.Evaluate(0.f).a, 1.f);
    EXPECT_FLOAT_EQ(g.Evaluate(0.55f).b, 1.f);
    EXPECT_NEAR(g.Evaluate(0.475f).b, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(g.Evaluate(0.9f).r, 0.93f);
    EXPECT_NEAR(g.Evaluate(0.5f).a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(g.Evaluate(2.f).a, 0.f);
    EXPECT_EQ(Gradient().Evaluate(0.3f), (Color{1, 1, 1, 1}));
}
