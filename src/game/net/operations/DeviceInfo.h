#pragma once

#include <cstdint>
#include <string>

#include "foundation/fields/Json.h"

namespace game {

/// Facts about the device that the backend-settings and user-info requests report.
class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;
    /// Local date and time, "yyyy-MM-dd HH:mm:ss" (24-hour clock).
    virtual std::string LocalTime() const = 0;
    virtual std::string OperatingSystem() const = 0;
    virtual std::string OperatingSystemFamily() const = 0;
    virtual std::string SystemLanguage() const = 0;
    virtual int ScreenWidth() const = 0;   ///< pixels
    virtual int ScreenHeight() const = 0;  ///< pixels
    virtual float ScreenDpi() const = 0;   ///< 0 when the screen does not say
    virtual std::string Platform() const = 0;
    virtual float BatteryLevel() const = 0;  ///< 0..1
    virtual std::string DeviceModel() const = 0;
    virtual std::string DeviceName() const = 0;
    virtual std::string ProcessorType() const = 0;
    virtual int ProcessorCount() const = 0;
    virtual int MaxTextureSize() const = 0;
    virtual int SystemMemorySize() const = 0;    ///< megabytes
    virtual std::string GraphicsDeviceID() const = 0;
    virtual std::string GraphicsDeviceName() const = 0;
    virtual int GraphicsMemorySize() const = 0;  ///< megabytes
    virtual std::string InstallerName() const = 0;
};

/// A desktop without the phone's sensors: the host's clock and processor count, an
/// 800x600 screen at 96 dpi, a full battery.
class DeviceInfoHeadless : public IDeviceInfo {
public:
    static const DeviceInfoHeadless& Instance();

    std::string LocalTime() const override;
    std::string OperatingSystem() const override { return "Linux"; }
    std::string OperatingSystemFamily() const override { return "Linux"; }
    std::string SystemLanguage() const override { return "English"; }
    int ScreenWidth() const override { return 800; }
    int ScreenHeight() const override { return 600; }
    float ScreenDpi() const override { return 96; }
    std::string Platform() const override { return "LinuxPlayer"; }
    float BatteryLevel() const override { return 1; }
    std::string DeviceModel() const override { return "headless"; }
    std::string DeviceName() const override { return "headless"; }
    std::string ProcessorType() const override { return "unknown"; }
    int ProcessorCount() const override;
    int MaxTextureSize() const override { return 4096; }
    int SystemMemorySize() const override { return 0; }
    std::string GraphicsDeviceID() const override { return "0"; }
    std::string GraphicsDeviceName() const override { return "null"; }
    int GraphicsMemorySize() const override { return 0; }
    std::string InstallerName() const override { return ""; }
};

/// Formats a local time as "yyyy-MM-dd HH:mm:ss".
std::string FormatDeviceTime(std::int64_t unixSeconds, bool local = true);

/// The device facts in their fixed key order; every value is text.
foundation::fields::Json BuildDeviceFacts(const IDeviceInfo& device);
/// The facts plus "DiagonalSize", the screen diagonal in inches ("0.00"; 0 without a dpi).
foundation::fields::Json BuildDeviceFactsWithDiagonal(const IDeviceInfo& device);

} // namespace game
