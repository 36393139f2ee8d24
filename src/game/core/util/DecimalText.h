#pragma once

#include <string>

namespace game::DecimalText {

/// Decimal digits of a number, as the display texts round and print them.
/// The value is 0.d1d2d3... x 10^PointPos; no leading zero digits.
struct Digits {
    bool Negative = false;
    std::string Value; // empty for zero
    int PointPos = 0;  // digits before the decimal point
};

/// The number taken to `significant` significant digits (correctly rounded).
/// A float holds about 7 of them, which is what its texts show.
Digits FromNumber(double value, int significant);

/// Rounds half away from zero at `decimals` places after the point (negative rounds
/// to tens, hundreds, ...).
void RoundHalfAwayFromZero(Digits& d, int decimals);

/// Rounds half away from zero to `count` significant digits.
void RoundSignificant(Digits& d, int count);

/// Plain decimal text, never an exponent: at least `minDecimals` decimals, trailing
/// zeros beyond them dropped. Zero prints without a sign.
std::string ToPlain(const Digits& d, int minDecimals);

double ToDouble(const Digits& d);

} // namespace game::DecimalText
