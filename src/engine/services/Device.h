#pragma once

#include <string>

namespace engine {

/// What the device says about itself. Memory sizes in megabytes; -1 where unknown.
struct DeviceFacts {
    std::string deviceModel;
    std::string deviceName;
    std::string operatingSystem;
    std::string operatingSystemFamily;
    std::string platform;
    std::string processorType;
    int processorCount = 1;
    int systemMemorySize = -1;
    int maxTextureSize = 4096;
    std::string graphicsDeviceId;
    std::string graphicsDeviceName;
    int graphicsMemorySize = -1;
    std::string installerName;
    /// The system language in English ("English", "Russian", ...).
    std::string systemLanguage = "English";
    /// The user-interface culture ("en-US").
    std::string uiCulture = "en-US";
    /// 0..1; -1 when the device cannot tell.
    float batteryLevel = -1.f;
};

class Device {
public:
    virtual ~Device() = default;
    virtual const DeviceFacts& Facts() const = 0;
};

/// Facts of the machine the headless build runs on (uname, sysconf, LANG).
class DeviceHeadless : public Device {
public:
    DeviceHeadless();
    const DeviceFacts& Facts() const override { return _facts; }

protected:
    DeviceFacts _facts;
};

} // namespace engine
