/*
 * Collects facts about the device into a JSON object of text values for requests to report. The
 * builders read everything through the IDeviceInfo they are given, so a platform or a test can
 * supply its own source, and DeviceInfoHeadless is the one for a machine without a phone's
 * sensors. The diagonal variant starts from the plain facts and adds one key, so a fact added to
 * the base builder appears in both. Numbers are turned into text here before they are stored.
 */
#include "game/net/operations/DeviceInfo.h"
#include "foundation/time/ClockSystem.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>

namespace game {

const DeviceInfoHeadless& DeviceInfoHeadless::Instance() {
    static const DeviceInfoHeadless instance;
    return instance;
}

std::string DeviceInfoHeadless::LocalTime() const {
    const std::int64_t ms = foundation::DeviceClock().NowMilliseconds();
    // Division truncates toward zero, so a negative remainder takes one more second off to round
    // down: -1500 ms gives -1 - 1 = -2, while 1500 ms gives 1.
    return FormatDeviceTime(ms / 1000 - (ms % 1000 < 0 ? 1 : 0));
}

int DeviceInfoHeadless::ProcessorCount() const {
    unsigned count = std::thread::hardware_concurrency();
    // The standard library may return 0 when the count is unknown; 1 is reported then.
    return count == 0 ? 1 : static_cast<int>(count);
}

std::string FormatDeviceTime(std::int64_t unixSeconds, bool local) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    // The _r variants fill the caller's struct instead of a shared static one, so concurrent calls
    // do not overwrite each other's result.
    if (local) localtime_r(&t, &parts);
    else gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

foundation::fields::Json BuildDeviceFacts(const IDeviceInfo& device) {
    using foundation::fields::Json;
    Json facts = Json::object();
    facts["Time"] = device.LocalTime();
    facts["OperatingSystem"] = device.OperatingSystem();
    facts["OperatingSystemFamily"] = device.OperatingSystemFamily();
    facts["SystemLanguage"] = device.SystemLanguage();
    facts["size"] = std::to_string(device.ScreenWidth()) + "x" + std::to_string(device.ScreenHeight());
    facts["Platform"] = device.Platform();
    // The platform gives a float 0..1; the server reads the percentage as text.
    char battery[32];
    // %g drops trailing zeros, so a level of 1 becomes "100" and 0.5 becomes "50".
    std::snprintf(battery, sizeof(battery), "%g", static_cast<double>(device.BatteryLevel() * 100.0f));
    facts["BatteryLevel"] = std::string(battery);
    facts["DeviceModel"] = device.DeviceModel();
    facts["DeviceName"] = device.DeviceName();
    facts["ProcessorType"] = device.ProcessorType();
    facts["ProcessorCount"] = std::to_string(device.ProcessorCount());
    facts["MaxTextureSize"] = std::to_string(device.MaxTextureSize());
    facts["SystemMemorySize"] = std::to_string(device.SystemMemorySize());
    facts["GraphicsDeviceID"] = device.GraphicsDeviceID();
    facts["GraphicsDeviceName"] = device.GraphicsDeviceName();
    facts["GraphicsMemorySize"] = std::to_string(device.GraphicsMemorySize());
    facts["InstallerName"] = device.InstallerName();
    return facts;
}

foundation::fields::Json BuildDeviceFactsWithDiagonal(const IDeviceInfo& device) {
    foundation::fields::Json facts = BuildDeviceFacts(device);
    double diagonal = 0;
    // The test keeps a dpi of 0 out of the division and leaves the diagonal at 0, sent as "0.00".
    // With 800x600 at 96 dpi the sides are 8.33 and 6.25 inches, which gives "10.42".
    if (float dpi = device.ScreenDpi(); dpi > 0) {
        double w = device.ScreenWidth() / static_cast<double>(dpi);
        double h = device.ScreenHeight() / static_cast<double>(dpi);
        diagonal = std::sqrt(w * w + h * h);
    }
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", diagonal);
    facts["DiagonalSize"] = std::string(text);
    return facts;
}

} // namespace game
