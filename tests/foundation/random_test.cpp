/*
 * Checks that the random generator repeats its draws for a given seed and keeps its results within
 * the stated bounds, for integers with the upper bound left out and for floats with both bounds
 * allowed.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "foundation/random/Random.h"

using foundation::Random;

// Meeting this concept is what lets a Random be passed to the standard distributions and to
// std::shuffle.
static_assert(std::uniform_random_bit_generator<Random>);

TEST(Random, RepeatsItsDrawsForTheSameSeed) {
    Random a(42), b(42), c(43);
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 100; ++i) {
        fromA.push_back(a.Range(0, 1000));
        fromB.push_back(b.Range(0, 1000));
        fromC.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
    a.Seed(42);
    EXPECT_EQ(a.Range(0, 1000), fromA[0]);
    // Fixed across platforms and library versions: saved runs replay the same way.
    Random fixed(1);
    EXPECT_EQ(fixed.Next(), 0xb3f2af6d0fc710c5ull);
}

TEST(Random, KeepsIntegersInsideTheHalfOpenRangeAndReachesBothEnds) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = random.Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The range from -3 up to but not including 3 holds six values: -3, -2, -1, 0, 1 and 2.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(random.Range(5, 5), 5);
    // Empty and reversed ranges return the lower bound.
    EXPECT_EQ(random.Range(5, 2), 5);
    int wide = random.Range(1, 2147483647);
    EXPECT_GE(wide, 1);
}

TEST(Random, KeepsFloatsInsideTheClosedRange) {
    Random random(9);
    // They start at the opposite ends, so the first draws already pull them towards the real
    // extremes.
    float low = 1, high = 0;
    for (int i = 0; i < 5000; ++i) {
        float v = random.Range(0.45f, 0.55f);
        ASSERT_GE(v, 0.45f);
        ASSERT_LE(v, 0.55f);
        float u = random.Value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
        low = std::min(low, u);
        high = std::max(high, u);
    }
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
}
