// The built-in data set with one file replaced: the first line of the input names the
// file under Static/ ("grp_1/items", "reg_groups"), the rest is its text. The whole group
// is loaded as at start-up.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "BuildConfig.h"
#include "FuzzSupport.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/StaticFileSourceDirectory.h"
#include "support/game/StaticPrefsMemory.h"

namespace {

class ReplacedResource final : public game::StaticFileSourceDirectory {
public:
    ReplacedResource(std::string path, std::string text, const std::filesystem::path& dataDir)
        : StaticFileSourceDirectory(GAME_SOURCE_ASSETS_DIR, dataDir), _path(std::move(path)), _text(std::move(text)) {}

    // The path is compared whole, including its Static/ prefix, so one resource comes from memory
    // and the rest go to the base class.
    std::optional<std::string> ReadResource(const std::string& path) override {
        if (path == _path) return _text;
        return StaticFileSourceDirectory::ReadResource(path);
    }

private:
    std::string _path;
    std::string _text;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::QuietLogs(), true);
    (void)quiet;
    const std::string_view input = fuzz::Text(data, size);
    const std::size_t line = input.find('\n');
    // Input without a line break names no file and is passed over. With "grp_2/items" on the first
    // line and "{}" after it, group is 2 and "{}" replaces Static/grp_2/items.
    if (line == std::string_view::npos) return 0;
    const std::string name(input.substr(0, line));
    int group = 1;
    if (name.rfind("grp_2/", 0) == 0) group = 2;

    const std::filesystem::path dataDir = fuzz::TempDir() / "static";
    // With an error code a failed removal does not throw. The directory is emptied so that files
    // from an earlier input cannot affect this one.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    std::filesystem::create_directories(dataDir);

    // Locals die in reverse order, so staticData goes before the loader and prefs its services
    // point to, and those before the source.
    ReplacedResource source("Static/" + name, std::string(input.substr(line + 1)), dataDir);
    game::FileResourcesLoader files(source);
    game::StaticPrefsMemory prefs;
    prefs.Values["grp"] = group;
    game::StaticDataServices services;
    services.Files = &files;
    services.Prefs = &prefs;
    game::StaticData staticData(services);
    // Data that fails to load is an ordinary outcome here, so the error ends in this handler.
    staticData.GetStaticData().Catch([](std::exception_ptr) {});
    return 0;
}
