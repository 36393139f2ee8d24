/*
 * Classes a screen as phone or tablet by its diagonal in inches, and by its side ratio when the
 * diagonal is larger or unknown.
 */
#include "game/core/util/DeviceTypeChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game {

std::optional<float> DeviceTypeChecker::DeviceDiagonalSizeInInches(int widthPixels, int heightPixels, float dpi) {
    // The negated comparison also rejects a NaN density.
    if (!(dpi > 0) || !std::isfinite(dpi)) return std::nullopt;
    const float w = static_cast<float>(widthPixels) / dpi;
    const float h = static_cast<float>(heightPixels) / dpi;
    return std::sqrt(w * w + h * h);
}

DeviceTypeChecker::DeviceType DeviceTypeChecker::GetDeviceType(int widthPixels, int heightPixels, float dpi) {
    const int longer = std::max(std::abs(widthPixels), std::abs(heightPixels));
    const int shorter = std::min(std::abs(widthPixels), std::abs(heightPixels));
    const auto diagonal = DeviceDiagonalSizeInInches(widthPixels, heightPixels, dpi);
    if (diagonal && *diagonal <= PHONE_MAX_DIAGONAL_INCHES) return DeviceType::Phone;
    // A screen without a short side tells nothing; most devices are phones.
    if (shorter == 0 || longer / shorter > 1) return DeviceType::Phone;
    // Reached by 2048x1536 at 264 dpi: the diagonal is about 9.7 inches and the integer quotient
    // 2048 / 1536 is 1.
    return DeviceType::Tablet;
}

} // namespace game
