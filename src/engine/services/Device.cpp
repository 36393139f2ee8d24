/*
 * Gathers the machine's facts once, while the object is built, so later readers get stored values
 * and a changed environment goes unnoticed. The language and culture both come from one locale
 * text, reduced first to a two-letter code that the two lookups share.
 */
#include "engine/services/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string_view>

namespace engine {

namespace {
// The two-letter code of a locale text such as "ru_RU.UTF-8"; "en" when absent.
std::string LanguageCode(const char* locale) {
    std::string_view l = locale ? locale : "";
    // Also covers an unset or one-letter locale, so the caller may pass null.
    if (l.size() < 2 || l == "C" || l == "POSIX" || l.starts_with("C.")) return "en";
    return std::string(l.substr(0, 2));
}

std::string LanguageName(const std::string& code) {
    static const std::map<std::string, std::string, std::less<>> names = {
        {"en", "English"}, {"ru", "Russian"}, {"de", "German"},  {"es", "Spanish"}, {"fr", "French"},
        {"it", "Italian"}, {"ja", "Japanese"}, {"pt", "Portuguese"}, {"tr", "Turkish"}, {"uk", "Ukrainian"},
        {"zh", "Chinese"}, {"ko", "Korean"},  {"pl", "Polish"}};
    // A code outside the table gives "Unknown", while its culture still carries the code.
    auto it = names.find(code);
    return it != names.end() ? it->second : "Unknown";
}

std::string CultureName(const char* locale, const std::string& code) {
    std::string_view l = locale ? locale : "";
    // "ru_RU.UTF-8" -> "ru-RU"
    if (l.size() >= 5 && l[2] == '_') return code + "-" + std::string(l.substr(3, 2));
    // Without a region only English gets one: "de" stays "de".
    return code == "en" ? "en-US" : code;
}
} // namespace

DeviceHeadless::DeviceHeadless() {
    struct utsname u {};
    // If uname fails, these three texts stay empty.
    if (::uname(&u) == 0) {
        _facts.operatingSystem = std::string(u.sysname) + " " + u.release;
        _facts.deviceName = u.nodename;
        _facts.processorType = u.machine;
    }
    _facts.deviceModel = "Headless";
    _facts.operatingSystemFamily = "Linux";
    _facts.platform = "LinuxPlayer";
    const long cpus = ::sysconf(_SC_NPROCESSORS_ONLN);
    _facts.processorCount = cpus > 0 ? static_cast<int>(cpus) : 1;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // Multiplied in 64 bits before dividing: 4194304 pages of 4096 bytes give 16384. An unanswered
    // query leaves -1.
    if (pages > 0 && pageSize > 0)
        _facts.systemMemorySize = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    _facts.graphicsDeviceName = "Null";
    _facts.graphicsDeviceId = "0";
    const char* locale = std::getenv("LC_ALL");
    // An empty LC_ALL counts as unset.
    if (!locale || !*locale) locale = std::getenv("LANG");
    const std::string code = LanguageCode(locale);
    _facts.systemLanguage = LanguageName(code);
    _facts.uiCulture = CultureName(locale, code);
}

} // namespace engine
