#include "game/core/util/DecimalText.h"

#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

namespace game::DecimalText {

namespace {

void Normalise(Digits& d) {
    size_t lead = 0;
    while (lead < d.Value.size() && d.Value[lead] == '0') ++lead;
    d.Value.erase(0, lead);
    d.PointPos -= static_cast<int>(lead);
    while (!d.Value.empty() && d.Value.back() == '0') d.Value.pop_back();
    if (d.Value.empty()) {
        d.PointPos = 0;
        d.Negative = false;
    }
}

// Keeps the first `keep` digits, rounding half away from zero on the next one.
void RoundToDigitCount(Digits& d, int keep) {
    if (keep >= static_cast<int>(d.Value.size())) return;
    // The cut lies left of the first digit, so the digit after it would be a leading zero: 0.04 at
    // 0 decimals has PointPos -1 and becomes zero.
    if (keep < 0) {
        d.Value.clear();
        Normalise(d);
        return;
    }
    const bool up = d.Value[static_cast<size_t>(keep)] >= '5';
    d.Value.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.Value[static_cast<size_t>(i)] == '9') {
            d.Value[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.Value[static_cast<size_t>(i)];
        } else {
            // The carry ran past the first digit: 9.96 at 1 decimal goes from "996" to "00", then
            // to "100" with PointPos 2, which is 10.
            d.Value.insert(d.Value.begin(), '1');
            ++d.PointPos;
        }
    }
    Normalise(d);
}

} // namespace

Digits FromNumber(double value, int significant) {
    Digits d;
    if (!std::isfinite(value) || value == 0.0) return d;
    if (significant < 1) significant = 1;
    // "d.ddddde+XX": the mantissa digits and the decimal exponent.
    const std::string text = fmt::format("{:.{}e}", std::fabs(value), significant - 1);
    const auto e = text.find('e');
    for (size_t i = 0; i < e; ++i) {
        if (text[i] != '.') d.Value.push_back(text[i]);
    }
    // The exponent counts from behind the first digit and PointPos from before it, hence the + 1:
    // 1234.5 gives e+03 and PointPos 4.
    d.PointPos = std::atoi(text.c_str() + e + 1) + 1;
    d.Negative = value < 0;
    Normalise(d);
    return d;
}

void RoundHalfAwayFromZero(Digits& d, int decimals) { RoundToDigitCount(d, d.PointPos + decimals); }

void RoundSignificant(Digits& d, int count) { RoundToDigitCount(d, count); }

std::string ToPlain(const Digits& d, int minDecimals) {
    std::string out;
    if (d.Negative && !d.Value.empty()) out.push_back('-');
    const int n = static_cast<int>(d.Value.size());
    if (d.PointPos <= 0) {
        out.push_back('0');
    } else {
        for (int i = 0; i < d.PointPos; ++i) out.push_back(i < n ? d.Value[static_cast<size_t>(i)] : '0');
    }
    std::string fraction;
    // A negative PointPos stands for zeros after the point: "5" with PointPos -1 prints as 0.05.
    for (int i = d.PointPos; i < n; ++i) fraction.push_back(i < 0 ? '0' : d.Value[static_cast<size_t>(i)]);
    while (static_cast<int>(fraction.size()) < minDecimals) fraction.push_back('0');
    if (!fraction.empty()) {
        out.push_back('.');
        out += fraction;
    }
    return out;
}

double ToDouble(const Digits& d) { return std::strtod(ToPlain(d, 0).c_str(), nullptr); }

} // namespace game::DecimalText
