/*
 * Evaluates the easing curves at both ends, halfway and outside 0 to 1, one table row per curve,
 * then checks the InOut curves for symmetry.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "foundation/tween/Ease.h"

using foundation::Ease;
using foundation::EaseValue;

namespace {
struct EaseCase {
    const char* name;
    Ease ease;
    // May lie outside 0 to 1: the Back curves dip below 0 or swing past 1.
    float half; // value at t = 0.5
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EaseCase.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }
class Eases : public ::testing::TestWithParam<EaseCase> {};
} // namespace

TEST_P(Eases, StartAtZeroEndAtOneAndPassTheirHalfwayValue) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(EaseValue(c.ease, 0.f), 0.f);
    EXPECT_EQ(EaseValue(c.ease, 1.f), 1.f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f);
    // Time is limited to 0..1, not the result, so InBack can still go negative in between.
    EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.f);
    EXPECT_EQ(EaseValue(c.ease, 2.f), 1.f);
}

// The halves follow from the powers: InCubic gives 0.5^3 = 0.125 and OutCubic 1 - 0.125 = 0.875.
INSTANTIATE_TEST_SUITE_P(
    All, Eases,
    ::testing::Values(EaseCase{"Linear", Ease::Linear, 0.5f},
                      EaseCase{"InSine", Ease::InSine, 0.2928932f},
                      EaseCase{"OutSine", Ease::OutSine, 0.7071068f},
                      EaseCase{"InOutSine", Ease::InOutSine, 0.5f},
                      EaseCase{"InQuad", Ease::InQuad, 0.25f},
                      EaseCase{"OutQuad", Ease::OutQuad, 0.75f},
                      EaseCase{"InOutQuad", Ease::InOutQuad, 0.5f},
                      EaseCase{"InCubic", Ease::InCubic, 0.125f},
                      EaseCase{"OutCubic", Ease::OutCubic, 0.875f},
                      EaseCase{"InOutCubic", Ease::InOutCubic, 0.5f},
                      EaseCase{"InQuart", Ease::InQuart, 0.0625f},
                      EaseCase{"OutQuart", Ease::OutQuart, 0.9375f},
                      EaseCase{"InOutQuart", Ease::InOutQuart, 0.5f},
                      EaseCase{"InBack", Ease::InBack, -0.0876975f},
                      EaseCase{"OutBack", Ease::OutBack, 1.0876975f},
                      EaseCase{"InOutBack", Ease::InOutBack, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Eases, InOutFormsAreSymmetricAroundTheMiddle) {
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart,
                   Ease::InOutBack}) {
        // Mirrored times add up to 1: InOutQuad gives 2 * 0.2^2 = 0.08 at 0.2 and 0.92 at 0.8.
        EXPECT_NEAR(EaseValue(e, 0.2f) + EaseValue(e, 0.8f), 1.f, 1e-5f);
    }
}
