// A preferences file as found on the device; after a change and a save it must load again
// with the change in it.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/services/FilesHeadless.h"
#include "engine/services/PrefsHeadless.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::QuietLogs(), true);
    (void)quiet;
    const std::filesystem::path dir = fuzz::TempDir() / "prefs";
    std::error_code ec;
    // Files left by the previous input would otherwise leak into this one and make a failure
    // impossible to repeat from its input alone.
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    {
        // The inner scope closes the stream, so the bytes are on file before the preferences are
        // opened.
        std::ofstream out(dir / "prefs.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::FilesHeadless files({.persistentDataPath = dir.string(), .temporaryPath = (dir / "tmp").string()});
    {
        engine::PrefsHeadless prefs(&files, "prefs.json");
        (void)prefs.GetInt("grp");
        (void)prefs.GetFloat("volume");
        (void)prefs.GetString("lang");
        prefs.SetString("fuzz", "kept");
        // A refused save is an accepted outcome; only a save that reports success must be readable
        // afterwards.
        if (!prefs.Save()) return 0;
    }
    // A second object has to get the value from the file, not from the first one's memory.
    engine::PrefsHeadless again(&files, "prefs.json");
    if (again.GetString("fuzz") != "kept") fuzz::Fault();
    return 0;
}
