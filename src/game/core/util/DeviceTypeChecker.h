#pragma once

#include <optional>

#include "engine/services/Screen.h"

namespace game {

/// Phone or tablet, from the screen's pixel size and density.
class DeviceTypeChecker {
public:
    enum class DeviceType { Tablet = 0, Phone = 1 };

    /// Phone for a diagonal of at most 6.5 inches or a side ratio of 2:1 or more (integer
    /// quotient of the longer by the shorter side above 1). Without a usable density the
    /// ratio alone decides.
    static DeviceType GetDeviceType(int widthPixels, int heightPixels, float dpi);
    static DeviceType GetDeviceType(const engine::Screen& screen) {
        return GetDeviceType(screen.Width(), screen.Height(), screen.Dpi());
    }

    /// None when the density is not above 0.
    static std::optional<float> DeviceDiagonalSizeInInches(int widthPixels, int heightPixels, float dpi);

    static constexpr float PHONE_MAX_DIAGONAL_INCHES = 6.5f;
};

} // namespace game
