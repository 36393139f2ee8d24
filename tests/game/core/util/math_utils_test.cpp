/*
 * Pins the results of the numeric helpers: clamping, stepping, scaling a box, curves, random
 * picks, and edits and tests on vectors. The generators have fixed seeds, so the counts repeat
 * from run to run, and shares are compared with a tolerance. CountPicks tallies the indices drawn
 * and ErrorOf turns a refusal into its text, so the weighted-pick tests check draws and failures
 * in one way each.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "engine/ui/Geometry.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/random/Random.h"
#include "game/core/util/MathUtils.h"
#include "game/core/util/VectorUtils.h"

using namespace game;

namespace {

// Tallies by index, not by list value. The array has four slots, so a list longer than four
// elements would write past its end.
template <typename W>
std::array<int, 4> CountPicks(const std::vector<int>& list, const std::vector<W>& weights, int draws) {
    foundation::Random rng(1234);
    std::array<int, 4> counts{};
    for (int i = 0; i < draws; ++i) ++counts[MathUtils::GetRandomWeightedElementIndex(list, std::span<const W>(weights), rng)];
    return counts;
}

// The result is empty when nothing was thrown, so a match with a message also proves that the call
// threw.
std::string ErrorOf(const std::vector<int>& list, const std::vector<int>& weights) {
    std::mt19937 rng(1);
    try {
        MathUtils::GetRandomWeightedElementIndex(list, std::span<const int>(weights), rng);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(MathUtils, ClampsBetweenBoundsInEitherOrder) {
    // The bounds may come in either order: 10, 0 means the range from 0 to 10. Clamp and Between
    // further down are tried only with the lower bound first.
    EXPECT_EQ(MathUtils::ClampBetween(5, 10, 0), 5);
    EXPECT_EQ(MathUtils::ClampBetween(-1, 10, 0), 0);
    EXPECT_EQ(MathUtils::ClampBetween(11, 0, 10), 10);
    EXPECT_TRUE(MathUtils::BetweenUnordered(3, 5, 1));
    EXPECT_FALSE(MathUtils::BetweenUnordered(6, 5, 1));
    EXPECT_EQ(MathUtils::Clamp(7, 0, 5), 5);
    EXPECT_TRUE(MathUtils::Between(5, 5, 6));
}

TEST(MathUtils, StepsTowardATargetByAtMostTheLimit) {
    EXPECT_EQ(MathUtils::FloatTowards(0, 10, 3), 3);
    // A full step of 3 would overshoot, so it is cut to the distance left.
    EXPECT_EQ(MathUtils::FloatTowards(0, -1, 3), -1);
    EXPECT_EQ(MathUtils::FloatTowards(0, -10, -3), -3);
    // This row shows that the result is the step to add and not the new position, which would be
    // 2. The rows above start at 0, where the two look alike.
    EXPECT_EQ(MathUtils::FloatTowards(2, 2, 0), 0);
}

TEST(MathUtils, ComparesCloselyOrExactly) {
    EXPECT_TRUE(MathUtils::CloseTo(1.f, 1.f));
    // 1.0000001f is stored as the next float above 1, so without a tolerance even the smallest
    // difference counts.
    EXPECT_FALSE(MathUtils::CloseTo(1.f, 1.0000001f));
    EXPECT_TRUE(MathUtils::CloseTo(1.f, 1.05f, 0.1f));
}

TEST(MathUtils, ScalesABoxToFitOrFill) {
    // The scale of each axis is target over size: 100 / 200 = 0.5 and 100 / 100 = 1. With the
    // aspect kept, fitting uses the smaller for both axes so that nothing sticks out, and filling
    // uses the larger so that nothing stays bare.
    EXPECT_EQ(MathUtils::GetScalesToFit({200, 100}, {100, 100}, true), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(MathUtils::GetScalesToFit({200, 100}, {100, 100}, false), glm::vec2(0.5f, 1.f));
    EXPECT_EQ(MathUtils::GetScalesToFill({200, 100}, {100, 100}, true), glm::vec2(1.f, 1.f));
    // A width of 0 gives a scale of 0 instead of a division by zero.
    EXPECT_EQ(MathUtils::GetScalesToFit({0, 100}, {100, 100}, false), glm::vec2(0.f, 1.f));
    EXPECT_EQ(MathUtils::GetScalesToFillWithMinZone({100, 50}, {200, 100}, {100, 100}), 1.f);
    // An empty zone sets no limit, which leaves the plain fill scale, 100 / 400 = 0.25.
    EXPECT_EQ(MathUtils::GetScalesToFillWithMinZone({0, 0}, {400, 400}, {100, 100}), 0.25f);
}

TEST(MathUtils, BezierCurvesPassThroughTheirEnds) {
    const glm::vec3 a{0, 0, 0}, b{1, 2, 0}, c{2, 0, 0}, d{3, 3, 3};
    EXPECT_EQ(MathUtils::Bezier2(a, b, c, 0), a);
    EXPECT_EQ(MathUtils::Bezier2(a, b, c, 1), c);
    // Halfway, the three points weigh 0.25, 0.5 and 0.25, so x is 0 + 0.5 + 0.5 = 1 and y is 0.5 *
    // 2 = 1. The curve is pulled toward b but does not reach it.
    EXPECT_EQ(MathUtils::Bezier2(a, b, c, 0.5f), glm::vec3(1, 1, 0));
    EXPECT_EQ(MathUtils::Bezier3(a, b, c, d, 1), d);
}

TEST(MathUtils, RandomRangesExcludeTheIntegerUpperEnd) {
    std::mt19937 rng(7);
    bool sawLow = false;
    for (int i = 0; i < 1000; ++i) {
        // The higher bound comes first and has to be sorted. Whole numbers then run from 2 to 4,
        // with 5 left out.
        const int v = MathUtils::RandomBetween(5, 2, rng);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        sawLow |= v == 2;
        const float f = MathUtils::RandomBetween(1.f, -1.f, rng);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
    // Without this, a range that wrongly skipped its lower end would still pass the checks in the
    // loop.
    EXPECT_TRUE(sawLow);
    // Equal bounds leave no number in a range without its upper end, so the bound itself is
    // returned.
    EXPECT_EQ(MathUtils::RandomBetween(3, 3, rng), 3);
}

TEST(MathUtils, WeightedPicksNeverReturnAZeroWeightElement) {
    const std::vector<int> list{10, 20, 30};
    // The weights sum to 5, so the shares are 3 / 5 and 2 / 5. At 5000 draws the usual scatter is
    // about 0.007, well inside the 0.03 allowed.
    const auto ints = CountPicks<int>(list, {3, 0, 2}, 5000);
    EXPECT_EQ(ints[1], 0);
    EXPECT_NEAR(ints[0] / 5000.0, 0.6, 0.03);
    EXPECT_NEAR(ints[2] / 5000.0, 0.4, 0.03);

    // The zeros lead here, so a draw of exactly 0 must not stop at the first element.
    const auto floats = CountPicks<float>(list, {0.f, 0.f, 1.f}, 2000);
    EXPECT_EQ(floats[0], 0);
    EXPECT_EQ(floats[1], 0);
    EXPECT_EQ(floats[2], 2000);

    // A padded weight counts 1.
    const auto padded = CountPicks<int>({1, 2}, {0}, 500);
    // The list has two elements and only one weight, 0. The second gets the padded 1 and with it
    // every draw.
    EXPECT_EQ(padded[0], 0);
    EXPECT_EQ(padded[1], 500);
}

TEST(MathUtils, WeightedPicksIgnoreWeightsBeyondTheList) {
    // The weight 100 belongs to no element. If it entered the sum, most draws would land past the
    // end of the list.
    const auto counts = CountPicks<int>({1, 2}, {1, 0, 100}, 2000);
    EXPECT_EQ(counts[0], 2000);
    EXPECT_EQ(counts[2], 0);
    EXPECT_EQ(ErrorOf({1, 2}, {0, 0, 5}), "Trying to get a random element with 0 chances");
}

TEST(MathUtils, WeightedPicksWithoutWeightsAreUniform) {
    // With no weights at all the elements count alike, which gives four shares of 0.25.
    const auto counts = CountPicks<int>({1, 2, 3, 4}, {}, 8000);
    for (int c : counts) EXPECT_NEAR(c / 8000.0, 0.25, 0.03);
}

TEST(MathUtils, WeightedPicksRefuseBadInput) {
    EXPECT_EQ(ErrorOf({}, {}), "trying to get random element out of empty or null array");
    // 1 and -1 also sum to 0, so this message shows that a negative weight is reported ahead of a
    // zero sum.
    EXPECT_EQ(ErrorOf({1, 2}, {1, -1}), "Negative chances are not allowed");
    EXPECT_EQ(ErrorOf({1, 2}, {0, 0}), "Trying to get a random element with 0 chances");
}

TEST(MathUtils, PicksFromACollectionUniformly) {
    std::mt19937 rng(3);
    EXPECT_EQ(MathUtils::RandomFromCollection(std::vector<int>{}, rng), std::nullopt);
    EXPECT_EQ(MathUtils::RandomFromCollection(std::vector<int>{9}, rng), 9);
    const std::vector<int> list{1, 2, 3};
    // The span views a temporary vector, which lives until the whole expression ends and so
    // outlasts the call.
    EXPECT_EQ(MathUtils::GetRandomWeightedElement(list, std::span<const int>(std::vector<int>{0, 0, 4}), rng), 3);
}

TEST(VectorUtils, StepsToGridNeighbours) {
    const glm::ivec2 p{3, 4};
    // The order is part of what is checked: left, up, right, down, with up meaning a larger y.
    const std::array<glm::ivec2, 4> near{glm::ivec2{2, 4}, {3, 5}, {4, 4}, {3, 3}};
    EXPECT_EQ(VectorUtils::GetNear(p), near);
    EXPECT_EQ(VectorUtils::GetDownLeft(p), glm::ivec2(2, 3));
    EXPECT_EQ(VectorUtils::GetDownRight(p), glm::ivec2(4, 3));
    EXPECT_EQ(VectorUtils::GetDelta(p, -3, 1), glm::ivec2(0, 5));
}

TEST(VectorUtils, EditsComponents) {
    const glm::vec3 v{1, 2, 3};
    EXPECT_EQ(VectorUtils::Set(v, std::nullopt, 5.f), glm::vec3(1, 5, 3));
    EXPECT_EQ(VectorUtils::Add(v, 1.f, std::nullopt, 1.f), glm::vec3(2, 2, 4));
    // Factors left out count as 1, so only x is doubled.
    EXPECT_EQ(VectorUtils::MultiplyElementWise(v, 2.f), glm::vec3(2, 2, 3));
    EXPECT_EQ(VectorUtils::Clamp(glm::vec2(-1, 5), {0, 0}, {2, 2}), glm::vec2(0, 2));
    EXPECT_EQ(VectorUtils::toVector3(glm::vec2(1, 2)), glm::vec3(1, 2, 0));
    EXPECT_EQ(VectorUtils::ToVector3Int({1, 2}, 3), glm::ivec3(1, 2, 3));
}

TEST(VectorUtils, ReplacesOnlyTheGivenSidesOfAnOffset) {
    const engine::ui::Padding offset{1, 2, 3, 4};
    // The sides come in the order left, right, top, bottom, as in Padding. The four starting
    // values differ, so a mixed-up side shows.
    const engine::ui::Padding changed = VectorUtils::Set(offset, std::nullopt, 20.f, std::nullopt, 40.f);
    EXPECT_EQ(changed.left, 1);
    EXPECT_EQ(changed.right, 20);
    EXPECT_EQ(changed.top, 3);
    EXPECT_EQ(changed.bottom, 40);
    const engine::ui::Padding top = VectorUtils::Set(offset, {}, {}, 30.f);
    EXPECT_EQ(top.top, 30);
    EXPECT_EQ(top.bottom, 4);
    EXPECT_EQ(offset.right, 2);  // the given offset stays as it was
}

TEST(VectorUtils, TestsAPointAgainstARectangle) {
    const engine::ui::Rect rect{10, 20, 30, 40};  // left 10, right 40, bottom 20, top 60
    struct Case {
        glm::vec2 point;
        bool inside;
    };
    // The last row pair catches swapped sizes: with a height of 30 the top would be 50 and 55
    // would fall outside, and with a width of 40 the right edge would be 50 and 45 would fall
    // inside.
    const Case cases[] = {
        {{25, 40}, true},  {{10, 20}, true},  {{40, 60}, true},   // edges count
        {{9, 40}, false},  {{41, 40}, false},                     // left and right of it
        {{25, 19}, false}, {{25, 61}, false},                     // below and above it
        {{25, 55}, true},  {{45, 40}, false},                     // width and height not swapped
    };
    for (const auto& c : cases)
        EXPECT_EQ(VectorUtils::IsInside(c.point, rect), c.inside) << c.point.x << "," << c.point.y;
}

TEST(VectorUtils, TestsInsideAndClose) {
    EXPECT_TRUE(VectorUtils::IsInside(glm::vec2(5, 50), {0, 0}, {10, 100}));
    EXPECT_FALSE(VectorUtils::IsInside(glm::vec2(5, 150), {0, 0}, {10, 100}));
    // A point exactly on the far edge, x = 1080, still counts as on the screen.
    EXPECT_TRUE(VectorUtils::InScreenRect(glm::vec2(1080, 0), {1080, 1920}));
    EXPECT_FALSE(VectorUtils::InScreenRect(glm::vec3(-1, 0, 0), {1080, 1920}));
    EXPECT_TRUE(VectorUtils::CloseTo(glm::vec3(1, 1.05f, 1), 1.f, 0.1f));
    // One component that is too far off, 0.5 against a tolerance of 0.1, is enough to fail.
    EXPECT_FALSE(VectorUtils::CloseTo(glm::vec2(1, 2), glm::vec2(1, 2.5f), 0.1f));
}
